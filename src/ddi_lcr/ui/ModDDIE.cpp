/*
 * Creates or modifies one entry of a DDI table. OnInitDialog fills the controls from the stored
 * entry or with a proposal, then keeps what they show in opened_. Validate checks the fields
 * against the table as it stands at that moment, and Write stores the result; in a modification it
 * carries over only the fields that differ from opened_. Both sides of that comparison are read by
 * ShownOn, so a value the controls cannot show is not mistaken for a change. Table and entry are
 * looked up by key at each use.
 */
#include "ddi_lcr/ui/ModDDIE.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/ui/DdiFieldChecks.h"
#include "extensions/ExtensionRecords.h"
#include "groups/GroupRecords.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/DdiLcrRules.h"
#include "rules/DestLabels.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kEntryTableTitleId = 527;  // DDI table
constexpr unsigned kEntryAddId = 845;         // add entry
constexpr unsigned kEntryModifyId = 846;      // modify entry
constexpr unsigned kEntryYesId = 211, kEntryNoId = 212;
constexpr unsigned kDestUnselectedId = 851;  // Destination unselected!
constexpr unsigned kNoticeUnselectedId = 535;  // Select a notice!
constexpr unsigned kEntryIdUsedId = 182;       // Id already used!
constexpr int kEntrySuffixGroup = 1376, kEntryDestGroup = 1384;

const CDdiTableRec* EntryTable(std::uint16_t key) { return TheConfigImage().ddiTables.FindByKey(key); }

std::string YesNo(bool on) { return LoadLangString(on ? kEntryYesId : kEntryNoId); }

// Whether a destination key of a list row names a record that exists.
bool DestinationExists(int kind, int key) {
  // Kind 1 is an extension, 2 a group and 3 the end of the call, which has one fixed key and no
  // record to look for.
  if (kind == 3) return key == kDdiEndCallKey;
  // The cast below would turn a negative key into a plausible one: -1 would become 65535.
  if (key < 0) return false;
  const auto k = static_cast<std::uint16_t>(key);
  return kind == 1 ? TheConfigImage().extensions.FindByKey(k) != nullptr
                   : TheConfigImage().groups.Label(k).has_value();
}

}  // namespace

CModDDIE::CModDDIE(bool creation, std::uint16_t tableKey, int entryNumber, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), tableKey_(tableKey), entryNumber_(entryNumber) {
  auto* grid = new QGridLayout(Body());
  // The two labelled edits take grid rows 0 and 1, so the groups below start at row 2.
  AddLabelledEdits(*this, grid, {{1375, kIdEdit, 3}, {1083, kNameEdit, static_cast<int>(kDdiEntryNameMax)}});
  ControlAs<platform::Edit>(kIdEdit)->SetDigitsOnly();

  auto* suffixGroup = new QGroupBox(Body());
  RegisterControl(kEntrySuffixGroup, suffixGroup);
  auto* suffixGrid = new QGridLayout(suffixGroup);
  suffixGrid->addWidget(AddLabel(1084), 0, 0);
  AddEdit(kIncomingEdit)->SetLimitText(static_cast<int>(kDdiSuffixMax));
  suffixGrid->addWidget(Control(kIncomingEdit), 0, 1);
  suffixGrid->addWidget(AddRadio(kEqualRadio), 1, 0, 1, 2);
  suffixGrid->addWidget(AddRadio(kOwnRadio), 2, 0);
  AddEdit(kOutgoingEdit)->SetLimitText(static_cast<int>(kDdiSuffixMax));
  suffixGrid->addWidget(Control(kOutgoingEdit), 2, 1);
  grid->addWidget(suffixGroup, 2, 0, 1, 2);

  auto* destGroup = new QGroupBox(Body());
  RegisterControl(kEntryDestGroup, destGroup);
  auto* destGrid = new QGridLayout(destGroup);
  destGrid->addWidget(AddRadio(kExtRadio), 0, 0);
  destGrid->addWidget(AddRadio(kGroupRadio), 0, 1);
  destGrid->addWidget(AddRadio(kSpecialRadio), 0, 2);
  destGrid->addWidget(AddCombo(kDestCombo), 1, 0, 1, 3);
  grid->addWidget(destGroup, 3, 0, 1, 2);

  grid->addWidget(AddLabel(1523), 4, 0);
  grid->addWidget(AddCombo(kDurationCombo), 4, 1);
  grid->addWidget(AddCheck(kGreetingCheck), 5, 0);
  grid->addWidget(AddCombo(kNoticeCombo), 5, 1);
  grid->addWidget(AddCheck(kCtiCheck), 6, 0);
}

