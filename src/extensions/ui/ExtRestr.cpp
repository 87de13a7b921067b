/*
 * Edits, for one extension, which barring tables apply in each working mode, with one 32-bit mask
 * per list and mode. OnInitDialog loads the masks of the company's modes into masks_ and copies
 * them to opened_; ShowMode displays the chosen mode, and OnAdd and OnRemove store the edited mask
 * back and mark that list and mode changed. Edits to several modes therefore collect in masks_
 * until OnApply calls Save, which writes just the bits that differ from opened_.
 */
#include "extensions/ui/ExtRestr.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "extensions/Extension.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModeMaskRows.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr std::uint16_t kBarringBase = 0x0800;
// As many rows as a 32-bit mask has bits.
constexpr int kMaxListed = 32;
constexpr unsigned kListTexts[CExtRestr::kListCount] = {1023, 1024, 440};  // Trunk selection, Extension selection, Phone locked

// The mask of list i for mode m of the extension.
std::uint32_t ExtensionMask(const CExtension& ext, int list, std::size_t mode) {
  // The index follows the order of kListTexts; anything other than 0 or 1 reads the locked-phone
  // masks.
  switch (list) {
    case 0: return ext.trunkBarring[mode];
    case 1: return ext.extensionBarring[mode];
    default: return ext.lockedBarring[mode];
  }
}
}  // namespace

CExtRestr::CExtRestr(std::uint16_t key, QWidget* parent) : CExtensionPage({key}, parent) {
  SetPageCaptionId(this, kCaptionId);
  using Selection = platform::ListBox::Selection;
  for (int i = 0; i < kListCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    buttons_[s] = {{{kAddButtons[s], 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},   // Add
                    {kRemoveButtons[s], 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}}}};  // Erase
    // The slots are indexed by mode number, not by list row, so numbers 0 to 15 fit. Modes the
    // company does not have keep a zero mask.
    masks_[s].assign(16, 0);
    opened_[s].assign(16, 0);
  }

  // Four columns: the modes, the available tables, then each list with its
  // add and remove buttons.
  auto* grid = new QGridLayout(Body());
  auto addColumn = [&](int column, QWidget* label, QWidget* list) {
    auto* frame = new QFrame(Body());
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    if (label) layout->addWidget(label);
    layout->addWidget(list, 1);
    grid->addWidget(frame, 0, column);
  };
  addColumn(0, nullptr, AddListBox(IDC_MODES, Selection::Single));
  addColumn(1, AddLabel(IDC_AVAILABLE_LABEL), AddListBox(IDC_AVAILABLE, Selection::Extended));
  for (int i = 0; i < kListCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    auto* buttons = new QHBoxLayout;
    for (int id : {kAddButtons[s], kRemoveButtons[s]}) buttons->addWidget(AddToolButton(id));
    // List i sits in column 2 + i, with its buttons in the row beneath it; columns 0 and 1 hold
    // the modes and the available tables.
    grid->addLayout(buttons, 1, 2 + i);
    addColumn(2 + i, AddLabel(kListLabels[s]), AddListBox(kLists[s], Selection::Extended));
  }
}

// The result is a mode number that indexes masks_ and changed_ directly; callers treat a negative
// value as no mode chosen.
int CExtRestr::SelectedMode() const { return ChosenModeNumber(*List(IDC_MODES), modes_); }

void CExtRestr::OnInitDialog() {
  initialising_ = 1;
  for (auto& table : buttons_) CreateBitmapButtons(table, *this);
  SetItemText(IDC_AVAILABLE_LABEL, LoadLangString(724));  // Available blocks
  for (int i = 0; i < kListCount; ++i)
    SetItemText(kListLabels[static_cast<std::size_t>(i)], LoadLangString(kListTexts[i]));

  const CExtension* ext = Record();
  tableKeys_ = TheConfigImage().barringTables.CollectKeys();
  FillNumberRows(*List(IDC_AVAILABLE), tableKeys_, kBarringBase);

  const std::uint8_t company = ext ? ext->company : 0;
  FillWorkingModeList(*List(IDC_MODES), company);
  // Without a record modes_ stays empty, which also keeps the loop below from dereferencing a null
  // ext. The mode list, already filled for company 0, is then emptied again.
  modes_ = ext ? TheConfigImage().companies.ModeNumbers(company) : std::vector<int>();
  if (modes_.empty()) List(IDC_MODES)->ResetContent();
  for (int i = 0; i < kListCount; ++i) {
    auto& masks = masks_[static_cast<std::size_t>(i)];
    std::fill(masks.begin(), masks.end(), 0);
    for (int m : modes_)
      masks[static_cast<std::size_t>(m)] = ExtensionMask(*ext, i, static_cast<std::size_t>(m));
  }
  // Taken before any edit, as Save needs the opening state to tell which bits the user touched.
  opened_ = masks_;
  ShowMode();
  ApplyAddRules();
  for (auto& flags : changed_) flags.fill(0);
  initialising_ = 0;
}

