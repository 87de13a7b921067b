/*
 * Edits the name and outgoing suffix of several DDI tables in one dialog. Opening gathers both
 * texts from the tables still found in the configuration image and hands them to the two edits;
 * from then on an edit notice marks its field as changed. Writes combines that mark with what the
 * field now holds, and both Validate and Write ask it, so a field is checked exactly when it is
 * going to be stored. Write then goes through the keys table by table and reports those it
 * completed.
 */
#include "ddi_lcr/ui/ModDDITb.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/ui/DdiFieldChecks.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr unsigned kModDdiTitleId = 836;    // DDI tables modify
constexpr unsigned kInvalidSuffixId = 66053;  // Invalid outgoing suffix!
}  // namespace

CModDDITb::CModDDITb(std::vector<std::uint16_t> keys, std::string title, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), keys_(std::move(keys)), title_(std::move(title)) {
  auto* layout = new QGridLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kTablesGroup, group);
  AddLabelledEdits(*this, new QGridLayout(group),
                   {{kNameLabel, kNameEdit, static_cast<int>(kDdiTableNameMax)},
                    {kSuffixLabel, kSuffixEdit, static_cast<int>(kDdiSuffixMax)}});
  layout->addWidget(group, 0, 0);
}

void CModDDITb::OnInitDialog() {
  SetTitleFromId(this, kModDdiTitleId);
  SetCtrlTextFromId(Control(platform::IDCANCEL), 384, false);  // Cancel
  SetCtrlTextFromId(Control(kNameLabel), 132, true);           // Name
  SetCtrlTextFromId(Control(kSuffixLabel), 840, true);         // Outgoing suffix
  ControlAs<QGroupBox>(kTablesGroup)->setTitle(QString::fromStdString(title_));
  std::vector<std::string> names, suffixes;
  // A key whose table is gone is skipped, so the lists can be shorter than keys_; both get their
  // entries together and stay in step.
  for (std::uint16_t key : keys_) {
    if (const CDdiTableRec* table = TheConfigImage().ddiTables.FindByKey(key)) {
      names.push_back(table->name.ToUi());
      suffixes.push_back(PbxText::Held(table->outgoingSuffix).ToUi());
    }
  }
  const std::vector<std::string> lists[] = {names, suffixes};
  QWidget* const windows[] = {Control(kNameEdit), Control(kSuffixEdit)};
  ShowTextLists(lists, windows);
  // Filling the fields is not a change.
  nameChanged_ = false;
  suffixChanged_ = false;
}

void CModDDITb::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange && id == kNameEdit) {
    nameChanged_ = true;
    return;
  }
  if (notice == platform::Notice::EditChange && id == kSuffixEdit) {
    suffixChanged_ = true;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

// A changed field that reads as the mark alone gives something other than Take, so retyping "$" by
// hand writes nothing.
bool CModDDITb::Writes(bool changed, int edit) const {
  return changed && ReadMarkedTextField(Control(edit)) == MarkedField::Take;
}

bool CModDDITb::Validate() {
  // A field of differing tables showing more than the mark holds no value to
  // give them all.
  if (nameChanged_ && ReadMarkedTextField(Control(kNameEdit)) == MarkedField::Refuse)
    return RefuseControl(*this, 946, kNameEdit);  // Invalid name!
  // Refusals come first for both fields, before the store check of either; an untouched field is
  // never refused.
  if (suffixChanged_ && ReadMarkedTextField(Control(kSuffixEdit)) == MarkedField::Refuse)
    return RefuseControl(*this, kInvalidSuffixId, kSuffixEdit);  // Invalid outgoing suffix!
  if (Writes(nameChanged_, kNameEdit) && !CheckStoreTextField(*this, kNameEdit)) return false;
  return !Writes(suffixChanged_, kSuffixEdit) || CheckStoreTextField(*this, kSuffixEdit);
}

bool CModDDITb::Write(std::vector<std::uint32_t>& keys) {
  // Decisions and texts are read once before the loop, so every table gets the same values
  // whatever happens during the waits.
  const bool writeName = Writes(nameChanged_, kNameEdit);
  const bool writeSuffix = Writes(suffixChanged_, kSuffixEdit);
  const PbxText name = GetItemPbxText(kNameEdit).Cut(kDdiTableNameMax);
  const PbxText suffix = GetItemPbxText(kSuffixEdit).Cut(kDdiSuffixMax);
  for (std::uint16_t key : keys_) {
    // The table is found again after each wait; each write's apply sets
    // its text.
    if (!TheConfigImage().ddiTables.FindByKey(key)) continue;
    // A failure stops the loop at once: with three tables and the second failing, the first keeps
    // its new text and its key is already in keys, and the third is untouched.
    if (writeName && !SetTextParam(TOKEN_DDI_NAME, key, name)) return false;
    if (writeSuffix) {
      // Writing the name may have waited, and the table may have gone meanwhile; its key is then
      // left out of keys.
      if (!TheConfigImage().ddiTables.FindByKey(key)) continue;
      if (!SetTextParam(TOKEN_DDI_SUFFIX, key, suffix)) return false;
    }
    keys.push_back(key);
  }
  return true;
}
