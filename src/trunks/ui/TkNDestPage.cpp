/*
 * Runs the per-mode destination pages from constant layout tables; the three subclasses only
 * choose a table. The constructor builds a box of radios and a combo per layout entry and adds one
 * TrunkDestGroup, so index g means the same group in layout_.groups and groups_. Opening collects
 * the selected numbers' values into the groups, fills the mode list and shows one mode; user
 * choices then go into the group under the shown mode. Leaving the page looks for incomplete
 * modes, and applying writes what the groups save before clearing their change marks.
 */
#include "trunks/ui/TkNDestPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "trunks/ui/TrunkNumberViews.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

using C = TrunkDestCandidates;
using T = TrunkDestGroupType;

constexpr unsigned kExtText = 405;    // Ext.
constexpr unsigned kGroupText = 398;  // Group
constexpr unsigned kNoneText = 145;   // None
constexpr unsigned kDestUnselected = 851;

// OnGroupCommand finds a group by control id alone, so radio and combo ids must be unique within
// one table. Another page may use the same number: 1308 is a combo both here and on the ND page.
constexpr TrunkDestGroupLayout kDest1Groups[] = {
    {TDC_DESTINATION, T::Destination, 1095, 492, {CTkNDest1::kDestExt, CTkNDest1::kDestGroup, 0},
     {kExtText, kGroupText, 0}, CTkNDest1::kDestCombo, {C::Extensions, C::Groups}, {true, true}, kDestUnselected},
    {TDC_DDI_POA, T::DdiPoa, 1096, 881, {CTkNDest1::kPoaExt, CTkNDest1::kDdiTable, CTkNDest1::kDdiPoaNone},
     {882, 883, 138}, CTkNDest1::kDdiPoaCombo, {C::PoaExtensions, C::DdiTables}, {true, true},
     884},  // DDI/POA unselected!
    {TDC_MISSED, T::WithNone, 1097, 876, {CTkNDest1::kMissedExt, CTkNDest1::kMissedGroup, CTkNDest1::kMissedNone},
     {kExtText, kGroupText, kNoneText}, CTkNDest1::kMissedCombo, {C::Extensions, C::Groups}, {false, false},
     kDestUnselected},
    {TDC_BUSY, T::WithNone, 1098, 877, {CTkNDest1::kBusyExt, CTkNDest1::kBusyGroup, CTkNDest1::kBusyNone},
     {kExtText, kGroupText, kNoneText}, CTkNDest1::kBusyCombo, {C::Extensions, C::Groups}, {false, false},
     kDestUnselected},
};

constexpr TrunkDestGroupLayout kDest2Groups[] = {
    {TDC_FAX_G4, T::WithNone, 1544, 878, {CTkNDest2::kFaxG4Ext, CTkNDest2::kFaxG4Group, CTkNDest2::kFaxG4None},
     {kExtText, kGroupText, kNoneText}, CTkNDest2::kFaxG4Combo, {C::DataExtensions, C::Groups}, {true, true},
     kDestUnselected},
    {TDC_DATA_64K, T::WithNone, 1545, 879, {CTkNDest2::kDataExt, CTkNDest2::kDataGroup, CTkNDest2::kDataNone},
     {kExtText, kGroupText, kNoneText}, CTkNDest2::kDataCombo, {C::DataExtensionsAll, C::Groups}, {true, true},
     kDestUnselected},
    {TDC_FAX_MODEM, T::WithNone, 1097, 880,
     {CTkNDest2::kFaxModemExt, CTkNDest2::kFaxModemGroup, CTkNDest2::kFaxModemNone}, {kExtText, kGroupText, kNoneText},
     CTkNDest2::kFaxModemCombo, {C::Extensions, C::Groups}, {true, true}, kDestUnselected},
};

constexpr TrunkDestGroupLayout kDestNdGroups[] = {
    {TDC_ND, T::WithNone, 1096, 1965, {CTkNDestND::kNdExt, CTkNDestND::kNdGroup, CTkNDestND::kNdStandard},
     {kExtText, kGroupText, 1200}, CTkNDestND::kNdCombo, {C::Extensions, C::Groups}, {true, true},  // Standard
     kDestUnselected},
};

// The page keeps a reference to its layout and the layout a span over its groups, so both need
// static storage.
constexpr TrunkDestPageLayout kDest1Page{492, kDest1Groups, kViewTknDestinations, true};
constexpr TrunkDestPageLayout kDest2Page{1121, kDest2Groups, kViewTknData, false};
constexpr TrunkDestPageLayout kDestNdPage{1965, kDestNdGroups, 0, false};

