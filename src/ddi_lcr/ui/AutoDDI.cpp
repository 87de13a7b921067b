/*
 * Generates entries of one DDI table for a chosen set of extensions, one planned entry per
 * destination. The dialog opens with the eligible extensions in the assigned list, and the user
 * moves out those that should get no entry. Validate checks the fields and computes the whole plan
 * into plan_ without writing; Write then carries that plan out, so it depends on a successful
 * Validate before it. The table is held by key and looked up again whenever it is needed, because
 * it can change or go while a write waits for the PBX.
 */
#include "ddi_lcr/ui/AutoDDI.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "ddi_lcr/DdiRecords.h"
#include "extensions/ExtensionRecords.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr int kAutoModeGroup = 1382, kAutoSuffixGroup = 1376;
constexpr int kMaxAssignedRows = 1000;
constexpr unsigned kBadDigitsId = 478;      // Invalid number of digits!
constexpr unsigned kNoTimeoutId = 1083;     // Timeout unselected!

}  // namespace

// Only builds and places the controls; the texts, rows and starting choices come in OnInitDialog.
// The group boxes are registered under ids of their own so that Control() finds them there when
// the titles are set.
CAutoDDI::CAutoDDI(std::uint16_t tableKey, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent),
      tableKey_(tableKey),
      buttons_{{kAddButton, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},   // Add
               {kRemoveButton, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}}} {  // Erase
  auto* grid = new QGridLayout(Body());
  auto* mode = new QGroupBox(Body());
  RegisterControl(kAutoModeGroup, mode);
  auto* modeGrid = new QGridLayout(mode);
  modeGrid->addWidget(AddRadio(kUpdateRadio), 0, 0);
  modeGrid->addWidget(AddRadio(kDeleteRadio), 0, 1);
  grid->addWidget(mode, 0, 0, 1, 3);
  grid->addWidget(AddLabel(1184), 1, 0, 1, 3);
  grid->addWidget(AddLabel(1185), 2, 0, 1, 3);
  grid->addWidget(AddLabel(1385), 3, 0);
  grid->addWidget(AddLabel(1386), 3, 2);
  available_ = AddListBox(kAvailableList, platform::ListBox::Selection::Extended);
  assigned_ = AddListBox(kAssignedList, platform::ListBox::Selection::Extended);
  // The lists span grid rows 4 to 6 while the two buttons take rows 4 and 5 of the column between
  // them.
  grid->addWidget(available_, 4, 0, 3, 1);
  grid->addWidget(AddToolButton(kAddButton), 4, 1);
  grid->addWidget(AddToolButton(kRemoveButton), 5, 1);
  grid->addWidget(assigned_, 4, 2, 3, 1);
  auto* suffix = new QGroupBox(Body());
  RegisterControl(kAutoSuffixGroup, suffix);
  auto* suffixGrid = new QGridLayout(suffix);
  suffixGrid->addWidget(AddLabel(1084), 0, 0);
  platform::Edit* digits = AddEdit(kDigitsEdit);
  // One character keeps a typed number at 9 or below, inside the 1 to 20 that Validate accepts.
  digits->SetLimitText(1);
  suffixGrid->addWidget(digits, 0, 1);
  suffixGrid->addWidget(AddRadio(kEqualRadio), 1, 0, 1, 2);
  suffixGrid->addWidget(AddRadio(kOwnRadio), 2, 0);
  AddEdit(kOutgoingEdit)->SetLimitText(static_cast<int>(kDdiSuffixMax));
  suffixGrid->addWidget(Control(kOutgoingEdit), 2, 1);
  grid->addWidget(suffix, 7, 0, 1, 3);
  grid->addWidget(AddLabel(1523), 8, 0);
  grid->addWidget(AddCombo(kDurationCombo), 8, 2);
  grid->addWidget(AddCheck(kGreetingCheck), 9, 0, 1, 3);
}

CAutoDDI::~CAutoDDI() { DestroyBitmapButtons(buttons_); }

