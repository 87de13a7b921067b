/*
 * Works out the key words for giving one function to several programmable keys of several
 * extensions, reading records and the image but storing nothing. A key word holds its type in the
 * upper 16 bits and its target in the lower 16; small helpers take stored words apart and the
 * planning puts new ones together. CollectExcludedTargets and FindCommonKeyState describe the keys
 * as they stand before a choice is made. PlanKeyProgramming then fills a table by position and
 * extension, and checks for repeats only once that table is complete.
 */
#include "rules/KeyProgramming.h"

#include <algorithm>

#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/KeyInfo.h"
#include "extensions/KeyLayout.h"
#include "groups/CompanyRecords.h"
#include "image/ConfigImage.h"
#include "rules/DestLabels.h"

namespace {

constexpr std::uint32_t kTypeMask = 0xFFFF0000u;

// The type word of a stored key word; a word never set counts as cleared.
int TypeOfWord(std::int32_t word) {
  // The conversion to unsigned comes before the mask, so that a word with its top bit set is split
  // by its bits and not by its sign. The word 0x60000 gives type 0x60000 and target 0.
  const auto bits = static_cast<std::uint32_t>(word == kKeyNeverSet ? kKeyCleared : word);
  return static_cast<int>(bits & kTypeMask);
}
std::uint16_t TargetOfWord(std::int32_t word) {
  const auto bits = static_cast<std::uint32_t>(word == kKeyNeverSet ? kKeyCleared : word);
  return static_cast<std::uint16_t>(bits & 0xFFFFu);
}

std::int32_t WordAt(const CExtension& ext, int k) {
  // A position outside the stored array reads as never set and therefore as cleared, so callers
  // may pass positions without checking them first.
  if (k < 0 || k >= kExtensionKeyWords) return kKeyNeverSet;
  return ext.keys[static_cast<std::size_t>(k)];
}

// Object, private directory, short number and service keys hold a target
// that a second key must not repeat.
bool IsExcludingType(int type) {
  return type == KEY_TYPE_OBJECT || type == KEY_TYPE_PRIVATE_DIR || type == KEY_TYPE_SHORT_NUMBER ||
         type == KEY_TYPE_SERVICE;
}

// A null list of skipped positions means that each key within the count contributes. Skipped keys
// are about to get new words, so their present targets must stay on offer.
void AddKeysOf(KeyExclusions& out, const CExtension& ext, const std::vector<int>* skipped) {
  const int count = ClampKeyCount(ext.keyCount);
  for (int k = 0; k < count; ++k) {
    if (skipped && std::find(skipped->begin(), skipped->end(), k) != skipped->end()) continue;
    const std::int32_t word = WordAt(ext, k);
    const int type = TypeOfWord(word);
    if (IsExcludingType(type)) out.Add(type, TargetOfWord(word));
  }
}

// Whether the extension's company has that working mode.
bool CompanyHasMode(const CExtension& ext, int mode) {
  // Modes are found by their number: a company's modes need not be 0 to
  // n-1 in list order.
  const CCompany* company = TheConfigImage().companies.FindByKey(ext.company);
  // A company that is not found counts as not having the mode, which makes PlanKeyProgramming
  // refuse the plan instead of writing the key.
  return company && FindWorkingMode(company->modes, mode) != nullptr;
}

}  // namespace

// Five functions share the object type, so the type alone cannot be turned back into a function;
// FunctionOfKey also needs the class of the target.
int KeyTypeOfFunction(KeyFunction function) {
  switch (function) {
    case KeyFunction::Extension:
    case KeyFunction::CallGroup:
    case KeyFunction::TrunkLine:
    case KeyFunction::TrunkNumber:
    case KeyFunction::Route:
      return KEY_TYPE_OBJECT;
    case KeyFunction::PrivateDirectory: return KEY_TYPE_PRIVATE_DIR;
    case KeyFunction::ShortNumber: return KEY_TYPE_SHORT_NUMBER;
    case KeyFunction::Service: return KEY_TYPE_SERVICE;
    case KeyFunction::SpeedDial: return KEY_TYPE_SPEED_DIAL;
    case KeyFunction::Custom: return KEY_TYPE_CUSTOM;
    case KeyFunction::Unused:
    case KeyFunction::None:
      break;
  }
  return 0;
}

