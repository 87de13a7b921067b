/*
 * Shows three bits of the trunk lines' option words as check boxes and writes back just the bits
 * whose boxes were clicked. OnInitDialog derives the box states from the selected records,
 * OnCommand notes clicks in clicked_ and changed_, and OnApply hands over to SaveOptions. Box i,
 * mask i and clicked_[i] belong together by index in all of these steps.
 */
#include "trunks/ui/TkLOpt.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "rules/TrunkDialogRules.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

struct TkLOptBox {
  int control;
  unsigned textId;
  std::uint32_t bit;
};

constexpr std::array<TkLOptBox, 3> kTkLOptBoxes{{
    {CTkLOpt::kEnblockBox, 1081, kTrunkLineEnblock},  // Enblock selection
    {CTkLOpt::kNoG729Box, 436, kTrunkLineNoG729},     // G729 compression disabled
    {CTkLOpt::kClidSmsBox, 1305, kTrunkLineClidSms},  // CLID send via SMS
}};

// Must keep the order of kTkLOptBoxes: masks are matched to boxes_ by position, so a swap would
// show and store the wrong option.
constexpr std::array<std::uint32_t, 3> kTkLOptMasks{kTrunkLineEnblock, kTrunkLineNoG729, kTrunkLineClidSms};

}  // namespace

const CTrunkLine* FindTrunkLineRecord(std::uint16_t key) { return TheConfigImage().trunkLines.FindByKey(key); }

CTkLOpt::CTkLOpt(std::vector<std::uint16_t> keys, QWidget* parent) : CRecordPageOf(std::move(keys), parent) {
  SetCaption(platform::LoadText(119));  // Options
  auto* layout = new QVBoxLayout(Body());
  for (std::size_t i = 0; i < kTkLOptBoxes.size(); ++i) {
    boxes_[i] = AddCheck(kTkLOptBoxes[i].control, {}, true);
    layout->addWidget(boxes_[i]);
  }
  layout->addStretch(1);
}

void CTkLOpt::OnInitDialog() {
  for (const TkLOptBox& box : kTkLOptBoxes) SetCtrlTextFromId(Control(box.control), box.textId, false);
  std::vector<std::uint32_t> words;
  for (const CTrunkLine* line : Records()) words.push_back(line->options);
  SetChecksFromItems(kTkLOptMasks, boxes_, words);
  EnableControl(kNoG729Box, OffersG729Choice(Keys()));
  changed_ = 0;
  // Filling the boxes is no user edit, so both marks start clear and an Apply without a click
  // writes nothing.
  clicked_ = {};
}

void CTkLOpt::OnCommand(int id, platform::Notice notice) {
  for (std::size_t i = 0; i < kTkLOptBoxes.size(); ++i) {
    if (id != kTkLOptBoxes[i].control || notice != platform::Notice::Clicked) continue;
    GetCheckState(boxes_[i]);  // after its first click a box only toggles
    clicked_[i] = 1;
    MarkPageModified(this, changed_, 0);
    return;
  }
  CRecordPageOf::OnCommand(id, notice);
}

bool CTkLOpt::OnApply() {
  if (!changed_) return true;
  const bool saved = SaveOptions();
  changed_ = 0;
  clicked_ = {};
  return saved;
}

bool CTkLOpt::SaveOptions() {
  for (std::uint16_t key : Keys()) {
    const CTrunkLine* line = FindTrunkLineRecord(key);
    if (!line) continue;  // erased meanwhile
    // From the line's word as stored now: only the bits of the boxes the
    // user clicked change, and an unchanged word is not written.
    std::uint32_t word = line->options;
    // If only the G729 box was clicked and is now checked, a line holding just kTrunkLineEnblock
    // ends with both bits.
    ReadCheckFlags(boxes_, kTkLOptMasks, clicked_, word);
    if (word == line->options) continue;
    // A failure ends the loop; lines handled before it keep their new words, and later ones are
    // not tried.
    if (!Write(SetNumberParamOrDelete(TOKEN_TRUNK_LINE_OPTIONS, key, word))) return false;
  }
  return true;
}
