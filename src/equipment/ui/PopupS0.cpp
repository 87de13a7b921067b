/*
 * Builds the S0 monitor: one row per channel, no fixed names.
 */
#include "equipment/ui/PopupS0.h"

#include "system/PortStates.h"

CPopupS0::CPopupS0(QWidget* parent) : CPortPopup(kS0Channels, false, parent) {}
