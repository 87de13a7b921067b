// The creation side of the stored edits: a creation writes only at a key
// nothing is stored at; a stored key is reported taken and keeps its item,
// and nothing reaches the PBX.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../support/FakeLink.h"
#include "../../support/RecordsOracle.h"
#include "../../support/StoredItems.h"
#include "platform/Prompts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/StoredEdits.h"

namespace storedcreation {
namespace {

class StoredCreationTest : public testsupport::ImageItemsFixture {};

TEST_F(StoredCreationTest, ACreationWritesAtAFreeKeyAndLeavesAStoredOneAsItIs) {
  const struct Case {
    const char* what;
    std::function<store::Creation(std::uint16_t id)> create;
    std::string written;  // the item created at a free key, '|' for each NUL
  } cases[] = {
      {"raw", [](std::uint16_t id) { return store::CreateParam(0x7F01, id, "ab\0", 3); }, "ab|"},
      {"text", [](std::uint16_t id) { return store::CreateTextParam(0x7F01, id, PbxText::Stored("Mine")); }, "Mine|"},
      {"number", [](std::uint16_t id) { return store::CreateNumberParam(0x7F01, id, 0x8001); }, "8001|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    const std::string theirs = "Theirs";
    DataMem().Store(0x7F01, 1, reinterpret_cast<const std::uint8_t*>(theirs.c_str()), theirs.size() + 1);
    testsupport::FakeLink link;
    EXPECT_EQ(c.create(1), store::Creation::KeyTaken);
    EXPECT_EQ(testsupport::StoredFields(0x7F01, 1), "Theirs|");
    EXPECT_TRUE(link.sent.empty()) << "a request reached the PBX";
    EXPECT_EQ(c.create(2), store::Creation::Created);
    EXPECT_EQ(testsupport::StoredFields(0x7F01, 2), c.written);
    EXPECT_EQ(link.sent.size(), 1u);
  }
}

// A creation of three items (0x7F01..0x7F03 at id 1) while the PBX announces
// another user's 0x7F01 at that id as the write of 0x7F02 waits: the third
// item is not written, the creation's own 0x7F02 is deleted, the user is
// told and the creation ends as KeyTaken. When the PBX refuses that delete
// and the user stops, the message names the item that stays.
TEST_F(StoredCreationTest, ACreationWhoseKeyIsTakenDuringItsWritesTakesBackWhatItWrote) {
  struct User : platform::Prompter {
    User() { platform::SetPrompter(this); }
    ~User() override { platform::SetPrompter(nullptr); }
    int Show(const std::string& text, const std::string&, unsigned) override {
      told.push_back(text);
      return platform::IDYES;  // stops at a refused request
    }
    std::vector<std::string> told;
  };
  const struct Case {
    const char* what;
    bool deleteRefused;
    std::string left;       // what stays of 0x7F02
    const char* toldPart;   // in the last message
  } cases[] = {
      {"taken back", false, "<none>", "was taken back"},
      {"delete refused", true, "Mine2|", "Token 0x7f02 Id 0x1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    TheConfigState().PbxGeneration = 6;
    User user;
    testsupport::ChattyLink link;
    link.AnnounceWhileWaiting(0x7F02, 1, 0x7F01, 1, "Theirs");
    if (c.deleteRefused) link.acks = {AckResult::Acknowledged, AckResult::Acknowledged, AckResult::NotAcknowledged};
    store::CreationWrites writes;
    ASSERT_EQ(writes.CreateText(0x7F01, 1, PbxText::Stored("Mine1")), store::Creation::Created);
    writes.Text(0x7F02, 1, PbxText::Stored("Mine2"));
    writes.Text(0x7F03, 1, PbxText::Stored("Mine3"));
    EXPECT_EQ(writes.Result(), store::Creation::KeyTaken);
    EXPECT_EQ(testsupport::StoredFields(0x7F01, 1), "Theirs|");
    EXPECT_EQ(testsupport::StoredFields(0x7F02, 1), c.left);
    EXPECT_EQ(testsupport::StoredFields(0x7F03, 1), "<none>") << "written after the key was lost";
    ASSERT_FALSE(user.told.empty());
    EXPECT_NE(user.told.back().find(c.toldPart), std::string::npos) << user.told.back();
  }
}

// A creation of 0x7F01 and 0x7F02 at id 1 that the user gives up after the
// PBX stored another user's item at that id: what the creation wrote and is
// still stored as it wrote it is deleted; the other user's item stays. Only
// a lost key is told; a write beside the key goes only while it is held.
TEST_F(StoredCreationTest, AWithdrawnCreationDeletesOnlyWhatIsStillItsOwn) {
  struct User : platform::Prompter {
    User() { platform::SetPrompter(this); }
    ~User() override { platform::SetPrompter(nullptr); }
    int Show(const std::string& text, const std::string&, unsigned) override {
      told.push_back(text);
      return platform::IDOK;
    }
    std::vector<std::string> told;
  };
  const struct Case {
    const char* what;
    std::uint16_t theirs;  // the other user's item at id 1
    std::string left1;     // what stays of 0x7F01
    bool told;
  } cases[] = {
      {"an item the creation did not write", 0x7F04, "<none>", false},
      {"the creation's first item replaced", 0x7F01, "Theirs|", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    User user;
    testsupport::FakeLink link;
    store::CreationWrites writes;
    ASSERT_EQ(writes.CreateText(0x7F01, 1, PbxText::Stored("Mine1")), store::Creation::Created);
    writes.Text(0x7F02, 1, PbxText::Stored("Mine2"));
    const std::string theirs = "Theirs";
    DataMem().Store(c.theirs, 1, reinterpret_cast<const std::uint8_t*>(theirs.c_str()), theirs.size() + 1);
    bool besideRan = false;
    writes.Beside([&] { return besideRan = true; });
    EXPECT_EQ(besideRan, !c.told) << "a write beside a lost key";
    EXPECT_TRUE(writes.Withdraw());
    EXPECT_EQ(testsupport::StoredFields(c.theirs, 1), "Theirs|");
    EXPECT_EQ(testsupport::StoredFields(0x7F01, 1), c.left1);
    EXPECT_EQ(testsupport::StoredFields(0x7F02, 1), "<none>");
    EXPECT_EQ(!user.told.empty(), c.told) << ::testing::PrintToString(user.told);
  }
}

}  // namespace
}  // namespace storedcreation
