/*
 * Turns a choice of radio button and up to three combo boxes into one write to an extension's
 * shared line slot. SetType is the hub: it records the kind of line, empties the four lists and
 * enables those that belong to the kind, so the lists are filled only after it. Validate copies
 * the chosen rows into trunkKey_, tableKey_, entry_ and greeting_, and Write works from these
 * members and not from the controls, so it relies on a Validate that passed. The extension is
 * asked for again at each stage, since it can vanish while the dialog is open.
 */
#include "extensions/ui/ModSharedL.h"

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ddi_lcr/DdiRecords.h"
#include "extensions/Extension.h"
#include "rules/SharedLineSlots.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kModSharedLTitleId = 1805;  // Modify shared line
constexpr unsigned kSharedLineText = 1801;     // Shared line
constexpr unsigned kTrunkNotSelected = 1807;   // Trunk number not selected!
constexpr unsigned kTableNotSelected = 536;    // DDI table not selected!
constexpr unsigned kEntryNotSelected = 1808;   // DDI entry not selected!
constexpr unsigned kModSharedLContinue = 195;  // Do you want to continue?

// The position in this array is the slot type: SetType and OnCommand compare the index with type_,
// so the order has to match the SLT_ values. A click on kRadioTrunk, at index 1, gives type 1,
// which must be SLT_TRUNK_NUMBER.
constexpr int kModSharedLRadios[] = {CModSharedL::kRadioUnused, CModSharedL::kRadioTrunk, CModSharedL::kRadioDdi};
constexpr int kLists[] = {CModSharedL::kTrunkCombo, CModSharedL::kDdiTrunkCombo, CModSharedL::kDdiTableCombo,
                          CModSharedL::kDdiEntryCombo};

}  // namespace

CModSharedL::CModSharedL(int line, QWidget* parent) : CRecordDialog(false, {}, parent), line_(line) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kGroup, group);
  auto* grid = new QGridLayout(group);
  for (int id : kModSharedLRadios) {
    QRadioButton* radio = AddRadio(id);
    radio->setAutoExclusive(false);  // the dialog sets the radios itself
    radio->setParent(group);
  }
  grid->addWidget(Control(kRadioUnused), 0, 0);
  grid->addWidget(Control(kRadioTrunk), 1, 0);
  grid->addWidget(AddCombo(kTrunkCombo), 1, 1);
  grid->addWidget(Control(kRadioDdi), 2, 0);
  grid->addWidget(AddLabel(kDdiTrunkLabel), 3, 0);
  grid->addWidget(AddCombo(kDdiTrunkCombo), 3, 1);
  grid->addWidget(AddLabel(kDdiTableLabel), 4, 0);
  grid->addWidget(AddCombo(kDdiTableCombo), 4, 1);
  grid->addWidget(AddCombo(kDdiEntryCombo), 5, 1);
  layout->addWidget(group);
  owner_.Take();
}

// Can return null, so callers test the result before they touch a slot.
const CExtension* CModSharedL::Owner() const {
  return owner_.Get();
}

// Serves both trunk lists, the plain one and the one that leads to a DDI entry; `id` says which. A
// negative key leaves the list without a choice, and Validate refuses to save until there is one.
void CModSharedL::FillTrunks(int id, int keyToSelect) {
  auto* combo = ControlAs<platform::ComboBox>(id);
  FillTrunkNumberCombo(combo, keyToSelect, false);
  // Nothing is chosen until the user chooses, unless the line names one.
  if (keyToSelect < 0) combo->SetCurSel(platform::CB_ERR);
}

void CModSharedL::FillTables(int keyToSelect) {
  auto* combo = ControlAs<platform::ComboBox>(kDdiTableCombo);
  std::vector<std::uint16_t> keys;
  // The filler's `keys` are dropped here: the table key is read later from the item data of the
  // chosen row.
  FillDdiTableCombo(combo, keyToSelect, keys, false);
  if (keyToSelect < 0) combo->SetCurSel(platform::CB_ERR);
}

// The rows and greetingFlags_ are emptied together because Validate looks up the flag by row
// number. If the table is not found both stay empty, so no entry of the former table can still be
// chosen.
void CModSharedL::FillEntries(std::uint16_t tableKey, int entryToSelect) {
  auto* combo = ControlAs<platform::ComboBox>(kDdiEntryCombo);
  combo->ResetContent();
  greetingFlags_.clear();
  const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(tableKey);
  if (!table) return;
  FillDdiEntryCombo(*table, combo, greetingFlags_, entryToSelect);
  // Only the asked entry is chosen, never a first row by default.
  if (entryToSelect < 0) combo->SetCurSel(platform::CB_ERR);
}

