/*
 * Serves user-interface texts by id from a tab-separated table embedded in the program. The first
 * call that needs the table parses and sorts it, and later calls share the result. A look-up goes
 * through Find, which tries the extra entries before the table, and then picks the column for the
 * language.
 */
#include "platform/Texts.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string_view>

extern const unsigned char kStringsTsv[];
extern const std::size_t kStringsTsvSize;

namespace platform {
namespace {

std::atomic<int> g_language{kLangEnglish};

// "\n" in the table stands for a line break; "\t" for a tab; "\\" for a backslash.
std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[i + 1];
      if (n == 'n') { out += '\n'; ++i; continue; }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == 'r') { out += '\r'; ++i; continue; }
      // Both characters are consumed, so a doubled backslash followed by n gives a backslash and
      // the letter n, not a line break.
      if (n == '\\') { out += '\\'; ++i; continue; }
    }
    out += s[i];
  }
  return out;
}

std::vector<TextEntry> Parse() {
  std::vector<TextEntry> entries;
  std::string_view all(reinterpret_cast<const char*>(kStringsTsv), kStringsTsvSize);
  bool header = true;
  while (!all.empty()) {
    std::size_t eol = all.find('\n');
    std::string_view line = all.substr(0, eol);
    all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The first line is dropped whatever it holds, so the first entry must not stand there.
    if (header) { header = false; continue; }
    if (line.empty() || line[0] == '#') continue;
    std::size_t t1 = line.find('\t');
    if (t1 == std::string_view::npos) continue;
    std::size_t t2 = line.find('\t', t1 + 1);
    TextEntry e;
    // The first field must start with a number: stoul throws otherwise.
    e.id = static_cast<unsigned>(std::stoul(std::string(line.substr(0, t1))));
    // For 7, Yes, Si parted by tabs, t1 is 1 and t2 is 5, so the English text is the 3 characters
    // from position 2. Without a second tab the rest of the line is English and the Italian stays
    // empty.
    e.english = Unescape(line.substr(t1 + 1, t2 == std::string_view::npos ? std::string_view::npos : t2 - t1 - 1));
    if (t2 != std::string_view::npos) {
      std::string_view rest = line.substr(t2 + 1);
      rest = rest.substr(0, rest.find('\t'));
      e.italian = Unescape(rest);
    }
    entries.push_back(std::move(e));
  }
  // Find's binary search needs ascending ids; the stable sort keeps duplicates in table order, so
  // the first one is found.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TextEntry& a, const TextEntry& b) { return a.id < b.id; });
  return entries;
}

std::vector<TextEntry>& Extras() {
  static std::vector<TextEntry> extras;
  return extras;
}

const TextEntry* Find(unsigned id) {
  // Extras stay in the order given, hence the linear scan. A match hides the table entry in both
  // languages, even where its own text is empty.
  for (const auto& e : Extras())
    if (e.id == id) return &e;
  const auto& all = AllTexts();
  auto it = std::lower_bound(all.begin(), all.end(), id,
                             [](const TextEntry& e, unsigned v) { return e.id < v; });
  // lower_bound stops at the first id not below the wanted one, which may be a larger id.
  return it != all.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

const std::vector<TextEntry>& AllTexts() {
  static const std::vector<TextEntry> entries = Parse();
  return entries;
}

void SetExtraTexts(std::vector<TextEntry> entries) { Extras() = std::move(entries); }

bool ExtraTextsSet() { return !Extras().empty(); }

int UiLanguage() { return g_language.load(); }

void SetUiLanguage(int language) {
  // Any value other than Italian selects English.
  g_language.store(language == kLangItalian ? kLangItalian : kLangEnglish);
}

std::string LoadTextIn(unsigned id, int language) {
  const TextEntry* e = Find(id);
  if (!e) return {};
  return language == kLangItalian ? e->italian : e->english;
}

std::string LoadText(unsigned id) { return LoadTextIn(id, UiLanguage()); }

}  // namespace platform
