/*
 * Shows, for one Intercall channel, the destination of each event in the working mode chosen from
 * a list, and opens the sheet holding such pages. OnInitDialog fills the modes from the channel's
 * company, and ShowMode copies the chosen one into mode_ and refills the rows. Filling, adding,
 * modifying and deleting then all work with mode_, which is -1 while no mode is selected.
 */
#include "ddi_lcr/ui/ICTbDest.h"

#include <QLabel>
#include <QVBoxLayout>

#include "rules/IntercallModes.h"
#include "ddi_lcr/IntercallRecords.h"
#include "ddi_lcr/ui/NewICD.h"
#include "extensions/ExtensionNumbers.h"
#include "groups/CompanyRecords.h"
#include "kit/PageTable.h"
#include "kit/RecordSheet.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr platform::ColumnDesc kDestColumns[] = {{1897, 200, 1}, {841, 125, 1}};  // Event, Destination

CIntercallRecords& PageDests() { return TheConfigImage().intercall; }

}  // namespace

CICTbDest::CICTbDest(std::uint16_t channel, QWidget* parent) : CRecordPage({channel}, parent) {
  SetCaption(LoadLangString(1122) + " " + std::to_string(channel));  // Ch.
}

CICTbDest::~CICTbDest() = default;

platform::PropertyPage* CICTbDest::Make(const PageContext& context) {
  // A page stands for a single channel, so only the first key is used, and without keys there is
  // no page.
  return context.keys.empty() ? nullptr : new CICTbDest(context.keys.front());
}

void CICTbDest::OnInitDialog() {
  // The controls are built on the first call only; a later call keeps them and just fills them
  // again.
  if (!body_) {
    CRecordListOwner& owner = *this;
    body_ = std::make_unique<CRecordListBody>(
        *this, owner, std::vector<platform::ColumnDesc>(std::begin(kDestColumns), std::end(kDestColumns)));
    auto* layout = qobject_cast<QVBoxLayout*>(Body()->layout());
    modes_ = AddListBox(kModeList);
    // Positions 0 and 1 put the modes and the caption of the chosen one above what the layout
    // already holds.
    layout->insertWidget(0, modes_);
    layout->insertWidget(1, AddLabel(kModeGroup));
  }
  body_->Prepare();
  const CCompany* company = IntercallChannelCompany(Channel());
  if (company) {
    FillWorkingModeList(*modes_, company->number);
  } else {
    // Modes left from an earlier fill would belong to another company. With the list empty,
    // ShowMode sets mode_ to -1 and no rows appear.
    modes_->ResetContent();
  }
  EnableControl(kAddButton, CanAdd());
  // Comes after the modes are filled, because it reads the list's current selection.
  ShowMode();
}

bool CICTbDest::CanAdd() const {
  // Adding needs both a company and a mode to add to. The pointer is tested because modes_ is
  // first set in OnInitDialog.
  return IntercallChannelCompany(Channel()) != nullptr && modes_ && modes_->GetCount() > 0;
}

void CICTbDest::ShowMode() {
  const int row = modes_->GetCurSel();
  // The mode is the number stored with the row, not the row's position.
  mode_ = row >= 0 ? static_cast<int>(modes_->GetItemData(row)) : -1;
  SetItemText(kModeGroup, row >= 0 ? modes_->GetText(row) : std::string());
  Refill({});
  body_->SelectRow(0);
}

void CICTbDest::OnCommand(int id, platform::Notice notice) {
  if (id == kModeList && notice == platform::Notice::SelChange) {
    ShowMode();
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

void CICTbDest::Refill(const std::vector<std::int64_t>& entryIds) {
  // The list body does not exist until OnInitDialog has run, and an earlier call does nothing.
  if (body_) body_->Refill(entryIds);
}

void CICTbDest::FillRows(platform::ReportList& list) {
  if (mode_ < 0) return;
  for (const auto& dest : PageDests().Destinations()) {
    // The destinations of all channels and modes share one collection, so both have to match.
    if (dest->channel != Channel() || dest->workingMode != mode_) continue;
    // A destination whose event is missing is still listed, with "?" as its description, so it can
    // be selected and erased.
    const CIntercallEvent* event = PageDests().FindEvent(dest->eventId);
    list.AddRow({QString::fromStdString(event ? event->description.ToUi() : std::string("?")),
                 QString::fromStdString(PbxText::Held(FormatIntercallDestination(dest->destination)).ToUi())},
                dest->entryId);
  }
}

std::optional<ListSort> CICTbDest::CurrentSort() const {
  // The sort is kept with the records and not in the page, so the pages of all channels share it.
  return ListSort{PageDests().destSortColumn, PageDests().destSortDirection};
}

void CICTbDest::SortRecords(const ListSort& sort) { PageDests().SortDestinations(sort.column, sort.direction); }

void CICTbDest::RunDestDialog(bool creation, int entryId) {
  // Without a mode there is nothing to attach a destination to, so no dialog opens.
  if (mode_ < 0) return;
  CNewICD dialog(creation, Channel(), mode_, entryId,
                 [this](const std::vector<std::uint32_t>& ids) { Refill({ids.begin(), ids.end()}); }, this);
  dialog.DoModalOver(*this);
}

void CICTbDest::AddRecord() { RunDestDialog(true, -1); }

void CICTbDest::ModifyRecord(std::int64_t key) { RunDestDialog(false, static_cast<int>(key)); }

bool CICTbDest::ConfirmErase() { return YesNoBoxId(kEraseQuestionId, false); }

bool CICTbDest::DeleteRecord(std::int64_t key) {
  // The request takes the displayed mode along with the entry's id.
  return PageDests().DeleteDestination(static_cast<std::uint16_t>(key), mode_);
}

void OpenIntercallDestTables() {
  const std::vector<std::uint16_t> channels = CollectIntercallChannels(TheConfigImage().extensions);
  if (channels.empty()) {
    // The message takes the place of a sheet that would have no channel to show.
    MessageBoxId(1895, false);  // No existing Intercall channels!
    return;
  }
  static constexpr RecordPageRow kChannelPage{0, &CICTbDest::Make, nullptr, false};
  CRecordSheet sheet(LoadLangString(1894), kChannelPage, CurrentPageContext(channels));  // Intercall: destinations tables
  sheet.DoModal();
}
