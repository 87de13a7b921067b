/*
 * Gives one function to the chosen key positions of several extensions at once. Opening the dialog
 * drops extensions that no longer exist, collects the targets that may not be offered and shows
 * the function and target the keys already share. A radio click refills the target list from
 * rows_, which stays parallel to the list control. On OK, Validate turns the current function, the
 * rows and the chosen row into plan_ and plannedKeys_, and Write then sends that plan item by
 * item. Extensions are remembered by key and looked up again at each use, because a record can
 * disappear while the dialog is open.
 */
#include "extensions/ui/ModKey.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "extensions/PrivateDirFormat.h"
#include "extensions/Extension.h"
#include "rules/ExtensionOperator.h"
#include "ip/IpPhoneModels.h"
#include "extensions/KeyInfo.h"
#include "extensions/KeyLayout.h"
#include "extensions/ui/IpPhoneResend.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/PbxRequests.h"
#include "ui_helpers/FreeIds.h"
#include "ui_helpers/LangTexts.h"
#include "extensions/ui/ExtensionDirLists.h"
#include "groups/CompanyRecords.h"
#include "groups/WorkingModes.h"
#include "platform/ui/Controls.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kModKeyTitleId = 735;        // Keys programming
constexpr unsigned kNotDoneOne = 754;           // Key programming not performed!
constexpr unsigned kNotDoneSeveral = 755;       // Keys programming not performed!
constexpr unsigned kTheExtension = 191;         // The extension
constexpr unsigned kCannotProgramKey = 171;     // cannot program the key
constexpr unsigned kEqualToKey = 604;           // equal to the key
constexpr std::uint16_t kTableChangedExtensions = 1;

// Ties a radio's control id to its label text and its function. The table drives the layout, the
// captions and both lookups. KeyFunction::None has no row, so FunctionOfRadio can return it for an
// id that is not one of these radios.
struct RadioRow {
  int id;
  unsigned textId;
  KeyFunction function;
};
constexpr RadioRow kModKeyRadios[] = {
    {CModKey::kUnused, 737, KeyFunction::Unused},
    {CModKey::kExtension, 405, KeyFunction::Extension},
    {CModKey::kCallGroup, 732, KeyFunction::CallGroup},
    {CModKey::kTrunkLine, 489, KeyFunction::TrunkLine},
    {CModKey::kTrunkNumber, 500, KeyFunction::TrunkNumber},
    {CModKey::kRoute, 511, KeyFunction::Route},
    {CModKey::kService, 734, KeyFunction::Service},
    {CModKey::kSpeedDial, 365, KeyFunction::SpeedDial},
    {CModKey::kShortNumber, 464, KeyFunction::ShortNumber},
    {CModKey::kPrivateDirectory, 733, KeyFunction::PrivateDirectory},
    {CModKey::kCustom, 1925, KeyFunction::Custom},
};

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Rows sorted as text without regard to case (plain ASCII folding).
void SortRows(std::vector<KeyTargetRow>& rows) {
  // Being stable, the sort keeps labels that differ only in case in the order they arrived.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const KeyTargetRow& a, const KeyTargetRow& b) { return Lower(a.label) < Lower(b.label); });
}

// The filler's no-key value: no row chosen, nothing excluded.
constexpr int kNoRowKey = -1;

bool AllOfFamily(const std::vector<const CExtension*>& exts, bool (*family)(int)) {
  // all_of is true for an empty range, so without this test an empty selection would count as
  // belonging to every family.
  if (exts.empty()) return false;
  return std::all_of(exts.begin(), exts.end(), [family](const CExtension* e) { return family(e->model); });
}

}  // namespace

// Modification mode with an empty refresh callback: Write reports no keys and sends its own table
// notices instead. Positions are filtered here, but the extension keys are checked against the
// image only in OnInitDialog.
CModKey::CModKey(std::vector<std::uint16_t> extensionKeys, std::vector<int> positions, int firstKeyNumber,
                 int keyCount, QWidget* parent)
    : CRecordDialog(false, {}, parent),
      keys_(std::move(extensionKeys)),
      positions_(std::move(positions)),
      firstKeyNumber_(firstKeyNumber),
      keyCount_(ClampKeyCount(keyCount)) {
  // Positions outside the key words are never programmed.
  std::erase_if(positions_, [](int p) { return p < 0 || p >= kMaxKeyCount; });
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddLabel(kKeyNumbers));
  auto* grid = new QGridLayout();
  int n = 0;
  for (const RadioRow& radio : kModKeyRadios) {
    // Two radios share a grid row: n = 3, the trunk line, lands in row 1, column 1.
    grid->addWidget(AddRadio(radio.id), n / 2, n % 2);
    ++n;
  }
  layout->addLayout(grid);
  platform::ComboBox* list = AddCombo(kTargetList);
  list->setMaxVisibleItems(20);
  layout->addWidget(list);
}

