#pragma once
// Combos filled with the records of a table: one row per record, its label
// as text and its key as the row's data. Texts are UTF-8.
#include <cstdint>
#include <string>

class QComboBox;

// Appends the call groups but `excludedKey`, in the decimal order of their
// numbers, and selects the row of `key` (none when no row has it).
void FillGroupCombo(QComboBox* combo, std::uint16_t key, std::uint16_t excludedKey);
// False when no row is chosen; else the chosen row's text up to its first
// "-" (leading dashes skipped).
bool GetComboKeyText(const QComboBox* combo, std::string& text);