bool FunctionUsesRows(KeyFunction function) {
  // PlanKeyProgramming relies on this twice: to demand a valid chosen row, and to move on one row
  // for each further key.
  return function != KeyFunction::None && function != KeyFunction::Unused && function != KeyFunction::Custom;
}

KeyFunction FunctionOfKey(int type, std::uint16_t target) {
  switch (type) {
    case KEY_TYPE_OBJECT:
      switch (ObjectClass(target)) {
        case 0x8000: return KeyFunction::Extension;
        case 0x4000: return KeyFunction::TrunkLine;
        case 0x2000: return KeyFunction::CallGroup;
        case 0x0300: return KeyFunction::Route;
        case 0x0200: return KeyFunction::TrunkNumber;
        // An object of another class is still a programmed key, so it gives None and is not shown
        // as Unused.
        default: return KeyFunction::None;
      }
    case KEY_TYPE_PRIVATE_DIR: return KeyFunction::PrivateDirectory;
    case KEY_TYPE_SHORT_NUMBER: return KeyFunction::ShortNumber;
    case KEY_TYPE_SERVICE: return KeyFunction::Service;
    case KEY_TYPE_SPEED_DIAL: return KeyFunction::SpeedDial;
    case KEY_TYPE_CUSTOM: return KeyFunction::Custom;
    default: return KeyFunction::Unused;
  }
}

const CExtension* PairedExtension(const CExtensionRecords& table, const CExtension& ext) {
  // The extension's own association decides alone: the result of this lookup is returned as it is,
  // and the search in the other direction is not tried after it.
  if (ext.ipAssociated != 0x7FFF) return table.FindByKey(ext.ipAssociated);
  if (ext.model != 52) return nullptr;
  // The first record in table order that names this extension wins; the extension itself is passed
  // over, so it cannot become its own partner.
  for (const auto& other : table.Records())
    if (other != &ext && other->ipAssociated == ext.key) return other;
  return nullptr;
}

KeyExclusions CollectExcludedTargets(const CExtensionRecords& table, const std::vector<const CExtension*>& selected,
                                     const std::vector<int>& positions) {
  KeyExclusions out;
  // With several extensions selected, the key of one can still be a target for the others, so this
  // line leaves none out; the planning later keeps only the self-pointing keys unused.
  if (selected.size() == 1 && selected.front()) out.Add(KEY_TYPE_OBJECT, selected.front()->key);
  for (const CExtension* ext : selected) {
    if (!ext) continue;
    AddKeysOf(out, *ext, &positions);
    if (const CExtension* paired = PairedExtension(table, *ext)) {
      out.Add(KEY_TYPE_OBJECT, paired->key);
      // The positions being programmed belong to the selected extension, so the partner's keys
      // count at those positions too.
      AddKeysOf(out, *paired, nullptr);
    }
  }
  return out;
}

KeyCommonState FindCommonKeyState(const std::vector<const CExtension*>& selected, const std::vector<int>& positions) {
  KeyCommonState state;
  if (selected.empty() || !selected.front() || positions.empty()) {
    state.function = KeyFunction::Unused;
    return state;
  }
  const std::int32_t first = WordAt(*selected.front(), positions.front());
  const int type = TypeOfWord(first);
  const std::uint16_t target = TargetOfWord(first);
  state.target = target;
  state.sameTarget = true;
  for (const CExtension* ext : selected) {
    if (!ext) continue;
    for (int p : positions) {
      const std::int32_t word = WordAt(*ext, p);
      // One key of another type settles the answer: no common function, though the target of the
      // first key is still reported.
      if (TypeOfWord(word) != type) return {KeyFunction::None, false, target};
      // An extension and a trunk line have the same key type but different functions, so for
      // objects the class must agree as well.
      if (type == KEY_TYPE_OBJECT && ObjectClass(TargetOfWord(word)) != ObjectClass(target))
        return {KeyFunction::None, false, target};
      // A differing target does not end the comparison. Two keys that call different extensions
      // still give Extension, with sameTarget false.
      if (TargetOfWord(word) != target) state.sameTarget = false;
    }
  }
  state.function = FunctionOfKey(type, target);
  return state;
}

