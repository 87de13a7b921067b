#include "store/ui/SaveSelDlg.h"

#include <QVBoxLayout>

#include "kit/NexaloApp.h"
#include "store/ui/UploadDlg.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace store {
namespace {

// The parts and the boxes that choose them, in the order shown.
struct PartBox {
  int control;
  unsigned textId;
  std::uint8_t part;
};
constexpr PartBox kBoxes[] = {
    {1061, 913, UPLOAD_CONFIGURATION},       // Configuration
    {1062, 458, UPLOAD_PUBLIC_DIRECTORY},    // Public directory
    {1212, 914, UPLOAD_LEAST_COST_ROUTING},  // L.C.R.
};

std::string DefaultProblemText() {
  std::string text;
  for (const std::string& problem : theApp().ProblemList) {
    if (!text.empty()) text += '\n';
    text += problem;
  }
  return text;
}

// Cuts a UTF-8 text to at most `max` bytes, keeping whole characters.
void CutText(std::string& text, std::size_t max) {
  if (text.size() <= max) return;
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}

}  // namespace

SaveSelectionHooks& SaveSelHooks() {
  static SaveSelectionHooks hooks;
  return hooks;
}

CSaveMode::CSaveMode(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QVBoxLayout(Body());
  for (const PartBox& box : kBoxes) layout->addWidget(AddCheck(box.control));
  AddOkCancel();
}

void CSaveMode::OnInitDialog() {
  SetTitleFromId(this, 912);                      // Select the data to be saved
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  for (const PartBox& box : kBoxes) {
    SetItemText(box.control, LoadLangString(box.textId));
    CheckButton(box.control, platform::BST_CHECKED);
  }
}

void CSaveMode::OnOK() {
  std::uint8_t parts = 0;
  for (const PartBox& box : kBoxes)
    if (IsButtonChecked(box.control) == platform::BST_CHECKED) parts |= box.part;
  if (!parts) {
    MessageBoxId(915, false);  // Select at least one kind of data!
    FocusControl(1061);
    return;
  }
  const SaveSelectionHooks& hooks = SaveSelHooks();
  if (hooks.checkConfiguration) hooks.checkConfiguration();
  if ((parts & UPLOAD_CONFIGURATION) && !theApp().ProblemList.empty()) {
    std::string problems = hooks.problemText ? hooks.problemText() : DefaultProblemText();
    CutText(problems, kProblemTextMax);
    // Be careful, the following problems have been detected ...; Do you want to continue?
    const std::string text = LoadLangString(896) + "\n\n" + problems + "\n" + LoadLangString(195);
    if (!YesNoBox(text, true)) return;
  }
  parts_ = parts;
  platform::Dialog::OnOK();
}

}  // namespace store
