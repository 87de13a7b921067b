/*
 * Takes an ACD number from typed text, a public-directory entry or a private-directory entry, then
 * adds it to the owner's list or puts it in place of an existing one. SetSource switches the form
 * between the three sources, and FillPublic or FillPrivate then loads the matching list. Validate
 * resolves the choice to plain text in number_, and Write stores that text, so nothing records
 * which directory it came from. Both fetch the owner's list again from the page, because the
 * configuration can change while the dialog is open.
 */
#include "extensions/ui/NewACD.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "rules/AcdNumbers.h"
#include "extensions/ui/AcdNumbersPage.h"
#include "extensions/ui/ExtensionDirLists.h"
#include "extensions/ui/ExtensionPage.h"
#include "groups/ui/GroupPage.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "platform/ui/ReportList.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kCallerNumberText = 561;   // Caller number
constexpr unsigned kNewTitle = 565;           // New ACD number
constexpr unsigned kModifyTitle = 1158;       // Modify ACD number
constexpr unsigned kNewAcdCreatedText = 201;  // created
constexpr unsigned kSelectPublic = 566;       // Select a public directory entry!
constexpr unsigned kSelectPrivate = 567;      // Select a private directory entry!
constexpr unsigned kUsedElsewhere = 568;      // Number already used in another ACD table!
constexpr unsigned kListFull = 61221;         // The list already holds 256 ACD numbers ...

// The page's list shows the numbers written, selected.
RecordRefresh PageRefresh(CAcdNumbersPage* page) {
  // Without a page there is no list to refill, so the refresh stays empty.
  if (!page) return {};
  // The page is held by plain pointer, here and in page_, so it must outlive the dialog.
  return [page](const std::vector<std::uint32_t>& keys) {
    std::vector<std::uint8_t> indexes;
    // The keys are the indexes that Write reported, which are 8-bit values, so the narrowing loses
    // nothing.
    for (std::uint32_t key : keys) indexes.push_back(static_cast<std::uint8_t>(key));
    page->FillList(indexes);
  };
}
}  // namespace

CNewACD::CNewACD(bool creation, int ownerKind, CAcdNumbersPage* page, QWidget* parent)
    : CRecordDialog(creation, PageRefresh(page), parent), ownerKind_(ownerKind), page_(page) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kOwnerGroup, group);
  auto* groupLayout = new QVBoxLayout(group);
  for (int id : {kRadioTyped, kRadioPublic, kRadioPrivate}) {
    QRadioButton* radio = AddRadio(id);
    radio->setAutoExclusive(false);  // the dialog sets the radios itself
    radio->setParent(group);
  }
  groupLayout->addWidget(Control(kRadioTyped));
  platform::Edit* edit = AddEdit(kNumberEdit);
  edit->SetLimitText(static_cast<int>(kNumberMax));
  edit->setParent(group);
  groupLayout->addWidget(edit);
  groupLayout->addWidget(Control(kRadioPublic));
  platform::ComboBox* publicCombo = AddCombo(kPublicCombo);
  publicCombo->setParent(group);
  groupLayout->addWidget(publicCombo);
  groupLayout->addWidget(Control(kRadioPrivate));
  platform::ComboBox* privateCombo = AddCombo(kPrivateCombo);
  privateCombo->setParent(group);
  groupLayout->addWidget(privateCombo);
  layout->addWidget(group);
  // hasOwner_ tells a missing owner from one whose key is 0, the initial value of ownerKey_.
  if (page_ && page_->OwnerKey()) {
    ownerKey_ = *page_->OwnerKey();
    hasOwner_ = true;
  }
  if (!IsCreation() && page_) {
    // Of several selected rows the first is edited. It is read once, here, so a later change of
    // selection in the page does not redirect the save. With no row selected edited_ stays empty,
    // and Validate closes the dialog without writing.
    const std::vector<std::int64_t> rows = page_->List()->SelectedData();
    if (!rows.empty()) edited_ = static_cast<std::uint8_t>(rows.front());
  }
}

bool CNewACD::IsExtensionOwner() const { return ownerKind_ == CAcdNumbersPage::kOwnerExtension; }

// The control that belongs to the current source, used to place the focus after a switch or a
// refused number.
int CNewACD::SourceControl() const {
  return source_ == kFromPublic ? kPublicCombo : source_ == kFromPrivate ? kPrivateCombo : kNumberEdit;
}

// A negative index means no particular entry and selects row 0; otherwise the row is found by its
// item data, the entry's index.
void CNewACD::FillPublic(int indexToSelect) {
  FillPublicDirCombo(ControlAs<platform::ComboBox>(kPublicCombo), -1, nullptr);
  int row = 0;
  if (indexToSelect >= 0) row = ControlAs<platform::ComboBox>(kPublicCombo)->FindItemData(indexToSelect);
  ComboSetCurSel(kPublicCombo, row);
}

