#pragma once
// Giving one function to the selected programmable keys of the selected
// extensions: which targets each function may offer (the exclusions, kept by
// key type), the state the keys share when the programming starts, and the
// new key words computed from the chosen target, with the checks that refuse
// a key programmed on its own extension or repeating another key. No Qt; the
// key-programming dialog shows the lists and writes the words.
//
// Every target is carried by key from the list row that offers it; a row
// never stands for its text.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "extensions/KeyInfo.h"  // WorkingModeOfKeyCode

class CExtension;
class CExtensionRecords;

// The functions of the dialog's radios.
enum class KeyFunction : int {
  None = -1,  // the selected keys differ: nothing chosen
  Unused = 0,
  Extension,
  CallGroup,
  TrunkLine,
  TrunkNumber,
  Route,
  Service,
  SpeedDial,
  ShortNumber,
  PrivateDirectory,
  Custom,
};

// The type word (word & 0xFFFF0000) a function writes: object for
// extensions, groups, trunk lines, trunk numbers and routes; 0 for Unused and
// None.
int KeyTypeOfFunction(KeyFunction function);
// Whether the function takes its target from a list row.
bool FunctionUsesRows(KeyFunction function);
// The function that shows a key of that type and target: an object by the
// class of its target (another class: None); unknown types are Unused.
KeyFunction FunctionOfKey(int type, std::uint16_t target);

// Targets left out of the lists, each with the key type it was found as: a
// private-directory entry 10 does not hide service 10 or short number 10.
class KeyExclusions {
 public:
  void Add(int type, std::uint16_t target) { set_.insert({type, target}); }
  bool Has(int type, std::uint16_t target) const { return set_.count({type, target}) != 0; }
  std::size_t Size() const { return set_.size(); }

 private:
  std::set<std::pair<int, std::uint16_t>> set_;
};

// The extension paired with `ext`: the one its item 0x434 names, or, without
// one and for a phone of model 52, the one whose item 0x434 names `ext`.
const CExtension* PairedExtension(const CExtensionRecords& table, const CExtension& ext);

// The exclusions of a programming: the extension itself when it is the only
// one selected; for each selected extension the targets of its keys
// (0 .. keyCount-1) that are not being programmed and are objects, private
// directory entries, short numbers or services; and its paired extension
// with the targets of that one's keys of those types.
KeyExclusions CollectExcludedTargets(const CExtensionRecords& table, const std::vector<const CExtension*>& selected,
                                     const std::vector<int>& positions);

// What the selected keys share at the start.
struct KeyCommonState {
  KeyFunction function = KeyFunction::None;
  bool sameTarget = false;     // every compared key has the first one's target
  std::uint16_t target = 0;    // the first key's target
};
KeyCommonState FindCommonKeyState(const std::vector<const CExtension*>& selected, const std::vector<int>& positions);

// One row of a function's list: its text (PBX text) and the target it programs.
struct KeyTargetRow {
  std::string label;
  std::uint16_t target = 0;
};

// The new words of a programming.
struct KeyPlanInput {
  KeyFunction function = KeyFunction::None;
  std::vector<KeyTargetRow> rows;
  int selectedRow = -1;
  std::vector<const CExtension*> selected;  // selection order
  std::vector<int> positions;               // selected key positions, in list order
  int keyCount = 0;                         // keys of each extension compared for repeats
  int firstKeyNumber = 1;                   // F-number of position 0
};

enum class KeyPlanError {
  None,
  NoRow,          // a list function without a chosen row (754 / 755)
  SelfProgram,    // one extension, one key, programmed on itself (191 ... 1250)
  Unresolved,     // the chosen target does not exist for an extension
  Duplicate,      // the key would repeat another key of the same extension
};

struct KeyPlan {
  KeyPlanError error = KeyPlanError::None;
  const CExtension* extension = nullptr;  // the extension the error names
  int keyNumber = 0;                      // F-number of the refused key
  int otherKeyNumber = 0;                 // F-number of the key it repeats
  // words[i][j]: the new word of positions[i] on selected[j]; kKeyCleared
  // stands for a key made unused (its item is deleted).
  std::vector<std::vector<std::int32_t>> words;
};

// Computes the words: the selected keys in order take consecutive rows from
// the chosen one (keys beyond the last row stay unused); Custom gives 0x60000
// and Unused leaves every key unused. An extension programmed on itself (or
// on an extension of its own port) keeps the key unused when several
// extensions or keys are programmed; with one of each the plan is refused. A
// working mode that an extension's company does not have (or a company
// that does not exist) refuses the plan
// (Unresolved): no key is written with a target that does not exist.
KeyPlan PlanKeyProgramming(const CExtensionRecords& table, const KeyPlanInput& input);
