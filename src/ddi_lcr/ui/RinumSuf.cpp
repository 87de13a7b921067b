/*
 * Gives the chosen entries of one DDI table consecutive incoming suffixes, in the order of a list
 * the user can rearrange. The rows carry the entry numbers, so moving a row changes only the
 * order, which Write reads back from the list. Validate plans one suffix per row and keeps the
 * plan in suffixes_; Write pairs the k-th row with the k-th suffix, so it must follow a successful
 * Validate with the list untouched in between. The table and its entries are looked up by key at
 * each use, as they can change while the dialog is open.
 */
#include "ddi_lcr/ui/RinumSuf.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "rules/DdiEntryList.h"
#include "ddi_lcr/DdiRecords.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "rules/DestLabels.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/NumberingConflicts.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kRenumberTitleId = 889;  // rinum. suffix
constexpr unsigned kBadStartId = 187;       // Invalid number!
constexpr std::size_t kSuffixColumnWidth = 21;

// Null once the table is gone; each caller tests for that.
const CDdiTableRec* RenumberedTable(std::uint16_t key) { return TheConfigImage().ddiTables.FindByKey(key); }

}  // namespace

CRinumSuf::CRinumSuf(std::uint16_t tableKey, std::vector<std::uint16_t> numbers, RecordRefresh refresh,
                     QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent),
      tableKey_(tableKey),
      numbers_(std::move(numbers)),
      buttons_{{kUpButton, 1138, {"UPU", "UPD", "UPF", "UPX"}},             // Move up
               {kDownButton, 1139, {"DOWNU", "DOWND", "DOWNF", "DOWNX"}}} {  // Move down
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(1184), 0, 0, 1, 3);
  grid->addWidget(AddLabel(1185), 1, 0, 1, 3);
  grid->addWidget(AddLabel(1186), 2, 0);
  AddEdit(kStartEdit)->SetLimitText(static_cast<int>(kDdiSuffixMax));
  grid->addWidget(Control(kStartEdit), 2, 1);
  grid->addWidget(AddLabel(1188), 3, 0, 1, 3);
  order_ = AddListBox(kOrderList, platform::ListBox::Selection::Extended);
  // The suffix is padded to a column: the rows line up in a fixed-pitch font.
  order_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  grid->addWidget(order_, 4, 0, 3, 2);
  grid->addWidget(AddToolButton(kUpButton), 4, 2);
  grid->addWidget(AddToolButton(kDownButton), 5, 2);
}

CRinumSuf::~CRinumSuf() { DestroyBitmapButtons(buttons_); }

void CRinumSuf::OnInitDialog() {
  CreateBitmapButtons(buttons_, *this);
  const CDdiTableRec* table = RenumberedTable(tableKey_);
  const std::string label = table ? PbxText::Held(table->FormatLabel()).ToUi() : std::string();
  setWindowTitle(QString::fromStdString(LoadLangString(527) + " \"" + label + "\": " + LoadLangString(kRenumberTitleId)));
  SetCtrlTextFromId(Control(platform::IDCANCEL), 384, false);  // Cancel
  SetCtrlTextFromId(Control(1184), 887, false);
  SetCtrlTextFromId(Control(1185), 888, false);
  SetCtrlTextFromId(Control(1186), 610, true);   // Starting num.
  SetCtrlTextFromId(Control(1188), 611, false);  // Ri-numbering order
  std::vector<KeyedRow> rows;
  if (table) {
    // A number whose entry no longer exists gets no row, so the list can be shorter than numbers_.
    // The plan in Validate therefore counts rows, not numbers.
    for (std::uint16_t number : numbers_)
      if (const CDdiEntry* entry = table->FindEntry(number)) {
        std::string suffix = PbxText::Held(entry->incomingSuffix).ToUi();
        // Pads without ever cutting: "098" gets 18 blanks to reach 21 characters, while a longer
        // suffix keeps its length through the max.
        suffix.resize(std::max(suffix.size(), kSuffixColumnWidth), ' ');
        rows.push_back({number, suffix + PbxText::Held(FormatDestinationShort(entry->destination)).ToUi()});
      }
  }
  FillKeyedRows(*order_, rows);
  // The selection has to stand before EnableMoveButtons reads it.
  order_->SelectOnly(0);
  EnableMoveButtons();
}

