/*
 * Shows the two echo lists of the system record as tables and opens a dialog to change one entry.
 * CEchoDel makes an EchoList for each; EchoList owns a CRecordListBody and serves it through
 * FillRows, CanModify and ModifyRecord. An entry's index is the row key throughout, from FillRows
 * to CModEchoD and back to Refill.
 */
#include "system/ui/EchoDel.h"

#include <QVBoxLayout>
#include <algorithm>

#include "image/ConfigImage.h"
#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "platform/ui/ReportList.h"
#include "system/ui/ModEchoD.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr std::uint32_t kEchoLockedBit = 0x80000000;  // options word A
constexpr platform::ColumnDesc kEchoColumns[2][2] = {
    {{1275, 100, 1}, {1274, 50, 0}},  // Miket parameters, Value
    {{1276, 100, 1}, {1274, 50, 0}},  // Normal parametrs, Value
};
constexpr int kEchoListIds[2] = {CEchoDel::IDC_LIST1, CEchoDel::IDC_LIST2};
constexpr int kEchoButtonIds[2] = {CEchoDel::IDC_MODIFY1, CEchoDel::IDC_MODIFY2};

std::vector<EchoEntry> SortedEchoEntries(int list) {
  // Sorts a copy, so the record keeps its own order; the stable sort leaves entries with equal
  // indexes in their stored order.
  std::vector<EchoEntry> entries = TheConfigImage().system.Record().echoLists[static_cast<std::size_t>(list)];
  std::stable_sort(entries.begin(), entries.end(),
                   [](const EchoEntry& a, const EchoEntry& b) { return a.index < b.index; });
  return entries;
}

}  // namespace

// One echo list: its rows are the entries, keyed by their index, in the
// order of the indexes; Modify alone, one row at a time.
class CEchoDel::EchoList : public CRecordListOwner {
 public:
  EchoList(CEchoDel& page, int list, QWidget* container)
      : page_(page),
        list_(list),
        body_(page, *this, {std::begin(kEchoColumns[list]), std::end(kEchoColumns[list])},
              RecordListButtons::ModifyOnly, RecordListIds{.list = kEchoListIds[list], .modify = kEchoButtonIds[list]},
              container) {
    // ModifyRecord works on a single key, so no more than one row may be selected.
    body_.List()->setSelectionMode(QAbstractItemView::SingleSelection);
  }

  CRecordListBody& Body() { return body_; }

  void FillRows(platform::ReportList& list) override {
    for (const EchoEntry& entry : SortedEchoEntries(list_))
      list.AddRow({QString::fromStdString(entry.name), QString::number(entry.value)}, entry.index);
  }
  bool CanModify() const override { return page_.editable_; }
  void ModifyRecord(std::int64_t key) override {
    // The callback refills the table, passing the key that was edited. The dialog is a local run
    // modally, so the captured `this` outlives it.
    CModEchoD dialog(list_, static_cast<std::uint8_t>(key),
                     [this, key](const std::vector<std::uint32_t>&) { body_.Refill({key}); }, &page_);
    dialog.DoModalOver(page_);
  }

 private:
  CEchoDel& page_;
  int list_;
  CRecordListBody body_;
};

CEchoDel::CEchoDel(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  for (int list = 0; list < 2; ++list) {
    auto* container = new QWidget(Body());
    layout->addWidget(container);
    lists_[static_cast<std::size_t>(list)] = std::make_unique<EchoList>(*this, list, container);
  }
  // The first list is not shown.
  ShowControl(IDC_LIST1, false);
  ShowControl(IDC_MODIFY1, false);
  // The container is hidden too, so that the layout keeps no room for it.
  Control(IDC_LIST1)->parentWidget()->hide();
}

// Defined here because unique_ptr needs the complete EchoList to destroy it, and the header only
// declares that class.
CEchoDel::~CEchoDel() = default;

platform::ReportList* CEchoDel::List(int list) const { return lists_[static_cast<std::size_t>(list)]->Body().List(); }

void CEchoDel::OnInitDialog() {
  // Read before the lists are filled, since CanModify answers from it.
  editable_ = (TheConfigImage().system.Record().options2 & kEchoLockedBit) == 0;
  for (const std::unique_ptr<EchoList>& list : lists_) {
    list->Body().Prepare();
    list->Body().Refill({});
    list->Body().SelectRow(0);
  }
}
