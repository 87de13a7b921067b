// A new IP trunk number is completed after Create in two dialogs: its lines,
// then its IP settings. Another user's trunk number appears at the new
// number's key while one of them stands open or while one of their writes
// waits (its number over the creation's, or its proxy): the creation writes
// nothing more onto that number, takes back what it wrote and tells the
// user; a Cancel after it erases nothing of the other user's. The PBX and the program then hold the other user's number alone at
// that key. (The tear-down compares every record with the stored items.)
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "CreationCases.h"
#include "image/ConfigImage.h"
#include "support/TreeDriving.h"
#include "trunks/TrunkLine.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TkIpConf.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace linktest::ip_trunk_creation {
namespace {

using testsupport::fakecode::kWriteItem;

constexpr std::uint16_t kKey = 0x0207;     // the new number, typed as Id 7
constexpr std::uint16_t kIpLine = 0x4003;  // an IP line on the Ethernet port
constexpr const char* kTheirs = "0799";    // the other user's number at that key

// When the PBX announces the other user's number.
enum class At {
  LinesOpen,      // while the lines dialog stands open
  LinesWrite,     // while the lines dialog's write of the list waits
  SettingsOpen,   // while the IP settings dialog stands open
  ProxyWrite,     // while the settings' first write (the proxy) waits
  UserWrite,      // while a later write of the settings waits
  LineOption,     // while the settings' last write (the line's G729 bit) waits
};

struct Case {
  const char* what;  // the test's name: the moment
  At at;
  bool cancelSettings = false;  // the user cancels the IP settings dialog
  // The other user's item is their number's proxy, an item the creation
  // has not written yet, rather than their number text over the creation's.
  bool theirProxy = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class NewIpTrunkNumberMeanwhileTest : public creations::CreationRoadTest, public ::testing::WithParamInterface<Case> {
 protected:
  void Run(const Case& c) {
    fake_.SetTextItem(0x2001, kIpLine, "0");
    fake_.SetTextItem(0x2004, kIpLine, "2");  // an IP line
    ConnectAndRead();
    Prompts().AllowAny();
    const creations::Made theirs = c.theirProxy ? creations::Made{0x2107, kKey, "a0000ff|"}
                                                 : creations::Made{0x2102, kKey, std::string(kTheirs) + "|"};
    // The write during which the PBX announces: the n-th write of that item.
    struct Awaited {
      std::uint16_t token, id;
      int nth;
    };
    std::optional<Awaited> awaited;
    if (c.at == At::LinesWrite) awaited = Awaited{0x2106, kKey, 2};  // the first is the creation's empty list
    if (c.at == At::ProxyWrite) awaited = Awaited{0x2107, kKey, 1};
    if (c.at == At::UserWrite) awaited = Awaited{0x210B, kKey, 1};
    if (c.at == At::LineOption) awaited = Awaited{0x2004, kIpLine, 1};
    auto announced = std::make_shared<std::atomic<bool>>(false);
    if (awaited) {
      auto seen = std::make_shared<std::atomic<int>>(0);
      fake_.SetChatter([awaited, seen, announced, theirs](const testsupport::FakeRequest& r) -> std::vector<testsupport::FakeItem> {
        if (r.code != kWriteItem || r.arg2 != awaited->token || r.arg1 != awaited->id) return {};
        if (++*seen != awaited->nth) return {};
        *announced = true;
        return {testsupport::FakeItem{theirs.token, theirs.id, pbx_text::ItemOf(theirs.fields)}};
      });
    }
    platform::Dialog::SetModalHook<CTkListTk>([&](CTkListTk& d) {
      if (c.at == At::LinesOpen) {
        Announce(theirs);
        *announced = true;
      }
      return creations::GiveLine(d, kIpLine);
    });
    platform::Dialog::SetModalHook<CTkIpConf>([&](CTkIpConf& d) {
      if (c.at == At::SettingsOpen) {
        Announce(theirs);
        *announced = true;
      }
      d.SetItemText(CTkIpConf::kProxyEdit, "10.0.0.1");
      d.SetItemText(CTkIpConf::kUserEdit, "u7");
      d.SetItemText(CTkIpConf::kPasswordEdit, "secret");
      d.PressButton(c.cancelSettings ? platform::IDCANCEL : platform::IDOK);
      if (d.result() == 0) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    creations::NewIn<CNewTkN>([] {
      ASSERT_TRUE(testsupport::RunTreeMenuCommand(*TheTree(), TK_TRUNK_NUMBERS, kCmdTknAdd));
    })([](platform::Dialog& d) {
      d.SetItemText(CNewTkN::kIdEdit, "7");
      d.SetItemText(CNewTkN::kNumberEdit, "0712");
      d.PressButton(CNewTkN::kIpCheck);
      ASSERT_EQ(d.IsButtonChecked(CNewTkN::kIpCheck), platform::BST_CHECKED) << "no IP number offered";
      d.PressButton(platform::IDOK);
      EXPECT_EQ(d.result(), 0) << "the dialog closed";
    });
    fake_.SetChatter({});
    platform::Dialog::ClearModalHooks();
    platform::DrainPostedMessages();

    ASSERT_TRUE(*announced) << "the moment never came";
    EXPECT_TRUE(connection::IsConnected());
    EXPECT_EQ(Shown(fake_.Item(theirs.token, theirs.id)), theirs.fields) << "the PBX";
    EXPECT_EQ(testsupport::StoredFields(theirs.token, theirs.id), theirs.fields) << "the data memory";
    const CTrunkNumber* tn = TheConfigImage().trunkNumbers.FindByKey(kKey);
    ASSERT_NE(tn, nullptr) << "the other user's number is not listed";
    if (c.theirProxy)
      EXPECT_EQ(tn->proxyAddress, 0x0A0000FFu);
    else
      EXPECT_EQ(tn->number, kTheirs);
    EXPECT_TRUE(tn->lines.empty()) << "the other user's number has the new number's line";
    for (const auto& item : fake_.Items())
      if (item.id == kKey && item.token != theirs.token)
        ADD_FAILURE() << "item " << std::hex << item.token << " of the creation left at the other user's number";
    // A creation given up while it still held the key has nothing to tell.
    if (!c.theirProxy || !c.cancelSettings)
      EXPECT_TRUE(HasText("was taken back")) << "the user was not told: " << ::testing::PrintToString(Prompts().Texts());
    EXPECT_FALSE(HasText("trunk number created")) << "told the number was created";
  }

  static std::string Shown(const std::optional<testsupport::Bytes>& value) { return pbx_text::Shown(value); }
};

TEST_P(NewIpTrunkNumberMeanwhileTest, AnotherUsersNumberAtTheKeyGetsNothingOfTheCreation) { Run(GetParam()); }

const Case kCases[] = {
    {"LinesOpen", At::LinesOpen},
    {"LinesWrite", At::LinesWrite},
    {"SettingsOpen", At::SettingsOpen},
    {"SettingsOpenThenCancel", At::SettingsOpen, true},
    {"ProxyWrite", At::ProxyWrite},
    {"UserWrite", At::UserWrite},
    {"LastWriteALinesOption", At::LineOption},
    {"TheirProxyWhileSettingsOpen", At::SettingsOpen, false, true},
    {"TheirProxyWhileSettingsOpenThenCancel", At::SettingsOpen, true, true},
};
INSTANTIATE_TEST_SUITE_P(Moments, NewIpTrunkNumberMeanwhileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace linktest::ip_trunk_creation
