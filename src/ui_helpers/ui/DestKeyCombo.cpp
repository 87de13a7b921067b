// The destination combo's side of the key look-ups (the only Qt in the labels).
#include <QComboBox>

#include "ui_helpers/ui/DestLabels.h"

DestKey GetKeyFromTypeCombo(const QComboBox* combo, int selectionType) {
  std::string text;
  if (combo && combo->currentIndex() >= 0) text = combo->currentText().toStdString();
  return KeyFromTypeText(text, selectionType);
}
