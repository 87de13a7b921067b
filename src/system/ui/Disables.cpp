/*
 * Shows one word of ISDN flags from the system record as a column of check boxes and writes it
 * back. The table kIsdnBoxes drives each step: it makes the controls, fills them, maps a click to
 * an entry of changed_ and tells Save which bit to read. A box's position in that table is also
 * its index in changed_, so the two must keep the same length and order.
 */
#include "system/ui/Disables.h"

#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/ui/BitBoxes.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/SystemTokens.h"

namespace {


// Bit 0x40 has no box.
constexpr std::array<BitBox, CDisables::kBoxCount> kIsdnBoxes{{
    {1212, 653, 0x01},   // "Connected Party Number" disable
    {1213, 654, 0x02},   // "Alerting" disable
    {1214, 655, 0x04},   // "Diagnostic" disable
    {1215, 656, 0x08},   // "TEI remove" enable
    {1216, 657, 0x10},   // "Connect Ack" disable
    {1217, 658, 0x20},   // "Conference tone" disable
    {1219, 1399, 0x80},  // Transform Progress-Alert
    {1220, 1838, 0x100}, // Enable "VoIP local Conference"
}};

}  // namespace

CDisables::CDisables(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  for (const BitBox& box : kIsdnBoxes) layout->addWidget(AddCheck(box.control));
  layout->addStretch(1);
}

void CDisables::OnInitDialog() {
  initialising_ = 1;
  const auto flags = static_cast<std::uint32_t>(TheConfigImage().system.Record().isdnTestFlags);
  ShowBitBoxes(*this, kIsdnBoxes, flags);
  // Cleared after the boxes are filled and before initialising_ drops, so that filling the page
  // does not count as a change by the user.
  changed_.fill(0);
  initialising_ = 0;
}

void CDisables::OnCommand(int id, platform::Notice notice) {
  const int index = BitBoxIndex(kIsdnBoxes, id);
  if (index >= 0 && notice == platform::Notice::Clicked) {
    MarkPageModified(this, changed_[static_cast<std::size_t>(index)], initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

bool CDisables::OnApply() {
  const bool saved = Save();
  changed_.fill(0);
  return saved;
}

bool CDisables::Save() {
  const CSystemRecord& record = TheConfigImage().system.Record();
  // Starts from the stored word, not from zero, so that unchanged bits and 0x40 survive: with 0x41
  // stored and control 1212 unticked, 0x40 is written.
  auto word = static_cast<std::uint32_t>(record.isdnTestFlags);
  bool any = false;
  for (std::size_t i = 0; i < kIsdnBoxes.size(); ++i) {
    if (!changed_[i]) continue;
    ReadBitBox(*this, kIsdnBoxes[i], word);
    any = true;
  }
  return !any || Write(SetNumberParamOrDelete(TOKEN_ISDN_TEST, ID_SYSTEM, word));
}
