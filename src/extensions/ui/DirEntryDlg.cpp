#include "extensions/ui/DirEntryDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Prompts.h"
#include "extensions/ExtensionRecords.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListPageLayout.h"
#include "ui_helpers/ui/TakenIds.h"

namespace {

constexpr unsigned kShortNumberText = 461;  // Short N.
constexpr unsigned kNameText = 132;         // Name
constexpr unsigned kNumberText = 131;       // Number
constexpr unsigned kSelectionText = 460;    // Selection
constexpr unsigned kAreaText = 445;         // Area
constexpr unsigned kCreatedText = 201;      // created
constexpr unsigned kInvalidId = 181;        // Invalid Id!
constexpr unsigned kIdUsed = 182;           // Id already used!
constexpr unsigned kNumberUsed = 188;       // Number already used!
constexpr unsigned kContinue = 195;         // Do you want to continue?
constexpr unsigned kNoSelection = 469;      // Selection type not selected!
constexpr unsigned kNoArea = 470;           // Area not selected!
constexpr unsigned kShortIncomplete = 472;  // Short number incomplete!
constexpr unsigned kReplaceEntry = 473;     // The short number specified already exists ...
constexpr unsigned kShortTakenMeanwhile = 66025;  // ... given to another entry meanwhile ...

constexpr int kRadios[] = {CDirEntryDlg::kRadioNone, CDirEntryDlg::kRadioDefault, CDirEntryDlg::kRadioRoute,
                           CDirEntryDlg::kRadioTrunk};
constexpr unsigned kRadioTexts[] = {138, 465, 466, 467};  // None, Default route, Select route, Select trunk line

}  // namespace

CDirEntryDlg::CDirEntryDlg(bool creation, bool isPublic, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), public_(isPublic) {
  auto* layout = new QVBoxLayout(Body());
  if (!public_) {
    auto* frame = new QGroupBox(Body());
    RegisterControl(kOwnerGroup, frame);
    layout->addWidget(frame);
  }
  auto* grid = new QGridLayout;
  grid->addWidget(AddLabel(kShortLabel), 0, 0);
  auto* shortRow = new QHBoxLayout;
  platform::Edit* prefix = AddEdit(kPrefixEdit);
  prefix->setReadOnly(true);
  prefix->setEnabled(false);
  platform::Edit* digits = AddEdit(kDigitsEdit);
  digits->SetDigitsOnly();
  shortRow->addWidget(prefix);
  shortRow->addWidget(digits);
  grid->addLayout(shortRow, 0, 1);
  grid->addWidget(AddLabel(kNameLabel), 1, 0);
  platform::Edit* name = AddEdit(kNameEdit);
  name->SetLimitText(static_cast<int>(kTextMax));
  grid->addWidget(name, 1, 1);
  grid->addWidget(AddLabel(kNumberLabel), 2, 0);
  platform::Edit* number = AddEdit(kNumberEdit);
  number->SetLimitText(static_cast<int>(kTextMax));
  grid->addWidget(number, 2, 1);
  if (public_) {
    grid->addWidget(AddLabel(kAreaLabel), 3, 0);
    grid->addWidget(AddCombo(kAreaCombo), 3, 1);
  }
  layout->addLayout(grid);
  layout->addWidget(LayOutRadioGroup(*this, kSelectionGroup, kRadios, kDestCombo));
}

