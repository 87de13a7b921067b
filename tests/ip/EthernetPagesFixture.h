#pragma once
// The Ethernet card's SIP, DHCP, local-network and static-route pages as the
// user works them in the card's sheet, opened from the System node's
// "Network" leaf (the card sheet's fixture: port 0/00 at 192.168.0.10/24).
#include <functional>
#include <string>

#include "ip/EthCardSheetFixture.h"

namespace iptest {

class EthernetPagesFixture : public ethtest::EthCardSheetFixture {
 protected:
  void TearDown() override;

  static constexpr std::uint16_t kPortCode = 0x0000;  // card 0, port 0

  // Opens the sheet and hands `drive` the page of class Page, made active as
  // a click on its tab does. Returns the sheet's result.
  template <class Page>
  int RunEthPage(const std::function<void(platform::PropertySheet&, Page&)>& drive) {
    return RunPage<Page>(kNetwork, drive);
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

  // Types an address into an address control as the user does; an empty
  // text blanks it.
  static void TypeAddress(platform::Dialog& page, int control, const std::string& text);
};

}  // namespace iptest