// Empties even the lists of the new type, so a caller must fill them after this call, not before.
void CModSharedL::SetType(int type) {
  type_ = type;
  for (std::size_t i = 0; i < std::size(kModSharedLRadios); ++i)
    CheckButton(kModSharedLRadios[i], static_cast<int>(i) == type ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  for (int id : kLists) ComboReset(id);
  EnableControl(kTrunkCombo, type == SLT_TRUNK_NUMBER);
  for (int id : {kDdiTrunkCombo, kDdiTableCombo, kDdiEntryCombo}) EnableControl(id, type == SLT_DDI_ENTRY);
}

void CModSharedL::OnInitDialog() {
  SetTitleFromId(this, kModSharedLTitleId);
  SetItemText(kGroup, LoadLangString(kSharedLineText) + " " + std::to_string(line_));
  SetCtrlTextFromId(Control(kRadioUnused), 1806, false);  // Unused
  SetCtrlTextFromId(Control(kRadioTrunk), 500, false);    // Trunk number
  SetCtrlTextFromId(Control(kRadioDdi), 832, false);      // DDI
  SetCtrlTextFromId(Control(kDdiTrunkLabel), 500, false);
  SetCtrlTextFromId(Control(kDdiTableLabel), 883, false);  // DDI table
  const CExtension* ext = Owner();
  // The slot array is indexed by the line number itself, with nothing subtracted, so the range is
  // checked first. Without an extension or with a line out of range the form shows "unused".
  if (ext && line_ >= kFirstSharedLine && line_ <= kLastSharedLine) {
    const CSharedLineEntry& slot = ext->sharedLines[static_cast<std::size_t>(line_)];
    const int type = SharedLineTypeOf(slot);
    SetType(type);
    if (type == SLT_TRUNK_NUMBER) {
      FillTrunks(kTrunkCombo, SharedLineTrunkKey(slot));
    } else if (type == SLT_DDI_ENTRY) {
      FillTrunks(kDdiTrunkCombo, SharedLineTrunkKey(slot));
      FillTables(SharedLineDdiTableKey(slot));
      FillEntries(SharedLineDdiTableKey(slot), SharedLineDdiEntry(slot));
    }
  } else {
    SetType(SLT_UNUSED);
  }
  // Comes after the fills, so that a selection notice raised by them does not count as a change by
  // the user.
  changed_ = 0;
}

void CModSharedL::OnCommand(int id, platform::Notice notice) {
  for (std::size_t i = 0; i < std::size(kModSharedLRadios); ++i) {
    if (id != kModSharedLRadios[i]) continue;
    const int type = static_cast<int>(i);
    // Returning here also protects the lists, which SetType would empty along with the user's
    // choices.
    if (type == type_) {
      CheckButton(id, platform::BST_CHECKED);  // a click on the chosen radio keeps it on
      return;
    }
    changed_ = 1;
    SetType(type);
    if (type == SLT_TRUNK_NUMBER) FillTrunks(kTrunkCombo, -1);
    if (type == SLT_DDI_ENTRY) {
      FillTrunks(kDdiTrunkCombo, -1);
      // The entry list stays empty for now: its rows depend on the table, so it is filled when one
      // is picked.
      FillTables(-1);
    }
    return;
  }
  if (notice == platform::Notice::SelChange) {
    if (id == kDdiTableCombo) {
      const int row = ComboGetCurSel(kDdiTableCombo);
      // Picking a table passes -1, which drops the entry chosen before; the user has to pick one
      // from the new table.
      FillEntries(row < 0 ? 0 : static_cast<std::uint16_t>(ComboGetItemData(kDdiTableCombo, row)), -1);
    }
    if (id == kTrunkCombo || id == kDdiTrunkCombo || id == kDdiEntryCombo || id == kDdiTableCombo) changed_ = 1;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

// Returns false so that Validate can report a problem and leave in one statement.
bool CModSharedL::Fail(unsigned messageId, int focusId) {
  MessageBoxId(messageId, false);
  FocusControl(focusId);
  return false;
}

// Only the lists of the current type are read; an unused line needs no choice at all.
bool CModSharedL::Validate() {
  if (!Owner()) {
    // The extension went with the configuration: nothing is left to write.
    EndDialog(platform::IDCANCEL);
    return false;
  }
  if (type_ == SLT_TRUNK_NUMBER) {
    const int row = ComboGetCurSel(kTrunkCombo);
    if (row < 0) return Fail(kTrunkNotSelected, kTrunkCombo);
    trunkKey_ = static_cast<std::uint16_t>(ComboGetItemData(kTrunkCombo, row));
  } else if (type_ == SLT_DDI_ENTRY) {
    const int trunkRow = ComboGetCurSel(kDdiTrunkCombo);
    const int tableRow = ComboGetCurSel(kDdiTableCombo);
    const int entryRow = ComboGetCurSel(kDdiEntryCombo);
    // Tested in the order the lists stand in the form, so the focus goes to the first one lacking
    // a choice.
    if (trunkRow < 0) return Fail(kTrunkNotSelected, kDdiTrunkCombo);
    if (tableRow < 0) return Fail(kTableNotSelected, kDdiTableCombo);
    if (entryRow < 0) return Fail(kEntryNotSelected, kDdiEntryCombo);
    trunkKey_ = static_cast<std::uint16_t>(ComboGetItemData(kDdiTrunkCombo, trunkRow));
    tableKey_ = static_cast<std::uint16_t>(ComboGetItemData(kDdiTableCombo, tableRow));
    entry_ = static_cast<std::uint8_t>(ComboGetItemData(kDdiEntryCombo, entryRow) & 0xFF);
    // A row beyond the end of the flags counts as an ordinary entry instead of reading outside the
    // vector.
    greeting_ = static_cast<std::size_t>(entryRow) < greetingFlags_.size() &&
                greetingFlags_[static_cast<std::size_t>(entryRow)] != 0;
    std::string notUsed;
    // A trunk that does not use the table is no error: the user is asked, and only a "no" stops
    // the save.
    if (!CheckTrunkUsesDdiTable(trunkKey_, tableKey_, notUsed) &&
        !YesNoBox(notUsed + "\n" + LoadLangString(kModSharedLContinue), false))
      return false;
  }
  return true;
}

// `keys` is left alone because the constructor passes an empty refresh, so no list waits for a key
// to select.
bool CModSharedL::Write(std::vector<std::uint32_t>& /*keys*/) {
  const CExtension* ext = Owner();
  if (!ext) return false;
  if (type_ == SLT_UNUSED) return ClearSharedLine(*ext, line_);
  if (type_ == SLT_TRUNK_NUMBER) return SetSharedLineTrunk(*ext, line_, trunkKey_);
  return SetSharedLineDdi(*ext, line_, trunkKey_, tableKey_, entry_, greeting_);
}
