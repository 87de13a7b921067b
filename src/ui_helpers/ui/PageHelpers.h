#pragma once
// Habits shared by property pages and record dialogs: profile tests, marking a
// page modified, noting that a change needs a PBX restart, reading and writing
// groups of check boxes as bits of one option word, and showing the values of
// several selected records at once (three-state boxes and the "$" mark of a
// field whose records differ).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui_helpers/Validators.h"

class QAbstractButton;
class QComboBox;
class QWidget;

// ---- Profile tests (ProfileLevel: 0 User, 1 Installer, 2 Administrator, 3 service) ----
bool IsProfileAboveUser();
bool IsProfileAboveInstaller();
bool IsProfileAboveAdministrator();


// ---- Reset toolbar ----
// Refreshes the main frame's reset toolbar; does nothing until the frame
// installs its refresh with SetResetToolbarUpdater.
void UpdateResetToolbar();
void SetResetToolbarUpdater(std::function<void()> updater);

// ---- Page state ----
// Unless the page is filling itself (`initialising` set): sets the field's
// changed flag and marks the page modified, which enables the sheet's Apply.
// `page` may be a property page or any other dialog (then only the flag is set).
void MarkPageModified(QWidget* page, int& changedFlag, int initialising);
// Notes that a change needs a PBX restart: sets `noted`, sets the pending
// reset and refreshes the reset toolbar. `stringId` names the question the
// reset will ask (1201, 1203); it is not used here. Returns 0.
int NoteResetRequired(unsigned stringId, int& noted);

// ---- Check boxes and option words ----
// 0 or 1; an indeterminate box is first set to unchecked and read as 0.
int GetCheckState(QAbstractButton* box);
// Checked: sets the bits of `mask` in `word`; unchecked: clears them;
// indeterminate: leaves the word alone.
void FlagFromCheck(std::uint32_t& word, std::uint32_t mask, QAbstractButton* box);
// Non-zero flag: sets the bits; zero: clears them.
void SetOrClearFlag(std::uint32_t& word, std::uint32_t mask, int flag);
// For each box whose changed flag is set, FlagFromCheck with its mask. True
// when at least one changed flag was set. Works on as many boxes as all three
// lists hold.
bool ReadCheckFlags(std::span<QAbstractButton* const> boxes, std::span<const std::uint32_t> masks,
                    std::span<const int> changed, std::uint32_t& word);
// Sets each box from the first record's word (checked when it has any of the
// box's bits) and makes indeterminate every box on which another record
// differs. With no record nothing changes.
void SetChecksFromItems(std::span<const std::uint32_t> masks, std::span<QAbstractButton* const> boxes,
                        std::span<const std::uint32_t> words);

// ---- Several selected records ----
// One optional number.
struct CValue {
  std::int32_t set = 0;
  std::int32_t value = 0;
};

// Rows stand for the values 1, 2, ... (row r for value r + 1). Selects the
// first record's row, or nothing when the records differ or no row has it.
void SelectCommonComboValue(QComboBox* combo, std::span<const int> values);
// Window i shows the decimal value of the first element of list i (empty when
// not set), or "$" with the differs mark when another element shows otherwise.
void ShowValueLists(std::span<const std::vector<CValue>> lists, std::span<QWidget* const> windows);
// The same with texts (exact comparison).
void ShowTextLists(std::span<const std::vector<std::string>> lists, std::span<QWidget* const> windows);
// The text a field shows when its records differ.
inline constexpr const char* kDiffersText = "$";
// A changed field filled by ShowValueLists or ShowTextLists, read back from
// its text and its differs mark (ReadMarkedNumber, ReadMarkedText).
MarkedField ReadMarkedNumberField(const QWidget* field);
MarkedField ReadMarkedTextField(const QWidget* field);

// ---- Resetting controls ----
// Checked for a non-zero flag, else unchecked.
void SetButtonCheck(QAbstractButton* button, int flag);
// Unchecks and disables.
void ResetButton(QAbstractButton* button);
// Empties the text and disables.
void ClearAndDisable(QWidget* window);
// Removes every row and disables.
void ResetCombo(QComboBox* combo);
// The value in radix 10 (signed) or 16 (lowercase, as an unsigned 32-bit word);
// another radix from 2 to 36 writes the unsigned word too, anything else is 10.
void SetWindowNumber(long value, QWidget* window, int radix);
