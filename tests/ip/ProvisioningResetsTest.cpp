// After a vendor page saved its choices, the phones of the groups with a new
// version go on the reset list while connected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../extensions/ExtensionTableFixture.h"
#include "connection/LinkState.h"
#include "ip/ProvisioningGroups.h"
#include "ip/ui/PhoneResets.h"
#include "kit/NexaloApp.h"

namespace {

class ProvisioningResetsTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    AddPhone(0x8001, "201", 7, "c0a80015");    // Grandstream GXP2010, group 0
    AddPhone(0x8002, "202", 8, "c0a80016");    // GXP2020, group 0
    AddPhone(0x8003, "203", 10, "c0a80017");   // GXV3140, group 1
    AddPhone(0x8004, "204", 7, "7f000001");    // group 0, no address of its own
    AddPhone(0x8005, "205", 23, "c0a80018");   // Polycom SPIP 450
    theApp().PhoneResetList.clear();
  }
  void TearDown() override {
    connection::SetLinkState(0xFF);
    theApp().PhoneResetList.clear();
    ExtensionTableFixture::TearDown();
  }
  void AddPhone(std::uint16_t key, const std::string& number, int model, const std::string& address) {
    AddExtension(key, 0x0000, number);
    Feed(0x11D, key, address + "\x7f" "13c4");
    FeedNumber(0x118, key, static_cast<std::uint32_t>(model));
  }
  static std::vector<std::uint16_t> Notify(ProvisioningFamily family, std::vector<int> rows, std::vector<int> changed,
                                           bool all) {
    theApp().PhoneResetList.clear();
    const auto groups = ProvisioningGroups(family);
    rows.resize(groups.size());
    changed.resize(groups.size());
    NotifyProvisioningPages(groups, rows, changed, all);
    return theApp().PhoneResetList;
  }
};

TEST_F(ProvisioningResetsTest, ThePhonesOfAGroupWithANewVersionAreListed) {
  connection::SetLinkState(1);
  using Keys = std::vector<std::uint16_t>;
  const auto gs = ProvisioningFamily::Grandstream;
  EXPECT_EQ(Notify(gs, {2, 3}, {1, 0}, false), (Keys{0x8001, 0x8002}));  // group 1 not changed
  EXPECT_EQ(Notify(gs, {0, 3}, {1, 1}, false), (Keys{0x8003}));          // "None" chosen for group 0
  EXPECT_EQ(Notify(gs, {2, 3}, {0, 0}, true), (Keys{0x8001, 0x8002, 0x8003}));
  EXPECT_EQ(Notify(ProvisioningFamily::Polycom, {1}, {1}, false), Keys{});  // not managed by the program
  connection::SetLinkState(0xFF);
  EXPECT_EQ(Notify(gs, {2, 3}, {1, 1}, false), Keys{});
}

}  // namespace
