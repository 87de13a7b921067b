#include "trunks/ui/TkNModePage.h"

#include <algorithm>

#include "platform/ui/ListBox.h"
#include "rules/TrunkCompanies.h"
#include "ui_helpers/ui/Fillers.h"

CTkNModePage::CTkNModePage(std::vector<std::uint16_t> keys, QWidget* parent)
    : CTrunkNumberPage(std::move(keys), parent) {
  AddListBox(kModeList, platform::ListBox::Selection::Single);
}

int CTkNModePage::FillModes() {
  const CTrunkNumber* first = Record();
  modeCount_ = first ? std::clamp(TrunkCompanyModeCount(first->company).value_or(0), 0, kTrunkModes) : 0;
  auto* list = ControlAs<platform::ListBox>(kModeList);
  if (modeCount_ > 0)
    FillWorkingModeList(*list, first->company);
  else
    list->ResetContent();
  mode_ = -1;
  return modeCount_;
}

void CTkNModePage::ShowChosenMode() {
  const int row = ControlAs<platform::ListBox>(kModeList)->GetCurSel();
  SelectMode(row >= 0 && row < modeCount_ ? row : 0);
}

void CTkNModePage::SelectMode(int m) {
  if (m < 0 || m >= modeCount_) {
    mode_ = -1;
    return;
  }
  mode_ = m;
  const bool wasFilling = filling_;
  filling_ = true;
  ControlAs<platform::ListBox>(kModeList)->SelectOnly(m);
  ShowMode(m);
  filling_ = wasFilling;
}

void CTkNModePage::OnCommand(int id, platform::Notice notice) {
  if (id == kModeList && notice == platform::Notice::SelChange) {
    SelectMode(ControlAs<platform::ListBox>(kModeList)->GetCurSel());
    return;
  }
  CTrunkNumberPage::OnCommand(id, notice);
}
