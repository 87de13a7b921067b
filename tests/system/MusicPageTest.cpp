// The music page: the sources and their item values, what a stored source
// that the lists do not offer shows, the erase of the extensions on a port
// chosen as a source (asked once per source, each extension erased once),
// and the alarm repetitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "SystemSheetsFixture.h"
#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "support/ItemFeed.h"
#include "system/ui/Music.h"

namespace systemtest {
namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

constexpr std::uint16_t kSecond = 0x8040;  // a second extension on port 1/00

// The helpers put items straight into the configuration image, as if received, so a test can start
// from values that the page itself would not let the user choose.
class MusicPageTest : public SystemSheetsFixture {
 protected:
  // The source's item as the PBX holds it: its kind, then its value.
  void Store(int source, int kind, std::uint16_t value) {
    // The longest text is eight hex digits, the separator, four hex digits and the terminator, 14
    // bytes in all.
    char text[32];
    // Both numbers are in hex without leading zeros: kind 1 with value 0x0F00 gives "1", the 0x7F
    // separator and "f00".
    std::snprintf(text, sizeof text, "%x\x7f%x", kind, value);
    // The two sources have consecutive tokens: source 0 is item 271e and source 1 is 271f.
    testsupport::LoadItemText(static_cast<std::uint16_t>(TOKEN_WAIT_MUSIC + source), 0x0500, text);
  }
  bool HasExtension(std::uint16_t key) { return TheConfigImage().extensions.FindByKey(key) != nullptr; }
  // The extension on port 1/00 made with the equipment.
  std::uint16_t FirstOnPort() {
    // Leaving out kSecond gives the same answer before and after AddSecondOnPort; 0 means that the
    // port has no other extension.
    for (const auto& ext : TheConfigImage().extensions.Records())
      if (ext->port.code == 0x0100 && ext->key != kSecond) return ext->key;
    return 0;
  }
  void AddSecondOnPort() {
    testsupport::LoadItems(testsupport::ConfigBuilder().Extension(kSecond, 0x0100, "299", "Hall").Items());
    // Empties the log, so that later checks see only what the page sends.
    link.sent.clear();
  }
};

TEST_F(MusicPageTest, SourcesAreWrittenAsKindAndValue) {
  struct Case {
    bool manyNotices;
    int kindCombo;
    const char* kind;
    const char* port;  // null: no port
    const char* sent;
  };
  // Notice numbers are sent in hex, so "Notice 10" becomes a. "None" is not a deleted item but
  // kind 1 with value ffff.
  const Case cases[] = {
      {false, CMusic::IDC_WAIT_KIND, "Notice 8", nullptr, "W 271e 500 0|8"},
      {true, CMusic::IDC_WAIT_KIND, "Notice 10", nullptr, "W 271e 500 0|a"},
      {false, CMusic::IDC_GREETING_KIND, "External port", "AUDIO", "W 271f 500 1|fef7"},
      {false, CMusic::IDC_WAIT_KIND, "None", nullptr, "W 271e 500 1|ffff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    // Must come before the page opens, because bit 0x20000 of this word decides whether "Notice
    // 10" can be chosen.
    StoreSystemNumber(TOKEN_SYSTEM_OPTIONS2, c.manyNotices ? 0x220014 : 0x200014);
    RunPage<CMusic>(kParameters, [&](Sheet& sheet, CMusic& page) {
      ChooseText(page, c.kindCombo, c.kind);
      // Relies on each port combo having the control id just after that of its kind combo.
      if (c.port) ChooseText(page, c.kindCombo + 1, c.port);
      EXPECT_TRUE(PressOk(sheet));
    });
    // Exactly one write is expected: the source that the case did not touch must not be sent
    // again.
    EXPECT_EQ(TakeSent(), (Texts{c.sent}));
  }
  // The record names the value first and the kind second, the reverse of the item text. Source 0
  // holds the last case, source 1 the third.
  EXPECT_EQ(Record().musicSources[0], (MusicSource{0xFFFF, 1}));
  EXPECT_EQ(Record().musicSources[1], (MusicSource{0xFEF7, 1}));
}

TEST_F(MusicPageTest, ASourceTheListsDoNotOfferShowsNoSelectionAndStays) {
  struct Case {
    int kind;
    std::uint16_t value;
    const char* shown;
  };
  // The kind decides how a value is read: 0 takes it as a notice number, 1 as a port code.
  const Case cases[] = {
      {0, 9, "<none>"},   // notice 9 is never a music source: not "Notice 8"
      {0, 50, "<none>"},  // beyond the nine notices
      {0, 8, "Notice 8"},
      {1, 0x0100, "External port"},
      {1, 0x0F00, "None"},  // a port that is not listed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Store(0, c.kind, c.value);
    RunPage<CMusic>(kParameters, [&](Sheet& sheet, CMusic& page) {
      EXPECT_EQ(Chosen(page, CMusic::IDC_WAIT_KIND), c.shown);
      EXPECT_EQ(page.IsControlEnabled(CMusic::IDC_WAIT_PORT), std::string(c.shown) == "External port");
      EXPECT_TRUE(PressOk(sheet));
    });
    // OK on an untouched page must not turn the displayed "None" or empty selection into a write;
    // 0x0F00 stays stored although "None" is shown.
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Record().musicSources[0], (MusicSource{c.value, c.kind}));
  }
}

TEST_F(MusicPageTest, APortWithExtensionsIsFreedOnlyWhenTheUserAgrees) {
  AddSecondOnPort();
  const std::uint16_t first = FirstOnPort();
  ASSERT_NE(first, 0);
  const auto choosePort = [&](Sheet& sheet, CMusic& page, bool accepted) {
    ChooseText(page, CMusic::IDC_WAIT_KIND, "External port");
    ChooseText(page, CMusic::IDC_WAIT_PORT, "1/00");
    EXPECT_EQ(PressOk(sheet), accepted);
    // A refused OK leaves the sheet open, so Cancel has to end the run.
    if (!accepted) sheet.PressButton(platform::IDCANCEL);
  };
  Prompts().Expect(IDNO, "Saving this port as music source requires erasing the following extensions:\n200,299\n");
  RunPage<CMusic>(kParameters, [&](Sheet& sheet, CMusic& page) { choosePort(sheet, page, false); });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(HasExtension(first) && HasExtension(kSecond));

  // The first run gives the question in full; here the list of numbers is enough to recognise it.
  Prompts().Expect(IDYES, "200,299");
  RunPage<CMusic>(kParameters, [&](Sheet& sheet, CMusic& page) { choosePort(sheet, page, true); });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_FALSE(HasExtension(first) || HasExtension(kSecond));
  const Texts sent = TakeSent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), "W 271e 500 1|100");  // the source is written after the erase
  EXPECT_NE(std::find(sent.begin(), sent.end(), "D 102 8040"), sent.end());
}

