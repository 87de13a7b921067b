#include "ip/EthernetPagesFixture.h"

#include <gtest/gtest.h>

#include <array>

#include "connection/LinkState.h"
#include "ip/ui/ConfEthS.h"
#include "ip/ui/DhcpSrv.h"
#include "ip/ui/LocalNets.h"
#include "ip/ui/StcRoute.h"
#include "kit/RecordSheet.h"
#include "platform/ui/IpAddressCtrl.h"
#include "system/EquipmentModel.h"

namespace iptest {
namespace {

// The pages in the order of the card's sheet, each made for port 0 of the
// Ethernet card.
template <class Page>
platform::PropertyPage* MakeEthPage(const PageContext&) {
  return new Page(static_cast<std::uint16_t>(GetEthernetSlot() << 8));
}
const std::array<RecordPageRow, 4> kTestPages{{
    {1, MakeEthPage<CStcRoute>, nullptr, false},
    {2, MakeEthPage<CLocalNets>, nullptr, false},
    {3, MakeEthPage<CConfEthS>, nullptr, true},
    {4, [](const PageContext&) -> platform::PropertyPage* { return new CDhcpSrv; }, nullptr, true},
}};

}  // namespace

std::vector<testsupport::ConfigItem> EthernetPagesFixture::Items() const {
  std::vector<testsupport::ConfigItem> items = SystemSheetsFixture::Items();
  testsupport::ConfigBuilder b;
  b.Number(TOKEN_PORT_IP_ADDRESS, kPortCode, 0xC0A80080).Number(TOKEN_PORT_GATEWAY, kPortCode, 0xC0A80001);
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

void EthernetPagesFixture::TearDown() {
  connection::SetLinkState(connection::LINK_NONE);
  SystemSheetsFixture::TearDown();
}

int EthernetPagesFixture::RunEthSheet(const std::function<void(platform::PropertySheet&)>& drive) {
  int result = -1;
  platform::Dialog::SetModalHook<CRecordSheet>([&](platform::PropertySheet& sheet) {
    drive(sheet);
    result = sheet.result();
    return result;
  });
  RunRecordSheet("Port configuration", kTestPages, CurrentPageContext(), 0);
  platform::Dialog::SetModalHook<CRecordSheet>({});
  return result;
}

CPortInfo& EthernetPagesFixture::Port() {
  CPortInfo* info = FindPortInfo(0, 0);
  EXPECT_NE(info, nullptr);
  return *info;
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