void CRinumSuf::EnableMoveButtons() {
  const RowMoveLimits limits = SingleRowMoveLimits(*order_);
  EnableControl(kUpButton, !limits.upBlocked);
  EnableControl(kDownButton, !limits.downBlocked);
}

void CRinumSuf::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kUpButton: MoveSelectedRowUp(*order_); break;
    case kDownButton: MoveSelectedRowDown(*order_); break;
    case kOrderList: break;
    default:
      CRecordDialog::OnCommand(id, notice);
      return;
  }
  // A move and a new selection both change which directions are still open, so all handled cases
  // end in this refresh.
  EnableMoveButtons();
}

// The entries being renumbered are left out because their present suffixes are about to be
// replaced. Renumbering 098 and 099 from "099" is thus not blocked by their own 099. The list is
// empty when the table is gone.
std::vector<std::string> CRinumSuf::OtherSuffixes() const {
  std::vector<std::string> suffixes;
  if (const CDdiTableRec* table = RenumberedTable(tableKey_))
    for (const CDdiEntry* entry : table->Entries())
      if (std::find(numbers_.begin(), numbers_.end(), entry->number) == numbers_.end())
        suffixes.push_back(entry->incomingSuffix);
  return suffixes;
}

bool CRinumSuf::Validate() {
  // The other entries' suffixes as stored now: the PBX may have given one
  // to an entry since the dialog opened.
  const std::vector<std::string> usedSuffixes = OtherSuffixes();
  // Taken as PBX bytes, the form the stored suffixes have, so that the comparisons below match
  // like with like.
  const std::string start = GetItemPbxText(kStartEdit).Bytes();
  // The whole plan is made before anything is written: three rows starting from "098" give 098,
  // 099 and 0100. Its two refusals are reported apart, bad digits before the checks against other
  // suffixes and excess length after them.
  const DdiRenumberPlan plan = PlanSuffixRenumbering(start, static_cast<std::size_t>(order_->GetCount()));
  if (plan.refusal == DdiRenumberPlan::Refusal::NotDigits) return RefuseControl(*this, kBadStartId, kStartEdit);
  unsigned errorId = 0;
  // Only the starting suffix is compared here; the later ones are covered by the duplicate check
  // at the end of Write.
  if (!CheckNumberNotInList(start, usedSuffixes, false, errorId)) return RefuseControl(*this, errorId, kStartEdit);
  if (!CheckIncomingSuffix(usedSuffixes, start)) {
    FocusControl(kStartEdit);
    return false;
  }
  if (plan.refusal == DdiRenumberPlan::Refusal::TooLong) return RefuseControl(*this, kTooLongRefusalId, kStartEdit);
  suffixes_ = plan.suffixes;
  return true;
}

bool CRinumSuf::Write(std::vector<std::uint32_t>& keys) {
  const std::vector<std::int64_t> order = RowKeys(*order_);
  for (std::size_t k = 0; k < order.size() && k < suffixes_.size(); ++k) {
    const auto number = static_cast<std::uint16_t>(order[k]);
    // Found again after each wait; the write's apply sets the new suffix.
    const CDdiTableRec* table = RenumberedTable(tableKey_);
    const CDdiEntry* entry = table ? table->FindEntry(number) : nullptr;
    // An entry that has vanished is passed over together with its planned suffix, so the rows
    // after it still get the suffixes planned for them.
    if (!entry) continue;
    // Working on a copy keeps the entry's other fields and leaves the stored record alone until
    // StoreEntry applies the change.
    CDdiEntry renumbered = *entry;
    renumbered.incomingSuffix = suffixes_[k];
    // A failed store ends the run; entries stored before it keep their new suffixes, and `keys`
    // already names them.
    if (!TheConfigImage().ddiTables.StoreEntry(tableKey_, renumbered)) return false;
    keys.push_back(number);
  }
  // Looked up once more because the stores above can wait; the check then runs over the entire
  // table, not just the renumbered entries.
  if (const CDdiTableRec* table = RenumberedTable(tableKey_)) {
    std::vector<int> numbers;
    std::vector<std::string> suffixes;
    table->CollectEntryKeys(numbers, suffixes);
    CheckDdiDuplicates(suffixes, numbers, table->FormatLabel(), true);
  }
  return true;
}