int CModKey::RadioOf(KeyFunction function) {
  for (const RadioRow& radio : kModKeyRadios)
    if (radio.function == function) return radio.id;
  return 0;
}

KeyFunction CModKey::FunctionOfRadio(int id) {
  for (const RadioRow& radio : kModKeyRadios)
    if (radio.id == id) return radio.function;
  return KeyFunction::None;
}

// Keys without a record are skipped, so the result can be shorter than keys_ and its indexes need
// not match those of keys_. The pointers belong to the image and are meant for immediate use.
std::vector<const CExtension*> CModKey::Selected() const {
  std::vector<const CExtension*> out;
  for (std::uint16_t key : keys_)
    if (const CExtension* ext = TheConfigImage().extensions.FindByKey(key)) out.push_back(ext);
  return out;
}

std::vector<KeyTargetRow> CModKey::RowsOf(KeyFunction function) const {
  const std::vector<const CExtension*> selected = Selected();
  const CExtension* first = selected.empty() ? nullptr : selected.front();
  // The shared fillers give the rows in number order with their keys; the
  // targets this programming excludes are then left out.
  platform::ComboBox scratch;
  // Zero means no exclusion test. Trunk numbers, routes and speed dials leave it so, while
  // extensions, call groups and trunk lines share the one object type.
  int excludedType = 0;
  switch (function) {
    case KeyFunction::Extension:
      FillExtensionCombo(&scratch, kNoRowKey, nullptr, true, true);
      excludedType = KEY_TYPE_OBJECT;
      break;
    case KeyFunction::CallGroup:
      FillGroupCombo(&scratch, kNoRowKey, kNoRowKey);
      excludedType = KEY_TYPE_OBJECT;
      break;
    case KeyFunction::TrunkLine:
      FillTrunkLineCombo(&scratch, kNoRowKey, nullptr, false);
      excludedType = KEY_TYPE_OBJECT;
      break;
    case KeyFunction::TrunkNumber:
      FillTrunkNumberCombo(&scratch, kNoRowKey, false);
      break;
    case KeyFunction::Route:
      FillRouteCombo(&scratch, kNoRowKey);
      break;
    case KeyFunction::SpeedDial:
      FillSpeedDialCombo(&scratch, kNoRowKey);
      break;
    case KeyFunction::ShortNumber:
      FillPublicDirCombo(&scratch, kNoRowKey, nullptr);
      excludedType = KEY_TYPE_SHORT_NUMBER;
      break;
    case KeyFunction::PrivateDirectory:
      // A private directory belongs to a single extension, so with none or several selected the
      // list stays empty; the size test also guards the dereference of first.
      if (selected.size() == 1) FillPrivDirCombo(*first, &scratch, kNoRowKey, {});
      excludedType = KEY_TYPE_PRIVATE_DIR;
      break;
    case KeyFunction::Service:
      // Services come from a fixed table rather than a filler, and ServiceRows applies its own
      // exclusion test.
      return ServiceRows(first);
    case KeyFunction::None:
    case KeyFunction::Unused:
    case KeyFunction::Custom:
      break;
  }
  std::vector<KeyTargetRow> rows;
  for (int row = 0; row < scratch.count(); ++row) {
    const int key = ComboRowKey(&scratch, row);
    if (key < 0) continue;
    const auto target = static_cast<std::uint16_t>(key);
    if (excludedType && excluded_.Has(excludedType, target)) continue;
    rows.push_back({scratch.itemText(row).toStdString(), target});
  }
  return rows;
}

std::vector<KeyTargetRow> CModKey::ServiceRows(const CExtension* first) const {
  // A working-mode row is that mode of the first extension's company, found
  // by its number; it is offered only to operators and when the mode exists.
  const CConfigImage& image = TheConfigImage();
  const CCompany* company = first ? image.companies.FindByKey(first->company) : nullptr;
  std::vector<KeyTargetRow> rows;
  for (const SpecialKey& special : SpecialKeyTable()) {
    const auto code = static_cast<std::uint16_t>(special.code);
    if (excluded_.Has(KEY_TYPE_SERVICE, code)) continue;
    // A negative mode marks an ordinary service, labelled from the language texts. Otherwise the
    // label is the name of the company's own mode, so the same code can read differently for
    // another company.
    const int mode = WorkingModeOfKeyCode(special.code);
    if (mode < 0) {
      rows.push_back({LoadLangString(special.stringId), code});
    } else if (operators_ && company) {
      if (const CWorkingMode* found = FindWorkingMode(company->modes, mode))
        rows.push_back({found->name.ToUi(), code});
    }
  }
  SortRows(rows);
  return rows;
}

