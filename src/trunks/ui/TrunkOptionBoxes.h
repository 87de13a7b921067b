#pragma once
// What a three-state box asks of its option bit (trunks/TrunkOptionWords.h):
// checked sets it, unchecked clears it, indeterminate keeps each record's own.
#include <QAbstractButton>

#include "platform/ui/Controls.h"
#include "trunks/TrunkOptionWords.h"

inline BitChoice BoxBitChoice(QAbstractButton* box) {
  switch (platform::ButtonState(box)) {
    case platform::BST_CHECKED: return BitChoice::Set;
    case platform::BST_UNCHECKED: return BitChoice::Clear;
    default: return BitChoice::Keep;
  }
}