void CAutoDDI::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(tableKey_);
  const std::string label = table ? PbxText::Held(table->FormatLabel()).ToUi() : std::string();
  setWindowTitle(
      QString::fromStdString(LoadLangString(527) + " \"" + label + "\": " + LoadLangString(861)));  // DDI table, Automatic generation
  const std::pair<int, unsigned> texts[] = {{kAutoModeGroup, 855}, {kUpdateRadio, 858}, {kDeleteRadio, 859},
                                            {1184, 856},           {1185, 857},         {1385, 401},
                                            {1386, 402},           {kAutoSuffixGroup, 847}, {kEqualRadio, 848},
                                            {kOwnRadio, 849},      {kGreetingCheck, 842}};
  for (const auto& [control, text] : texts) SetCtrlTextFromId(Control(control), text, false);
  SetCtrlTextFromId(Control(1084), 860, true);  // Incoming suffix digits' num
  SetCtrlTextFromId(Control(1523), 1082, true);  // Max duration incoming call
  // Every extension not on a service port (HDLC, PPPoE, TEST), in text order.
  std::vector<KeyedRow> rows;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (!ext->onServicePort) rows.push_back({ext->key, ext->GetLabel().ToUi()});
  // The sort is stable, so extensions whose labels compare equal without regard to case keep the
  // order of the records.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const KeyedRow& a, const KeyedRow& b) { return CompareTextNoCase(a.text, b.text) < 0; });
  FillKeyedRows(*assigned_, rows);
  FillKeyedRows(*available_, {});
  CheckButton(kUpdateRadio, platform::BST_CHECKED);
  CheckButton(kEqualRadio, platform::BST_CHECKED);
  // The outgoing suffix can be edited only while the own-suffix radio is chosen; this matches the
  // radio checked above, and OnCommand keeps the two in step afterwards.
  EnableControl(kOutgoingEdit, false);
  SetItemText(kDigitsEdit, "3");
  FillTimeoutCombo116(ControlAs<QComboBox>(kDurationCombo));
  EnableMoveButtons();
}

void CAutoDDI::EnableMoveButtons() {
  EnableAddButton(*available_, *assigned_, Control(kAddButton), kMaxAssignedRows);
  EnableOnSelection(*assigned_, Control(kRemoveButton));
}

void CAutoDDI::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kAddButton:
      // Row order matters in the assigned list: Validate passes the extensions to the planner in
      // that order. An extension taken out and added again therefore comes last.
      MoveSelectedRows(*available_, *assigned_, RowPlace::AtEnd);
      break;
    case kRemoveButton:
      MoveSelectedRows(*assigned_, *available_, RowPlace::NumberOrder);
      break;
    // A change in either list only needs the move buttons brought up to date, which happens after
    // the switch.
    case kAvailableList:
    case kAssignedList:
      break;
    case kEqualRadio:
    case kOwnRadio:
      EnableControl(kOutgoingEdit, id == kOwnRadio);
      return;
    default:
      CRecordDialog::OnCommand(id, notice);
      return;
  }
  EnableMoveButtons();
}

bool CAutoDDI::Validate() {
  const long long digits = LeadingDecimal(GetItemText(kDigitsEdit));
  if (digits <= 0 || digits > 20) {
    MessageBoxId(kBadDigitsId, false);
    FocusControl(kDigitsEdit);
    return false;
  }
  // The outgoing suffix is checked only when it will be used; text left in the disabled edit does
  // not block the generation.
  unsigned errorId = 0;
  if (IsButtonChecked(kOwnRadio) == platform::BST_CHECKED &&
      !CheckDdiDigits(GetItemPbxText(kOutgoingEdit).Bytes(), {}, errorId))
    return RefuseControl(*this, errorId, kOutgoingEdit);
  // Write takes the duration from the key of the current row, so a row must be selected.
  if (ComboGetCurSel(kDurationCombo) < 0) return RefuseControl(*this, kNoTimeoutId, kDurationCombo);
  const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(tableKey_);
  if (!table) return false;
  // The whole generation is planned here, so that a refusal writes nothing.
  std::vector<int> kept;
  std::vector<std::string> suffixes;
  // In update mode the numbers of the existing entries count as occupied in the plan. In delete
  // mode the list stays empty, since Write erases those entries before it creates new ones.
  if (IsButtonChecked(kDeleteRadio) != platform::BST_CHECKED) table->CollectEntryKeys(kept, suffixes);
  std::vector<DdiGenerationSource> sources;
  // Runs parallel to sources, so that plan_.refusedSource, an index into sources, also finds the
  // label to show. An extension that has gone since the list was filled goes in with an empty
  // number and the label "?".
  std::vector<std::string> labels;
  for (std::int64_t key : RowKeys(*assigned_)) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(static_cast<std::uint16_t>(key));
    sources.push_back({static_cast<std::uint16_t>(key), ext ? ext->number : std::string()});
    labels.push_back(ext ? ext->GetLabel().ToUi() : std::string("?"));
  }
  plan_ = PlanDdiGeneration(kept, sources, static_cast<int>(digits));
  if (plan_.refusal == DdiGenerationPlan::Refusal::Capacity) return RefuseControl(*this, kCapacityRefusalId, kAssignedList);
  if (plan_.refusal == DdiGenerationPlan::Refusal::NoNumber) {
    platform::ShowPrompt(LoadLangString(kNoNumberRefusalId) + " " + labels[plan_.refusedSource], kAppCaption,
                         platform::MB_OK);
    FocusControl(kAssignedList);
    return false;
  }
  return true;
}