bool IsTableEmpty(TrunkDestCandidates candidates) {
  const CConfigImage& image = TheConfigImage();
  switch (candidates) {
    case C::Groups: return image.groups.Count() == 0;
    case C::DdiTables: return image.ddiTables.Count() == 0;
    default: return image.extensions.Count() == 0;
  }
}

}  // namespace

CTkNDestPage::CTkNDestPage(std::vector<std::uint16_t> keys, const TrunkDestPageLayout& layout, QWidget* parent)
    : CTkNModePage(std::move(keys), parent), layout_(layout) {
  SetCaption(platform::LoadText(layout_.captionId));
  auto* row = new QHBoxLayout(Body());
  row->addWidget(Control(kModeList));
  auto* column = new QVBoxLayout();
  row->addLayout(column, 1);
  for (const TrunkDestGroupLayout& g : layout_.groups) {
    auto* box = new QGroupBox(Body());
    RegisterControl(g.box, box);
    auto* grid = new QGridLayout(box);
    // Radios take columns 0 to 2 of the first row, a missing one leaving its column empty; the
    // combo spans all three below.
    for (std::size_t r = 0; r < g.radios.size(); ++r)
      if (g.radios[r]) grid->addWidget(AddRadio(g.radios[r]), 0, static_cast<int>(r));
    grid->addWidget(AddCombo(g.combo), 1, 0, 1, 3);
    column->addWidget(box);
    TrunkDestGroup group;
    group.column = g.column;
    group.type = g.type;
    groups_.push_back(group);
  }
  column->addStretch(1);
}

// The groups must be collected before ShowChosenMode, which ends in ShowGroup reading them.
// changed_ is reset after the controls are filled, so the page opens unmodified.
void CTkNDestPage::OnInitDialog() {
  filling_ = true;
  aboveInstaller_ = IsProfileAboveInstaller();
  for (const TrunkDestGroupLayout& g : layout_.groups) {
    SetCtrlTextFromId(Control(g.box), g.boxText, false);
    for (std::size_t r = 0; r < g.radios.size(); ++r) {
      if (!g.radios[r]) continue;
      SetCtrlTextFromId(Control(g.radios[r]), g.radioTexts[r], false);
      // The test for r == 2 must come first, because greyWhenEmpty and candidates have entries for
      // kinds 1 and 2 only. With no groups configured, the Group radio of the destination box is
      // grey, while that of the missed box stays enabled because its flag is false.
      EnableControl(g.radios[r], r == 2 || !g.greyWhenEmpty[r] || !IsTableEmpty(g.candidates[r]));
    }
  }
  for (TrunkDestGroup& group : groups_) group.Collect(Keys());
  FillModes();
  // A destination unset in every number is written as 0 with the page.
  if (layout_.writeUnsetDestinations)
    for (TrunkDestGroup& group : groups_)
      if (group.type == TrunkDestGroupType::Destination) group.MarkUnsetDestinations();
  ShowChosenMode();
  changed_ = 0;
  filling_ = false;
}

void CTkNDestPage::ShowMode(int /*m*/) {
  for (std::size_t g = 0; g < groups_.size(); ++g) ShowGroup(g);
}

// Starts with every radio unchecked, since the mode shown before may have had another kind. A mode
// the group does not have, kind 0 or a negative kind leaves the combo reset; kind 0 also checks
// the third radio where there is one.
void CTkNDestPage::ShowGroup(std::size_t g) {
  const TrunkDestGroupLayout& layout = layout_.groups[g];
  const TrunkDestGroup& group = groups_[g];
  for (int radio : layout.radios)
    if (radio) CheckButton(radio, platform::BST_UNCHECKED);
  auto* combo = ControlAs<QComboBox>(layout.combo);
  const int shown = ShownMode();
  if (!group.HasMode(shown)) {
    ResetCombo(combo);
    return;
  }
  const std::size_t m = static_cast<std::size_t>(shown);
  const int kind = group.kind[m];
  if (kind == kDestKindNone && layout.radios[2]) CheckButton(layout.radios[2], platform::BST_CHECKED);
  if (kind <= 0) {
    ResetCombo(combo);
    return;
  }
  // Kinds count from 1 and radios from 0, so kind 2 checks radios[1].
  CheckButton(layout.radios[static_cast<std::size_t>(kind - 1)], platform::BST_CHECKED);
  // Without a chosen row the candidates are still listed, but none is selected.
  FillCandidates(g, kind, group.rowChosen[m] ? group.key[m] : -2);
}

