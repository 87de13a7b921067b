// Consistency of the embedded string table: every entry exists in both
// languages, and the Italian text keeps whatever the code relies on when it
// formats or lays out the English one (printf conversions, line breaks,
// shortcut suffixes, accelerator markers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Texts.h"
#include "support/AppFixture.h"

namespace {

using platform::AllTexts;
using platform::TextEntry;

// The printf conversions of a text, in order: "%%" and "%" followed by flags,
// width, precision, length and a conversion letter. A '%' that starts no valid
// conversion is returned as "%" plus the next character, so a stray percent
// sign on one side only also shows up as a difference.
std::vector<std::string> Conversions(const std::string& text) {
  static const std::string kFlags = "-+ #0";
  static const std::string kLetters = "diouxXeEfFgGaAcspSn";
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
      out.push_back("%%");
      i = j;
      continue;
    }
    while (j < text.size() && kFlags.find(text[j]) != std::string::npos) ++j;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '*')) ++j;
    if (j < text.size() && text[j] == '.') {
      ++j;
      while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '*')) ++j;
    }
    for (const char* length : {"hh", "ll", "I64", "I32", "h", "l", "L", "z", "j", "t", "I"}) {
      std::string l(length);
      if (text.compare(j, l.size(), l) == 0) {
        j += l.size();
        break;
      }
    }
    if (j < text.size() && kLetters.find(text[j]) != std::string::npos) {
      out.push_back(text.substr(i, j - i + 1));
      i = j;
    } else {
      out.push_back(text.substr(i, std::min<std::size_t>(2, text.size() - i)));
    }
  }
  return out;
}

// The text after the first tab: the keyboard shortcut of a menu text.
std::string Shortcut(const std::string& text) {
  std::size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

TEST(StringTableTest, ConversionScannerFindsEveryForm) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no conversions", {}},
      {"(%03.3d...%03.3d)", {"%03.3d", "%03.3d"}},
      {"%s\nToken 0x%x Id 0x%x\n%s", {"%s", "%x", "%x", "%s"}},
      {"%d/%02.2d %c %u %-15s %ld %I64d", {"%d", "%02.2d", "%c", "%u", "%-15s", "%ld", "%I64d"}},
      {"100%% full", {"%%"}},
      {"5%!", {"%!"}},
      {"ends with %", {"%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Conversions(c.text), c.expected);
  }
}

TEST(StringTableTest, EveryIdIsUniqueAndHasBothTexts) {
  const auto& all = AllTexts();
  ASSERT_GT(all.size(), 1000u);
  std::set<unsigned> seen;
  for (const TextEntry& e : all) {
    SCOPED_TRACE("id " + std::to_string(e.id));
    EXPECT_TRUE(seen.insert(e.id).second) << "id appears twice";
    EXPECT_FALSE(e.english.empty());
    EXPECT_FALSE(e.italian.empty());
  }
}

TEST(StringTableTest, ItalianKeepsFormatLayoutAndShortcuts) {
  for (const TextEntry& e : AllTexts()) {
    SCOPED_TRACE("id " + std::to_string(e.id) + ": " + e.english);
    EXPECT_EQ(Conversions(e.italian), Conversions(e.english));
    EXPECT_EQ(std::count(e.italian.begin(), e.italian.end(), '\n'),
              std::count(e.english.begin(), e.english.end(), '\n'));
    EXPECT_EQ(Shortcut(e.italian), Shortcut(e.english));
    EXPECT_EQ(std::count(e.italian.begin(), e.italian.end(), '&'),
              std::count(e.english.begin(), e.english.end(), '&'));
    // Texts are joined with others by the code; a leading or trailing blank
    // is part of that join and must not be lost in translation.
    EXPECT_EQ(e.italian.front() == ' ', e.english.front() == ' ');
    EXPECT_EQ(e.italian.back() == ' ', e.english.back() == ' ');
  }
}

// Some texts end up in PBX data and printed documents, which are Windows-1252:
// every text must survive that encoding unchanged.
TEST(StringTableTest, EveryTextFitsWindows1252) {
  for (const TextEntry& e : AllTexts()) {
    SCOPED_TRACE("id " + std::to_string(e.id));
    EXPECT_EQ(platform::Cp1252ToUtf8(platform::Utf8ToCp1252(e.english).value_or("?")), e.english);
    EXPECT_EQ(platform::Cp1252ToUtf8(platform::Utf8ToCp1252(e.italian).value_or("?")), e.italian);
  }
}

// The English column is English: no Italian word slipped into it, and none
// of the misspellings once found in it came back (whole words, any case).
TEST(StringTableTest, EnglishTextsHoldNoItalianWordsOrKnownMisspellings) {
  const std::set<std::string> wrong = {
      // Italian
      "nella", "della", "configurazione", "numero", "nome", "digitare", "versione", "rete", "attenzion",
      // misspellings
      "adminitstartor", "autentichation", "becuase", "charcater", "dailling", "defaul", "ersase", "impedence",
      "impossibble", "impossibible", "lthe", "missen", "parametrs", "peformed", "presetted", "resetted", "selction",
      "setted", "sincronysm", "socketes", "sret", "ueued", "wanto", "wirh", "cal"};
  for (const TextEntry& e : AllTexts()) {
    std::string word;
    for (std::size_t i = 0; i <= e.english.size(); ++i) {
      const char c = i < e.english.size() ? e.english[i] : ' ';
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        continue;
      }
      if (!word.empty()) {
        EXPECT_EQ(wrong.count(word), 0u) << "id " << e.id << ": " << e.english;
      }
      word.clear();
    }
  }
}

class StringTableLanguageTest : public testsupport::AppFixture {};

TEST_F(StringTableLanguageTest, KnownIdsLoadInEachLanguage) {
  struct Case {
    unsigned id;
    const char* english;
    const char* italian;
  };
  const Case cases[] = {
      {1128, "OK", "OK"},
      {384, "Cancel", "Annulla"},
      {1050, "Telvane", "Telvane"},
      {211, "Yes", "S\xC3\xAC"},
      {529, "Italian", "Italiano"},
      {530, "English", "Inglese"},
      {1207, "Close\tAlt+F4", "Chiudi\tAlt+F4"},
      {217, " ", " "},
  };
  for (int language : {platform::kLangEnglish, platform::kLangItalian}) {
    platform::SetUiLanguage(language);
    for (const Case& c : cases) {
      SCOPED_TRACE("language " + std::to_string(language) + ", id " + std::to_string(c.id));
      EXPECT_EQ(platform::LoadText(c.id), language == platform::kLangItalian ? c.italian : c.english);
    }
  }
  platform::SetUiLanguage(platform::kLangEnglish);  // the language the configuration was made in
}

}  // namespace
