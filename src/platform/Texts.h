#pragma once
// The program's string table: every user-interface text is an entry addressed
// by a numeric id, held once in English and once in Italian.
#include <string>
#include <vector>

namespace platform {

constexpr int kLangEnglish = 9;
constexpr int kLangItalian = 16;

// Current user-interface language (9 English, 16 Italian).
int UiLanguage();
void SetUiLanguage(int language);

// The entry of `id` in the current language as UTF-8; the empty text when the
// entry does not exist in that language (there is no fallback).
std::string LoadText(unsigned id);
// The entry in a given language, for tests and the language dialog.
std::string LoadTextIn(unsigned id, int language);

// Every id present in the table, in ascending order (used by checks).
struct TextEntry {
  unsigned id;
  std::string english;
  std::string italian;
};
const std::vector<TextEntry>& AllTexts();

// Entries that take precedence over the table (tests use them to show the
// rules for texts missing in one language). An empty list removes them.
void SetExtraTexts(std::vector<TextEntry> entries);
// Whether such entries are in force (what was made from the texts without
// them may not be what they give).
bool ExtraTextsSet();

}  // namespace platform
