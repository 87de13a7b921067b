/*
 * Edits one value in one of the system record's two echo lists. The edit is filled from the
 * record, Validate checks its text and keeps the accepted number in value_, and Write puts that
 * number into a copy of the list and sends the whole list as one item. Write relies on value_, so
 * Validate must have passed first.
 */
#include "system/ui/ModEchoD.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ParamWriters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "system/SystemTokens.h"

namespace {

constexpr unsigned kEchoValueTextId = 1274;     // Value
constexpr unsigned kEchoInvalidNumberId = 187;  // Invalid number!
constexpr std::uint32_t kValueLimit = 0x8000;
constexpr std::uint32_t kSumLimit = 0x7FFF;
// The entries of the second list that limit each other.
constexpr std::uint8_t kMaxReduction = 0;
constexpr std::uint8_t kMinReduction = 1;
constexpr std::uint8_t kIncrease = 2;

// A reference into the live record, not a copy; the index is not checked here, so the caller must
// pass a valid list number.
const std::vector<EchoEntry>& EchoListOf(int list) {
  return TheConfigImage().system.Record().echoLists[static_cast<std::size_t>(list)];
}

// Null means the list has no entry with that index. The result points into the vector passed in
// and is valid only while that vector is unchanged.
const EchoEntry* FindEchoEntry(const std::vector<EchoEntry>& entries, std::uint8_t index) {
  for (const EchoEntry& entry : entries)
    if (entry.index == index) return &entry;
  return nullptr;
}

}  // namespace

bool IsEchoValueAllowed(int list, std::uint8_t entryIndex, std::uint32_t value) {
  if (value >= kValueLimit) return false;
  if (list != 1) return true;
  const std::vector<EchoEntry>& entries = EchoListOf(list);
  // A neighbour that the record lacks sets no limit, so each pointer is tested before it is used.
  const EchoEntry* max = FindEchoEntry(entries, kMaxReduction);
  const EchoEntry* min = FindEchoEntry(entries, kMinReduction);
  const EchoEntry* increase = FindEchoEntry(entries, kIncrease);
  switch (entryIndex) {
    case kMaxReduction:
      return !min || value <= min->value;
    case kMinReduction:
      // The bound itself passes: with an increase of 0x0FFF, the value 0x7000 adds up to 0x7FFF
      // and is accepted, while 0x7001 gives 0x8000 and is refused.
      if (increase && value + increase->value > kSumLimit) return false;
      return !max || value >= max->value;
    case kIncrease:
      return !min || value + min->value <= kSumLimit;
    default:
      return true;
  }
}

CModEchoD::CModEchoD(int list, std::uint8_t entryIndex, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), list_(list), entryIndex_(entryIndex) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(IDC_GROUP, group);
  auto* grid = new QGridLayout(group);
  QLabel* label = AddLabel(IDC_VALUE_LABEL);
  platform::Edit* edit = AddEdit(IDC_VALUE);
  label->setParent(group);
  edit->setParent(group);
  edit->SetLimitText(5);
  edit->SetDigitsOnly();
  grid->addWidget(label, 0, 0);
  grid->addWidget(edit, 0, 1);
  layout->addWidget(group);
}

void CModEchoD::OnInitDialog() {
  // Setting the text can raise EditChange; this flag stops OnCommand from taking that for a change
  // by the user.
  initialising_ = 1;
  SetTitleFromId(this, kTitleId);
  SetCtrlTextFromId(Control(IDC_VALUE_LABEL), kEchoValueTextId, true);
  const EchoEntry* entry = FindEchoEntry(EchoListOf(list_), entryIndex_);
  ControlAs<QGroupBox>(IDC_GROUP)->setTitle(QString::fromStdString(entry ? entry->name : std::string()));
  SetItemText(IDC_VALUE, entry ? std::to_string(entry->value) : std::string());
  changed_ = 0;
  initialising_ = 0;
}

void CModEchoD::OnCommand(int id, platform::Notice notice) {
  if (id == IDC_VALUE && notice == platform::Notice::EditChange) {
    if (!initialising_) changed_ = 1;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModEchoD::Validate() {
  // The value is read whole: a number beyond 16 bits is refused, never wrapped.
  const std::string text = GetItemText(IDC_VALUE);
  const long long value = LeadingDecimal(text);
  // The cap keeps a huge number huge when it is narrowed to 32 bits: 4294967301 would otherwise
  // turn into 5.
  if (text.empty() || !IsEchoValueAllowed(list_, entryIndex_, static_cast<std::uint32_t>(std::min(value, 0xFFFFFLL))))
    return RefuseControl(*this, kEchoInvalidNumberId, IDC_VALUE);
  value_ = static_cast<std::uint16_t>(value);
  return true;
}

bool CModEchoD::Write(std::vector<std::uint32_t>& keys) {
  // The list with the new value is written; the loader sets the record.
  std::vector<EchoEntry> changed = EchoListOf(list_);
  for (EchoEntry& entry : changed)
    if (entry.index == entryIndex_) entry.value = value_;
  // Every value of the list, in index order.
  std::vector<EchoEntry> ordered = changed;
  // The values are sent without their indexes, so position alone identifies an entry: entries held
  // as 2, 0, 1 go out as 0, 1, 2.
  std::sort(ordered.begin(), ordered.end(), [](const EchoEntry& a, const EchoEntry& b) { return a.index < b.index; });
  std::vector<std::uint16_t> values;
  for (const EchoEntry& entry : ordered) values.push_back(entry.value);
  if (!WriteKeyListParam(static_cast<std::uint16_t>(TOKEN_ECHO_LIST + list_), ID_SYSTEM, values, false)) return false;
  keys = {entryIndex_};
  return true;
}