// The private directory belongs to the owning extension, so if that is not found the list is just
// emptied.
void CNewACD::FillPrivate(int indexToSelect) {
  const CExtension* ext = hasOwner_ ? TheConfigImage().extensions.FindByKey(ownerKey_) : nullptr;
  if (!ext) {
    ComboReset(kPrivateCombo);
    return;
  }
  FillPrivDirCombo(*ext, ControlAs<platform::ComboBox>(kPrivateCombo), indexToSelect, {});
  if (indexToSelect < 0) ComboSetCurSel(kPrivateCombo, 0);
}

void CNewACD::SetSource(int source) {
  // Set before the edit is blanked below: OnCommand counts an EditChange only while source_ is
  // kTyped, so the blanking is not mistaken for typing.
  source_ = source;
  CheckButton(kRadioTyped, source == kTyped ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CheckButton(kRadioPublic, source == kFromPublic ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  CheckButton(kRadioPrivate, source == kFromPrivate ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  // The chosen source's own list is not touched here; filling it is left to the caller.
  if (source != kFromPublic) ComboReset(kPublicCombo);
  if (source != kFromPrivate) ComboReset(kPrivateCombo);
  EnableControl(kPublicCombo, source == kFromPublic);
  EnableControl(kPrivateCombo, source == kFromPrivate);
  EnableControl(kNumberEdit, source == kTyped);
  if (source != kTyped) SetItemText(kNumberEdit, "");
}

// Prepares an empty form for the first number and, through ProposeNext, for each one after it. The
// form counts as changed even before anything is typed.
void CNewACD::ResetForm() {
  SetSource(kTyped);
  SetItemText(kNumberEdit, "");
  FocusControl(kNumberEdit);
  changed_ = 1;
}

void CNewACD::OnInitDialog() {
  SetTitleFromId(this, IsCreation() ? kNewTitle : kModifyTitle);
  SetCtrlTextFromId(Control(kRadioTyped), kCallerNumberText, false);
  SetCtrlTextFromId(Control(kRadioPublic), 562, false);   // From public directory
  SetCtrlTextFromId(Control(kRadioPrivate), 563, false);  // From private directory
  // The owner's box is titled as the owner's sheet is, after its table's selection.
  if (const CTableModule* owners = HostedModule(IsExtensionOwner() ? TK_EXTENSIONS : TK_GROUPS)) {
    const std::vector<std::uint16_t> selected = owners->SelectedKeys();
    SetItemText(kOwnerGroup, IsExtensionOwner() ? ExtensionSheetTitle(selected) : GroupSheetTitle(selected));
  }
  SetSource(kTyped);

  // Stays null for a group owner, which keeps the private directory out of the search and the
  // choices below.
  const CExtension* ext =
      IsExtensionOwner() && hasOwner_ ? TheConfigImage().extensions.FindByKey(ownerKey_) : nullptr;
  if (!IsCreation() && edited_ && page_) {
    // Only the number is stored, so its source is worked out again: the public directory is
    // searched first, then the owner's private one, and a number in neither is shown as typed. A
    // typed number that matches a public entry therefore reopens as "from public directory".
    std::string number;
    if (const NamedList* list = page_->OwnerList())
      for (const NamedEntry& e : *list)
        if (e.number == *edited_) number = e.name;
    const CExtension* owner = ext ? TheConfigImage().extensions.FindByKey(ownerKey_) : nullptr;
    if (const CPublicDirEntry* entry = TheConfigImage().publicDir.FindByNumber(number)) {
      SetSource(kFromPublic);
      FillPublic(entry->index);
    } else if (const CPrivDirEntry* dir = owner ? owner->FindPrivDirByName(number) : nullptr) {
      SetSource(kFromPrivate);
      FillPrivate(dir->index);
    } else {
      SetItemPbxText(kNumberEdit, PbxText::Held(number));
    }
  }
  if (TheConfigImage().publicDir.Count() == 0) EnableControl(kPublicCombo, false);
  if (IsExtensionOwner()) {
    // An extension with no private entries cannot choose this source; for a group both private
    // controls are hidden.
    EnableControl(kRadioPrivate, ext && !ext->privateDirectory.empty());
  } else {
    ShowControl(kRadioPrivate, false);
    ShowControl(kPrivateCombo, false);
  }
  if (IsCreation()) ResetForm();
  // Set last, because showing a typed number above can raise EditChange and mark an untouched form
  // as changed.
  changed_ = IsCreation() ? 1 : 0;
}

void CNewACD::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kNumberEdit:
      if (notice == platform::Notice::EditChange && source_ == kTyped) changed_ = 1;
      return;
    case kPublicCombo:
    case kPrivateCombo:
      if (notice == platform::Notice::SelChange) changed_ = 1;
      return;
    case kRadioTyped:
    case kRadioPublic:
    case kRadioPrivate: {
      const int source = id == kRadioTyped ? kTyped : id == kRadioPublic ? kFromPublic : kFromPrivate;
      // Going on with the same source would run FillPublic(-1) or FillPrivate(-1) and move the
      // user's choice back to row 0.
      if (source == source_) {
        CheckButton(id, platform::BST_CHECKED);  // a click on the chosen radio keeps it on
        return;
      }
      changed_ = 1;
      SetSource(source);
      if (source == kFromPublic) FillPublic(-1);
      if (source == kFromPrivate) FillPrivate(-1);
      FocusControl(SourceControl());
      return;
    }
    default:
      CRecordDialog::OnCommand(id, notice);
  }
}

bool CNewACD::Fail(const std::string& message) {
  platform::ShowPrompt(message, kAppCaption, platform::MB_OK);
  FocusControl(SourceControl());
  return false;
}

// Passes only with a number that cleared all the checks in number_ and, in modification mode, with
// edited_ set, which Write dereferences without a test of its own.
bool CNewACD::Validate() {
  const NamedList* list = page_ ? page_->OwnerList() : nullptr;
  if (!list) {
    // The owner went with the configuration: nothing is left to write.
    EndDialog(platform::IDCANCEL);
    return false;
  }
  // Every index 0..255 is taken: a new number is refused rather than written
  // over another.
  if (IsCreation() && !FreeAcdIndex(*list)) return Fail(LoadLangString(kListFull));

  std::string number;
  if (source_ == kFromPublic) {
    const int row = ComboGetCurSel(kPublicCombo);
    if (row < 0) return Fail(LoadLangString(kSelectPublic));
    const CPublicDirEntry* entry =
        TheConfigImage().publicDir.FindByKey(static_cast<std::uint16_t>(ComboGetItemData(kPublicCombo, row)));
    // An entry deleted since the list was filled gives "?" instead of an empty text, and this goes
    // through the same dial check as typed input.
    number = entry ? entry->number : "?";
  } else if (source_ == kFromPrivate) {
    const int row = ComboGetCurSel(kPrivateCombo);
    if (row < 0) return Fail(LoadLangString(kSelectPrivate));
    const CExtension* ext = hasOwner_ ? TheConfigImage().extensions.FindByKey(ownerKey_) : nullptr;
    const CPrivDirEntry* entry =
        ext ? ext->FindEntryByIndex(static_cast<std::uint8_t>(ComboGetItemData(kPrivateCombo, row))) : nullptr;
    number = entry ? entry->number : "?";
  } else {
    number = GetItemPbxText(kNumberEdit).Bytes();
  }
  // The edit limits typed text, but a number from a directory has not passed that limit, so the
  // cut is applied to all sources.
  if (number.size() > kNumberMax) number.resize(kNumberMax);

  // The ACD numbers as stored now: the PBX may have given one to this owner
  // or another since the dialog opened.
  std::vector<std::string> other, own;
  // A creation passes -1, as it replaces no row; a modification passes the index of its row.
  // Numbers in `own` feed the dial check, while those in `other` lead to the message that names
  // the extension using the number.
  if (hasOwner_) CollectOtherEntryNames(ownerKey_, IsCreation() || !edited_ ? -1 : *edited_, other, own);
  unsigned errorId = 0;
  if (!CheckDialString(number, own, false, false, errorId)) return Fail(LoadLangString(errorId));
  if (std::find(other.begin(), other.end(), number) != other.end())
    return Fail(LoadLangString(kUsedElsewhere) + PbxText::Held(FirstExtensionWithAcdNumber(number)).ToUi());
  if (!IsCreation() && !edited_) {
    // No row to modify: nothing is written.
    EndDialog(platform::IDCANCEL);
    return false;
  }
  // Assigned only after the last check, so a refused number never replaces the one held.
  number_ = number;
  return true;
}

bool CNewACD::Write(std::vector<std::uint32_t>& keys) {
  const NamedList* list = page_ ? page_->OwnerList() : nullptr;
  if (!list) return false;
  if (IsCreation()) {
    std::uint8_t index = 0;
    // The list can fill up between Validate and this call, so Full is handled here again. The
    // index used comes back in `index` and becomes the key of the row to select.
    switch (AddAcdNumber(*list, ownerKey_, number_, index)) {
      case AcdAddResult::Added:
        keys = {index};
        return true;
      case AcdAddResult::Full:
        Fail(LoadLangString(kListFull));
        // The user has already seen the message, so this ends in RefuseWrite() and not in the
        // plain false given for a failed write.
        return RefuseWrite();
      case AcdAddResult::WriteFailed:
        return false;
    }
  }
  // The PBX removed the row meanwhile: nothing is left to modify.
  const auto edited = [&](const NamedEntry& e) { return e.number == *edited_; };
  if (std::none_of(list->begin(), list->end(), edited)) {
    EndDialog(platform::IDCANCEL);
    return RefuseWrite();
  }
  // The entry keeps its index and only its number changes, so the same index is reported for the
  // refresh.
  if (!ModifyAcdNumber(*list, ownerKey_, *edited_, number_)) return false;
  keys = {*edited_};
  return true;
}

// "created" only once the number is stored.
void CNewACD::ShowSummary() {
  // Reads number_ and not the edit, which is blank when the number came from a directory.
  ShowNameValueList(LoadLangString(kNewTitle) + " " + LoadLangString(kNewAcdCreatedText),
                    {LoadLangString(kCallerNumberText)}, {PbxText::Held(number_).ToUi()});
}
