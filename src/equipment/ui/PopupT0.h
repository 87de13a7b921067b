#pragma once
// The monitor of a T0 port: its two B channels, rows B1 and B2.
#include "equipment/ui/PortPopup.h"

class CPopupT0 : public CPortPopup {
  Q_OBJECT
 public:
  explicit CPopupT0(QWidget* parent = nullptr);
};