// Expects kind 1 or 2, as kind - 1 indexes the two candidate sources; for kind 0 the callers reset
// the combo instead.
void CTkNDestPage::FillCandidates(std::size_t g, int kind, int key) {
  const TrunkDestGroupLayout& layout = layout_.groups[g];
  auto* combo = ControlAs<QComboBox>(layout.combo);
  combo->setEnabled(true);
  std::vector<std::uint16_t> ddiKeys;
  switch (layout.candidates[static_cast<std::size_t>(kind - 1)]) {
    case C::Extensions: FillExtensionCombo(combo, key, nullptr, !aboveInstaller_, false); break;
    case C::DataExtensions: FillPortType4ExtensionCombo(combo, key, aboveInstaller_); break;
    case C::DataExtensionsAll: FillPortType4ExtensionCombo(combo, key, true); break;
    case C::PoaExtensions: FillKeyedExtensionCombo(combo, key); break;
    case C::Groups: FillGroupCombo(combo, key, -1); break;
    case C::DdiTables: FillDdiTableCombo(combo, key, ddiKeys, false); break;
  }
  // A negative key means no choice, whatever row the filler left current.
  if (key < 0) combo->setCurrentIndex(-1);
}

void CTkNDestPage::OnCommand(int id, platform::Notice notice) {
  for (std::size_t g = 0; g < groups_.size(); ++g)
    if (OnGroupCommand(g, id, notice)) return;
  CTkNModePage::OnCommand(id, notice);
}

// Returns true for this group's combo selection and its radios even when the notice is ignored, so
// that neither another group nor the base page handles it. Ignored are notices during filling and
// those with no mode shown.
bool CTkNDestPage::OnGroupCommand(std::size_t g, int id, platform::Notice notice) {
  const TrunkDestGroupLayout& layout = layout_.groups[g];
  TrunkDestGroup& group = groups_[g];
  if (id == layout.combo && notice == platform::Notice::SelChange) {
    if (filling_ || ShownMode() < 0) return true;
    const std::optional<std::int64_t> key = ChosenKey(*ControlAs<QComboBox>(layout.combo));
    if (!key || *key < 0) return true;
    group.ChooseRow(ShownMode(), static_cast<std::uint16_t>(*key));
    MarkPageModified(this, changed_, 0);
    return true;
  }
  for (std::size_t r = 0; r < layout.radios.size(); ++r) {
    if (!layout.radios[r] || id != layout.radios[r]) continue;
    if (notice != platform::Notice::Clicked || filling_ || ShownMode() < 0) return true;
    const int kind = r == 2 ? kDestKindNone : static_cast<int>(r) + 1;
    // When ChooseKind returns false the combo is left alone, because refilling it with -2 would
    // drop the row on display.
    if (!group.ChooseKind(ShownMode(), kind)) return true;
    if (kind == kDestKindNone)
      ResetCombo(ControlAs<QComboBox>(layout.combo));
    else
      FillCandidates(g, kind, -2);
    MarkPageModified(this, changed_, 0);
    return true;
  }
  return false;
}

// Refuses to leave while a group reports an incomplete mode. That mode may not be the one shown,
// so it is selected first and the refusal then points at a combo that displays it. Groups are
// tried in layout order and only the first gap is reported.
bool CTkNDestPage::OnKillActive() {
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const int m = groups_[g].FirstIncompleteMode();
    if (m < 0) continue;
    SelectMode(m);
    return RefuseControl(*this, layout_.groups[g].refusalId, layout_.groups[g].combo);
  }
  return true;
}

// Change marks are cleared only after every group has been written, so a failed Write returns
// false with all marks in place and another apply saves all the groups again.
bool CTkNDestPage::OnApply() {
  bool any = false;
  for (const TrunkDestGroup& group : groups_) any = any || group.AnyChanged();
  if (!any) return true;
  for (const TrunkDestGroup& group : groups_)
    if (!Write(group.Save(Keys()))) return false;
  for (TrunkDestGroup& group : groups_) group.ClearChanged();
  changed_ = 0;
  if (layout_.refreshView)
    if (const CTableModule* table = HostedModule(TK_TRUNK_NUMBERS)) table->RefreshIfView(layout_.refreshView);
  return true;
}

CTkNDest1::CTkNDest1(std::vector<std::uint16_t> keys, QWidget* parent)
    : CTkNDestPage(std::move(keys), kDest1Page, parent) {}

CTkNDest2::CTkNDest2(std::vector<std::uint16_t> keys, QWidget* parent)
    : CTkNDestPage(std::move(keys), kDest2Page, parent) {}

CTkNDestND::CTkNDestND(std::vector<std::uint16_t> keys, QWidget* parent)
    : CTkNDestPage(std::move(keys), kDestNdPage, parent) {}
