/*
 * Looks for numbers, service codes and suffixes that clash because one begins with another, and
 * for diversions that lead to a given key. HasNumberPrefix holds the prefix rule. The extension,
 * group and service checks build a warning for each hit and pass it to MessageBoxOrReport: a No
 * from the user ends the check with false, while in report mode the text is collected and the
 * search goes on. CheckAllNumberingConflicts runs these three in turn over a whole model. The
 * other checks work on plain lists, and IsReachedByDiversion follows diversions from key to key.
 */
#include "ui_helpers/NumberingConflicts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "platform/Encoding.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "store/DataMem.h"
#include "ui_helpers/LangTexts.h"

namespace {

// String ids of the warnings.
constexpr unsigned kTheExtensionLower = 190;  // the extension
constexpr unsigned kTheExtension = 191;       // The extension
constexpr unsigned kTheGroupLower = 192;      // the group
constexpr unsigned kTheGroup = 193;           // The group
constexpr unsigned kBeCareful = 194;          // Be careful:
constexpr unsigned kContinueQuestion = 195;   // Do you want to continue?
constexpr unsigned kNotSelectable = 196;      // isn't selectable because contains as prefix
constexpr unsigned kCode = 197;               // code
constexpr unsigned kTheServiceLower = 198;    // the service
constexpr unsigned kTheService = 199;         // The service
constexpr unsigned kInvalidNumber = 187;
constexpr unsigned kNumberUsed = 188;
constexpr unsigned kPrefixUsed = 189;
constexpr unsigned kSuffixHasPrefix = 852;    // Invalid incoming suffix because containing prefix ...
constexpr unsigned kSuffixCovers = 853;       // Invalid incoming suffix because it should 'cover' suffix
constexpr unsigned kAlreadyUsed = 468;        // already used!
constexpr unsigned kDuplicatesFound = 885;    // Be careful: ... (Id-Suffix):
constexpr unsigned kDuplicatesIn = 886;       // Duplicated entries (Id-Incoming suffix) in
constexpr unsigned kDdiTable = 527;           // DDI table

// Limit for the opening and for the closing question of a warning, each cut on its own before the
// whole text is cut to kMessageTextMax.
constexpr std::size_t kHeadTailMax = 100;
constexpr std::uint16_t kNoKey = KEY_NONE;

// The model's texts are the PBX's (numbers, suffixes, labels, and the
// services' names in its code page): shown as their letters.
std::string Pbx(std::string_view text) { return PbxText::Held(text).ToUi(); }
std::string Text(unsigned id) { return LoadLangString(id); }

// The opening and the closing question belong to a box that asks; a report line gets neither.
std::string Head(bool interactive) {
  return interactive ? platform::CutUtf8(Text(kBeCareful) + "\n", kHeadTailMax) : std::string();
}
std::string Tail(bool interactive) {
  return interactive ? platform::CutUtf8("\n" + Text(kContinueQuestion), kHeadTailMax) : std::string();
}

// "'<service> (code <code>)'"
std::string ServiceText(std::string_view service, std::string_view code) {
  return "'" + Pbx(service) + " (" + Text(kCode) + " " + Pbx(code) + ")'";
}

std::string_view BeforeWildcard(std::string_view text) { return text.substr(0, text.find('?')); }

bool Contains(const std::vector<std::uint16_t>& keys, std::uint16_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The decimal value of the leading digits (after blanks and a sign), as far
// as it matters: anything beyond 32 bits is reported as such.
long long CappedLeadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  // The cap lies above the largest 32-bit value, so a capped number still fails the range test of
  // the caller. It also keeps the next multiplication by ten within 64 bits, however many digits
  // follow.
  constexpr long long kCap = 0x1FFFFFFFFLL;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kCap) value = kCap;
  }
  return negative ? -value : value;
}

}  // namespace

bool HasNumberPrefix(std::string_view number, std::string_view prefix, bool strict) {
  if (number.empty() || prefix.empty()) return false;
  const std::string_view n = BeforeWildcard(number);
  const std::string_view p = BeforeWildcard(prefix);
  // If the number is shorter than the prefix, substr returns all of it and the comparison fails.
  if (n.substr(0, p.size()) != p) return false;
  return !strict || n != p;
}

// The first pair, `a` and `n`, names the longer number that cannot be dialled; the second, `b` and
// `m`, the one it contains as its prefix. Callers must keep this order: for extension 2015 and
// group 20 the extension comes first.
std::string FormatShortPrefixWarning(unsigned a, std::string_view n, unsigned b, std::string_view m,
                                     bool interactive) {
  return platform::CutUtf8(Head(interactive) + Text(a) + " " + Pbx(n) + " " + Text(kNotSelectable) + " " + Text(b) +
                               " " + Pbx(m) + "." + Tail(interactive),
                           kMessageTextMax);
}

