/*
 * Creates or modifies one dialling code, a name with a list of digit strings. The list box is the
 * working copy: adding and erasing change only its rows, and Codes reads them back when they are
 * needed. Validate must run before Write, because it settles the id and the name that Write
 * stores. When modifying, Write does not simply store the fields; it applies the differences
 * between the opening state and the present one to the record as it stands at that moment.
 */
#include "ddi_lcr/ui/ModPref.h"

#include <algorithm>

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ddi_lcr/LcrRecords.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ChargeAmounts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListRows.h"
#include "ui_helpers/ui/ValueListLayout.h"

namespace {

constexpr ValueListIds kCodeIds{CModPref::kCodeEdit, CModPref::kAddButton, CModPref::kEraseButton, CModPref::kCodeList};

constexpr unsigned kCodeNameText = 132;        // Name
constexpr unsigned kCodeCodesText = 772;       // Dailling codes list
constexpr unsigned kCodeNewTitle = 773;        // New dialling code
constexpr unsigned kCodeModifyTitle = 774;     // Modify dialling code
constexpr unsigned kCodeCreatedText = 487;     // created
constexpr unsigned kCodeEmptyName = 553;       // Digit at least one character!
constexpr unsigned kCodeNoCodes = 775;         // Invalid dialling code list!
constexpr unsigned kCodeBadCharacter = 64300;  // Character not allowed:
constexpr int kCodeCodeMax = 10;

CLcrRecords& CodeLcr() { return TheConfigImage().lcr; }

// Puts the comma before each code but the first: "12" and "34" give "12,34", and an empty list
// gives an empty text.
std::string CodeJoinCodes(const std::vector<std::string>& codes) {
  std::string joined;
  for (const std::string& code : codes) joined += (joined.empty() ? "" : ",") + code;
  return joined;
}

}  // namespace

CModPref::CModPref(bool creation, std::uint16_t id, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent),
      id_(id),
      buttons_(ValueListButtons(kCodeIds)) {
  auto* layout = new QVBoxLayout(Body());
  auto* nameRow = new QGridLayout;
  nameRow->addWidget(AddLabel(kNameLabel), 0, 0);
  platform::Edit* name = AddEdit(kNameEdit);
  name->SetLimitText(static_cast<int>(kDialCodeNameMax));
  nameRow->addWidget(name, 0, 1);
  layout->addLayout(nameRow);
  auto* group = new QGroupBox(Body());
  RegisterControl(kCodesGroup, group);
  platform::Edit* code = LayOutValueList(*this, group, kCodeIds).entry;
  code->SetLimitText(kCodeCodeMax);
  code->SetDigitsOnly();
  layout->addWidget(group);
}

void CModPref::OnInitDialog() {
  // While this is set, edit notices raised by filling the name field don't count as a change by
  // the user.
  filling_ = true;
  CreateBitmapButtons(buttons_, *this);
  SetTitleFromId(this, IsCreation() ? kCodeNewTitle : kCodeModifyTitle);
  SetCtrlTextFromId(Control(kNameLabel), kCodeNameText, true);
  SetCtrlTextFromId(Control(kCodesGroup), kCodeCodesText, false);
  if (IsCreation()) {
    ProposeNext();
  } else {
    if (const CLcrDialCode* code = CodeLcr().FindDialCode(id_)) {
      SetItemPbxText(kNameEdit, code->name);
      FillListBoxFromList(*ControlAs<platform::ListBox>(kCodeList), code->codes);
    }
    // The opening state is read back from the controls, not from the record, so Write compares
    // texts that went through the same conversion and cut. If the record was not found, both are
    // empty.
    openedName_ = GetItemPbxText(kNameEdit).Cut(kDialCodeNameMax);
    openedCodes_ = Codes();
    changed_ = false;
  }
  UpdateButtons();
  filling_ = false;
}

void CModPref::ProposeNext() {
  // OnInitDialog calls this with the flag already set; putting the former value back, not plain
  // false, keeps its guard on until it finishes.
  const bool wasFilling = filling_;
  filling_ = true;
  SetItemText(kNameEdit, "");
  SetItemText(kCodeEdit, "");
  ControlAs<platform::ListBox>(kCodeList)->ResetContent();
  changed_ = true;  // a new code is written whole
  UpdateButtons();
  FocusControl(kNameEdit);
  filling_ = wasFilling;
}

// Erasing needs a selected row and adding needs some text, so this has to be called after anything
// that alters the selection or the code field.
void CModPref::UpdateButtons() {
  EnableControl(kEraseButton, ControlAs<platform::ListBox>(kCodeList)->GetSelCount() > 0);
  EnableControl(kAddButton, !GetItemText(kCodeEdit).empty());
}

void CModPref::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kNameEdit:
      if (notice == platform::Notice::EditChange && !filling_) changed_ = true;
      return;
    case kCodeEdit:
      // Typing a code does not set changed_; the text counts only once it has been added to the
      // list.
      if (notice == platform::Notice::EditChange) UpdateButtons();
      return;
    case kCodeList:
      if (notice == platform::Notice::SelChange) UpdateButtons();
      return;
    case kAddButton:
      if (notice == platform::Notice::Clicked) AddCode();
      return;
    case kEraseButton:
      if (notice == platform::Notice::Clicked) EraseCodes();
      return;
    default:
      CRecordDialog::OnCommand(id, notice);
  }
}

