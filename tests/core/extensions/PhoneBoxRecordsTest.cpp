// The phone-box table: the lowest free id, boxes added, changed and erased
// only once their item is written or deleted, and the order of the list,
// which outlives the configuration.
#include <gtest/gtest.h>

#include <optional>

#include "../trunks/TrunksTestSupport.h"
#include "extensions/PhoneBoxRecords.h"
#include "rules/ExtensionDelete.h"
#include "platform/Prompts.h"

namespace trunkstest {
namespace {

class PhoneBoxRecordsTest : public TrunksCoreTest {
 protected:
  void TearDown() override {
    Boxes().ResetSort();
    TrunksCoreTest::TearDown();
  }
  // The user answers the store's question after a refused delete with
  // "stop and be disconnected".
  struct StoppingUser : platform::Prompter {
    StoppingUser() { platform::SetPrompter(this); }
    ~StoppingUser() override { platform::SetPrompter(nullptr); }
    int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
  };
  static CPhoneBoxRecords& Boxes() { return TheConfigImage().phoneBoxes; }
  static void Load(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& boxes) {
    for (const auto& [id, key] : boxes) FeedNumber(TOKEN_PHONE_BOX, id, key);
  }
};

TEST_F(PhoneBoxRecordsTest, TheFirstFreeIdIsTheLowestUnused) {
  struct Case {
    std::vector<std::uint16_t> ids;
    std::uint16_t free;
  };
  const Case cases[] = {{{}, 0}, {{0, 1, 3}, 2}, {{3, 1, 0}, 2}, {{1, 2}, 0}, {{0, 1, 2}, 3}, {{65535}, 0}};
  for (const Case& c : cases) {
    Reset();
    for (std::uint16_t id : c.ids) FeedNumber(TOKEN_PHONE_BOX, id, 0x8001);
    EXPECT_EQ(Boxes().FirstFreeId(), c.free) << ::testing::PrintToString(c.ids);
  }
}

TEST_F(PhoneBoxRecordsTest, BoxesChangeOnlyOnceTheirItemIsWrittenOrDeleted) {
  Load({{0, 0x8001}, {1, 0x8002}});
  {
    RefusingLink link(1);  // the first request fails and ends the link
    EXPECT_FALSE(Boxes().Add(2, 0x8003));
  }
  EXPECT_EQ(Boxes().FindByKey(2), nullptr);
  {
    RefusingLink link(1);
    EXPECT_FALSE(Boxes().SetExtension(1, 0x8003));
  }
  EXPECT_EQ(Boxes().FindByKey(1)->extensionKey, 0x8002);
  {
    StoppingUser user;
    RefusingLink link(1);
    EXPECT_FALSE(Boxes().DeleteRecord(0));
  }
  EXPECT_EQ(Boxes().Ids(), (std::vector<std::uint16_t>{0, 1}));

  EXPECT_TRUE(Boxes().Add(2, 0x8003));
  EXPECT_EQ(Stored(TOKEN_PHONE_BOX, 2), "8003|");
  EXPECT_FALSE(Boxes().Add(2, 0x8004));  // an id in use
  EXPECT_TRUE(Boxes().SetExtension(1, 0x8005));
  EXPECT_EQ(Stored(TOKEN_PHONE_BOX, 1), "8005|");
  EXPECT_TRUE(Boxes().DeleteRecord(0));
  EXPECT_EQ(Stored(TOKEN_PHONE_BOX, 0), "<none>");
  EXPECT_EQ(Boxes().Ids(), (std::vector<std::uint16_t>{1, 2}));
}

// The box of an erased extension goes once its item is deleted: a delete the
// PBX does not acknowledge, after which the user stops, keeps the box listed
// with its item; one the user lets pass, or one acknowledged, forgets both.
TEST_F(PhoneBoxRecordsTest, TheBoxOfAnExtensionGoesOnlyOnceItsItemIsDeleted) {
  struct GoingOnUser : platform::Prompter {
    GoingOnUser() { platform::SetPrompter(this); }
    ~GoingOnUser() override { platform::SetPrompter(nullptr); }
    int Show(const std::string&, const std::string&, unsigned) override { return platform::IDNO; }
  };
  const struct Case {
    const char* what;
    int failAt;  // the request the PBX leaves unacknowledged, 0 none
    bool userStops;
    bool kept;
  } cases[] = {
      {"not acknowledged, the user stops", 1, true, true},
      {"not acknowledged, the user goes on", 1, false, false},
      {"acknowledged", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Load({{0, 0x8001}, {1, 0x8002}});
    {
      std::optional<StoppingUser> stops;
      std::optional<GoingOnUser> goesOn;
      if (c.userStops)
        stops.emplace();
      else
        goesOn.emplace();
      RefusingLink link(c.failAt);
      EXPECT_EQ(Boxes().DeleteBoxesOf(0x8002), !c.kept);
      EXPECT_EQ(link.sent.size(), 1u);
    }
    EXPECT_EQ(Boxes().Ids(), c.kept ? (std::vector<std::uint16_t>{0, 1}) : (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(Stored(TOKEN_PHONE_BOX, 1), c.kept ? "8002|" : "<none>");
  }
}

// An erased extension takes every box assigned to it, each with all its
// items: none is left naming the key for the next extension created there.
TEST_F(PhoneBoxRecordsTest, AnErasedExtensionTakesEveryBoxAssignedToIt) {
  Feed(0x0101, 0x8002, "201");
  Feed(0x0102, 0x8002, "200");
  Load({{0, 0x8001}, {5, 0x8002}, {7, 0x8002}});
  Feed(0x3802, 7, "1");
  ASSERT_TRUE(DeleteExtension(TheConfigImage().extensions, 0x8002));
  EXPECT_EQ(Boxes().Ids(), (std::vector<std::uint16_t>{0}));
  for (std::uint16_t id : {5, 7}) EXPECT_EQ(Stored(TOKEN_PHONE_BOX, id), "<none>") << id;
  EXPECT_EQ(Stored(0x3802, 7), "<none>");
  EXPECT_EQ(Stored(TOKEN_PHONE_BOX, 0), "8001|");
}

TEST_F(PhoneBoxRecordsTest, TheSortIsKeptWhenTheConfigurationGoes) {
  Load({{3, 0x8001}, {0, 0x8002}, {7, 0x8001}, {1, 0x8000}});
  Boxes().Sort({kPhoneBoxSortByExtension, platform::kSortAscending});
  EXPECT_EQ(Boxes().Ids(), (std::vector<std::uint16_t>{1, 3, 7, 0}));  // equal keys keep their order
  Boxes().Sort({kPhoneBoxSortById, platform::kSortDescending});
  EXPECT_EQ(Boxes().Ids(), (std::vector<std::uint16_t>{7, 3, 1, 0}));
  ClearDataMem(CLEAR_ALL);  // the configuration goes: its items, then its tables
  Boxes().Clear();
  EXPECT_EQ(Boxes().LastSort().column, kPhoneBoxSortById);
  EXPECT_EQ(Boxes().LastSort().direction, platform::kSortDescending);
  Boxes().ResetSort();
  EXPECT_EQ(Boxes().LastSort().direction, platform::kSortAscending);
}

}  // namespace
}  // namespace trunkstest
