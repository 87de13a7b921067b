/*
 * Lists the web relays' pulse durations from the configuration image and opens an editor for one
 * of them. The list body asks FillRows for the rows and hands the chosen row's key to
 * ModifyRecord. That key is the duration's index, so it must stay equal to the position in the
 * image.
 */
#include "ip/ui/RelayTab.h"

#include "image/ConfigImage.h"
#include "ip/ui/ModRelayT.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kRelayTabTitleId = 1830;  // Durations pulse table
constexpr unsigned kRelayTabExitId = 136;    // Exit
// N., Duration.
constexpr platform::ColumnDesc kRelayTabColumns[] = {{569, 30, 1}, {1831, 100, 1}};

}  // namespace

CRelayTab::CRelayTab(QWidget* parent)
    : platform::Dialog(parent),
      list_(*this, *this, {std::begin(kRelayTabColumns), std::end(kRelayTabColumns)}, RecordListButtons::ModifyOnly) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kRelayTabExitId)}}, platform::IDCANCEL);
}

void CRelayTab::OnInitDialog() {
  SetTitleFromId(this, kRelayTabTitleId);
  list_.Prepare();
  Refill({});
  list_.SelectRow(0);
}

void CRelayTab::FillRows(platform::ReportList& list) {
  const CWebRelayRecords& relays = TheConfigImage().webRelays;
  for (std::size_t i = 0; i < kPulseDurationCount; ++i)
    list.AddRow({QString::number(i), QString::fromStdString(FormatPulseDuration(relays.Duration(i)) + " sec")},
                static_cast<std::int64_t>(i));
}

void CRelayTab::ModifyRecord(std::int64_t key) {
  // The callback widens the editor's 32-bit keys to the list's 64-bit ones. Refill reads the image
  // again, so the new values show.
  CModRelayT dialog(static_cast<std::size_t>(key),
                    [this](const std::vector<std::uint32_t>& keys) { Refill({keys.begin(), keys.end()}); }, this);
  dialog.DoModalOver(*this);
}