std::string CDirEntryDlg::PaddedIndex(unsigned index) const {
  std::string text = std::to_string(index);
  const auto width = static_cast<std::size_t>(std::max(DigitCount(), 0));
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string CDirEntryDlg::LabelText(int labelId) const {
  std::string text = GetItemText(labelId);
  if (!text.empty() && text.back() == ':') text.pop_back();
  return text;
}

void CDirEntryDlg::OnInitDialog() {
  initialising_ = 1;
  SetTitleFromId(this, IsCreation() ? CreationTitleId() : ModificationTitleId());
  SetCtrlTextFromId(Control(kShortLabel), kShortNumberText, true);
  SetCtrlTextFromId(Control(kNameLabel), kNameText, true);
  SetCtrlTextFromId(Control(kNumberLabel), kNumberText, true);
  SetCtrlTextFromId(Control(kSelectionGroup), kSelectionText, false);
  SetDlgTextsFromIds(*this, kRadios, kRadioTexts, false);
  if (public_) {
    SetCtrlTextFromId(Control(kAreaLabel), kAreaText, true);
    ComboReset(kAreaCombo);
    FillAreaCombo(ControlAs<QComboBox>(kAreaCombo));
  }
  InitExtra();
  SetItemPbxText(kPrefixEdit, PbxText::Held(Prefix()));
  ControlAs<platform::Edit>(kDigitsEdit)->SetLimitText(std::max(DigitCount(), 1));

  if (IsCreation()) {
    ResetForm();
  } else if (const std::optional<unsigned> edited = EditedIndex()) {
    std::vector<Entry> entries;
    ReadEntries(entries);
    for (const Entry& e : entries) {
      if (e.index != *edited) continue;
      SetItemPbxText(kNameEdit, e.name);
      SetItemPbxText(kNumberEdit, PbxText::Held(e.number));
      SetItemText(kDigitsEdit, PaddedIndex(e.index));
      if (public_) ComboSetCurSel(kAreaCombo, e.area);
      SelectDestination(e.selection);
    }
    before_ = *edited;
    // What the dialog shows at opening: a field that differs from it at OK
    // is one the user changed.
    opened_ = Shown();
  }
  EnableControl(kRadioRoute, !TheConfigImage().routes.Records().empty());
  EnableControl(kRadioTrunk, !TheConfigImage().trunkLines.Records().empty());
  changed_ = 0;
  shortChanged_ = 0;
  nameChanged_ = 0;
  initialising_ = 0;
}

std::string CDirEntryDlg::FreeDigits() const {
  std::vector<Entry> entries;
  ReadEntries(entries);
  std::vector<std::uint32_t> used;
  for (const Entry& e : entries) used.push_back(e.index);
  return PaddedIndex(FindFirstFreeId(used, 0, FreeSearchLimit()));
}

bool CDirEntryDlg::RefuseTakenShortNumber() {
  return RefuseIdField(*this, kDigitsEdit, kIdUsed, proposedDigits_, [this] { return FreeDigits(); });
}

CDirEntryDlg::Entry CDirEntryDlg::Shown() const {
  Entry shown;
  shown.index = before_;
  shown.name = GetItemPbxText(kNameEdit).Cut(kTextMax);
  shown.number = GetItemPbxText(kNumberEdit).Cut(kTextMax).Bytes();
  shown.selection = ShownSelection();
  shown.area = public_ ? ComboGetCurSel(kAreaCombo) : 0;
  return shown;
}

std::uint16_t CDirEntryDlg::ShownSelection() const {
  if (type_ == 1) return 0x7FFF;
  if (type_ >= 2) return static_cast<std::uint16_t>(ComboGetItemData(kDestCombo, ComboGetCurSel(kDestCombo)));
  return 0;
}

void CDirEntryDlg::ResetForm() {
  const int wasInitialising = initialising_;
  initialising_ = 1;
  SetItemText(kNameEdit, "");
  SetItemText(kNumberEdit, "");
  ApplySelectionType(1, false);
  if (public_) ComboSetCurSel(kAreaCombo, 0);
  proposedDigits_ = FreeDigits();
  SetItemText(kDigitsEdit, proposedDigits_);
  FocusControl(kNameEdit);
  initialising_ = wasInitialising;
}

void CDirEntryDlg::ApplySelectionType(int type, bool fill) {
  type_ = type;
  for (std::size_t i = 0; i < std::size(kRadios); ++i)
    CheckButton(kRadios[i], static_cast<int>(i) == type ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  ComboReset(kDestCombo);
  if (type < 2) {
    EnableControl(kDestCombo, false);
    return;
  }
  EnableControl(kDestCombo, true);
  // The shared fillers: routes and trunk lines in key order.
  auto* combo = ControlAs<platform::ComboBox>(kDestCombo);
  if (type == 2)
    FillRouteCombo(combo, -1);
  else
    FillTrunkLineCombo(combo, -1, nullptr, false);
  // A filled combo chooses its first row by itself: nothing is chosen unless
  // asked for.
  ComboSetCurSel(kDestCombo, fill ? 0 : platform::CB_ERR);
}

void CDirEntryDlg::SelectDestination(std::uint16_t selection) {
  int type = 0;
  if (selection == 0x7FFF) type = 1;
  else if ((selection & 0xC000) == 0x4000) type = 3;
  else if ((selection >> 8) == 0x03) type = 2;
  ApplySelectionType(type, false);
  if (type < 2) return;
  // A route or trunk line that no longer exists leaves nothing chosen.
  for (int row = 0; row < ControlAs<platform::ComboBox>(kDestCombo)->GetCount(); ++row)
    if (ComboGetItemData(kDestCombo, row) == selection) ComboSetCurSel(kDestCombo, row);
}

void CDirEntryDlg::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kNameEdit:
      if (notice == platform::Notice::EditChange && !initialising_) changed_ = nameChanged_ = 1;
      return;
    case kNumberEdit:
      if (notice == platform::Notice::EditChange && !initialising_) changed_ = 1;
      return;
    case kDigitsEdit:
      if (notice == platform::Notice::EditChange && !initialising_) changed_ = shortChanged_ = 1;
      return;
    case kDestCombo:
    case kAreaCombo:
      if (notice == platform::Notice::SelChange) changed_ = 1;
      return;
    default:
      break;
  }
  for (std::size_t i = 0; i < std::size(kRadios); ++i) {
    if (id != kRadios[i]) continue;
    const int type = static_cast<int>(i);
    if (type != type_) {
      ApplySelectionType(type, true);
      changed_ = 1;
    } else {
      CheckButton(id, platform::BST_CHECKED);  // a click on the chosen radio keeps it on
    }
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

bool CDirEntryDlg::Validate() {
  const std::string digits = GetItemText(kDigitsEdit);
  const long long value = LeadingDecimal(digits);
  unsigned index = before_;
  const bool newShort = !IsCreation() && shortChanged_ && value != static_cast<long long>(before_);
  if (IsCreation() || newShort) {
    if (newShort && static_cast<int>(digits.size()) < DigitCount())
      return RefuseControl(*this, kShortIncomplete, kDigitsEdit);
    if (value < 0 || value > static_cast<long long>(HighestEntry()))
      return RefuseControl(*this, kInvalidId, kDigitsEdit);
    index = static_cast<unsigned>(value);
  }
  const PbxText typedName = GetItemPbxText(kNameEdit).Cut(kTextMax);
  const std::string& name = typedName.Bytes();
  const PbxText typedNumber = GetItemPbxText(kNumberEdit).Cut(kTextMax);
  const std::string& number = typedNumber.Bytes();

  // The entries as stored now, looked at again after each question: the PBX
  // may give a number, a name or a short number to an entry of its own while
  // the dialog stands open or a question waits.
  replaceAgreed_.reset();
  bool numberAgreed = false;
  for (;;) {
    std::vector<Entry> entries;
    ReadEntries(entries);
    const auto other = [&](const Entry& e) { return IsCreation() || e.index != before_; };
    const bool taken =
        std::any_of(entries.begin(), entries.end(), [index](const Entry& e) { return e.index == index; });
    if (IsCreation() && taken) return RefuseTakenShortNumber();
    if (newShort && taken && replaceAgreed_ != index) {
      if (!YesNoBoxId(kReplaceEntry, ReplaceDefaultNo())) {
        FocusControl(kDigitsEdit);
        return false;
      }
      replaceAgreed_ = index;
      continue;
    }
    // A stored name is taken as it is (it may hold letters the check
    // refuses): only a name the user typed is checked.
    unsigned errorId = 0;
    if (IsCreation() || nameChanged_) {
      std::vector<std::string> otherNames;
      for (const Entry& e : entries)
        if (other(e)) otherNames.push_back(e.name.Bytes());
      if (!RefuseUsedName(*this, name, otherNames, kNameText, kNameEdit)) return false;
      if (!IsValidNameText(name, errorId)) return RefuseControl(*this, errorId, kNameEdit);
    }
    if (!CheckDialString(number, {}, true, false, errorId)) return RefuseControl(*this, errorId, kNumberEdit);
    if (!numberAgreed &&
        std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return other(e) && e.number == number; })) {
      if (!YesNoBox(LoadLangString(kNumberUsed) + "\n" + LoadLangString(kContinue), true)) {
        FocusControl(kNumberEdit);
        return false;
      }
      numberAgreed = true;
      continue;
    }
    break;
  }
  if (IsControlEnabled(kDestCombo) && ComboGetCurSel(kDestCombo) < 0)
    return RefuseControl(*this, kNoSelection, kDestCombo);
  if (public_ && ComboGetCurSel(kAreaCombo) < 0) return RefuseControl(*this, kNoArea, kAreaCombo);
  index_ = index;
  name_ = typedName;
  number_ = typedNumber;
  return true;
}

