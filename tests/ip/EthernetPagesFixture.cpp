#include "ip/EthernetPagesFixture.h"

#include <gtest/gtest.h>

#include "connection/LinkState.h"
#include "platform/ui/IpAddressCtrl.h"

namespace iptest {

void EthernetPagesFixture::TearDown() {
  connection::SetLinkState(connection::LINK_NONE);
  EthCardSheetFixture::TearDown();
}

void EthernetPagesFixture::TypeAddress(platform::Dialog& page, int control, const std::string& text) {
  auto* address = page.ControlAs<platform::IpAddressCtrl>(control);
  ASSERT_NE(address, nullptr);
  ASSERT_TRUE(address->isEnabled());
  // As typed: the control's own text edit, which announces the change.
  address->setText(QString::fromStdString(text));
  emit address->textEdited(address->text());
}

}  // namespace iptest
