/*
 * Builds the configuration and program state the Ethernet card tests start from, and turns what a
 * test did into comparable texts. The base class's items and setup come first; the link's record
 * is emptied last, so a test reads just its own writes. Reading the record also empties it.
 */
#include "EthCardSheetFixture.h"

#include <gtest/gtest.h>

#include "kit/NexaloApp.h"
#include "support/ConfigFixture.h"
#include "system/PortInfo.h"

namespace ethtest {

std::vector<testsupport::ConfigItem> EthCardSheetFixture::Items() const {
  std::vector<testsupport::ConfigItem> items = SystemSheetsFixture::Items();
  testsupport::ConfigBuilder b;
  b.Number(0x3307, 0x0000, kLanIp);
  // The literal is split after \x7f because the hex escape would otherwise run on into 13c4.
  b.Extension(0x8064, 0xFB00, "300", "Grand").Number(0x118, 0x8064, 10).Text(0x11D, 0x8064, "c0a80064\x7f" "13c4");
  b.Extension(0x8065, 0xFB00, "301", "Snom").Number(0x118, 0x8065, 16).Text(0x11D, 0x8065, "c0a80065\x7f" "13c4");
  b.Extension(0x8066, 0xFB00, "302", "Desk").Number(0x118, 0x8066, 26);
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

void EthCardSheetFixture::SetUp() {
  SystemSheetsFixture::SetUp();
  theApp().PbxGeneration = 6;
  theApp().ResetPending = 0;
  link.sent.clear();
}

void EthCardSheetFixture::Type(platform::Dialog& page, int combo, const std::string& text) {
  auto* box = page.ControlAs<QComboBox>(combo);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->lineEdit(), nullptr);
  const QString typed = QString::fromStdString(text);
  box->lineEdit()->setText(typed);
  // setText does not emit textEdited, so the signal is raised by hand.
  emit box->lineEdit()->textEdited(typed);
}

Texts EthCardSheetFixture::SentFields() {
  Texts kept;
  for (std::string& op : TakeSent())
    if (op.rfind("W 273f ", 0) != 0 && op.rfind("W 273a ", 0) != 0 && op.rfind("D 273f ", 0) != 0 &&
        op.rfind("D 273a ", 0) != 0)
      kept.push_back(std::move(op));
  return kept;
}

const CPortInfo& EthCardSheetFixture::Port() {
  const CPortInfo* port = FindPortInfo(0, 0);
  EXPECT_NE(port, nullptr);
  return *port;
}

}  // namespace ethtest
