/*
 * Builds the T0 monitor: rows carrying fixed names, B1 first.
 */
#include "equipment/ui/PopupT0.h"

#include "system/PortStates.h"

CPopupT0::CPopupT0(QWidget* parent) : CPortPopup(kT0Channels, true, parent) {}