bool CDirEntryDlg::Write(std::vector<std::uint32_t>& keys) {
  std::uint16_t selection = ShownSelection();
  int area = public_ ? ComboGetCurSel(kAreaCombo) : 0;
  // A changed short number moves the entry: written under the new number
  // first, what calls it follows, and the old one is deleted last, so a
  // refused write leaves the entry where it was. The new number is looked at
  // again after the keys and after the delete: the entry ends somewhere.
  const bool moved = !IsCreation() && shortChanged_ && index_ != before_;
  if (!IsCreation()) {
    if (const std::optional<Entry> stored = StoredEntry(before_)) {
      // What the user changed, onto the entry as stored now: a field another
      // user changed meanwhile keeps the other user's value.
      if (name_ == opened_.name) name_ = stored->name;
      if (number_.Bytes() == opened_.number) number_ = PbxText::Held(stored->number);
      if (selection == opened_.selection) selection = stored->selection;
      if (area == opened_.area) area = stored->area;
      if (!moved && name_ == stored->name && number_.Bytes() == stored->number && selection == stored->selection &&
          (!public_ || area == stored->area)) {
        keys = {index_};
        return true;  // nothing changed
      }
    }
  }
  // The PBX may have given the short number to an entry of its own since
  // the dialog looked (before this write, or while any write of the move
  // waited): that entry is not written over, this one stays under its old
  // number, or is created nowhere, and the user is told.
  if (IsCreation() && StoredEntry(index_)) {
    RefuseTakenShortNumber();
    return RefuseWrite();
  }
  if (moved && StoredEntry(index_) && replaceAgreed_ != index_) return RefuseTakenMeanwhile();
  if (!SaveEntry(index_, number_, name_, selection, area)) return false;
  if ((moved || IsCreation()) && !HoldsEntry(index_, selection, area)) return RefuseTakenMeanwhile();
  if (!moved) {
    keys = {index_};
    return true;
  }
  movedKeys_.clear();
  if (!EntryMoved(before_, index_, movedKeys_)) return false;
  if (!HoldsEntry(index_, selection, area)) return MoveBack(std::nullopt);
  // The old entry as stored now: written back should the move fail after its
  // delete.
  const std::optional<Entry> old = StoredEntry(before_);
  if (old && !DeleteEntry(before_)) return false;
  if (!HoldsEntry(index_, selection, area)) return MoveBack(old);
  keys = {index_};
  return true;
}

