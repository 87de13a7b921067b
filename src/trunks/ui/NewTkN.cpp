#include "trunks/ui/NewTkN.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <utility>

#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "ui_helpers/ui/TakenIds.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "store/PbxLink.h"
#include "rules/PortLookups.h"
#include "rules/TrunkNumberRules.h"
#include "trunks/ui/TkIpConf.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/TrunkNumberRecords.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kNewTkNTitleId = 496;    // New trunk number
constexpr unsigned kNewIpTkNTitleId = 498;  // New IP trunk number
constexpr unsigned kNewTkNCreatedId = 201;  // created
constexpr unsigned kNewTkNIdTextId = 129;
constexpr unsigned kNewTkNNumberTextId = 131;
constexpr unsigned kNewTkNNameTextId = 132;
constexpr unsigned kNewTkNDescriptionTextId = 1819;
constexpr unsigned kNewTkNIpTextId = 1875;
constexpr std::uint16_t kTrunkNumberKeyBase = 0x0200;
constexpr long long kMaxTrunkNumberId = 255;
constexpr unsigned kNewTkNIdUsedId = 182;  // Id already used!

bool HasType9Port() { return FirstIpPortRowCode().has_value(); }

}  // namespace

CNewTkN::CNewTkN(RecordRefresh refresh, QWidget* parent) : CRecordDialog(true, std::move(refresh), parent) {
  auto* grid = new QGridLayout(Body());
  const auto addField = [&](int row, int label, int edit, int limit) {
    grid->addWidget(AddLabel(label), row, 0);
    platform::Edit* field = AddEdit(edit);
    field->SetLimitText(limit);
    grid->addWidget(field, row, 1);
    return field;
  };
  addField(0, kIdLabel, kIdEdit, 5)->SetDigitsOnly();
  addField(1, kNumberLabel, kNumberEdit, 32);
  addField(2, kNameLabel, kNameEdit, 32);
  addField(3, kDescriptionLabel, kDescriptionEdit, 100);
  grid->addWidget(AddCheck(kIpCheck), 4, 0, 1, 2);
}

void CNewTkN::OnInitDialog() {
  SetTitleFromId(this, kNewTkNTitleId);
  SetCtrlTextFromId(Control(kIdLabel), kNewTkNIdTextId, true);
  SetCtrlTextFromId(Control(kNumberLabel), kNewTkNNumberTextId, true);
  SetCtrlTextFromId(Control(kNameLabel), kNewTkNNameTextId, true);
  SetCtrlTextFromId(Control(kDescriptionLabel), kNewTkNDescriptionTextId, true);
  SetCtrlTextFromId(Control(kIpCheck), kNewTkNIpTextId, false);
  // An IP number needs the Ethernet port.
  EnableControl(kIpCheck, HasType9Port());
  created_ = true;
  ProposeNext();
}

bool CNewTkN::Validate() {
  // The numbers as stored now, asked again after each question: the PBX may
  // have made one since the dialog proposed its id, or while a question
  // waited.
  std::vector<std::uint16_t> keys;
  std::vector<std::string> numbers;
  const auto collect = [&] {
    keys.clear();
    numbers.clear();
    TheConfigImage().trunkNumbers.ListNumbersExcept(keys, numbers, -1);
  };
  collect();
  const PbxText numberText = GetItemPbxText(kNumberEdit);
  const std::string& number = numberText.Bytes();
  if (number.empty() && !keys.empty()) {
    if (!YesNoBoxId(1878, true)) {  // We suggest to avoid an empty trunk number ...
      FocusControl(kNumberEdit);
      return false;
    }
    collect();
  }
  if (std::find(numbers.begin(), numbers.end(), std::string()) != numbers.end()) {
    if (!YesNoBoxId(1873, true)) {  // There is already an empty trunk number ...
      FocusControl(kNumberEdit);
      return false;
    }
    collect();
  }
  const std::string idText = GetItemText(kIdEdit);
  std::vector<std::uint32_t> used(keys.begin(), keys.end());
  unsigned errorId = 0;
  if (!ValidateNewId(idText, used, kTrunkNumberKeyBase, kMaxTrunkNumberId, errorId)) return RefuseId(errorId);
  if (!number.empty() && !RefuseUsedName(*this, number, numbers, kNewTkNNumberTextId, kNumberEdit)) return false;
  unsigned dialError = 0;
  if (CheckDialString(number, {}, false, false, dialError)) {
    if (const unsigned conflict = CheckNumberPrefixConflict(number, numbers))
      return RefuseControl(*this, conflict, kNumberEdit);
  }
  const PbxText name = GetItemPbxText(kNameEdit);
  if (!IsIdentifierText(name.Bytes())) return RefuseControl(*this, 1992, kNameEdit);  // In the name digit only ...
  key_ = static_cast<std::uint16_t>(kTrunkNumberKeyBase | LeadingDecimal(idText));
  idText_ = std::to_string(LeadingDecimal(idText));
  number_ = numberText;
  name_ = name;
  description_ = GetItemPbxText(kDescriptionEdit);
  ip_ = IsButtonChecked(kIpCheck) == platform::BST_CHECKED;
  return true;
}

