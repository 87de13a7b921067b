/*
 * Looks up a port's record and fills in the dialog's title, control texts and Cancel button. The
 * texts are set whether or not a record was found, so a caller that gets null has a labelled
 * dialog but must check the pointer before using it.
 */
#include "system/ui/PortDialogTexts.h"

#include <QString>

#include "platform/ui/Dialog.h"
#include "system/PortInfo.h"
#include "system/ui/EquipmentDialogs.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kCancelId = 384;  // Cancel
}  // namespace

CPortInfo* StartPortDialog(platform::Dialog& dialog, int card, int port, unsigned typeNameId,
                           std::initializer_list<PortControlText> texts) {
  const auto c = static_cast<unsigned>(card);
  const auto p = static_cast<unsigned>(port);
  CPortInfo* info = FindPortInfo(c, p);
  dialog.setWindowTitle(QString::fromStdString(PortDialogTitle(c, p, typeNameId)));
  for (const PortControlText& text : texts) SetCtrlTextFromId(dialog.Control(text.control), text.textId, text.colon);
  dialog.SetItemText(platform::IDCANCEL, LoadLangString(kCancelId));
  return info;
}
