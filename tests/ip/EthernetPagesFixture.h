#pragma once
// The Ethernet card's SIP, DHCP, local-network and static-route pages as the
// user works them in their sheet. The configuration is the System node
// sheets' one; the CPU card in position 0 is the Ethernet card, and its port
// 0 is listed with a LAN of 192.168.0.128/24 behind the gateway 192.168.0.1.
#include <functional>

#include "kit/PageTable.h"
#include "system/PortInfo.h"
#include "system/SystemSheetsFixture.h"

namespace iptest {

class EthernetPagesFixture : public systemtest::SystemSheetsFixture {
 protected:
  void TearDown() override;
  std::vector<testsupport::ConfigItem> Items() const override;

  static constexpr std::uint16_t kPortCode = 0x0000;  // card 0, port 0

  // Opens the sheet and hands `drive` the page of class Page, made active as
  // a click on its tab does. Returns the sheet's result.
  template <class Page>
  int RunEthPage(const std::function<void(platform::PropertySheet&, Page&)>& drive) {
    return RunEthSheet([&](platform::PropertySheet& sheet) {
      Page* page = nullptr;
      for (int i = 0; i < sheet.PageCount() && !page; ++i) page = dynamic_cast<Page*>(sheet.Page(i));
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(sheet.SetActivePage(sheet.PageIndex(page)));
      drive(sheet, *page);
    });
  }
  // Works the page and presses OK; true when the sheet closed with OK. A
  // sheet kept open is cancelled.
  template <class Page>
  bool OkOnPage(const std::function<void(Page&)>& work) {
    bool ok = false;
    RunEthPage<Page>([&](platform::PropertySheet& sheet, Page& page) {
      work(page);
      ok = PressOk(sheet);
      if (!ok && !sheet.IsStopped()) sheet.PressButton(platform::IDCANCEL);
    });
    return ok;
  }
  int RunEthSheet(const std::function<void(platform::PropertySheet&)>& drive);

  // The descriptor of the card's port 0.
  static CPortInfo& Port();
  // Types an address into an address control; an empty text blanks it.
  static void TypeAddress(platform::Dialog& page, int control, const std::string& text);
  // The stored value of an item of the port.
  static std::string PortItem(std::uint16_t token) { return Stored(token, kPortCode); }
};

}  // namespace iptest
