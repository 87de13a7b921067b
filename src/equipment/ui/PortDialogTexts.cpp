/*
 * Does the common opening work of the port dialogs and provides their priority field. The field is
 * limited as the user types by AddSyncPriorityEdit and checked again as a number by
 * CheckSyncPriority; the two share kPriorityChars.
 */
#include "equipment/ui/PortDialogTexts.h"

#include <QString>
#include <string>

#include "platform/ui/Dialog.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kPortConfigurationId = 592;  // Port configuration
constexpr unsigned kPortDialogCancelId = 384;  // Cancel
constexpr unsigned kInvalidNumberId = 187;     // Invalid number!
constexpr int kPriorityChars = 3;
}  // namespace

std::string PortDialogTitle(unsigned card, unsigned port, unsigned typeNameId) {
  return LoadLangString(kPortConfigurationId) + " " + FormatPortLabel(card, port) + " (" +
         LoadLangString(typeNameId) + ")";
}

// A port without a record still gets its title and texts; only the result tells, so the caller
// tests it for null before use.
const CPortInfo* StartPortDialog(platform::Dialog& dialog, int card, int port, unsigned typeNameId,
                           std::initializer_list<PortControlText> texts) {
  const auto c = static_cast<unsigned>(card);
  const auto p = static_cast<unsigned>(port);
  const CPortInfo* info = FindPortInfo(c, p);
  dialog.setWindowTitle(QString::fromStdString(PortDialogTitle(c, p, typeNameId)));
  for (const PortControlText& text : texts) SetCtrlTextFromId(dialog.Control(text.control), text.textId, text.colon);
  dialog.SetItemText(platform::IDCANCEL, LoadLangString(kPortDialogCancelId));
  return info;
}

platform::Edit* AddSyncPriorityEdit(platform::Dialog& dialog, int id) {
  platform::Edit* priority = dialog.AddEdit(id);
  priority->SetLimitText(kPriorityChars);
  priority->SetDigitsOnly();
  return priority;
}

// The order of the tests matters: std::stoul throws on empty or non-numeric text, so it runs last,
// on one to three digits. "255" and "007" pass, "256" is refused.
bool CheckSyncPriority(platform::Dialog& dialog, int id) {
  const std::string text = dialog.GetItemText(id);
  const bool valid = !text.empty() && text.size() <= static_cast<std::size_t>(kPriorityChars) &&
                     text.find_first_not_of("0123456789") == std::string::npos && std::stoul(text) <= 255;
  return valid || RefuseControl(dialog, kInvalidNumberId, id);
}
