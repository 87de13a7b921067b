// The destination combo's side of the key look-ups (the only Qt in the labels).
#include <QComboBox>

#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/KeyedRows.h"

DestKey GetKeyFromTypeCombo(const QComboBox* combo, int selectionType) {
  const std::optional<std::int64_t> key = combo ? ChosenKey(*combo) : std::nullopt;
  // A route or trunk line row carries its key; without a chosen row (and for
  // the other types) the type's key of no row.
  if (!key || (selectionType != 2 && selectionType != 3)) return KeyWithoutRow(selectionType);
  return static_cast<DestKey>(*key);
}