// Here a service code is the prefix that blocks the number `n`.
std::string FormatCodePrefixWarning(unsigned a, std::string_view n, std::string_view code,
                                    std::string_view service, bool interactive) {
  return platform::CutUtf8(Head(interactive) + Text(a) + " " + Pbx(n) + " " + Text(kNotSelectable) + "\n" +
                               Text(kTheServiceLower) + " " + ServiceText(service, code) + "." + Tail(interactive),
                           kMessageTextMax);
}

// The opposite case: the service code is the longer one and begins with the number `m`.
std::string FormatNumberPrefixWarning(std::string_view code, std::string_view service, unsigned b,
                                      std::string_view m, bool interactive) {
  return platform::CutUtf8(Head(interactive) + Text(kTheService) + " " + ServiceText(service, code) + "\n" +
                               Text(kNotSelectable) + " " + Text(b) + " " + Pbx(m) + "." + Tail(interactive),
                           kMessageTextMax);
}

std::string FormatServicePrefixWarning(std::string_view code1, std::string_view service1,
                                       std::string_view code2, std::string_view service2, bool interactive) {
  return platform::CutUtf8(Head(interactive) + Text(kTheService) + " " + ServiceText(service1, code1) + "\n" +
                               Text(kNotSelectable) + "\n" + Text(kTheServiceLower) + " " +
                               ServiceText(service2, code2) + "." + Tail(interactive),
                           kMessageTextMax);
}

// Tests one extension number against the model. It looks for groups and service codes that the
// number begins with and, with `bothWays`, also for entries that begin with the number. An empty
// number matches nothing and passes.
bool CheckExtensionNumber(const NumberingModel& model, std::string_view number,
                          const std::vector<std::uint16_t>& ignoreKeys, bool bothWays, bool interactive,
                          std::vector<std::string>& report) {
  auto warn = [&](const std::string& text) { return MessageBoxOrReport(text, interactive, report); };
  if (bothWays) {
    for (const NumberingExtension& e : model.extensions) {
      // Extensions are compared in this direction only, and strictly, so an extension with the
      // very same number is not reported. Keys in `ignoreKeys` are left out altogether.
      if (!HasNumberPrefix(e.number, number, true) || Contains(ignoreKeys, e.key)) continue;
      if (!warn(FormatShortPrefixWarning(kTheExtension, e.number, kTheExtensionLower, number, interactive)))
        return false;
    }
  }
  for (const NumberingGroup& g : model.groups) {
    // Equal numbers are caught by this test, which is not strict. The opposite test below is
    // strict, so a pair of equal numbers brings one warning and not two.
    if (HasNumberPrefix(number, g.number, false) &&
        !warn(FormatShortPrefixWarning(kTheExtension, number, kTheGroupLower, g.number, interactive)))
      return false;
    if (bothWays && HasNumberPrefix(g.number, number, true) &&
        !warn(FormatShortPrefixWarning(kTheGroup, g.number, kTheExtensionLower, number, interactive)))
      return false;
  }
  for (const NumberingPlanEntry& p : model.plan) {
    if (HasNumberPrefix(number, p.code, false) &&
        !warn(FormatCodePrefixWarning(kTheExtension, number, p.code, p.name, interactive)))
      return false;
    if (bothWays && HasNumberPrefix(p.code, number, true) &&
        !warn(FormatNumberPrefixWarning(p.code, p.name, kTheExtensionLower, number, interactive)))
      return false;
  }
  return true;
}

// Mirrors CheckExtensionNumber for a group: extensions and service codes that the number begins
// with are looked for in any case, entries that begin with it only with `bothWays`.
bool CheckGroupNumber(const NumberingModel& model, std::string_view number, int ownKey, bool bothWays,
                      bool interactive, std::vector<std::string>& report) {
  auto warn = [&](const std::string& text) { return MessageBoxOrReport(text, interactive, report); };
  if (bothWays) {
    for (const NumberingGroup& g : model.groups) {
      // The group being edited is skipped by its key, since its stored number may begin with the
      // new one, as when 201 is shortened to 20.
      if (static_cast<int>(g.key) == ownKey || !HasNumberPrefix(g.number, number, true)) continue;
      if (!warn(FormatShortPrefixWarning(kTheGroup, g.number, kTheGroupLower, number, interactive))) return false;
    }
  }
  for (const NumberingExtension& e : model.extensions) {
    if (HasNumberPrefix(number, e.number, false) &&
        !warn(FormatShortPrefixWarning(kTheGroup, number, kTheExtensionLower, e.number, interactive)))
      return false;
    if (bothWays && HasNumberPrefix(e.number, number, true) &&
        !warn(FormatShortPrefixWarning(kTheExtension, e.number, kTheGroupLower, number, interactive)))
      return false;
  }
  for (const NumberingPlanEntry& p : model.plan) {
    if (HasNumberPrefix(number, p.code, false) &&
        !warn(FormatCodePrefixWarning(kTheGroup, number, p.code, p.name, interactive)))
      return false;
    if (bothWays && HasNumberPrefix(p.code, number, true) &&
        !warn(FormatNumberPrefixWarning(p.code, p.name, kTheGroupLower, number, interactive)))
      return false;
  }
  return true;
}