bool CAutoDDI::Write(std::vector<std::uint32_t>& /*keys*/) {
  const bool ownSuffix = IsButtonChecked(kOwnRadio) == platform::BST_CHECKED;
  const std::string outgoing = GetItemPbxText(kOutgoingEdit).Bytes();
  auto* duration = ControlAs<QComboBox>(kDurationCombo);
  // The stored value is the key attached to the selected row, not the row's position.
  const auto maxDuration = static_cast<std::uint16_t>(ComboRowKey(duration, duration->currentIndex()));
  const bool greeting = IsButtonChecked(kGreetingCheck) == platform::BST_CHECKED;
  auto table = [this] { return TheConfigImage().ddiTables.FindByKey(tableKey_); };
  // With the table gone there is nothing left to write, and the dialog ends as if it had
  // succeeded.
  if (!table()) return true;
  if (IsButtonChecked(kDeleteRadio) == platform::BST_CHECKED) {
    // The numbers are copied out first, so the deletions do not disturb the list being walked. A
    // failed delete stops before any entry is created, but the entries already deleted stay
    // deleted.
    std::vector<int> numbers;
    std::vector<std::string> suffixes;
    table()->CollectEntryKeys(numbers, suffixes);
    for (int number : numbers) {
      if (!DeleteDdiEntry(tableKey_, static_cast<std::uint16_t>(number))) return false;
    }
  }
  // Each entry takes the lowest number free when it is written: the PBX may
  // have made entries of its own while an earlier write waited.
  for (const DdiPlannedEntry& planned : plan_.entries) {
    CDdiEntry entry;
    entry.incomingSuffix = planned.incomingSuffix;
    // With an own suffix every generated entry gets the same outgoing suffix; otherwise each one
    // repeats its incoming suffix.
    entry.outgoingSuffix = ownSuffix ? outgoing : planned.incomingSuffix;
    entry.destination = planned.extensionKey;
    entry.greetingService = greeting;
    entry.maxDuration = maxDuration;
    // Starting as KeyTaken lets the loop make its first attempt. If numbers 0 and 1 are in use and
    // 2 is free, two calls answer KeyTaken and the third creates the entry as number 2.
    store::Creation created = store::Creation::KeyTaken;
    for (int number = 0; number < kDdiEntryMax && created == store::Creation::KeyTaken; ++number) {
      if (!table()) return true;
      entry.number = static_cast<std::uint16_t>(number);
      created = TheConfigImage().ddiTables.CreateEntry(tableKey_, entry);
    }
    // A stopped write ends the generation; the entries created before it are not taken back here.
    if (created == store::Creation::Stopped) return false;
    // Every number below kDdiEntryMax was refused as taken, so the remaining planned entries are
    // dropped too. The entries already written stay, and the duplicate check still runs.
    if (created == store::Creation::KeyTaken) {
      MessageBoxId(kCapacityRefusalId, false);
      break;
    }
  }
  // Read back after the writes, so that the check compares the new entries with those kept from
  // before as well as with each other.
  std::vector<int> numbers;
  std::vector<std::string> suffixes;
  table()->CollectEntryKeys(numbers, suffixes);
  CheckDdiDuplicates(suffixes, numbers, table()->FormatLabel(), true);
  return true;
}