bool CDirEntryDlg::MoveBack(const std::optional<Entry>& deleted) {
  // The entry first, then what calls it: no key dials an empty number.
  if (deleted && !StoredEntry(before_) &&
      !SaveEntry(before_, PbxText::Held(deleted->number), deleted->name, deleted->selection, deleted->area))
    return false;
  // Only the keys the move wrote go back: a key that called the replaced
  // entry stays on its number.
  if (!MoveKeysBack(TheConfigImage().extensions, movedKeys_)) return false;
  movedKeys_.clear();
  return RefuseTakenMeanwhile();
}

bool CDirEntryDlg::RefuseTakenMeanwhile() {
  replaceAgreed_.reset();  // the next OK asks whether to replace it
  RefuseControl(*this, kShortTakenMeanwhile, kDigitsEdit);
  return RefuseWrite();
}

bool CDirEntryDlg::HoldsEntry(unsigned index, std::uint16_t selection, int area) const {
  std::vector<Entry> entries;
  if (!ReadEntries(entries)) return false;
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
    return e.index == index && e.number == number_.Bytes() && e.name == name_ && e.selection == selection &&
           (!public_ || e.area == area);
  });
}

std::optional<CDirEntryDlg::Entry> CDirEntryDlg::StoredEntry(unsigned index) const {
  std::vector<Entry> entries;
  if (!ReadEntries(entries)) return std::nullopt;
  const auto it = std::find_if(entries.begin(), entries.end(), [index](const Entry& e) { return e.index == index; });
  if (it == entries.end()) return std::nullopt;
  return *it;
}

void CDirEntryDlg::ShowSummary() {
  std::vector<std::string> names{LabelText(kShortLabel), LabelText(kNameLabel), LabelText(kNumberLabel)};
  std::vector<std::string> values{GetItemText(kPrefixEdit) + GetItemText(kDigitsEdit),
                                  name_.ToUi(), number_.ToUi()};
  if (public_) {
    names.push_back(LabelText(kAreaLabel));
    values.push_back(ControlAs<platform::ComboBox>(kAreaCombo)->GetRowText(ComboGetCurSel(kAreaCombo)));
  }
  ShowNameValueList(TwoIdsText(CreationTitleId(), kCreatedText), names, values);
}
