#include "extensions/ui/ModSharedL.h"

#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ddi_lcr/DdiRecords.h"
#include "extensions/Extension.h"
#include "extensions/SharedLineSlots.h"
#include "extensions/ui/ExtensionTable.h"
#include "platform/Encoding.h"
#include "store/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kTitleId = 1805;           // Modify shared line
constexpr unsigned kSharedLineText = 1801;    // Shared line
constexpr unsigned kTrunkNotSelected = 1807;  // Trunk number not selected!
constexpr unsigned kTableNotSelected = 536;   // DDI table not selected!
constexpr unsigned kEntryNotSelected = 1808;  // DDI entry not selected!
constexpr unsigned kTheTrunkNumber = 969;     // The trunk number
constexpr unsigned kDoesNotUseDdi = 1811;     // doesn't use as destination the DDI table
constexpr unsigned kContinue = 195;           // Do you want to continue?

constexpr int kRadios[] = {CModSharedL::kRadioUnused, CModSharedL::kRadioTrunk, CModSharedL::kRadioDdi};
constexpr int kLists[] = {CModSharedL::kTrunkCombo, CModSharedL::kDdiTrunkCombo, CModSharedL::kDdiTableCombo,
                          CModSharedL::kDdiEntryCombo};

std::string Ui(const std::string& pbxText) { return platform::Cp1252ToUtf8(pbxText); }
}  // namespace

CModSharedL::CModSharedL(int line, QWidget* parent) : platform::Dialog(parent), line_(line) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kGroup, group);
  auto* grid = new QGridLayout(group);
  for (int id : kRadios) {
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
  AddOkCancel();
  if (CExtensionTable* table = ConfigExtensionTable()) {
    const std::vector<CExtension*> selected = table->SelectedRecords();
    if (!selected.empty()) {
      ownerKey_ = selected.front()->key;
      hasOwner_ = true;
    }
  }
}

CExtension* CModSharedL::Owner() const {
  return hasOwner_ ? TheConfigImage().extensions.FindByKey(ownerKey_) : nullptr;
}

void CModSharedL::FillTrunks(int id, int keyToSelect) {
  ComboReset(id);
  std::vector<const CTrunkNumber*> numbers;
  for (const auto& tn : TheConfigImage().trunkNumbers.Records()) numbers.push_back(tn.get());
  std::stable_sort(numbers.begin(), numbers.end(),
                   [](const CTrunkNumber* a, const CTrunkNumber* b) { return a->Number() < b->Number(); });
  for (const CTrunkNumber* tn : numbers) ComboAdd(id, Ui(tn->FormatName()), tn->key);
  ComboSetCurSel(id, keyToSelect < 0 ? platform::CB_ERR
                                     : ControlAs<platform::ComboBox>(id)->FindItemData(keyToSelect));
}

void CModSharedL::FillTables(int keyToSelect) {
  ComboReset(kDdiTableCombo);
  std::vector<const CDdiTableRec*> tables;
  for (const auto& t : TheConfigImage().ddiTables.Records()) tables.push_back(t.get());
  std::stable_sort(tables.begin(), tables.end(),
                   [](const CDdiTableRec* a, const CDdiTableRec* b) { return a->Number() < b->Number(); });
  for (const CDdiTableRec* t : tables) ComboAdd(kDdiTableCombo, Ui(t->FormatLabel()), t->key);
  ComboSetCurSel(kDdiTableCombo, keyToSelect < 0
                                     ? platform::CB_ERR
                                     : ControlAs<platform::ComboBox>(kDdiTableCombo)->FindItemData(keyToSelect));
}

void CModSharedL::FillEntries(std::uint16_t tableKey, int entryToSelect) {
  ComboReset(kDdiEntryCombo);
  const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(tableKey);
  if (!table) return;
  std::vector<const CDdiEntry*> entries;
  for (const CDdiEntry& e : table->entries) entries.push_back(&e);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CDdiEntry* a, const CDdiEntry* b) { return a->number < b->number; });
  int chosen = platform::CB_ERR;
  for (const CDdiEntry* e : entries) {
    const int row = ComboAdd(kDdiEntryCombo, Ui(e->FormatLabel()),
                             static_cast<std::intptr_t>(e->number) | (e->greetingService ? kGreetingEntryBit : 0));
    if (static_cast<int>(e->number) == entryToSelect) chosen = row;
  }
  // A filled combo chooses its first row by itself: only the asked entry is.
  ComboSetCurSel(kDdiEntryCombo, chosen);
}

