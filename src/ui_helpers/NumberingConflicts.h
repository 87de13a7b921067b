#pragma once
// Numbering conflicts. The PBX recognises dialled digits by prefix, so no
// extension number, call-group number or feature code may be the beginning
// of another one: the longer one could never be dialled. The checks here
// test a number against all the others, every feature code against all the
// numbers, a number against a list, DDI suffixes, and whether a chain of
// diversions comes back to a destination. They change nothing.
//
// A number check runs interactively (each conflict is a yes/no question with
// No as default: No refuses and ends the check, Yes goes on) or in report
// mode (each conflict becomes one line of the report; nothing is refused).
//
// Numbers, names and labels are PBX texts (Windows-1252), as the records hold
// them; the messages built from them are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- What the checks read ----

struct NumberingExtension {
  std::uint16_t key = 0;
  std::string number;
};

struct NumberingGroup {
  std::uint16_t key = 0;
  std::string number;
};

// One entry of the numbering plan: a feature code and its dial code.
struct NumberingPlanEntry {
  std::uint16_t index = 0;
  std::string code;
  std::string name;
};

// The numbers and codes of a configuration, each table in its own order.
struct NumberingModel {
  std::vector<NumberingExtension> extensions;
  std::vector<NumberingGroup> groups;
  std::vector<NumberingPlanEntry> plan;
};

// ---- The prefix test ----

// True when `number` begins with `prefix`, each taken up to its first '?'
// (a wildcard digit). Empty texts are no prefix of anything and have none.
// With `strict`, a number is no prefix of itself.
bool HasNumberPrefix(std::string_view number, std::string_view prefix, bool strict);

// ---- The warnings ----
// The role texts a and b are string ids 190..193 ("the extension", "The
// extension", "the group", "The group"). Interactive messages begin with
// "Be careful:" and end with "Do you want to continue?" on their own lines;
// report lines have neither. Every message is at most 1000 bytes.

// "<A> <n> isn't selectable because contains as prefix <b> <m>."
std::string FormatShortPrefixWarning(unsigned a, std::string_view n, unsigned b, std::string_view m,
                                     bool interactive);
// "<A> <n> isn't selectable because contains as prefix" and on a new line
// "the service '<service> (code <code>)'."
std::string FormatCodePrefixWarning(unsigned a, std::string_view n, std::string_view code,
                                    std::string_view service, bool interactive);
// "The service '<service> (code <code>)'" and on a new line "isn't
// selectable because contains as prefix <b> <m>."
std::string FormatNumberPrefixWarning(std::string_view code, std::string_view service, unsigned b,
                                      std::string_view m, bool interactive);
// Two feature codes: the first one isn't selectable because of the second.
std::string FormatServicePrefixWarning(std::string_view code1, std::string_view service1,
                                       std::string_view code2, std::string_view service2, bool interactive);

// ---- The number checks (true: keep the number) ----

// A changed extension number against the groups and the numbering plan and,
// with `bothWays`, against the other extensions (those in `ignoreKeys` are
// left out) and as the beginning of group numbers and codes.
bool CheckExtensionNumber(const NumberingModel& model, std::string_view number,
                          const std::vector<std::uint16_t>& ignoreKeys, bool bothWays, bool interactive,
                          std::vector<std::string>& report);

// The same for a group number; `ownKey` (or -1) is the group itself.
bool CheckGroupNumber(const NumberingModel& model, std::string_view number, int ownKey, bool bothWays,
                      bool interactive, std::vector<std::string>& report);

// Every code of the numbering plan against the extension and group numbers
// and the other codes (two equal codes are reported once).
bool CheckNumberingCodes(const NumberingModel& model, bool interactive, std::vector<std::string>& report);

// Every extension number (both ways), every group number (one way), then the
// codes. False at the first refusal; a report may name a pair from both sides.
bool CheckAllNumberingConflicts(const NumberingModel& model, bool interactive, std::vector<std::string>& report);

// ---- Numbers against a list ----

// The decimal value of `text` (its leading digits) must be 0..4294967295
// (else error 187), and `text` must differ from every entry of `used` as
// dialled, character for character (else 188); with `prefix`, no non-empty entry may be its beginning (else 189).
// The caller shows the error with MessageBoxId.
bool CheckNumberNotInList(std::string_view text, const std::vector<std::string>& used, bool prefix,
                          unsigned& errorId);

// A new incoming suffix against the suffixes in use: a used suffix that is
// its beginning (852), or one that it is the beginning of (853), is shown in
// an OK box and refuses the suffix.
bool CheckIncomingSuffix(const std::vector<std::string>& used, std::string_view suffix);

// The entries of one DDI table whose incoming suffixes are identical, one
// line per suffix ("1-55,4-55,7-55"; an empty suffix gives "1,4").
// Interactive: the lines are shown in an OK box and the result is empty.
// Report: the result is the text for the consistency check ("" when nothing
// is duplicated). `tableLabel` is the table's label. A text that would pass
// 1000 bytes keeps the whole entries that fit and ends with "...".
std::string CheckDdiDuplicates(const std::vector<std::string>& suffixes, const std::vector<int>& entryNumbers,
                               std::string_view tableLabel, bool interactive);

// ---- Diversion chains ----

// Whether the diversions stored in the data memory lead from `start` to
// `target`. Mode 0 counts a hit through the internal-call diversions, mode 1
// through the external-call ones, mode 2 through any (and `start` == `target`
// is a hit). Every diversion is followed; each key is walked once, so a loop
// that misses the target ends.
bool IsReachedByDiversion(std::uint16_t target, std::uint16_t start, int mode);
