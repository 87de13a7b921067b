#pragma once
// The Ethernet card sheet as the program opens it from the System node's
// "Network" leaf, on the System sheets' cabinet (a CPU card in position 0)
// with the Ethernet port's descriptor (port 0/00 at 192.168.0.10) and IP
// phones of two vendors (Grandstream on 300, Snom on 301); 302 has an Aastra
// model but no IP phone. Connected through a recording link, generation 6,
// Installer profile, no reset pending.
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/IpAddressCtrl.h"
#include "system/SystemSheetsFixture.h"

namespace ethtest {

using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

class EthCardSheetFixture : public systemtest::SystemSheetsFixture {
 protected:
  static constexpr std::uint32_t kNetwork = 3;  // the System node's leaf
  static constexpr std::uint32_t kLanIp = 0xC0A8000A;  // 192.168.0.10

  void SetUp() override;
  std::vector<testsupport::ConfigItem> Items() const override;

  // Works the sheet's page of class Page, made active first.
  template <class Page>
  int OnPage(const std::function<void(Sheet&, Page&)>& drive) {
    return RunPage<Page>(kNetwork, drive);
  }
  // Works the page with `enter`, then presses OK: refused with a box holding
  // `message` (the sheet is then cancelled), or accepted for an empty
  // `message`. Returns what the sheet sent (SentFields).
  template <class Page>
  Texts OkWith(const std::string& message, const std::function<void(Page&)>& enter) {
    if (!message.empty()) Prompts().Expect(platform::IDOK, message);
    OnPage<Page>([&](Sheet& sheet, Page& page) {
      enter(page);
      EXPECT_EQ(PressOk(sheet), message.empty());
      if (!message.empty()) sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    return SentFields();
  }
  // One text typed into one field, then OK: the refusal or what was sent.
  struct FieldCase {
    int field;
    const char* typed;
    const char* message;
    Texts sent;
  };
  template <class Page>
  void ExpectFieldCases(std::initializer_list<FieldCase> cases) {
    for (const FieldCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
      EXPECT_EQ(OkWith<Page>(c.message, [&](Page& page) { page.SetItemText(c.field, c.typed); }), c.sent);
    }
  }
  // Types into an editable combo as the user does.
  static void Type(platform::Dialog& page, int combo, const std::string& text);
  // What the sheet sent, without the server texts that every save of the LAN
  // page writes (0x273F, 0x273A).
  Texts SentFields();
  // The Ethernet port's descriptor.
  static const CPortInfo& Port();
};

}  // namespace ethtest