QComboBox* CModDDIE::Combo(int id) const { return ControlAs<QComboBox>(id); }

void CModDDIE::OnInitDialog() {
  // The duration rows, like the notice rows below, must be there before LoadEntry chooses among
  // them.
  FillTimeoutCombo116(Combo(kDurationCombo));
  const CDdiTableRec* table = EntryTable(tableKey_);
  const std::string label = table ? PbxText::Held(table->FormatLabel()).ToUi() : std::string();
  setWindowTitle(QString::fromStdString(LoadLangString(kEntryTableTitleId) + " \"" + label + "\": " +
                                        LoadLangString(IsCreation() ? kEntryAddId : kEntryModifyId)));
  const std::pair<int, unsigned> labels[] = {{1375, 129}, {1083, 132}, {1084, 839}, {1523, 1085}};
  for (const auto& [control, text] : labels) SetCtrlTextFromId(Control(control), text, true);
  const std::pair<int, unsigned> texts[] = {{kEntrySuffixGroup, 847}, {kEqualRadio, 848}, {kOwnRadio, 849},
                                            {kEntryDestGroup, 841},   {kExtRadio, 405},   {kGroupRadio, 398},
                                            {kSpecialRadio, 1396},    {kGreetingCheck, 842}, {kCtiCheck, 1395}};
  for (const auto& [control, text] : texts) SetCtrlTextFromId(Control(control), text, false);
  // A kind without records cannot be chosen. ProposeNext reads these two states to pick its first
  // kind, so they must be set before it runs.
  EnableControl(kExtRadio, TheConfigImage().extensions.Count() > 0);
  EnableControl(kGroupRadio, TheConfigImage().groups.Count() > 0);
  // The notices: row r stands for notice r.
  std::vector<std::string> rows;
  FillPortDestList(1, rows);
  ComboReset(kNoticeCombo);
  for (std::size_t r = 0; r < rows.size(); ++r) ComboAdd(kNoticeCombo, rows[r], static_cast<std::intptr_t>(r));
  ComboSetCurSel(kNoticeCombo, 0);
  if (IsCreation()) {
    ProposeNext();
  } else {
    LoadEntry();
  }
  // What the dialog shows at opening: a field that differs from it at OK is
  // one the user changed.
  const CDdiEntry* entry = table && !IsCreation() ? table->FindEntry(static_cast<std::uint16_t>(entryNumber_)) : nullptr;
  // Based on the stored entry, so a duration or notice that has no row keeps its stored value here
  // and does not look changed at OK.
  opened_ = ShownOn(entry ? *entry : CDdiEntry{});
  EnableControl(kNoticeCombo, IsButtonChecked(kGreetingCheck) != platform::BST_CHECKED);
  // The number identifies the entry in its table, so it can be chosen only at creation.
  EnableControl(kIdEdit, IsCreation());
  // Set last, because a change notice raised while the fields were being filled would have set it
  // in OnCommand. A new entry counts as changed from the start, even if the user accepts the
  // proposal as it is.
  changed_ = IsCreation();
}

// Sets up the fields for a new entry: empty name and suffixes, the first free number and no
// destination. Duration, greeting and CTI are left as they are.
void CModDDIE::ProposeNext() {
  ComboSetCurSel(kNoticeCombo, 0);
  for (int radio : {kExtRadio, kGroupRadio, kSpecialRadio, kOwnRadio}) CheckButton(radio, platform::BST_UNCHECKED);
  CheckButton(kEqualRadio, platform::BST_CHECKED);
  SetItemText(kOutgoingEdit, std::string());
  EnableControl(kOutgoingEdit, false);
  SetItemText(kNameEdit, std::string());
  SetItemText(kIncomingEdit, std::string());
  // Kept because RefuseIdField takes the proposed number along with the means to find another.
  proposedId_ = FreeNumberText();
  SetItemText(kIdEdit, proposedId_);
  // ShowDestinationKind does nothing for the kind already shown, so without this reset the combo
  // cleared on the next line would stay empty.
  destKind_ = 0;
  Combo(kDestCombo)->clear();
  // Extensions come first, then groups. With neither, no kind is checked and the user has to
  // choose one.
  if (IsControlEnabled(kExtRadio)) {
    CheckButton(kExtRadio, platform::BST_CHECKED);
    ShowDestinationKind(1, -1);
  } else if (IsControlEnabled(kGroupRadio)) {
    CheckButton(kGroupRadio, platform::BST_CHECKED);
    ShowDestinationKind(2, -1);
  }
  changed_ = true;
  FocusControl(kNameEdit);
}