void CModSharedL::SetType(int type) {
  type_ = type;
  for (std::size_t i = 0; i < std::size(kRadios); ++i)
    CheckButton(kRadios[i], static_cast<int>(i) == type ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  for (int id : kLists) ComboReset(id);
  EnableControl(kTrunkCombo, type == SLT_TRUNK_NUMBER);
  for (int id : {kDdiTrunkCombo, kDdiTableCombo, kDdiEntryCombo}) EnableControl(id, type == SLT_DDI_ENTRY);
}

void CModSharedL::OnInitDialog() {
  SetTitleFromId(this, kTitleId);
  SetItemText(kGroup, LoadLangString(kSharedLineText) + " " + std::to_string(line_));
  SetCtrlTextFromId(Control(kRadioUnused), 1806, false);  // Unused
  SetCtrlTextFromId(Control(kRadioTrunk), 500, false);    // Trunk number
  SetCtrlTextFromId(Control(kRadioDdi), 832, false);      // DDI
  SetCtrlTextFromId(Control(kDdiTrunkLabel), 500, false);
  SetCtrlTextFromId(Control(kDdiTableLabel), 883, false);  // DDI table
  SetItemText(platform::IDOK, LoadLangString(1128));
  SetItemText(platform::IDCANCEL, LoadLangString(384));
  const CExtension* ext = Owner();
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
  changed_ = 0;
}

void CModSharedL::OnCommand(int id, platform::Notice notice) {
  for (std::size_t i = 0; i < std::size(kRadios); ++i) {
    if (id != kRadios[i]) continue;
    const int type = static_cast<int>(i);
    if (type == type_) {
      CheckButton(id, platform::BST_CHECKED);  // a click on the chosen radio keeps it on
      return;
    }
    changed_ = 1;
    SetType(type);
    if (type == SLT_TRUNK_NUMBER) FillTrunks(kTrunkCombo, -1);
    if (type == SLT_DDI_ENTRY) {
      FillTrunks(kDdiTrunkCombo, -1);
      FillTables(-1);
    }
    return;
  }
  if (notice == platform::Notice::SelChange) {
    if (id == kDdiTableCombo) {
      const int row = ComboGetCurSel(kDdiTableCombo);
      FillEntries(row < 0 ? 0 : static_cast<std::uint16_t>(ComboGetItemData(kDdiTableCombo, row)), -1);
    }
    if (id == kTrunkCombo || id == kDdiTrunkCombo || id == kDdiEntryCombo || id == kDdiTableCombo) changed_ = 1;
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

bool CModSharedL::Fail(unsigned messageId, int focusId) {
  MessageBoxId(messageId, false);
  FocusControl(focusId);
  return false;
}

void CModSharedL::OnOK() {
  if (!changed_) {
    EndDialog(platform::IDOK);
    return;
  }
  CExtension* ext = Owner();
  if (!ext) {
    EndDialog(platform::IDCANCEL);
    return;
  }
  bool saved = false;
  if (type_ == SLT_UNUSED) {
    saved = ClearSharedLine(*ext, line_);
  } else if (type_ == SLT_TRUNK_NUMBER) {
    const int row = ComboGetCurSel(kTrunkCombo);
    if (row < 0) {
      Fail(kTrunkNotSelected, kTrunkCombo);
      return;
    }
    saved = SetSharedLineTrunk(*ext, line_, static_cast<std::uint16_t>(ComboGetItemData(kTrunkCombo, row)));
  } else {
    const int trunkRow = ComboGetCurSel(kDdiTrunkCombo);
    const int tableRow = ComboGetCurSel(kDdiTableCombo);
    const int entryRow = ComboGetCurSel(kDdiEntryCombo);
    if (trunkRow < 0) return static_cast<void>(Fail(kTrunkNotSelected, kDdiTrunkCombo));
    if (tableRow < 0) return static_cast<void>(Fail(kTableNotSelected, kDdiTableCombo));
    if (entryRow < 0) return static_cast<void>(Fail(kEntryNotSelected, kDdiEntryCombo));
    const auto trunkKey = static_cast<std::uint16_t>(ComboGetItemData(kDdiTrunkCombo, trunkRow));
    const auto tableKey = static_cast<std::uint16_t>(ComboGetItemData(kDdiTableCombo, tableRow));
    const std::intptr_t entryData = ComboGetItemData(kDdiEntryCombo, entryRow);
    if (!TrunkUsesDdiTable(trunkKey, tableKey)) {
      const std::string question =
          LoadLangString(kTheTrunkNumber) + " '" + ControlAs<platform::ComboBox>(kDdiTrunkCombo)->GetRowText(trunkRow) +
          "'\n" + LoadLangString(kDoesNotUseDdi) + " '" +
          ControlAs<platform::ComboBox>(kDdiTableCombo)->GetRowText(tableRow) + "'\n" + LoadLangString(kContinue);
      if (!YesNoBox(question, false)) return;
    }
    saved = SetSharedLineDdi(*ext, line_, trunkKey, tableKey, static_cast<std::uint8_t>(entryData & 0xFF),
                             (entryData & kGreetingEntryBit) != 0);
  }
  // A failed write (told by the store) ends the dialog without OK: a lost link
  // may have freed the records, which are left alone.
  EndDialog(saved ? platform::IDOK : platform::IDCANCEL);
}