bool CNewTkN::Write(std::vector<std::uint32_t>& keys) {
  created_ = false;
  // A number the PBX made under this id, before the first write or during
  // the later ones (those of its pages included), is refused: the dialog
  // stays open.
  store::CreationWrites writes;
  const store::Creation added = platform::UnderWaitCursor(
      [&] { return TheConfigImage().trunkNumbers.Create(writes, key_, number_, name_, description_); });
  if (added == store::Creation::Stopped) return false;
  if (added == store::Creation::KeyTaken) {
    RefuseId(kNewTkNIdUsedId);
    return RefuseWrite();
  }
  // Only IP lines are offered to an IP number before its SIP settings exist.
  if (ip_) TheConfigImage().trunkNumbers.MarkIpInCreation(key_);
  const PagesEnd end = RunNewNumberPages(writes);
  // A creation that did not complete keeps only what was stored: the IP
  // mark goes back to what the number's items say.
  if (ip_ && end != PagesEnd::Completed) TheConfigImage().trunkNumbers.EndIpCreation(key_);
  switch (end) {
    case PagesEnd::Stopped:
      return false;
    case PagesEnd::Cancelled:  // the number is gone, the fields stay
      platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_NUMBERS, 0);
      return true;
    case PagesEnd::KeyLost:
      platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_NUMBERS, 0);
      RefuseId(kNewTkNIdUsedId);
      return RefuseWrite();
    case PagesEnd::Completed:
      break;
  }
  created_ = true;
  keys = {key_};
  // A PBX before generation 5 takes a new IP trunk only at a restart.
  if (ip_ && !resetNoted_ && theApp().PbxGeneration < 5 && PbxLink().IsConnected()) {
    NoteResetRequired(1201, theApp().ResetPending);  // The new setting will be effective only after pabx's reset
    resetNoted_ = 1;
  }
  return true;
}

CNewTkN::PagesEnd CNewTkN::RunNewNumberPages(store::CreationWrites& writes) {
  // A creation that does not complete: the number goes once nothing of it
  // is stored (what another user's number holds at the key stays).
  const auto ended = [&](PagesEnd end) {
    const bool withdraw = end == PagesEnd::Cancelled;
    return TheConfigImage().trunkNumbers.EndCreation(writes, key_, withdraw) ? end : PagesEnd::Stopped;
  };
  // After a page's writes: whether another user's number took the key.
  const auto keyLost = [&] { return writes.Result() == store::Creation::KeyTaken; };
  CTkListTk lines(key_, writes);
  const int result = lines.DoModal();
  if (lines.IsStopped()) return PagesEnd::Stopped;  // a write failed: nothing is removed
  if (result != platform::IDOK) return ended(PagesEnd::Cancelled);
  if (keyLost()) return ended(PagesEnd::KeyLost);
  if (ip_) {
    CTkIpConf settings(key_, writes);
    const int settingsResult = settings.DoModal();
    if (settings.IsStopped()) return PagesEnd::Stopped;
    if (settingsResult != platform::IDOK) return ended(PagesEnd::Cancelled);
  }
  // The last write's wait is over: the number is complete unless another
  // user's took the key meanwhile.
  if (keyLost()) return ended(PagesEnd::KeyLost);
  return PagesEnd::Completed;
}

void CNewTkN::ShowSummary() {
  if (!created_) return;
  const std::string title =
      platform::LoadText(ip_ ? kNewIpTkNTitleId : kNewTkNTitleId) + " " + platform::LoadText(kNewTkNCreatedId);
  ShowNameValueList(title,
                    {platform::LoadText(kNewTkNIdTextId), platform::LoadText(kNewTkNNumberTextId),
                     platform::LoadText(kNewTkNNameTextId)},
                    {idText_, number_.ToUi(), name_.ToUi()});
}

void CNewTkN::ProposeNext() {
  if (!created_) return;  // a cancelled creation keeps what was typed
  SetItemText(kNumberEdit, "");
  SetItemText(kNameEdit, "");
  SetItemText(kDescriptionEdit, "");
  proposedId_ = FreeIdText();
  SetItemText(kIdEdit, proposedId_);
  FocusControl(kNumberEdit);
}

std::string CNewTkN::FreeIdText() { return std::to_string(TheConfigImage().trunkNumbers.FreeKey() & 0xFF); }

bool CNewTkN::RefuseId(unsigned errorId) {
  return RefuseIdField(*this, kIdEdit, errorId, proposedId_, [] { return FreeIdText(); });
}