void CModKey::FillList(KeyFunction function, bool selectFirst, int target) {
  rows_ = RowsOf(function);
  // Each row carries its target's key; the rows keep the order of rows_,
  // which the programming of several keys follows.
  std::vector<KeyedRow> rows;
  for (const KeyTargetRow& row : rows_) rows.push_back({row.target, row.label});
  std::optional<std::int64_t> chosen;
  if (selectFirst && !rows_.empty()) chosen = rows_.front().target;
  bool matched = false;
  // A wanted target takes precedence over the first row, but only if it is among the rows. One
  // that was excluded or has vanished leaves chosen empty when selectFirst is false, so the list
  // opens without a selection.
  if (target >= 0)
    for (const KeyTargetRow& row : rows_)
      if (row.target == target) matched = true;
  if (matched) chosen = target;
  FillKeyedRows(*ControlAs<QComboBox>(kTargetList), rows, chosen);
  EnableControl(kTargetList, true);
}

// The order matters: keys_ is pruned before anything reads the selection, and operators_ and
// excluded_ are settled before FillList, because RowsOf and ServiceRows filter by them.
void CModKey::OnInitDialog() {
  operators_ = true;
  std::erase_if(keys_, [](std::uint16_t key) { return !TheConfigImage().extensions.FindByKey(key); });
  SetTitleFromId(this, kModKeyTitleId);
  std::vector<std::uint32_t> numbers(positions_.begin(), positions_.end());
  SetItemText(kKeyNumbers, FormatKeyNumbers(numbers, static_cast<unsigned>(firstKeyNumber_)));
  for (const RadioRow& radio : kModKeyRadios) SetItemText(radio.id, LoadLangString(radio.textId));
  for (int hidden : {kTrunkNumber, kRoute, kSpeedDial}) ShowControl(hidden, false);

  const CConfigImage& image = TheConfigImage();
  const std::vector<const CExtension*> selected = Selected();
  EnableControl(kTrunkLine, image.trunkLines.Count() > 0);
  EnableControl(kTrunkNumber, !image.trunkNumbers.Records().empty());
  EnableControl(kRoute, image.routes.Count() > 0);
  EnableControl(kService, image.numberingPlan.Count() != 0);
  EnableControl(kShortNumber, !image.publicDir.Records().empty());
  EnableControl(kPrivateDirectory, selected.size() <= 1 && !selected.empty() &&
                                       !selected.front()->privateDirectory.empty());

  bool softPhone = false;
  for (const CExtension* ext : selected) {
    std::string tag;
    // One extension with a soft phone tag and no IP phone is enough to put the whole selection
    // under the soft phone rules below.
    if (ext->GetSoftPhoneTag(tag) && !ext->HasIpPhone()) softPhone = true;
  }
  // The whole selection must be of one family: two Snom phones qualify, but a Snom and a Yealink
  // together disable the custom key.
  const bool vendorKeys = AllOfFamily(selected, IsPanasonicModel) || AllOfFamily(selected, IsSnomModel) ||
                          AllOfFamily(selected, IsYealinkModel);
  EnableControl(kCustom, selected.empty() || vendorKeys);
  EnableControl(kCallGroup, softPhone && image.groups.Count() > 0);
  // A single extension that is not a company operator withdraws the working-mode rows for the
  // whole selection.
  for (const CExtension* ext : selected)
    if (!IsCompanyOperator(*ext)) operators_ = false;
  // This must follow the enabling above, since it overrides what the image's contents allowed for
  // these three radios.
  if (softPhone)
    for (int id : {kPrivateDirectory, kShortNumber, kService}) EnableControl(id, false);

  excluded_ = CollectExcludedTargets(image.extensions, selected, positions_);

  const KeyCommonState common = FindCommonKeyState(selected, positions_);
  for (const RadioRow& radio : kModKeyRadios) CheckButton(radio.id, platform::BST_UNCHECKED);
  current_ = common.function;
  ComboReset(kTargetList);
  rows_.clear();
  if (FunctionUsesRows(common.function)) {
    CheckButton(RadioOf(common.function), platform::BST_CHECKED);
    // Keys that share a function but not a target pass -1, so the radio is checked and the list is
    // filled with no row chosen. With several extensions a common private-directory function
    // checks only the radio.
    if (common.function != KeyFunction::PrivateDirectory || selected.size() == 1)
      FillList(common.function, false, common.sameTarget ? common.target : -1);
  } else if (common.function != KeyFunction::None) {
    CheckButton(RadioOf(common.function), platform::BST_CHECKED);
    EnableControl(kTargetList, false);
  }
  // Showing the present state is not an edit; HasChanges must be false until the user picks a
  // radio or a row.
  changed_ = false;
}

