/*
 * Turns a 32-bit group mask into two lists of rows and back. Opening puts every group in one of
 * the lists and remembers the mask in opened_. The buttons only shift rows between the lists and
 * mark the page changed. Applying rebuilds the mask from the assigned rows and writes the bits
 * that differ from opened_.
 */
#include "extensions/ui/ExtAnsGp.h"

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "extensions/Extension.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/KeyedRows.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ui_helpers/ui/TwoListLayout.h"
#include "extensions/ExtensionTokens.h"
#include "store/StoredEdits.h"

namespace {

constexpr int IDC_AVAILABLE_LABEL = 1029;
constexpr int IDC_ASSIGNED_LABEL = 1030;
constexpr unsigned kRowPrefixId = 398;  // Group

}  // namespace

CExtAnsGp::CExtAnsGp(std::vector<std::uint16_t> keys, QWidget* parent)
    : CExtensionPage(std::move(keys), parent),
      buttons_{{{IDC_ASSIGN, 105, {"RIGHTU", "RIGHTD", "RIGHTF", "RIGHTX"}},   // Add
                {IDC_REMOVE, 114, {"LEFTU", "LEFTD", "LEFTF", "LEFTX"}}}} {  // Erase
  SetCaption(platform::LoadText(kCaptionId));
  const TwoLists lists = LayOutTwoLists(*this, {IDC_AVAILABLE_LABEL, IDC_AVAILABLE, IDC_ASSIGNED_LABEL, IDC_ASSIGNED},
                                        {IDC_ASSIGN, IDC_REMOVE}, {});
  available_ = lists.first;
  assigned_ = lists.second;
}

void CExtAnsGp::OnInitDialog() {
  // 1.
  CreateBitmapButtons(buttons_, *this);
  const std::string prefix = LoadLangString(kRowPrefixId);
  SetCtrlTextFromId(Control(IDC_AVAILABLE_LABEL), 556, false);  // Available groups
  SetCtrlTextFromId(Control(IDC_ASSIGNED_LABEL), 557, false);   // Assigned groups

  // 2. Group n goes to the list its bit says.
  const CExtension* ext = Record();
  // Without a record the mask is 0, so all 32 groups show as available.
  const std::uint32_t mask = ext ? ext->answerGroups : 0;
  opened_ = mask;
  available_->ResetContent();
  assigned_->ResetContent();
  // The shift binds tighter than &, so one bit is tested per group: mask 0x5 puts groups 1 and 3
  // in the assigned list. The unsigned 1u keeps the shift by 31 for group 32 well defined.
  for (int n = 1; n <= kGroupCount; ++n)
    (mask & 1u << (n - 1) ? assigned_ : available_)->AddString(prefix + " " + std::to_string(n), n);

  // 3.
  available_->SelectOnly(0);
  assigned_->SelectOnly(0);
  EnableControl(IDC_ASSIGN, assigned_->GetCount() < kGroupCount);
  EnableControl(IDC_REMOVE, assigned_->GetCount() > 0);
  changed_ = 0;
}

// Serves both directions, so Add may be toButton or fromButton; EnableAddButton therefore runs
// after the two count checks and has the last word on Add.
void CExtAnsGp::MoveRows(platform::ListBox& from, platform::ListBox& to, int toButton, int fromButton) {
  MoveSelectedRows(from, to, RowPlace::KeyOrder);
  EnableControl(toButton, to.GetCount() > 0);
  EnableControl(fromButton, from.GetCount() > 0);
  EnableAddButton(*available_, *assigned_, Control(IDC_ASSIGN), kGroupCount);
  MarkPageModified(this, changed_, 0);
}

// A notice not handled here breaks out of the switch and goes on to the base class.
void CExtAnsGp::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case IDC_ASSIGN:
      if (notice != platform::Notice::Clicked) break;
      MoveRows(*available_, *assigned_, IDC_REMOVE, IDC_ASSIGN);
      return;
    case IDC_REMOVE:
      if (notice != platform::Notice::Clicked) break;
      MoveRows(*assigned_, *available_, IDC_ASSIGN, IDC_REMOVE);
      return;
    case IDC_AVAILABLE:
      if (notice != platform::Notice::SelChange) break;
      EnableAddButton(*available_, *assigned_, Control(IDC_ASSIGN), kGroupCount);
      return;
    case IDC_ASSIGNED:
      if (notice != platform::Notice::SelChange) break;
      EnableOnSelection(*assigned_, Control(IDC_REMOVE));
      return;
    default:
      break;
  }
  CExtensionPage::OnCommand(id, notice);
}

bool CExtAnsGp::OnApply() {
  if (!changed_) return true;
  const bool saved = SaveAnswerGroups();
  changed_ = 0;
  return saved;
}

bool CExtAnsGp::SaveAnswerGroups() {
  if (!Record()) return true;
  std::uint32_t mask = 0;
  // The range check keeps the shift within 0 to 31.
  for (std::int64_t n : RowKeys(*assigned_))
    if (n >= 1 && n <= kGroupCount) mask |= 1u << (n - 1);
  // The XOR below picks the moved groups: opened_ 0x5 and mask 0x3 give 0x6, so group 2 is set,
  // group 3 cleared and group 1 left as stored.
  if (mask == opened_) return true;  // moved and moved back: nothing to write
  // Only the groups moved change; the record takes the mask from its item.
  if (!Write(store::SetBitsOnStored(TOKEN_EXT_ANSWER_GROUPS, Key(), opened_ ^ mask, mask))) return false;
  // Updated only after a successful write, so the next apply compares with what was last saved.
  opened_ = mask;
  if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewAnswerGroups);
  return true;
}
