/*
 * Looks up texts by string id and puts them into widgets, titles, page captions and combo rows.
 * SetDlgTextsFromIds labels a whole dialog by calling SetCtrlTextFromId for each pair of ids. The
 * two refusal functions serve field checks: they show a message, then put the focus on the field
 * and return false, so that the calling check can pass the result on.
 */
#include "ui_helpers/ui/LangTextCtrls.h"

#include <QAbstractButton>
#include <QComboBox>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/Prompts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// ---- Texts into windows and controls ----

std::string SetWindowTextFromId(QWidget* window, unsigned id) {
  std::string text = LoadLangString(id);
  platform::SetWidgetText(window, text);
  return text;
}

std::string SetCtrlTextFromId(QWidget* control, unsigned id, bool colon) {
  std::string text = LoadLangString(id);
  // The colon goes only into the shown text, so the returned text can be used elsewhere without
  // stripping it.
  platform::SetWidgetText(control, colon ? text + ":" : text);
  return text;
}

void SetTitleFromId(QWidget* window, unsigned id) {
  if (window) window->setWindowTitle(Q(LoadLangString(id)));
}

void SetPageCaptionId(platform::PropertyPage* page, unsigned id) {
  if (page) page->SetCaption(LoadLangString(id));
}

void SetDlgTextsFromIds(platform::Dialog& dialog, std::span<const int> controlIds,
                        std::span<const unsigned> stringIds, bool colon) {
  // Pairs end with the shorter list: three control ids with two string ids set two controls, and
  // the third keeps its text.
  const std::size_t n = std::min(controlIds.size(), stringIds.size());
  for (std::size_t i = 0; i < n; ++i) SetCtrlTextFromId(dialog.Control(controlIds[i]), stringIds[i], colon);
}

void SetOkCancelTexts(QAbstractButton* first, QAbstractButton* second, bool creationMode) {
  platform::SetWidgetText(first, LoadLangString(creationMode ? 135 : 1128));   // Create / OK
  platform::SetWidgetText(second, LoadLangString(creationMode ? 136 : 384));   // Exit / Cancel
}

void AddComboStringId(QComboBox* combo, unsigned id) {
  if (combo) combo->addItem(Q(LoadLangString(id)));
}

bool RefuseControl(platform::Dialog& dialog, unsigned stringId, int controlId) {
  MessageBoxOkId(stringId);
  dialog.FocusControl(controlId);
  return false;
}

bool RefuseUsedName(platform::Dialog& dialog, std::string_view name, const std::vector<std::string>& used,
                    unsigned labelId, int controlId) {
  std::string message;
  // The label goes in because the refusal message is built there; it is shown only when the check
  // fails.
  if (CheckNameUnique(name, used, LoadLangString(labelId), message)) return true;
  platform::ShowPrompt(message, kAppCaption, platform::MB_OK);
  dialog.FocusControl(controlId);
  return false;
}
