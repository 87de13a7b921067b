/*
 * Edits the route masks of one extension in memory and writes them back when the page is applied.
 * OnInitDialog copies the stored masks into masks_ and opened_. ShowMode then lists the routes of
 * the selected mode, and OnAdd and OnRemove put a new mask in that mode's slot. OnApply runs the
 * check in OnKillActive first, then Save, which sends the bits where masks_ and opened_ differ.
 * The changed flags, raised through MarkPageModified, decide which modes, and whether the default
 * route, are looked at.
 */
#include "extensions/ui/ExtRoute.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "extensions/Extension.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModeMaskRows.h"
#include "groups/WorkingModes.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {
// Bit n of a mask and route key 0x0300 | n name the same route, so bit 5 is route 0x0305.
constexpr std::uint16_t kRouteBase = 0x0300;
// Item data of the "None" row. Save recognises that row by its index, not by this value.
constexpr std::uint16_t kExtRouteNoRoute = 0x7FFF;
// A mode's mask is a 32-bit word with one bit per route, so a longer list could not be stored.
constexpr int kExtRouteMaxListed = 32;
}  // namespace

// Both mask vectors get a slot for each possible mode number here, so a mode number is used
// directly as the index, even for modes the company lacks.
CExtRoute::CExtRoute(std::uint16_t key, QWidget* parent)
    : CExtensionPage({key}, parent),
      buttons_{{{IDC_ADD, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},      // Add
                {IDC_REMOVE, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}}}},    // Erase
      masks_(kWorkingModeSlots, 0), opened_(kWorkingModeSlots, 0) {
  SetPageCaptionId(this, kCaptionId);
  using Selection = platform::ListBox::Selection;

  auto* use = new QGroupBox(Body());
  RegisterControl(IDC_USE_FRAME, use);
  auto* useLayout = new QHBoxLayout(use);
  useLayout->addWidget(AddListBox(IDC_MODES, Selection::Single));

  auto* available = new QGroupBox(use);
  RegisterControl(IDC_AVAILABLE_FRAME, available);
  auto* availableLayout = new QVBoxLayout(available);
  availableLayout->addWidget(AddListBox(IDC_AVAILABLE, Selection::Extended));
  useLayout->addWidget(available);

  auto* buttons = new QVBoxLayout;
  // The stretches above and below keep the two buttons vertically centred between the lists.
  buttons->addStretch(1);
  for (int id : {IDC_ADD, IDC_REMOVE}) buttons->addWidget(AddToolButton(id));
  buttons->addStretch(1);
  useLayout->addLayout(buttons);

  auto* mode = new QGroupBox(use);
  RegisterControl(IDC_MODE_FRAME, mode);
  auto* modeLayout = new QVBoxLayout(mode);
  modeLayout->addWidget(AddListBox(IDC_MODE_ROUTES, Selection::Extended));
  useLayout->addWidget(mode);

  auto* defaultFrame = new QGroupBox(Body());
  RegisterControl(IDC_DEFAULT_FRAME, defaultFrame);
  auto* defaultLayout = new QHBoxLayout(defaultFrame);
  defaultLayout->addWidget(AddCombo(IDC_DEFAULT_ROUTE));
  defaultLayout->addStretch(1);

  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(use, 1);
  layout->addWidget(defaultFrame);
}

// The selected row is translated through modes_, so modes_ must stay in the same order as the rows
// of the mode list.
int CExtRoute::SelectedMode() const { return ChosenModeNumber(*List(IDC_MODES), modes_); }

void CExtRoute::ClearChangedFlags() {
  modeChanged_.fill(0);
  defaultChanged_ = 0;
}

