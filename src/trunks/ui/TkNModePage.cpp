/*
 * Keeps the list of working modes and the number of the mode shown for pages that store values per
 * mode. A subclass calls FillModes, prepares its values, then calls ShowChosenMode; later picks in
 * the list pass through SelectMode, which calls the subclass's ShowMode.
 */
#include "trunks/ui/TkNModePage.h"

#include <algorithm>

#include "platform/ui/ListBox.h"
#include "rules/TrunkCompanies.h"
#include "ui_helpers/ui/Fillers.h"

CTkNModePage::CTkNModePage(std::vector<std::uint16_t> keys, QWidget* parent)
    : CTrunkNumberPage(std::move(keys), parent) {
  AddListBox(kModeList, platform::ListBox::Selection::Single);
}

const std::vector<int>& CTkNModePage::FillModes() {
  const CTrunkNumber* first = Record();
  modes_.clear();
  // Mode numbers from kTrunkModes up are dropped, because pages use the number as an index into
  // per-mode arrays.
  if (first)
    for (int m : TrunkCompanyModeNumbers(first->company))
      if (m < kTrunkModes) modes_.push_back(m);
  auto* list = ControlAs<platform::ListBox>(kModeList);
  if (!modes_.empty())
    FillWorkingModeList(*list, first->company);
  else
    list->ResetContent();
  mode_ = -1;
  return modes_;
}

void CTkNModePage::ShowChosenMode() {
  const int chosen = ChosenModeNumber(*ControlAs<platform::ListBox>(kModeList), modes_);
  SelectMode(chosen >= 0 || modes_.empty() ? chosen : modes_.front());
}

void CTkNModePage::SelectMode(int m) {
  if (std::find(modes_.begin(), modes_.end(), m) == modes_.end()) {
    mode_ = -1;
    return;
  }
  // Set before ShowMode, whose overrides read ShownMode().
  mode_ = m;
  // The old flag is restored, not cleared, because this also runs inside OnInitDialog, which is
  // still filling.
  const bool wasFilling = filling_;
  filling_ = true;
  auto* list = ControlAs<platform::ListBox>(kModeList);
  list->SelectOnly(WorkingModeRow(*list, m));
  ShowMode(m);
  filling_ = wasFilling;
}

std::string CTkNModePage::ShownModeText() const {
  const auto* list = ControlAs<platform::ListBox>(kModeList);
  const int row = mode_ < 0 ? -1 : WorkingModeRow(*list, mode_);
  return row < 0 ? std::string() : list->GetText(row);
}

void CTkNModePage::OnCommand(int id, platform::Notice notice) {
  if (id == kModeList && notice == platform::Notice::SelChange) {
    SelectMode(ChosenModeNumber(*ControlAs<platform::ListBox>(kModeList), modes_));
    return;
  }
  CTrunkNumberPage::OnCommand(id, notice);
}
