/*
 * Shows ten stored option bits as check boxes and writes back only those that differ from what the
 * page first showed. Opening fills the boxes, applies the LCR rule and takes a snapshot; a click
 * raises the changed flag of its options word; saving compares the boxes with the snapshot to find
 * the bits to write. The table's order matters: its first entry is the word B box and the other
 * nine are word A, and each first(1) and subspan(1) relies on that split.
 */
#include "system/ui/OptConf.h"

#include <QVBoxLayout>
#include <array>
#include <span>

#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/ui/BitBoxes.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr std::uint32_t kNewPnnBit = 0x2;  // word B

// The first box belongs to word B, the others to word A.
constexpr std::array<BitBox, 10> kOptionBoxes{{
    {COptConf::IDC_NEW_PNN, 644, kNewPnnBit},  // New PNN
    {COptConf::IDC_LCR, 645, 0x00000002},      // LCR enabled
    {COptConf::IDC_TRUNK_KEYS, 646, 0x00800000},  // Disable trunk lines keys
    {1214, 647, 0x00000004},                   // Daylight saving
    {1215, 648, 0x00000010},                   // Wait tone
    {1216, 649, 0x00002000},                   // Direct trunk forwarding
    {1217, 650, 0x00200000},                   // Trunk line tone detect
    {1218, 651, 0x00008000},                   // Room calls disable
    {1219, 1733, 0x00010000},                  // CTI services
    {1220, 1735, 0x00020000},                  // Extension greetings message
}};

}  // namespace

COptConf::COptConf(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  for (const BitBox& box : kOptionBoxes) {
    platform::CheckBox* check = AddCheck(box.control);
    if (box.control == IDC_TRUNK_KEYS) check->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(check);
  }
  layout->addStretch(1);
}

void COptConf::OnInitDialog() {
  initialising_ = 1;
  const CSystemRecord& record = TheConfigImage().system.Record();
  const std::span<const BitBox> boxes = kOptionBoxes;
  ShowBitBoxes(*this, boxes.first(1), record.options1);
  ShowBitBoxes(*this, boxes.subspan(1), record.options2);
  // Must come before the snapshot. If the stored word has 0x00800000 set while LCR (0x2) is clear,
  // the rule unchecks the box first, so openedA_ lacks the bit too and a later save does not take
  // the difference for a user's change.
  ApplyLcrRule();
  openedA_ = CheckedBits(*this, boxes.subspan(1));
  openedB_ = CheckedBits(*this, boxes.first(1));
  changedA_ = changedB_ = 0;
  initialising_ = 0;
}

void COptConf::ApplyLcrRule() {
  const bool lcr = IsButtonChecked(IDC_LCR) == 1;
  if (!lcr) CheckButton(IDC_TRUNK_KEYS, 0);
  EnableControl(IDC_TRUNK_KEYS, lcr);
}

void COptConf::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked && id >= IDC_NEW_PNN && id <= IDC_LAST_BOX) {
    // The rule may also uncheck the trunk keys box. Both boxes belong to word A, so the one flag
    // raised below covers them.
    if (id == IDC_LCR) ApplyLcrRule();
    MarkPageModified(this, id == IDC_NEW_PNN ? changedB_ : changedA_, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

bool COptConf::OnApply() {
  const bool saved = Save();
  const std::span<const BitBox> boxes = kOptionBoxes;
  openedA_ = CheckedBits(*this, boxes.subspan(1));
  openedB_ = CheckedBits(*this, boxes.first(1));
  changedA_ = changedB_ = 0;
  return saved;
}

bool COptConf::Save() {
  // Only the boxes the user changed: every other bit keeps what is stored.
  const std::span<const BitBox> boxes = kOptionBoxes;
  if (changedA_) {
    const std::uint32_t shown = CheckedBits(*this, boxes.subspan(1));
    // The XOR yields the mask of altered bits. With 0x6 at opening and 0x12 now, the mask is 0x14:
    // bit 0x4 was cleared, bit 0x10 was set, and bit 0x2 stays out of the write. A failure here
    // returns before word B is tried.
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, shown ^ openedA_, shown))) return false;
  }
  if (changedB_) {
    const std::uint32_t shown = CheckedBits(*this, boxes.first(1));
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS1, ID_SYSTEM, shown ^ openedB_, shown))) return false;
  }
  return true;
}