// Filling the controls can raise the same notices as a user's edit. initialising_ is therefore set
// for the whole method and handed to MarkPageModified by the handlers.
void CExtRoute::OnInitDialog() {
  initialising_ = 1;
  SetItemText(IDC_AVAILABLE_FRAME, LoadLangString(538));  // Available routes
  SetItemText(IDC_USE_FRAME, LoadLangString(1197));       // Routes use
  SetItemText(IDC_DEFAULT_FRAME, LoadLangString(465));    // Default route
  CreateBitmapButtons(buttons_, *this);

  FillRouteListBox(*List(IDC_AVAILABLE));
  routeKeys_ = TheConfigImage().routes.CollectKeys();
  std::sort(routeKeys_.begin(), routeKeys_.end());

  const CExtension* ext = Record();
  const std::uint8_t company = ext ? ext->company : 0;
  // A company missing from the companies table has no modes: none listed.
  FillWorkingModeList(*List(IDC_MODES), company);
  modes_ = ext ? TheConfigImage().companies.ModeNumbers(company) : std::vector<int>();
  if (modes_.empty()) List(IDC_MODES)->ResetContent();
  std::fill(masks_.begin(), masks_.end(), 0);
  // ext cannot be null inside this loop: without a record modes_ is empty and the body does not
  // run.
  for (int m : modes_) masks_[static_cast<std::size_t>(m)] = ext->routes[static_cast<std::size_t>(m)];
  opened_ = masks_;

  // Only a remote extension has its default route locked; with no record the combo stays enabled.
  EnableControl(IDC_DEFAULT_ROUTE, !ext || !ext->IsRemote());
  // "None" above the routes of the shared filler; "None" unless the
  // extension's default route is listed.
  auto* defaultRoute = ControlAs<platform::ComboBox>(IDC_DEFAULT_ROUTE);
  FillRouteCombo(defaultRoute, -1);
  // Inserted after the filler has run, so "None" takes row 0 and the routes start at row 1. Save
  // depends on this when it treats every row below 1 as no route.
  defaultRoute->insertItem(0, QString::fromStdString(LoadLangString(138)), static_cast<int>(kExtRouteNoRoute));  // None
  const int chosen = ext ? defaultRoute->FindItemData(ext->defaultRoute) : platform::CB_ERR;
  ComboSetCurSel(IDC_DEFAULT_ROUTE, chosen < 0 ? 0 : chosen);

  // The mode's list must be filled before the add rule, which reads it. The flags are cleared
  // last, so nothing raised while filling counts as an edit.
  ShowMode();
  ApplyAddRule();
  ClearChangedFlags();
  initialising_ = 0;
}

void CExtRoute::ShowMode() {
  const int mode = SelectedMode();
  platform::ListBox& list = *List(IDC_MODE_ROUTES);
  // With no mode selected there is no mask to show, so the frame title and the list are emptied
  // and removing is disabled.
  if (mode < 0) {
    SetItemText(IDC_MODE_FRAME, {});
    list.ResetContent();
    EnableControl(IDC_REMOVE, false);
    return;
  }
  SetItemText(IDC_MODE_FRAME, List(IDC_MODES)->GetText(List(IDC_MODES)->GetCurSel()));
  // A mask of 0x5 stands for routes 0x0300 and 0x0302.
  ShowMaskRows(list, masks_[static_cast<std::size_t>(mode)], routeKeys_, kRouteBase, Control(IDC_REMOVE));
}

// The rule depends on both lists, so it has to run again after a change of mode, of the available
// selection or of the mode's rows.
void CExtRoute::ApplyAddRule() {
  EnableAddButton(*List(IDC_AVAILABLE), *List(IDC_MODE_ROUTES), Control(IDC_ADD), kExtRouteMaxListed);
}

// Without a selected mode there is no slot for the result, so nothing is added. The helper changes
// the rows and returns the mask for the whole list, which replaces the mode's mask; opened_ is
// left alone so that Save can find the difference.
void CExtRoute::OnAdd() {
  const int mode = SelectedMode();
  if (mode < 0) return;
  const std::uint32_t mask = AddMaskRows(*List(IDC_AVAILABLE), *List(IDC_MODE_ROUTES), Control(IDC_REMOVE));
  ApplyAddRule();
  MarkPageModified(this, modeChanged_[static_cast<std::size_t>(mode)], initialising_);
  masks_[static_cast<std::size_t>(mode)] = mask;
  FocusControl(IDC_MODE_ROUTES);
}

