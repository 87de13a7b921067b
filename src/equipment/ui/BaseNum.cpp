#include "equipment/ui/BaseNum.h"

#include <QFormLayout>
#include <QLabel>

#include "platform/ui/Controls.h"

#include <cstdlib>

#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "rules/NumberingConflictsModel.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kOkId = 1128;  // OK
constexpr int kMaxDigits = 5;

struct FormTexts {
  unsigned title;
  unsigned label;
  int proposal;
};
constexpr FormTexts kForms[] = {
    {977, 979, 200},  // Base number extensions / Select a number ... the extensions
    {978, 980, 400},  // Base number extensions S0 / ... on S0 ports
};

}  // namespace

CBaseNum::CBaseNum(Form form, QWidget* parent)
    : platform::Dialog(parent), form_(form), result_(kForms[form == S0 ? 1 : 0].proposal) {
  auto* layout = new QFormLayout(Body());
  layout->addRow(AddLabel(kLabel));
  platform::Edit* edit = AddEdit(kNumberEdit);
  edit->SetDigitsOnly();
  edit->SetLimitText(kMaxDigits);
  layout->addRow(edit);
  AddButtonRow({{platform::IDOK, {}}}, platform::IDOK);
}

void CBaseNum::OnInitDialog() {
  const FormTexts& texts = kForms[form_ == S0 ? 1 : 0];
  SetTitleFromId(this, texts.title);
  SetItemText(kLabel, LoadLangString(texts.label));
  SetItemText(platform::IDOK, LoadLangString(kOkId));
  SetItemText(kNumberEdit, std::to_string(result_));
}

bool CBaseNum::Validate(const std::string& text) {
  // The other base counts as an extension number for the time of the checks.
  NumberingModel model = CurrentNumberingModel();
  if (reserved_ != 0) model.extensions.push_back({0, std::to_string(reserved_)});
  std::vector<std::string> numbers;
  numbers.reserve(model.extensions.size());
  for (const NumberingExtension& ext : model.extensions) numbers.push_back(ext.number);
  unsigned errorId = 0;
  if (text.empty() || !CheckNumberNotInList(text, numbers, true, errorId)) {
    MessageBoxOkId(errorId ? errorId : 187);  // Invalid number!
    return false;
  }
  std::vector<std::string> report;
  return CheckExtensionNumber(model, text, {}, true, true, report);
}

void CBaseNum::OnOK() {
  const std::string typed = GetItemText(kNumberEdit);
  // The ports are numbered from the value: that value's number is the one
  // checked ("0250" gives 250), an empty text none.
  const std::string text = typed.empty() ? typed : std::to_string(std::strtol(typed.c_str(), nullptr, 10));
  if (!Validate(text)) {
    FocusControl(kNumberEdit);
    return;
  }
  result_ = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
  EndDialog(platform::IDOK);
}