void CModPref::AddCode() {
  const std::string code = GetItemText(kCodeEdit);
  if (code.empty()) return;
  const std::optional<PbxText> typed = CheckedItemPbxText(kCodeEdit);
  // A text that fails the check stays in the field, and the list is left as it was.
  if (!typed) return;
  auto* list = ControlAs<platform::ListBox>(kCodeList);
  // A code already listed is not added again and changes nothing, but the field is still cleared
  // for the next one.
  if (list->FindStringExact(code) < 0) {
    AddAndSelectLast(*list, *typed);
    changed_ = true;
  }
  SetItemText(kCodeEdit, "");
  UpdateButtons();
  FocusControl(kCodeEdit);
}

void CModPref::EraseCodes() {
  DeleteSelectedRows(*ControlAs<platform::ListBox>(kCodeList));
  // The flag may overstate: erasing "12" and adding it again leaves it set, and Write then finds
  // the merged list equal to the stored one.
  changed_ = true;
  UpdateButtons();
  FocusControl(kCodeEdit);
}

std::vector<std::string> CModPref::Codes() const {
  return StoredTextsOfListBox(*ControlAs<platform::ListBox>(kCodeList));
}

bool CModPref::Validate() {
  const PbxText typed = GetItemPbxText(kNameEdit);
  // Emptiness and characters are checked on the whole typed text; the name is cut afterwards, and
  // the cut form is the one compared with the other names and stored.
  if (typed.empty()) return RefuseControl(*this, kCodeEmptyName, kNameEdit);
  if (!IsFieldText(typed.Bytes())) return RefuseControl(*this, kCodeBadCharacter, kNameEdit);
  const PbxText name = typed.Cut(kDialCodeNameMax);
  // The other codes' names as stored now: the PBX may have announced a code
  // since the dialog opened.
  std::vector<std::string> otherNames;
  for (const auto& code : CodeLcr().DialCodes())
    if (IsCreation() || code->id != id_) otherNames.push_back(code->name.Bytes());
  if (!RefuseUsedName(*this, name.Bytes(), otherNames, kCodeNameText, kNameEdit)) return false;
  if (Codes().empty()) return RefuseControl(*this, kCodeNoCodes, kCodeEdit);
  newId_ = id_;
  if (IsCreation()) {
    // Ids stay below 0x0B00, the first carrier key.
    const std::optional<std::uint16_t> free = CodeLcr().FreeDialCodeId();
    // With no free id the dialog refuses here, before anything is written.
    if (!free) return RefuseControl(*this, kFullId, kNameEdit);
    newId_ = *free;
  }
  name_ = name;
  return true;
}

bool CModPref::Write(std::vector<std::uint32_t>& keys) {
  PbxText name = name_;
  std::vector<std::string> codes = Codes();
  // Null when creating, or when the record has gone since opening; the name and the list are then
  // written just as the dialog shows them.
  if (const CLcrDialCode* stored = IsCreation() ? nullptr : CodeLcr().FindDialCode(id_)) {
    // What the user changed, onto the code as stored now: the name when it
    // was retyped; the codes the user erased go, those added join.
    if (name == openedName_) name = stored->name;
    // Example: opened with 12, 34; the user erased 34 and added 78; the record now holds 12, 34,
    // 56. Code 12 is still listed and stays, 34 was shown at opening and is no longer listed, so
    // it goes, and 56 was never shown, so it stays. Then 78 is appended, giving 12, 56, 78.
    std::vector<std::string> merged;
    for (const std::string& code : stored->codes)
      if (std::find(codes.begin(), codes.end(), code) != codes.end() ||
          std::find(openedCodes_.begin(), openedCodes_.end(), code) == openedCodes_.end())
        merged.push_back(code);
    // Only codes absent at opening join, so one removed from the record meanwhile does not come
    // back through an untouched row. The search in merged avoids a duplicate when the same code
    // was also added to the record.
    for (const std::string& code : codes)
      if (std::find(openedCodes_.begin(), openedCodes_.end(), code) == openedCodes_.end() &&
          std::find(merged.begin(), merged.end(), code) == merged.end())
        merged.push_back(code);
    // This counts as success, but keys is left as it was passed in, since no record was written.
    if (name == stored->name && merged == stored->codes) return true;  // nothing changed
    codes = merged;
  }
  if (!CodeLcr().SetDialCode(newId_, name, codes)) return false;
  keys = {newId_};
  return true;
}

void CModPref::ShowSummary() {
  // The name comes from Validate but the codes are read from the list box, so this has to run
  // before ProposeNext empties it.
  ShowNameValueList(LoadLangString(kCodeNewTitle) + " " + LoadLangString(kCodeCreatedText),
                    {LoadLangString(kCodeNameText), LoadLangString(kCodeCodesText)},
                    {name_.ToUi(), PbxText::Held(CodeJoinCodes(Codes())).ToUi()});
}