// Reports service codes that begin with an extension number, a group number or another service
// code.
bool CheckNumberingCodes(const NumberingModel& model, bool interactive, std::vector<std::string>& report) {
  auto warn = [&](const std::string& text) { return MessageBoxOrReport(text, interactive, report); };
  const std::vector<NumberingPlanEntry>& plan = model.plan;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const NumberingPlanEntry& p = plan[i];
    for (const NumberingExtension& e : model.extensions) {
      // Strict, so a code equal to an extension number is not reported here; CheckExtensionNumber
      // finds that case from the side of the extension.
      if (HasNumberPrefix(p.code, e.number, true) &&
          !warn(FormatNumberPrefixWarning(p.code, p.name, kTheExtensionLower, e.number, interactive)))
        return false;
    }
    for (const NumberingGroup& g : model.groups) {
      if (HasNumberPrefix(p.code, g.number, true) &&
          !warn(FormatNumberPrefixWarning(p.code, p.name, kTheGroupLower, g.number, interactive)))
        return false;
    }
    // Strict against the entries before, not strict against those after:
    // two equal codes are reported once, from the earlier entry.
    for (std::size_t j = 0; j < plan.size(); ++j) {
      if (j == i) continue;
      const NumberingPlanEntry& q = plan[j];
      if (HasNumberPrefix(p.code, q.code, j < i) &&
          !warn(FormatServicePrefixWarning(p.code, p.name, q.code, q.name, interactive)))
        return false;
    }
  }
  return true;
}

// Each extension is tested in both directions, so a pair of extensions such as 20 and 201 is found
// from the shorter one. The strict comparison keeps an extension from clashing with itself, which
// is why no key has to be ignored. In interactive mode the first No ends the whole run.
bool CheckAllNumberingConflicts(const NumberingModel& model, bool interactive, std::vector<std::string>& report) {
  for (const NumberingExtension& e : model.extensions)
    if (!CheckExtensionNumber(model, e.number, {}, true, interactive, report)) return false;
  for (const NumberingGroup& g : model.groups)
    if (!CheckGroupNumber(model, g.number, -1, false, interactive, report)) return false;
  return CheckNumberingCodes(model, interactive, report);
}

// Sets `errorId` only on failure. A text without leading digits counts as 0 and passes the range
// test; 4294967295 is the largest value accepted.
bool CheckNumberNotInList(std::string_view text, const std::vector<std::string>& used, bool prefix,
                          unsigned& errorId) {
  const long long value = CappedLeadingDecimal(text);
  if (value < 0 || value > 4294967295LL) {
    errorId = kInvalidNumber;
    return false;
  }
  for (const std::string& entry : used) {
    // Equality is tested before the prefix, because an equal entry is also a prefix and would
    // otherwise give the wrong error id.
    if (entry == text) {
      errorId = kNumberUsed;
      return false;
    }
    // One direction only: with "20" in use "201" is refused, but with "201" in use "20" passes.
    if (prefix && !entry.empty() && HasNumberPrefix(text, entry, false)) {
      errorId = kPrefixUsed;
      return false;
    }
  }
  return true;
}

// Refuses a suffix that clashes with a used one in either direction and shows the reason itself,
// so the caller needs no message of its own. An empty suffix passes.
bool CheckIncomingSuffix(const std::vector<std::string>& used, std::string_view suffix) {
  for (const std::string& u : used) {
    // An equal suffix ends here. With "12" in use "123" stops here too, while "1" reaches the
    // second test.
    if (HasNumberPrefix(suffix, u, false)) {
      MessageBoxId(kSuffixHasPrefix, false);
      return false;
    }
    if (HasNumberPrefix(u, suffix, false)) {
      const std::string text = Text(kSuffixCovers) + " '" + Pbx(u) + "' " + Text(kAlreadyUsed);
      platform::ShowPrompt(platform::CutUtf8(text, kMessageTextMax), kAppCaption, platform::MB_OK);
      return false;
    }
  }
  return true;
}

