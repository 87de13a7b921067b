/*
 * Checks the platform layer piece by piece: stored settings, texts in two languages, prompts,
 * posted messages and the conversion between UTF-8 and Windows-1252. Tests that touch program-wide
 * state, such as the settings, the interface language or the expected prompts, run on the
 * application fixture. Those that only convert text and compare the result need no fixture. A test
 * that switches the language sets English again at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Encoding.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/ui/TypedTexts.h"
#include "support/AppFixture.h"

namespace {

using namespace platform;

class PlatformTest : public testsupport::AppFixture {};

TEST_F(PlatformTest, SettingsKeepDwordsTextsListsAndSubkeys) {
  SettingsKey key("Software\\Gavrel Applications\\NexaloSw");
  EXPECT_FALSE(key.ReadDword("Pabx print"));
  EXPECT_EQ(key.ReadDwordOrInit("Pabx print", 127), 127u);
  EXPECT_EQ(key.ReadDword("Pabx print"), 127u);  // written with its default
  key.WriteDword("English Version", 0);
  // The stored 0 wins over the default 1: a zero counts as a value, not as a missing one.
  EXPECT_EQ(key.ReadDwordOrInit("English Version", 1), 0u);
  key.WriteText("Directory", "/tmp/conf dir");
  EXPECT_EQ(key.ReadText("Directory"), "/tmp/conf dir");
  // The names are deliberately out of alphabetical order, so a list that came back sorted would
  // fail.
  key.WriteTextList("URL", {"b.example", "a.example"});
  EXPECT_EQ(key.ReadTextList("URL"), (std::vector<std::string>{"b.example", "a.example"}));
  key.Subkey("Sub One").WriteDword("x", 1);
  key.Subkey("Sub Two").WriteText("y", "z");
  EXPECT_EQ(key.SubkeyNames().size(), 2u);
  key.Remove("Directory");
  EXPECT_FALSE(key.Has("Directory"));
}

TEST_F(PlatformTest, MissingTextIsEmptyInEitherLanguage) {
  EXPECT_EQ(LoadTextIn(1128, kLangEnglish), "OK");
  EXPECT_EQ(LoadText(65000), "");
  SetUiLanguage(kLangItalian);
  EXPECT_EQ(LoadText(65000), "");
  EXPECT_EQ(LoadText(1050), "Telvane");
  SetUiLanguage(kLangEnglish);  // the language the configuration was made in
}

TEST_F(PlatformTest, TextsKeepLineBreaks) {
  EXPECT_NE(LoadTextIn(184, kLangEnglish).find("exists.\nDo you"), std::string::npos);
}

TEST_F(PlatformTest, PromptDefaultsFollowTheStyle) {
  EXPECT_EQ(DefaultAnswer(MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(DefaultAnswer(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(DefaultAnswer(MB_OK), IDOK);
  // The answer is queued before the prompt is shown, and "stop" is looked for in its text. Yes is
  // the first button of MB_YESNO, so getting IDNO shows that the queued answer was used.
  Prompts().Expect(IDNO, "stop");
  EXPECT_EQ(ShowPrompt("Do you want to stop?", "Telvane", MB_YESNO), IDNO);
  ASSERT_EQ(Prompts().Shown().size(), 1u);
  EXPECT_EQ(Prompts().Shown()[0].caption, "Telvane");
}

// Keeps each message with a copy of its data. For WM_LINK_DATA, w is the length and l the address
// of a block that the receiver must free, so the bytes are copied out first. Other messages are
// recorded with an empty string.
struct Recorder : MessageTarget {
  std::vector<std::pair<unsigned, std::string>> got;
  void OnMessage(unsigned m, WPARAM w, LPARAM l) override {
    std::string bytes;
    if (m == WM_LINK_DATA) {
      bytes.assign(reinterpret_cast<const char*>(l), w);
      FreePostedBlock(l);
    }
    got.emplace_back(m, bytes);
  }
};

TEST_F(PlatformTest, PostedMessagesReachLiveTargetsOnly) {
  Recorder live;
  // Made on the heap so that it can be destroyed while its message is still waiting.
  auto* gone = new Recorder;
  EXPECT_TRUE(PostMessageTo(&live, WM_REFRESH_TABLE, 3, 1));
  // The length is passed because the data holds a zero byte, at which a C string would end after
  // one byte.
  EXPECT_TRUE(PostBlockTo(&live, WM_LINK_DATA, "\x02\x00\x01", 3));
  EXPECT_TRUE(PostBlockTo(gone, WM_LINK_DATA, "abc", 3));
  delete gone;  // its block must be freed, not delivered
  DrainPostedMessages();
  ASSERT_EQ(live.got.size(), 2u);
  EXPECT_EQ(live.got[0].first, WM_REFRESH_TABLE);
  EXPECT_EQ(live.got[1].second, std::string("\x02\x00\x01", 3));
}

TEST(Encoding, Windows1252RoundTrip) {
  // Bytes 80, 93 and 94 are the euro sign and the curly quotes, places where Windows-1252 differs
  // from Latin-1.
  const std::string cp("Caf\xE9 \x80 \x93ok\x94", 11);
  std::string utf = Cp1252ToUtf8(cp);
  EXPECT_EQ(utf, "Café € “ok”");
  EXPECT_EQ(Utf8ToCp1252(utf), cp);
  // What the code page lacks is refused, never replaced.
  EXPECT_EQ(Utf8ToCp1252("Łódź"), std::nullopt);
  EXPECT_EQ(Utf8ToCp1252("日本"), std::nullopt);
  EXPECT_EQ(Utf8ToCp1252(std::string("\xC3", 1)), std::nullopt);  // cut sequence
  // The program's own words may lose a letter instead.
  EXPECT_EQ(Utf8ToCp1252Lossy(utf), cp);
  // One question mark stands for each character, not for each byte: these two characters take six
  // bytes in UTF-8.
  EXPECT_EQ(Utf8ToCp1252Lossy("日本"), "??");
  EXPECT_EQ(Utf8ToCp1252Lossy(std::string("\xC3", 1)), "?");
}

TEST(Encoding, ATypedTextConvertsWholeOrNamesTheCharacterRefused) {
  const PbxText::Typed held = PbxText::FromUi("Café €");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Bytes(), "Caf\xE9 \x80");
  const PbxText::Typed refused = PbxText::FromUi("0Ł1");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Refused(), U'Ł');
  // Ł and ź become question marks, while ó exists in the code page as F3. The literal is split
  // because d is a hex digit and would otherwise be read as part of the escape.
  EXPECT_EQ(PbxText::FromProgramText("Łódź").Bytes(), "?\xF3" "d?");
}

// A refused character that shows nothing is named by its code and its place,
// counted in characters, with the ordinal of each language.
TEST_F(PlatformTest, ARefusedCharacterThatShowsNothingIsNamedByCodeAndPlace) {
  struct Case {
    const char* typed;
    int language;
    const char* message;
  };
  // The places test the ordinals: 11 and 12 take "th" although 1 and 2 do not, and 22 takes "nd".
  // In the third case each é is two bytes long, yet U+200B is the 3rd character, not the 5th.
  const Case cases[] = {
      {"Ł", kLangEnglish, "The character \"Ł\" cannot be stored in the Pabx: replace it."},
      {"\u200E", kLangEnglish,
       "The invisible character U+200E (the 1st character) cannot be stored in the Pabx: replace it."},
      {"éé\u200B", kLangEnglish, "The invisible character U+200B (the 3rd character)"},
      {"0123456789\u0085", kLangEnglish, "U+0085 (the 11th character)"},
      {"01234567890\u2029", kLangEnglish, "U+2029 (the 12th character)"},
      {"012345678901234567890\u200F", kLangEnglish, "U+200F (the 22nd character)"},
      {"0123456789012\u3000", kLangEnglish, "U+3000 (the 14th character)"},
      {"€\u200E", kLangItalian, "Il carattere invisibile U+200E (il 2° carattere) non può essere memorizzato"},
      {"\u0142", kLangItalian, "Il carattere \"ł\" non può"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUiLanguage(c.language);
    const PbxText::Typed typed = PbxText::FromUi(c.typed);
    ASSERT_FALSE(typed);
    EXPECT_THAT(UnstorableCharacterText(typed.RefusedAt()), testing::HasSubstr(c.message));
  }
  SetUiLanguage(kLangEnglish);
}

TEST(Encoding, TheFirstCharacterWindows1252Lacks) {
  // Input that is not valid UTF-8 is reported as U+FFFD: a lead byte with nothing after it, or é
  // given as the single byte E9. With several characters lacking, the first one counts, so "ab日本"
  // gives 日.
  const std::pair<const char*, std::optional<char32_t>> cases[] = {
      {"", std::nullopt},          {"Müller € “ok” Ÿ", std::nullopt}, {"Łukasz", U'Ł'},
      {"ab日本", U'日'},           {"x😀", U'😀'},                     {"\xC3", U'\uFFFD'},
      {"caf\xE9", U'\uFFFD'},
  };
  for (const auto& [text, first] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FirstNotCp1252(text), first);
  }
  EXPECT_EQ(Utf8Of(U'Ł'), "Ł");
  EXPECT_EQ(Utf8Of(U'😀'), "😀");
}

}  // namespace
