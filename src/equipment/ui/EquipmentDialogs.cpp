/*
 * Opens the modal dialog that matches a place in the equipment view. Each function checks its
 * indexes first and does nothing when one is out of range. The dialog is a local object under the
 * window from store::WaitMainWindow, so it is gone when the function returns.
 */
#include "equipment/ui/EquipmentDialogs.h"

#include "store/ui/ReplyWaitLoop.h"
#include "system/EquipmentModel.h"
#include "system/PortInfo.h"
#include "equipment/ui/ConfBCA.h"
#include "equipment/ui/ConfCO.h"
#include "equipment/ui/ConfCard.h"
#include "equipment/ui/ConfPlug.h"
#include "equipment/ui/ConfT0.h"
#include "system/ui/VMConfig.h"

namespace {
constexpr int kVoiceMailPort = 1;  // the voice mail of a card is its port 1

bool IsPosition(int position) { return position >= 0 && position < kCardPositions; }
}  // namespace

void OpenCardDialog(int position) {
  if (!IsPosition(position)) return;
  CConfCard dialog(position, store::WaitMainWindow());
  dialog.DoModal();
}

void OpenPlugInDialog(int position, int subSlot) {
  if (!IsPosition(position) || subSlot < 0 || subSlot >= kModulesPerCard) return;
  CConfPlug dialog(position, subSlot, store::WaitMainWindow());
  dialog.DoModal();
}

void OpenVoiceMailCardDialog(int position) {
  if (!IsPosition(position)) return;
  CVMConfig dialog(position, kVoiceMailPort, store::WaitMainWindow());
  dialog.DoModal();
}

void OpenPortDialog(int position, int port) {
  if (!IsPosition(position) || port < 0 || port >= kPortsPerCard) return;
  // The range check above must come first: cast to unsigned, a port of -1 would become a huge
  // number.
  const CPortInfo* info = FindPortInfo(static_cast<unsigned>(position), static_cast<unsigned>(port));
  if (!info) return;
  switch (info->type) {
    case PORT_BCA: {
      CConfBCA dialog(position, port, store::WaitMainWindow());
      dialog.DoModal();
      break;
    }
    case PORT_T0:
    // T0 and S0 share one dialog because it can switch the port between the two sides.
    case PORT_S0: {
      CConfT0 dialog(position, port, store::WaitMainWindow());
      dialog.DoModal();
      break;
    }
    case PORT_CO:
    case PORT_CO_FAX: {
      CConfCO dialog(position, port, store::WaitMainWindow());
      dialog.DoModal();
      break;
    }
    default:
      break;
  }
}