// Groups the entries that share a suffix and makes one line per group. Suffixes "12", "34", "12"
// with the numbers 1, 2, 3 give the line "1-12,3-12". Interactive mode shows the text and returns
// an empty string, just as when there are no duplicates; report mode returns the text. Entries
// without a partner in the other list are left out.
std::string CheckDdiDuplicates(const std::vector<std::string>& suffixes, const std::vector<int>& entryNumbers,
                               std::string_view tableLabel, bool interactive) {
  const std::size_t n = std::min(suffixes.size(), entryNumbers.size());
  auto entryText = [&](std::size_t k) {
    std::string text = std::to_string(entryNumbers[k]);
    // Empty suffixes are equal to each other and are reported too, then by number alone.
    if (!suffixes[k].empty()) text += "-" + Pbx(suffixes[k]);
    return text;
  };
  // Each line is a list of entries; the text is assembled from these pieces
  // so that a cut never splits an entry.
  std::vector<std::vector<std::string>> lines;
  std::vector<bool> reported(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<std::string>* line = nullptr;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (reported[j] || suffixes[j] != suffixes[i]) continue;
      // The first entry of a group collects all later ones. Marking them keeps the third of three
      // equal entries from being listed again when the outer loop reaches the second.
      reported[j] = true;
      if (!line) {
        // The pointer into `lines` stays valid because the vector grows at most once for each `i`,
        // and the pointer starts anew with the next one.
        line = &lines.emplace_back();
        line->push_back(entryText(i));
      }
      line->push_back(entryText(j));
    }
  }
  if (lines.empty()) return {};

  std::string text = interactive ? Text(kDuplicatesFound)
                                 : Text(kDuplicatesIn) + Text(kDdiTable) + " '" + Pbx(tableLabel) + "':";
  text = platform::CutUtf8(std::move(text), kMessageTextMax);
  static constexpr std::string_view kMore = "...";
  bool cut = false;
  for (const auto& line : lines) {
    for (std::size_t k = 0; k < line.size() && !cut; ++k) {
      const std::string piece = (k == 0 ? "\n" : ",") + line[k];
      // Room for the dots is kept at every piece, so they still fit if the next piece does not.
      if (text.size() + piece.size() + kMore.size() > kMessageTextMax) {
        cut = true;
        break;
      }
      text += piece;
    }
    if (cut) break;
  }
  // The heading alone may already fill the limit, so the text is shortened again before the dots
  // are added.
  if (cut) text = platform::CutUtf8(std::move(text), kMessageTextMax - kMore.size()) + std::string(kMore);

  if (!interactive) return text;
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
  return {};
}

namespace {

// A diversion item, and whether a hit through it counts in each mode.
struct DiversionItem {
  std::uint16_t token;
  bool internal;  // counts in mode 0
  bool external;  // counts in mode 1
};
// Follow me and the group items count in neither mode 0 nor mode 1, but the walk still passes
// through them.
constexpr DiversionItem kDiversionItems[] = {
    {0x408, true, false},   // internal calls, always
    {0x40A, true, false},   // internal calls, on busy
    {0x407, false, false},  // follow me
    {0x24B1, false, false}, // group, always
    {0x24B2, false, false}, // group, on busy
    {0x401, false, true},   // external calls, always
    {0x403, false, true},   // external calls, on busy
};

}  // namespace

// Walks the diversions from `start` and tells whether one that counts in `mode` leads to `target`.
// Mode 2 counts every item and the start itself; in modes 0 and 1 a key equal to `start` is
// reached only if a chain leads back to it.
bool IsReachedByDiversion(std::uint16_t target, std::uint16_t start, int mode) {
  if (mode == 2 && start == target) return true;
  // Whether the target is reached does not depend on the order of the walk,
  // so the keys still to walk wait in a list; each key is walked once.
  std::unordered_set<std::uint16_t> seen{start};
  std::vector<std::uint16_t> pending{start};
  while (!pending.empty()) {
    const std::uint16_t key = pending.back();
    pending.pop_back();
    for (const DiversionItem& item : kDiversionItems) {
      const std::uint16_t d = GetNumberParam(key, item.token);
      if (d == kNoKey) continue;
      // The mode is applied to the last step only. In mode 0 an external diversion straight to the
      // target is no hit, but an external one to another key whose internal diversion names the
      // target is.
      const bool counts = mode == 2 || (mode == 0 && item.internal) || (mode == 1 && item.external);
      if (d == target && counts) return true;
      // The target test comes before this one, so a target first met through an item that does not
      // count can still be hit later through one that does. Keys already seen are not queued
      // again, which ends the walk when diversions form a loop.
      if (seen.insert(d).second) pending.push_back(d);
    }
  }
  return false;
}