// The lists are rebuilt from masks_ and not from the record, so unsaved edits reappear when the
// user returns to a mode. With no mode chosen they are emptied and their remove buttons disabled.
void CExtRestr::ShowMode() {
  const int mode = SelectedMode();
  for (int i = 0; i < kListCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    platform::ListBox& list = *List(kLists[s]);
    if (mode < 0) {
      list.ResetContent();
      EnableControl(kRemoveButtons[s], false);
    } else {
      ShowMaskRows(list, masks_[s][static_cast<std::size_t>(mode)], tableKeys_, kBarringBase,
                   Control(kRemoveButtons[s]));
    }
  }
}

// An add button depends on both the selection among the available tables and the content of its
// own list, so this runs again after either one changes.
void CExtRestr::ApplyAddRules() {
  for (int i = 0; i < kListCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    EnableAddButton(*List(IDC_AVAILABLE), *List(kLists[s]), Control(kAddButtons[s]), kMaxListed);
  }
}

void CExtRestr::OnAdd(int list) {
  const int mode = SelectedMode();
  if (mode < 0) return;
  const auto s = static_cast<std::size_t>(list);
  // The returned mask replaces the stored one for this list and mode as a whole. It is kept by
  // mode number because the list box shows just one mode at a time.
  const std::uint32_t mask = AddMaskRows(*List(IDC_AVAILABLE), *List(kLists[s]), Control(kRemoveButtons[s]));
  ApplyAddRules();
  MarkPageModified(this, changed_[s][static_cast<std::size_t>(mode)], initialising_);
  masks_[s][static_cast<std::size_t>(mode)] = mask;
}

void CExtRestr::OnRemove(int list) {
  const int mode = SelectedMode();
  if (mode < 0) return;
  const auto s = static_cast<std::size_t>(list);
  const std::uint32_t mask = RemoveMaskRows(*List(kLists[s]), Control(kRemoveButtons[s]));
  ApplyAddRules();
  MarkPageModified(this, changed_[s][static_cast<std::size_t>(mode)], initialising_);
  masks_[s][static_cast<std::size_t>(mode)] = mask;
}

void CExtRestr::OnCommand(int id, platform::Notice notice) {
  for (int i = 0; i < kListCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    if (id == kAddButtons[s] && notice == platform::Notice::Clicked) return OnAdd(i);
    if (id == kRemoveButtons[s] && notice == platform::Notice::Clicked) return OnRemove(i);
    if (id == kLists[s] && notice == platform::Notice::SelChange)
      return EnableOnSelection(*List(kLists[s]), Control(kRemoveButtons[s]));
  }
  if (id == IDC_AVAILABLE && notice == platform::Notice::SelChange) return ApplyAddRules();
  if (id == IDC_MODES && notice == platform::Notice::SelChange) {
    // The lists must show the new mode's tables before the add buttons are judged against them.
    ShowMode();
    ApplyAddRules();
    return;
  }
  CExtensionPage::OnCommand(id, notice);
}

bool CExtRestr::OnApply() {
  // Save reads the changed flags, so its result is kept until they have been cleared.
  const bool saved = Save();
  // Each confirmation writes a change once, also after a failed write.
  for (auto& flags : changed_) flags.fill(0);
  return saved;
}

bool CExtRestr::Save() {
  // If the extension is gone there is nothing left to write, and the page counts as applied.
  if (!Record()) return true;
  bool wrote = false;
  for (int i = 0; i < kListCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Ascending mode numbers; only the company's modes can be marked changed.
    for (int m = 0; m < kWorkingModeSlots; ++m) {
      const auto mode = static_cast<std::size_t>(m);
      if (!changed_[s][mode]) continue;
      // The record, found again after the wait, takes it from its item.
      // Only the tables the user added or removed; the others keep what is stored.
      const std::uint32_t touched = masks_[s][mode] ^ opened_[s][mode];
      if (!touched) continue;
      // The mode number goes into the low bits of the list's token, giving each list and mode an
      // item of its own. A failure stops here, and later modes and lists are not written.
      if (!Write(store::SetBitsOnStored(static_cast<std::uint16_t>(kTokens[s] | m), Key(), touched, masks_[s][mode])))
        return false;
      wrote = true;
      // The extension may disappear during the write; the rest is then skipped without an error
      // and without the refresh below.
      if (!Record()) return true;
    }
  }
  // The table view is refreshed once after all writes, and not at all when nothing was written.
  if (wrote)
    if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewBarring);
  return true;
}
