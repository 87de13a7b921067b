#pragma once
// What the erase dialog does for each table kind: how it lists the selected
// rows, its title and question, how one row is erased, which programmable
// keys are cleared afterwards and what is refreshed. A module that can erase
// gives its entry (CTableModule::EraseEntry); a kind without one has nothing
// to erase (the dialog shows empty texts and closes).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

// What one press of "Yes" did.
struct EraseOutcome {
  std::vector<std::uint16_t> erasedKeys;  // rows erased, in the order erased
  bool complete = false;                  // every listed row and its references are gone
  bool resetNeeded = false;               // an erased row needs a PBX restart
};

struct EraseKind {
  unsigned titleId = 0;
  unsigned questionId = 0;
  // Takes the table's current selection and returns the keys of the
  // selected rows in list order. Called once as the dialog opens, before fill.
  std::function<std::vector<std::uint16_t>()> selectedKeys;
  // Adds one line per selected row to the list.
  std::function<void(QListWidget*)> fill;
  // The line of a row that still exists (UTF-8); none once it is gone.
  std::function<std::optional<std::string>(std::uint16_t)> label;
  // Erase order: from the last listed row to the first, or the other way.
  bool lastToFirst = true;
  // Runs once with all keys before any row is erased; false stops.
  std::function<bool(const std::vector<std::uint16_t>&)> beforeErase;
  // Erases one row; false when a write or delete failed.
  std::function<bool(std::uint16_t, EraseOutcome&)> eraseOne;
  // Key type word of the programmable keys that point at the erased rows
  // (cleared afterwards); 0 when the kind has none.
  std::uint32_t referenceType = 0;
  // Refresh messages and notes; runs after every press of "Yes" that erased
  // something, complete or not.
  std::function<void(const EraseOutcome&)> afterwards;
};

// After an erase: a PBX before generation 5 loads an IP phone's settings only
// at a restart, so an erased row that had one notes the reset.
void NoteResetAfterErase(const EraseOutcome& outcome);
