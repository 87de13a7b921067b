/*
 * Edits option bits of several trunk numbers at once through check boxes. The constant table ties
 * each control to its text and bit, and its row index also addresses boxes_ and clicked_. Opening
 * turns the records' words into box states, a click marks its box, and applying merges only the
 * clicked boxes' bits into each number's current word.
 */
#include "trunks/ui/TkNOpt.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/Texts.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkOptionWords.h"
#include "trunks/ui/TrunkNumberViews.h"
#include "trunks/ui/TrunkOptionBoxes.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

struct TkNOptBox {
  int control;
  unsigned textId;
  std::uint32_t bit;
};

constexpr std::array<TkNOptBox, CTkNOpt::kBoxCount> kTkNOptBoxes{{
    {CTkNOpt::kRestrictedBox, 503, kTknRestrictedIdentity},  // Restricted identity mode
    {CTkNOpt::kBaseNumberBox, 504, kTknBaseNumber},          // Base number
    {CTkNOpt::kStsBox, 505, kTknSts},                        // STS enabled
    {CTkNOpt::kCpnNationalBox, 1415, kTknCpnNational},       // CPN ISDN national
    {CTkNOpt::kInBandBox, 280, kTknInBandInfo},              // Forced in-band info
    {CTkNOpt::kProceedingBox, 1858, kTknProceedingNoInBand}, // Proceeding without "in-band info" enable
    {CTkNOpt::kRecordInBox, 1836, kTknRecordIncoming},       // Incoming call recording
    {CTkNOpt::kRecordOutBox, 1835, kTknRecordOutgoing},      // Outgoing call recording
}};

}  // namespace

CTkNOpt::CTkNOpt(std::vector<std::uint16_t> keys, QWidget* parent) : CTrunkNumberPage(std::move(keys), parent) {
  SetCaption(platform::LoadText(119));  // Options
  auto* layout = new QVBoxLayout(Body());
  for (std::size_t i = 0; i < kTkNOptBoxes.size(); ++i) {
    boxes_[i] = AddCheck(kTkNOptBoxes[i].control, {}, true);
    layout->addWidget(boxes_[i]);
  }
  layout->addStretch(1);
}

void CTkNOpt::OnInitDialog() {
  std::array<std::uint32_t, kBoxCount> masks{};
  for (std::size_t i = 0; i < kTkNOptBoxes.size(); ++i) {
    SetCtrlTextFromId(Control(kTkNOptBoxes[i].control), kTkNOptBoxes[i].textId, false);
    masks[i] = kTkNOptBoxes[i].bit;
  }
  std::vector<std::uint32_t> words;
  for (const CTrunkNumber* tn : Records()) words.push_back(tn->options);
  SetChecksFromItems(masks, boxes_, words);
  changed_ = 0;
  clicked_ = {};
}

void CTkNOpt::OnCommand(int id, platform::Notice notice) {
  for (std::size_t i = 0; i < kTkNOptBoxes.size(); ++i) {
    if (id != kTkNOptBoxes[i].control || notice != platform::Notice::Clicked) continue;
    GetCheckState(boxes_[i]);  // after its first click a box only toggles
    // The mark stays even if further clicks bring the box back to its first state, so the box
    // still counts as chosen by the user.
    clicked_[i] = true;
    MarkPageModified(this, changed_, 0);
    return;
  }
  CTrunkNumberPage::OnCommand(id, notice);
}

// After a failed save changed_ and clicked_ keep their values, so another apply repeats the same
// choices.
bool CTkNOpt::OnApply() {
  if (!changed_) return true;
  if (!SaveOptions()) return false;
  changed_ = 0;
  clicked_ = {};
  if (const CTableModule* table = HostedModule(TK_TRUNK_NUMBERS)) table->RefreshIfView(kViewTknOptions);
  return true;
}

// With only the base number box clicked, the other seven choices are Keep, so numbers with
// different words each change in that one bit at most.
bool CTkNOpt::SaveOptions() {
  std::array<OptionBitChoice, kBoxCount> choices{};
  // A box the user did not click keeps each number's bit as stored.
  for (std::size_t i = 0; i < kTkNOptBoxes.size(); ++i)
    choices[i] = {kTkNOptBoxes[i].bit, clicked_[i] ? BoxBitChoice(boxes_[i]) : BitChoice::Keep};
  for (std::uint16_t key : Keys()) {
    const CTrunkNumber* tn = FindTrunkNumberRecord(key);
    if (!tn) continue;  // erased meanwhile
    const std::uint32_t word = MergeOptionBits(tn->options, choices);
    // Checking a box for three numbers, two of which already have the bit, therefore writes one
    // parameter and not three.
    if (word == tn->options) continue;  // nothing of the user's to write
    if (!Write(SetNumberParamOrDelete(TOKEN_TKN_OPTIONS, key, word))) return false;
  }
  return true;
}