TEST_F(MusicPageTest, TheSamePortForBothSourcesErasesOnceAndNeverKeyZero) {
  AddSecondOnPort();
  // One question for each source. The second still lists both numbers, so nothing may be erased
  // before both are answered.
  Prompts().Expect(IDYES, "200,299");
  Prompts().Expect(IDYES, "200,299");
  RunPage<CMusic>(kParameters, [&](Sheet& sheet, CMusic& page) {
    for (int kind : {CMusic::IDC_WAIT_KIND, CMusic::IDC_GREETING_KIND}) {
      ChooseText(page, kind, "External port");
      ChooseText(page, kind + 1, "1/00");
    }
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  const Texts sent = TakeSent();
  // The second source finds the same two extensions on its list, yet the delete must go out only
  // once.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "D 102 8040"), 1);
  for (const std::string& op : sent) {
    // The search starts at 2 to skip the operation letter and its space. In "W 271f 500 1|100" the
    // id starts at 7 and reads "500"; in "D 102 8040" it runs to the end of the text.
    const std::size_t id = op.find(' ', 2) + 1;
    EXPECT_NE(op.substr(id, op.find(' ', id) - id), "0") << op;  // no item of id 0
  }
  EXPECT_EQ(sent.back(), "W 271f 500 1|100");
}

TEST_F(MusicPageTest, RepetitionsAreDeletedWhenEmptiedAndRefusedAbove255) {
  StoreSystemNumber(TOKEN_REPETITIONS, 3);
  struct Case {
    const char* typed;
    const char* message;
    Texts sent;
  };
  // The cases build on each other: 300 is refused and leaves the stored 3, 255 replaces it as ff,
  // and the empty field then has an item to delete.
  const Case cases[] = {{"300", "Invalid number!", {}}, {"255", "", {"W 2714 500 ff"}}, {"", "", {"D 2714 500"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (*c.message) Prompts().Expect(IDOK, c.message);
    RunPage<CMusic>(kParameters, [&](Sheet& sheet, CMusic& page) {
      page.SetItemText(CMusic::IDC_REPETITIONS, c.typed);
      // An empty message marks a case that must be accepted, so OK succeeds exactly when no prompt
      // is expected.
      EXPECT_EQ(PressOk(sheet), !*c.message);
      if (*c.message) sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    EXPECT_EQ(TakeSent(), c.sent);
  }
  EXPECT_FALSE(Record().noticeRepetitions.present);
}

}  // namespace
}  // namespace systemtest