KeyPlan PlanKeyProgramming(const CExtensionRecords& table, const KeyPlanInput& input) {
  KeyPlan plan;
  const bool usesRows = FunctionUsesRows(input.function);
  const int rowCount = static_cast<int>(input.rows.size());
  if (input.function == KeyFunction::None ||
      (usesRows && (input.selectedRow < 0 || input.selectedRow >= rowCount))) {
    plan.error = KeyPlanError::NoRow;
    return plan;
  }
  const std::size_t exts = input.selected.size();
  // Each word starts as cleared, so all the paths below that skip a key leave it unused without a
  // write of their own. After a refusal the table may be partly filled, so the error has to be
  // looked at before the words.
  plan.words.assign(input.positions.size(), std::vector<std::int32_t>(exts, kKeyCleared));
  const bool single = exts == 1 && input.positions.size() == 1;
  const int type = KeyTypeOfFunction(input.function);

  int row = input.selectedRow;
  for (std::size_t i = 0; i < input.positions.size(); ++i) {
    // The row moves with the position, not with the extension, so one position gets the same row
    // on all selected extensions. With four rows, row 2 chosen and three positions, the first
    // takes row 2, the second row 3, and the third stays cleared.
    if (usesRows && i > 0) {
      if (row + 1 >= rowCount) break;  // no more rows: the remaining keys stay unused
      ++row;
    }
    for (std::size_t j = 0; j < exts; ++j) {
      const CExtension* ext = input.selected[j];
      if (!ext) continue;
      if (input.function == KeyFunction::Custom) {
        plan.words[i][j] = KEY_TYPE_CUSTOM;
        continue;
      }
      if (!usesRows) continue;  // Unused
      const std::uint16_t target = input.rows[static_cast<std::size_t>(row)].target;
      if (input.function == KeyFunction::Service) {
        const int mode = WorkingModeOfKeyCode(target);
        // A negative mode skips the company check. A missing mode refuses the whole plan even when
        // several extensions are selected, unlike the self-programming case below.
        if (mode >= 0 && !CompanyHasMode(*ext, mode)) {
          plan.error = KeyPlanError::Unresolved;
          plan.extension = ext;
          plan.keyNumber = input.firstKeyNumber + input.positions[i];
          return plan;
        }
      }
      if (input.function == KeyFunction::Extension && table.CanProgramOver(target, ext->key, false)) {
        // With a single key on a single extension, skipping would leave nothing programmed, so the
        // plan is refused. Otherwise only this word stays cleared; the row still counts as used,
        // and the next position takes the following one.
        if (single) {
          plan.error = KeyPlanError::SelfProgram;
          plan.extension = ext;
          plan.keyNumber = input.firstKeyNumber + input.positions[i];
          return plan;
        }
        continue;  // this extension's key stays unused
      }
      plan.words[i][j] = static_cast<std::int32_t>(static_cast<std::uint32_t>(type) | target);
    }
  }

  // A key must not repeat another key of the same extension.
  const int count = ClampKeyCount(input.keyCount);
  // This pass has to follow the complete first one, because a key may repeat a word planned for a
  // later position.
  for (std::size_t j = 0; j < exts; ++j) {
    const CExtension* ext = input.selected[j];
    if (!ext) continue;
    for (std::size_t i = 0; i < input.positions.size(); ++i) {
      const std::int32_t word = plan.words[i][j];
      // Cleared and custom words name no target, so they may occur on many keys.
      if (word == kKeyCleared || word == KEY_TYPE_CUSTOM) continue;
      const int p = input.positions[i];
      for (int k = 0; k < count; ++k) {
        if (k == p) continue;
        // For a position that is being programmed the planned word counts, not the stored one. Two
        // selected keys can thus exchange their targets without being reported as repeats.
        const auto at = std::find(input.positions.begin(), input.positions.end(), k);
        const std::int32_t other = at != input.positions.end()
                                       ? plan.words[static_cast<std::size_t>(at - input.positions.begin())][j]
                                       : WordAt(*ext, k);
        // Type and target are compared together, so service 10 and short number 10 do not collide.
        if (other != word) continue;
        plan.error = KeyPlanError::Duplicate;
        plan.extension = ext;
        plan.keyNumber = input.firstKeyNumber + p;
        plan.otherKeyNumber = input.firstKeyNumber + k;
        return plan;
      }
    }
  }
  return plan;
}
