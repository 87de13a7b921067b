/*
 * Splits the own node's extensions, call groups and trunk lines into two lists each and lets the
 * user move rows between them. OnInitDialog copies the records into rows_, from which the lists
 * are drawn. Move changes only rows_ and redraws through Fill, so nothing is stored until OnOK
 * calls Save, which compares each row of a changed kind with the record's current word and writes
 * the difference. kIds, rows_, changed_ and the constant arrays share the index Kind and must keep
 * its order.
 */
#include "ip/ui/NNSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "groups/CallGroup.h"
#include "image/ConfigImage.h"
#include "kit/SetterStop.h"
#include "platform/PbxText.h"
#include "platform/ui/ListBox.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkLine.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kNNSetTitleId = 872;   // Network node settings
constexpr unsigned kNNSetCancelId = 384;  // Cancel
constexpr unsigned kNNSetGroupTexts[] = {873, 874, 875};  // Reachable extensions, groups, trunks
// The bit that means reachable in each kind's word; the array below holds the token of that word,
// for instance bit 0x10 in item 0x2405 for GROUPS.
constexpr std::uint32_t kReachableBits[] = {0x04, 0x10, 0x01};
constexpr std::uint16_t kWordTokens[] = {0x0117, 0x2405, 0x2004};
constexpr unsigned kNNSetResetQuestion = 1201;

}  // namespace

CNNSet::CNNSet(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QVBoxLayout(Body());
  for (std::size_t k = 0; k < KIND_COUNT; ++k) {
    const KindIds& ids = kIds[k];
    auto* box = new QGroupBox(Body());
    RegisterControl(ids.group, box);
    auto* row = new QHBoxLayout(box);
    row->addWidget(AddListBox(ids.notReachable, platform::ListBox::Selection::Extended));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddButton(ids.add));
    buttons->addWidget(AddButton(ids.remove));
    buttons->addStretch(1);
    row->addLayout(buttons);
    row->addWidget(AddListBox(ids.reachable, platform::ListBox::Selection::Extended));
    layout->addWidget(box);
    // Slot 2k is the add button of kind k and 2k + 1 its remove button, so trunk lines (k = 2)
    // take slots 4 and 5, the last two.
    buttons_[2 * k] = {ids.add, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}};     // Add
    buttons_[2 * k + 1] = {ids.remove, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}};  // Erase
  }
  AddOkCancel();
}

void CNNSet::OnInitDialog() {
  SetTitleFromId(this, kNNSetTitleId);
  SetCtrlTextFromId(Control(platform::IDCANCEL), kNNSetCancelId, false);
  CreateBitmapButtons(buttons_, *this);
  for (std::size_t k = 0; k < KIND_COUNT; ++k) SetCtrlTextFromId(Control(kIds[k].group), kNNSetGroupTexts[k], false);
  CConfigImage& image = TheConfigImage();
  auto& extensions = rows_[EXTENSIONS];
  extensions.clear();
  // Node 0 is the own node. Records of other nodes are left out here and in the two loops below,
  // which get the node from the group's code or the card number in the line's key.
  for (const auto& ext : image.extensions.Records())
    if (ext->GetNode() == 0 && !ext->onServicePort)
      extensions.push_back({ext->key, LeadingDecimal(ext->number), ext->GetLabel().ToUi(),
                            (ext->serviceFlags & kReachableBits[EXTENSIONS]) != 0});
  auto& groups = rows_[GROUPS];
  groups.clear();
  for (const auto& group : image.groups.Records())
    if (GroupNodeOf(group->code) == 0)
      groups.push_back({group->code, LeadingDecimal(group->number), group->GetText().ToUi(),
                        (group->options & kReachableBits[GROUPS]) != 0});
  auto& trunks = rows_[TRUNKS];
  trunks.clear();
  for (const auto& line : image.trunkLines.Records())
    if (CardNumberOfKey(line->key) == 0)
      trunks.push_back({line->key, line->key, line->FormatName(false),
                        (line->options & kReachableBits[TRUNKS]) != 0});
  for (std::size_t k = 0; k < KIND_COUNT; ++k) {
    // Numbers for extensions and groups, keys for trunk lines.
    std::stable_sort(rows_[k].begin(), rows_[k].end(), [](const Row& a, const Row& b) { return a.order < b.order; });
    Fill(static_cast<Kind>(k));
    changed_[k] = false;
    // At the start a button is offered while its list has rows.
    EnableControl(kIds[k].add, ControlAs<platform::ListBox>(kIds[k].notReachable)->GetCount() > 0);
    EnableControl(kIds[k].remove, ControlAs<platform::ListBox>(kIds[k].reachable)->GetCount() > 0);
  }
}

