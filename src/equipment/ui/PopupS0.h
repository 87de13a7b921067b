#pragma once
// The monitor of an S0 port: its eight channels, each row showing the channel
// once the PBX reports it.
#include "equipment/ui/PortPopup.h"

class CPopupS0 : public CPortPopup {
  Q_OBJECT
 public:
  explicit CPopupS0(QWidget* parent = nullptr);
};