void CModDDIE::LoadEntry() {
  const CDdiTableRec* table = EntryTable(tableKey_);
  const CDdiEntry* entry = table ? table->FindEntry(static_cast<std::uint16_t>(entryNumber_)) : nullptr;
  if (!entry) return;
  SetItemText(kIdEdit, std::to_string(entry->number));
  SetItemPbxText(kNameEdit, entry->name);
  SetItemPbxText(kIncomingEdit, PbxText::Held(entry->incomingSuffix));
  // The incoming suffix first: one with 'f' takes an outgoing suffix of its
  // own, which then shows the stored one even when the two are equal.
  OnIncomingChanged();
  // Suffixes "12" and "12" check the equal radio. With "1f" and "1f" that radio has just been
  // disabled, so the own radio is checked and "1f" is shown as the outgoing suffix.
  const bool equal = entry->outgoingSuffix == entry->incomingSuffix && IsControlEnabled(kEqualRadio);
  CheckButton(equal ? kEqualRadio : kOwnRadio, platform::BST_CHECKED);
  CheckButton(equal ? kOwnRadio : kEqualRadio, platform::BST_UNCHECKED);
  SetItemPbxText(kOutgoingEdit, equal ? PbxText() : PbxText::Held(entry->outgoingSuffix));
  EnableControl(kOutgoingEdit, !equal);
  CheckButton(kGreetingCheck, entry->greetingService ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CheckButton(kCtiCheck, (entry->ctiService & 1) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  // The bits are tested in order, so a key with 0x8000 is an extension whatever its other bits:
  // 0x8005 gives kind 1 and 0x2003 kind 2. A key that fits no case gives 0, and no radio is
  // checked.
  const int kind = (entry->destination & 0x8000)   ? 1
                   : (entry->destination & 0x2000) ? 2
                   : entry->destination == kDdiEndCallKey ? 3
                                                          : 0;
  const int radios[] = {kExtRadio, kGroupRadio, kSpecialRadio};
  for (int k = 1; k <= 3; ++k) CheckButton(radios[k - 1], k == kind ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  destKind_ = 0;
  Combo(kDestCombo)->clear();
  if (kind) ShowDestinationKind(kind, entry->destination);
  // A stored duration or notice without its row chooses no row.
  QComboBox* duration = Combo(kDurationCombo);
  duration->setCurrentIndex(duration->findData(QVariant(static_cast<int>(entry->maxDuration))));
  ComboSetCurSel(kNoticeCombo, entry->notice < Combo(kNoticeCombo)->count() ? entry->notice : -1);
}

void CModDDIE::ShowDestinationKind(int kind, int key) {
  // A click on the kind already shown must not lose the chosen destination. A caller that wants
  // the combo filled again sets destKind_ to 0 first.
  if (kind == destKind_) return;
  destKind_ = kind;
  QComboBox* combo = Combo(kDestCombo);
  if (kind == 1) FillExtensionCombo(combo, key, nullptr, false, false);
  if (kind == 2) FillGroupCombo(combo, key, -1);
  if (kind == 3) FillEndCallCombo(combo);
  // The fillers take the first row for no key; a new choice starts with none,
  // so that an entry never goes to a destination the user did not choose.
  if (key < 0) combo->setCurrentIndex(-1);
}

void CModDDIE::OnIncomingChanged() {
  // An incoming suffix with 'f' needs its own outgoing suffix.
  if (GetItemText(kIncomingEdit).find('f') != std::string::npos) {
    CheckButton(kOwnRadio, platform::BST_CHECKED);
    CheckButton(kEqualRadio, platform::BST_UNCHECKED);
    EnableControl(kEqualRadio, false);
  } else {
    // Once the 'f' is gone the equal radio can be chosen again, but the own radio stays checked
    // until the user changes it.
    EnableControl(kEqualRadio, true);
  }
  EnableControl(kOutgoingEdit, IsButtonChecked(kOwnRadio) == platform::BST_CHECKED);
}

void CModDDIE::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kIncomingEdit:
      if (notice == platform::Notice::EditChange) OnIncomingChanged();
      break;
    case kGreetingCheck:
      // The notice can be chosen only while the greeting is off; Validate asks for one under the
      // same condition.
      EnableControl(kNoticeCombo, IsButtonChecked(kGreetingCheck) != platform::BST_CHECKED);
      break;
    case kEqualRadio:
    case kOwnRadio:
      // The id of the clicked radio decides, so the result does not depend on when the check marks
      // are updated.
      EnableControl(kOutgoingEdit, id == kOwnRadio);
      break;
    case kExtRadio: ShowDestinationKind(1, -1); break;
    case kGroupRadio: ShowDestinationKind(2, -1); break;
    // The end of the call is the only destination of its kind, so its key is passed and the row
    // stays chosen; the two kinds above start without a choice.
    case kSpecialRadio: ShowDestinationKind(3, kDdiEndCallKey); break;
    case kIdEdit:
    case kNameEdit:
    case kOutgoingEdit:
    case kCtiCheck:
    case kDestCombo:
    case kDurationCombo:
    case kNoticeCombo:
      break;
    default:
      // The base class gets its commands, and the return keeps them from marking the entry as
      // changed.
      CRecordDialog::OnCommand(id, notice);
      return;
  }
  changed_ = true;
}

void CModDDIE::CollectOthers(std::vector<std::uint32_t>& numbers, std::vector<std::string>& suffixes) const {
  const CDdiTableRec* table = EntryTable(tableKey_);
  if (!table) return;
  for (const CDdiEntry* other : table->Entries()) {
    // The entry being modified is left out, or its own number and suffix would be refused as
    // already used.
    if (!IsCreation() && other->number == entryNumber_) continue;
    numbers.push_back(other->number);
    suffixes.push_back(other->incomingSuffix);
  }
}

std::string CModDDIE::FreeNumberText() const {
  std::vector<std::uint32_t> numbers;
  std::vector<std::string> suffixes;
  CollectOthers(numbers, suffixes);
  // Sorting through reverse iterators puts the numbers in descending order: 0, 3, 1 becomes 3, 1,
  // 0.
  std::sort(numbers.rbegin(), numbers.rend());
  return std::to_string(FindFirstFreeId(numbers, 0, kDdiEntryMax - 1));
}

bool CModDDIE::Validate() {
  // The other entries as stored now: the PBX may have announced one since
  // the dialog opened or proposed its number.
  std::vector<std::uint32_t> usedNumbers;
  std::vector<std::string> usedSuffixes;
  CollectOthers(usedNumbers, usedSuffixes);
  unsigned errorId = 0;
  // In a modification the number cannot be edited and is missing from the used ones, so an
  // unchanged entry does not clash with itself.
  if (!ValidateNewId(GetItemText(kIdEdit), usedNumbers, 0, kDdiEntryMax - 1, errorId))  // Invalid Id! / Id already used!
    return RefuseIdField(*this, kIdEdit, errorId, proposedId_, [this] { return FreeNumberText(); });
  const std::string incoming = GetItemPbxText(kIncomingEdit).Bytes();
  if (!CheckDdiDigits(incoming, usedSuffixes, errorId)) return RefuseControl(*this, errorId, kIncomingEdit);
  // This check yields no error id, so a refusal only moves the focus back to the field.
  if (!CheckIncomingSuffix(usedSuffixes, incoming)) {
    FocusControl(kIncomingEdit);
    return false;
  }
  // With the equal radio the outgoing suffix is the incoming one, which has passed already. The
  // empty list means that an outgoing suffix may repeat that of another entry.
  if (IsButtonChecked(kOwnRadio) == platform::BST_CHECKED &&
      !CheckDdiDigits(GetItemPbxText(kOutgoingEdit).Bytes(), {}, errorId))
    return RefuseControl(*this, errorId, kOutgoingEdit);
  // The key of the chosen row; a row whose record is gone is no destination.
  QComboBox* dest = Combo(kDestCombo);
  if (dest->currentIndex() < 0 || !DestinationExists(destKind_, ComboRowKey(dest, dest->currentIndex())))
    return RefuseControl(*this, kDestUnselectedId, kDestCombo);
  // While the greeting is checked the combo is disabled, and a missing notice does not matter.
  if (IsControlEnabled(kNoticeCombo) && ComboGetCurSel(kNoticeCombo) < 0)
    return RefuseControl(*this, kNoticeUnselectedId, kNoticeCombo);
  return CheckStoreTextField(*this, kNameEdit);
}

// Reads the controls onto a copy of base. A combo without a chosen row leaves the value of base,
// so the caller decides through base what an unshown value becomes.
CDdiEntry CModDDIE::ShownOn(const CDdiEntry& base) const {
  CDdiEntry values = base;
  values.number = static_cast<std::uint16_t>(LeadingDecimal(GetItemText(kIdEdit)));
  values.name = GetItemPbxText(kNameEdit);
  values.incomingSuffix = GetItemPbxText(kIncomingEdit).Bytes();
  values.outgoingSuffix = IsButtonChecked(kEqualRadio) == platform::BST_CHECKED
                              ? values.incomingSuffix
                              : GetItemPbxText(kOutgoingEdit).Bytes();
  QComboBox* dest = Combo(kDestCombo);
  if (dest->currentIndex() >= 0) values.destination = static_cast<std::uint16_t>(ComboRowKey(dest, dest->currentIndex()));
  values.greetingService = IsButtonChecked(kGreetingCheck) == platform::BST_CHECKED;
  QComboBox* duration = Combo(kDurationCombo);
  if (duration->currentIndex() >= 0) values.maxDuration = static_cast<std::uint16_t>(ComboRowKey(duration, duration->currentIndex()));
  // The check box yields only 0 or 1, in opened_ too. A stored 3 shows as checked and reads as 1
  // both times, so it counts as unchanged and Write keeps the 3.
  values.ctiService = IsButtonChecked(kCtiCheck) == platform::BST_CHECKED ? 1 : 0;
  if (ComboGetCurSel(kNoticeCombo) >= 0) values.notice = static_cast<std::uint8_t>(ComboGetCurSel(kNoticeCombo));
  return values;
}

bool CModDDIE::Write(std::vector<std::uint32_t>& keys) {
  const CDdiTableRec* table = EntryTable(tableKey_);
  // Returning true ends the request without an error, and no keys are reported.
  if (!table) return true;  // erased meanwhile: nothing to write into
  CDdiEntry values = ShownOn(CDdiEntry{});
  const CDdiEntry* stored = IsCreation() ? nullptr : table->FindEntry(static_cast<std::uint16_t>(entryNumber_));
  if (stored) {
    // The fields the user changed, onto the entry as stored now: another
    // user's change to the others stays.
    const CDdiEntry shown = ShownOn(opened_);
    // If the user changes the name while the stored destination changes elsewhere, the result has
    // the new name and the new destination. A field changed on both sides takes the user's value.
    CDdiEntry merged = *stored;
    if (shown.name != opened_.name) merged.name = shown.name;
    if (shown.incomingSuffix != opened_.incomingSuffix) merged.incomingSuffix = shown.incomingSuffix;
    if (shown.outgoingSuffix != opened_.outgoingSuffix) merged.outgoingSuffix = shown.outgoingSuffix;
    if (shown.destination != opened_.destination) merged.destination = shown.destination;
    if (shown.greetingService != opened_.greetingService) merged.greetingService = shown.greetingService;
    if (shown.maxDuration != opened_.maxDuration) merged.maxDuration = shown.maxDuration;
    if (shown.ctiService != opened_.ctiService) merged.ctiService = shown.ctiService;
    if (shown.notice != opened_.notice) merged.notice = shown.notice;
    // When the merged entry has the same token and value as the stored one, nothing is written and
    // no summary or key is set.
    if (merged.ItemToken() == stored->ItemToken() && merged.ItemValue() == stored->ItemValue()) return true;
    values = merged;
  }
  QComboBox* duration = Combo(kDurationCombo);
  // The texts are taken while the controls still show this entry, as ProposeNext clears several of
  // them. Suffix, destination and the two services come from the values to be stored, so they show
  // the outcome of a merge.
  summary_ = {GetItemText(kIdEdit),
              GetItemText(kNameEdit),
              GetItemText(kIncomingEdit),
              PbxText::Held(values.outgoingSuffix).ToUi(),
              PbxText::Held(FormatDestinationShort(values.destination)).ToUi(),
              duration->currentText().toStdString(),
              YesNo(values.greetingService),
              YesNo(values.ctiService != 0)};
  if (IsCreation()) {
    switch (TheConfigImage().ddiTables.CreateEntry(tableKey_, values)) {
      case store::Creation::Stopped: return false;
      case store::Creation::KeyTaken:
        // The number was free in Validate but has been taken since, so the refusal goes through
        // the id field again, with a fresh search for a free number.
        RefuseIdField(*this, kIdEdit, kEntryIdUsedId, proposedId_, [this] { return FreeNumberText(); });
        return RefuseWrite();
      case store::Creation::Created: break;
    }
  } else if (!StoreDdiEntry(tableKey_, values)) {
    return false;
  }
  // The number is the key by which the caller can find the entry again.
  keys = {values.number};
  return true;
}

void CModDDIE::ShowSummary() {
  std::vector<std::string> names;
  // The eight names must stay in the order in which Write fills summary_, since name and value are
  // matched by position.
  for (unsigned id : {129u, 132u, 839u, 840u, 841u, 1085u, 842u, 1395u}) names.push_back(LoadLangString(id));
  ShowNameValueList(TwoIdsText(850, 487), names, summary_);  // New DDI table entry created
}
