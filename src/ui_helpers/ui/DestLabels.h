#pragma once
// The destination labels (rules/DestLabels.h) with the forms that read
// the user interface: a destination combo's chosen row, and the key labels
// that fall back on the extension list's selection when the keys belong to
// no one extension.
#include "rules/DestLabels.h"

class QComboBox;

// Key k of `info`: as the core form, with the extension the keys belong to,
// else the first selected extension of the list, as owner.
DestinationTexts FormatDestination(int k, unsigned keyClass, const CKeyInfo& info);
std::string FormatKeyLine(int k, int firstKey, bool secondSet, const CKeyInfo& info);

// The key chosen in a destination combo of a selection type: for a route (2)
// or a trunk line (3) the key its chosen row carries; without a chosen row,
// and for the other types, KeyWithoutRow.
DestKey GetKeyFromTypeCombo(const QComboBox* combo, int selectionType);