void CExtRoute::OnRemove() {
  const int mode = SelectedMode();
  if (mode < 0) return;
  // The returned mask covers the rows that remain, not the ones removed, so it can be stored as it
  // is.
  const std::uint32_t mask = RemoveMaskRows(*List(IDC_MODE_ROUTES), Control(IDC_REMOVE));
  ApplyAddRule();
  MarkPageModified(this, modeChanged_[static_cast<std::size_t>(mode)], initialising_);
  masks_[static_cast<std::size_t>(mode)] = mask;
  FocusControl(IDC_MODE_ROUTES);
}

void CExtRoute::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case IDC_ADD:
      if (notice == platform::Notice::Clicked) OnAdd();
      return;
    case IDC_REMOVE:
      if (notice == platform::Notice::Clicked) OnRemove();
      return;
    case IDC_DEFAULT_ROUTE:
      if (notice == platform::Notice::SelChange) MarkPageModified(this, defaultChanged_, initialising_);
      return;
    case IDC_MODES:
      if (notice == platform::Notice::SelChange) {
        // The new mode's routes are listed first, because the add rule looks at that list.
        ShowMode();
        ApplyAddRule();
      }
      return;
    case IDC_AVAILABLE:
      if (notice == platform::Notice::SelChange) ApplyAddRule();
      return;
    case IDC_MODE_ROUTES:
      if (notice == platform::Notice::SelChange) EnableOnSelection(*List(IDC_MODE_ROUTES), Control(IDC_REMOVE));
      return;
    default:
      break;
  }
  CExtensionPage::OnCommand(id, notice);
}

// Leaving is refused only when the user touched the default route and no row is selected. An
// untouched combo never blocks the page.
bool CExtRoute::OnKillActive() {
  if (defaultChanged_ && ComboGetCurSel(IDC_DEFAULT_ROUTE) < 0) {
    MessageBoxOkId(534);  // Select a default route!
    FocusControl(IDC_DEFAULT_ROUTE);
    return false;
  }
  return true;
}

bool CExtRoute::OnApply() {
  // A refused check returns before the flags are cleared, so the edits stay pending.
  if (!OnKillActive()) return false;
  const bool saved = Save();
  // Each confirmation writes a change once, also after a failed write.
  ClearChangedFlags();
  return saved;
}

bool CExtRoute::Save() {
  // An extension that no longer exists leaves nothing to write, which counts as success.
  if (!Record()) return true;
  bool wrote = false;
  // Each item is written and the record takes it from its item; the record
  // is found again after the write (the PBX may change the image meanwhile),
  // and a record gone meanwhile gets nothing more.
  // Ascending mode numbers; only the company's modes can be marked changed.
  for (int m = 0; m < kWorkingModeSlots; ++m) {
    const auto i = static_cast<std::size_t>(m);
    if (!modeChanged_[i]) continue;
    // Only the routes the user added or removed; the others keep what is stored.
    const std::uint32_t touched = masks_[i] ^ opened_[i];
    // Opened as 0x5 and now 0x6 gives touched 0x3: route 0x0300 is cleared and 0x0301 is set,
    // while bit 2 is not part of the write.
    if (!touched) continue;
    // The mode number sits in the low bits of the token. A failed write ends the save at once:
    // modes written before it stay written, and the table is not refreshed.
    if (!Write(store::SetBitsOnStored(static_cast<std::uint16_t>(TOKEN_EXT_ROUTES | m), Key(), touched, masks_[i])))
      return false;
    wrote = true;
    if (!Record()) return true;
  }
  if (defaultChanged_) {
    const int row = ComboGetCurSel(IDC_DEFAULT_ROUTE);
    // Row 0 is "None" and -1 is no selection; both lead to deleting the item instead of storing a
    // number.
    const std::uint16_t routeKey = row < 1 ? kExtRouteNoRoute : static_cast<std::uint16_t>(ComboGetItemData(IDC_DEFAULT_ROUTE, row));
    if (!Write(row < 1 ? DeleteParam(TOKEN_EXT_DEFAULT_ROUTE, Key())
                       : SetNumberParam(TOKEN_EXT_DEFAULT_ROUTE, Key(), routeKey)))
      return false;
    wrote = true;
  }
  if (wrote)
    if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewRoutes);
  return true;
}