void CNNSet::Fill(Kind kind) {
  // Each list is filled in one batch, in its sorted order.
  std::vector<KeyedRow> off, on;
  // The reachable flag alone decides the list. A row keeps its place in rows_, so moving it over
  // and back restores its sorted position.
  for (const Row& row : rows_[kind]) (row.reachable ? on : off).push_back({row.key, row.text});
  FillKeyedRows(*ControlAs<platform::ListBox>(kIds[kind].notReachable), off);
  FillKeyedRows(*ControlAs<platform::ListBox>(kIds[kind].reachable), on);
  UpdateButtons(kind);
}

void CNNSet::UpdateButtons(Kind kind) {
  EnableOnSelection(*ControlAs<platform::ListBox>(kIds[kind].notReachable), Control(kIds[kind].add));
  EnableOnSelection(*ControlAs<platform::ListBox>(kIds[kind].reachable), Control(kIds[kind].remove));
}

void CNNSet::Move(Kind kind, bool toReachable) {
  auto& source = *ControlAs<platform::ListBox>(toReachable ? kIds[kind].notReachable : kIds[kind].reachable);
  const std::vector<std::int64_t> keys = SelectedKeys(source);
  // With nothing selected the kind is not marked as changed, and Save passes over it.
  if (keys.empty()) return;
  for (Row& row : rows_[kind])
    if (std::find(keys.begin(), keys.end(), row.key) != keys.end()) row.reachable = toReachable;
  Fill(kind);
  // The rows moved stay selected in their new list.
  auto& target = *ControlAs<platform::ListBox>(toReachable ? kIds[kind].reachable : kIds[kind].notReachable);
  SelectKeys(target, keys);
  // Fill already set the buttons, but before the moved rows were selected again, so they are set
  // once more for the final selection.
  UpdateButtons(kind);
  changed_[kind] = true;
}

void CNNSet::OnCommand(int id, platform::Notice notice) {
  for (std::size_t k = 0; k < KIND_COUNT; ++k) {
    const KindIds& ids = kIds[k];
    if (id == ids.add || id == ids.remove) {
      Move(static_cast<Kind>(k), id == ids.add);
      return;
    }
    if (id == ids.notReachable || id == ids.reachable) {
      UpdateButtons(static_cast<Kind>(k));
      return;
    }
  }
  platform::Dialog::OnCommand(id, notice);
}

bool CNNSet::Save() {
  CConfigImage& image = TheConfigImage();
  // Extensions, trunk lines, groups; only the words whose bit changes.
  for (Kind kind : {EXTENSIONS, TRUNKS, GROUPS}) {
    if (!changed_[kind]) continue;
    const std::uint32_t bit = kReachableBits[kind];
    for (const Row& row : rows_[kind]) {
      // The word as it is now; the setter applies the one written.
      std::optional<std::uint32_t> word;
      if (kind == EXTENSIONS) {
        if (const CExtension* ext = image.extensions.FindByKey(row.key)) word = ext->serviceFlags;
      } else if (kind == GROUPS) {
        if (const CCallGroup* group = image.groups.FindByKey(row.key)) word = group->options;
      } else if (const CTrunkLine* line = image.trunkLines.FindByKey(row.key)) {
        word = line->options;
      }
      // The word is empty when the record has gone since the lists were filled, and the row is
      // skipped; a word of 0 still counts as present.
      if (!word) continue;
      // The other bits of the word stay as they are: a group with 0x14 that is made unreachable
      // gets 0x14 & ~0x10 = 0x04.
      const std::uint32_t value = row.reachable ? (*word | bit) : (*word & ~bit);
      // A row moved over and back ends with its old word and costs no write.
      if (value == *word) continue;
      // The record takes the word from its item.
      if (!SetNumberParamOrDelete(kWordTokens[kind], row.key, value)) return false;
    }
  }
  return true;
}

void CNNSet::OnOK() {
  // Save stops at the first failed write and keeps what was written before it. The flag is set
  // before the dialog is stopped, so that the opening page finds it through WriteFailed.
  if (!Save()) {
    writeFailed_ = true;
    StopAfterFailedSetter(*this);
    return;
  }
  const bool anyChanged = std::any_of(changed_.begin(), changed_.end(), [](bool c) { return c; });
  // Closing without having moved a row, or working without a connection, notes no reset.
  if (anyChanged && connection::IsConnected()) NoteResetRequired(kNNSetResetQuestion, resetNoted_);
  EndDialog(platform::IDOK);
}