void CModKey::OnRadio(KeyFunction function) {
  const bool always = !FunctionUsesRows(function);
  // Clicking the list function already shown keeps the chosen row and does not count as a change.
  // A function without rows goes on even when it is current, so clicking Unused again still marks
  // the dialog as changed.
  if (function == current_ && !always) return;
  current_ = function;
  changed_ = true;
  if (always) {
    ComboReset(kTargetList);
    rows_.clear();
    EnableControl(kTargetList, false);
    return;
  }
  // The first row is preselected, so OK straight after a radio click has a target whenever the
  // list is not empty.
  FillList(function, true, -1);
}

void CModKey::OnCommand(int id, platform::Notice notice) {
  if (id == kTargetList && notice == platform::Notice::SelChange) {
    changed_ = true;
    return;
  }
  // Ids outside the radio table give None and fall through to the base class, which handles the
  // rest of the dialog.
  const KeyFunction function = FunctionOfRadio(id);
  if (function != KeyFunction::None && notice == platform::Notice::Clicked) {
    OnRadio(function);
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModKey::Validate() {
  const std::vector<const CExtension*> selected = Selected();
  KeyPlanInput input;
  input.function = current_;
  input.rows = rows_;
  // This is an index into rows_, not a target key, so the list and rows_ must have the same order.
  input.selectedRow = ComboGetCurSel(kTargetList);
  input.selected = selected;
  input.positions = positions_;
  input.keyCount = keyCount_;
  input.firstKeyNumber = firstKeyNumber_;
  plan_ = PlanKeyProgramming(TheConfigImage().extensions, input);
  // The plan's entries follow the extensions found now, which may be fewer
  // than those selected when the dialog opened.
  plannedKeys_.clear();
  for (const CExtension* ext : selected) plannedKeys_.push_back(ext->key);
  const KeyPlan& plan = plan_;
  switch (plan.error) {
    case KeyPlanError::None:
      return true;
    case KeyPlanError::NoRow:
    case KeyPlanError::Unresolved:
      MessageBoxOkId(selected.size() == 1 ? kNotDoneOne : kNotDoneSeveral);
      return false;
    case KeyPlanError::SelfProgram: {
      const auto target = static_cast<std::uint16_t>(ChosenKey(*ControlAs<QComboBox>(kTargetList)).value_or(0));
      // The return value is ignored because the plan has already refused.
      TheConfigImage().extensions.CanProgramOver(target, plan.extension->key, true);
      return false;
    }
    case KeyPlanError::Duplicate: {
      char text[kMessageTextMax + 1];
      // With extension 201, keyNumber 5 and otherKeyNumber 3 the English text reads "The extension
      // 201 cannot program the key F5 equal to the key F3!". snprintf cuts a longer text to fit
      // the buffer.
      std::snprintf(text, sizeof text, "%s %s %s F%d %s F%d!", LoadLangString(kTheExtension).c_str(),
                    PbxText::Held(plan.extension->number).ToUi().c_str(), LoadLangString(kCannotProgramKey).c_str(),
                    plan.keyNumber, LoadLangString(kEqualToKey).c_str(), plan.otherKeyNumber);
      platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
      return false;
    }
  }
  return false;
}

bool CModKey::Write(std::vector<std::uint32_t>& /*keys*/) {
  // For the selected key positions in order and, within each, the planned
  // extensions in order, each extension's own entry. The records are found
  // again by key for each write: one erased meanwhile is passed over, and
  // nothing is kept across a setter.
  const KeyPlan& plan = plan_;
  // words is indexed first by place in positions_, then by place in plannedKeys_; both loops also
  // stop at the plan's own size.
  for (std::size_t i = 0; i < positions_.size() && i < plan.words.size(); ++i) {
    const int p = positions_[i];
    // The key position is part of the token: position 12 gives 0x80C, with the extension key as
    // the item's id.
    const auto token = static_cast<std::uint16_t>(TOKEN_EXT_KEY + p);
    for (std::size_t j = 0; j < plannedKeys_.size() && j < plan.words[i].size(); ++j) {
      const std::uint16_t key = plannedKeys_[j];
      if (!TheConfigImage().extensions.FindByKey(key)) continue;
      const std::int32_t word = plan.words[i][j];
      // The item is written or deleted; its apply or forget sets the record's
      // word (a deleted key reads as never set, as a read of the items gives).
      const bool ok = word == kKeyCleared ? DeleteParam(token, key)
                                          : SetNumberParam(token, key, static_cast<std::uint32_t>(word));
      // Stopping here does not undo the items already written.
      if (!ok) return false;
      const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
      if (!ext) continue;
      // Limited to the first position, so five keys on one extension cause one table notice and
      // one resend call, not five.
      if (i == 0) {
        store::NotifyPbxTableChanged(kTableChangedExtensions, ext->key);
        ResendIpPhone(*ext, true);
      }
    }
  }
  return true;
}
