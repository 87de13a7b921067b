/*
 * Creates carriers or edits the name, macro and selection of an existing one. OnInitDialog and
 * ProposeNext fill the controls, OnCommand records in one flag per field what the user touched,
 * and Validate checks the flagged fields and prepares newKey_, name_ and macro_ for Write. A
 * creation sets all the flags, so every field is checked and written. type_ mirrors the checked
 * radio button and decides what the destination list holds. The used ids and names are collected
 * again at each validation.
 */
#include "ddi_lcr/ui/NewCarr.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ddi_lcr/LcrRecords.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ChargeAmounts.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/ListPageLayout.h"

namespace {

constexpr unsigned kCarrIdText = 129;             // Id
constexpr unsigned kCarrNameText = 132;           // Name
constexpr unsigned kCarrMacroText = 764;          // Macro
constexpr unsigned kCarrSelectionText = 460;      // Selection
constexpr unsigned kCarrNewTitle = 765;           // New carrier
constexpr unsigned kCarrModifyTitle = 766;        // Modify carrier
constexpr unsigned kCarrCreatedText = 201;        // created
constexpr unsigned kCarrCarrierNameText = 767;    // Carrier name
constexpr unsigned kCarrEmptyName = 553;          // Digit at least one character!
constexpr unsigned kCarrInvalidMacro = 768;       // Invalid macro!
constexpr unsigned kCarrIdUsed = 182;             // Id already used!
constexpr unsigned kCarrNoSelection = 469;        // Selection type not selected!
constexpr unsigned kCarrBadCharacter = 64300;     // Character not allowed:

// The position gives the selection type, index plus one: kRadioRoute at index 1 is type 2.
// kCarrRadioTexts has to keep the same order.
constexpr int kCarrRadios[] = {CNewCarr::kRadioDefault, CNewCarr::kRadioRoute, CNewCarr::kRadioTrunk};
constexpr unsigned kCarrRadioTexts[] = {465, 466, 467};  // Default route, Select route, Select trunk line

CLcrRecords& CarrLcr() { return TheConfigImage().lcr; }


// Accepts digits, '#', '*' and the capitals P, R and S: "12#P" passes, "12p" does not. An empty
// macro passes too, since all_of is true for an empty range.
bool CarrIsMacroText(std::string_view macro) {
  return std::all_of(macro.begin(), macro.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '#' || c == '*' || c == 'P' || c == 'R' || c == 'S';
  });
}

}  // namespace

CNewCarr::CNewCarr(bool creation, std::uint16_t key, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), key_(key) {
  auto* layout = new QVBoxLayout(Body());
  auto* grid = new QGridLayout;
  const std::pair<int, int> rows[] = {{kIdLabel, kIdEdit}, {kNameLabel, kNameEdit}, {kMacroLabel, kMacroEdit}};
  for (int r = 0; r < 3; ++r) {
    grid->addWidget(AddLabel(rows[r].first), r, 0);
    grid->addWidget(AddEdit(rows[r].second), r, 1);
  }
  // The edit only limits the input to five digits; the upper bound of 255 is enforced by Validate.
  ControlAs<platform::Edit>(kIdEdit)->SetLimitText(5);
  ControlAs<platform::Edit>(kIdEdit)->SetDigitsOnly();
  // The same maxima are applied again in Validate, where the text is cut in its PBX form.
  ControlAs<platform::Edit>(kNameEdit)->SetLimitText(static_cast<int>(kCarrierNameMax));
  ControlAs<platform::Edit>(kMacroEdit)->SetLimitText(static_cast<int>(kCarrierMacroMax));
  layout->addLayout(grid);
  layout->addWidget(LayOutRadioGroup(*this, kSelectionGroup, kCarrRadios, kDestCombo));
}

void CNewCarr::OnInitDialog() {
  filling_ = true;
  SetTitleFromId(this, IsCreation() ? kCarrNewTitle : kCarrModifyTitle);
  SetCtrlTextFromId(Control(kIdLabel), kCarrIdText, true);
  SetCtrlTextFromId(Control(kNameLabel), kCarrNameText, true);
  SetCtrlTextFromId(Control(kMacroLabel), kCarrMacroText, true);
  SetCtrlTextFromId(Control(kSelectionGroup), kCarrSelectionText, false);
  SetDlgTextsFromIds(*this, kCarrRadios, kCarrRadioTexts, false);
  // A radio is offered only if there is at least one record of its kind to choose.
  EnableControl(kRadioTrunk, !TheConfigImage().trunkLines.Records().empty());
  EnableControl(kRadioRoute, !TheConfigImage().routes.Records().empty());
  if (IsCreation()) {
    ProposeNext();
  } else {
    // The number is part of the carrier's key, which a modification keeps, so it is shown but
    // cannot be edited.
    EnableControl(kIdEdit, false);
    CollectCarriers();
    // If the carrier is gone, the fields stay blank and type_ keeps its value.
    if (const CLcrCarrier* carrier = CarrLcr().FindCarrier(key_)) {
      SetItemText(kIdEdit, std::to_string(CarrierNumber(key_)));
      SetItemPbxText(kNameEdit, carrier->name);
      SetItemPbxText(kMacroEdit, PbxText::Held(carrier->macro));
      // The radios and the list from the stored selection; a route or line
      // that is gone leaves no row chosen, 0 no radio checked.
      QAbstractButton* radios[] = {nullptr, ControlAs<QAbstractButton>(kRadioDefault),
                                   ControlAs<QAbstractButton>(kRadioRoute), ControlAs<QAbstractButton>(kRadioTrunk)};
      type_ = SelectDestinationClass(ControlAs<platform::ComboBox>(kDestCombo), carrier->selection, radios);
    }
    // Cleared after the fill, because the fill can raise notices and the list's branch in
    // OnCommand does not look at filling_.
    nameChanged_ = macroChanged_ = selectionChanged_ = false;
  }
  filling_ = false;
}

void CNewCarr::CollectCarriers() {
  usedKeys_.clear();
  otherNames_.clear();
  for (const auto& carrier : CarrLcr().Carriers()) {
    usedKeys_.push_back(carrier->key);
    // The edited carrier's own name is left out, otherwise keeping it would count as a duplicate.
    if (IsCreation() || carrier->key != key_) otherNames_.push_back(carrier->name.Bytes());
  }
}

void CNewCarr::ProposeNext() {
  const bool wasFilling = filling_;
  filling_ = true;
  CollectCarriers();
  // Kept as text so that Validate and Write can tell an untouched proposal from a number the user
  // typed.
  proposedId_ = std::to_string(CarrLcr().FreeCarrierNumber());
  SetItemText(kIdEdit, proposedId_);
  SetItemText(kNameEdit, "");
  SetItemText(kMacroEdit, "");
  ApplySelectionType(1);
  // A new carrier writes every field.
  nameChanged_ = macroChanged_ = selectionChanged_ = true;
  FocusControl(kNameEdit);
  filling_ = wasFilling;
}

// Brings type_, the three radios and the destination list into step. Type 0 would leave every
// radio unchecked.
void CNewCarr::ApplySelectionType(int type) {
  type_ = type;
  for (std::size_t i = 0; i < std::size(kCarrRadios); ++i)
    CheckButton(kCarrRadios[i], static_cast<int>(i) + 1 == type ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  // Routes or trunk lines with the first chosen; the list empty and off otherwise.
  EnableDestCombo(type, ControlAs<platform::ComboBox>(kDestCombo));
}

void CNewCarr::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kNameEdit:
      if (notice == platform::Notice::EditChange && !filling_) nameChanged_ = true;
      return;
    case kMacroEdit:
      if (notice == platform::Notice::EditChange && !filling_) macroChanged_ = true;
      return;
    case kDestCombo:
      if (notice == platform::Notice::SelChange) selectionChanged_ = true;
      return;
    default:
      break;
  }
  // Only radio ids are handled here; any other id falls through to the base class.
  for (std::size_t i = 0; i < std::size(kCarrRadios); ++i) {
    if (id != kCarrRadios[i]) continue;
    const int type = static_cast<int>(i) + 1;
    // The list is refilled only for a real change of type, so clicking the chosen radio again does
    // not lose the chosen destination.
    if (type != type_) {
      ApplySelectionType(type);
      selectionChanged_ = true;
    } else {
      CheckButton(id, platform::BST_CHECKED);  // a click on the chosen radio keeps it on
    }
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CNewCarr::Validate() {
  // The carriers as they are now: the PBX may have announced one since the
  // dialog opened or proposed its id.
  CollectCarriers();
  // A modification writes under its own key; only a creation replaces this value below.
  newKey_ = key_;
  if (IsCreation()) {
    const std::string idText = GetItemText(kIdEdit);
    unsigned errorId = 0;
    if (!ValidateNewId(idText, usedKeys_, kCarrierKeyBase, 255, errorId)) {
      // The proposed id taken meanwhile is passed over: the next free one is
      // proposed instead of it.
      if (errorId == kCarrIdUsed && idText == proposedId_) {
        // The creation is still refused after the swap, so the user sees the new number before
        // anything is written. A number typed by the user is left in place to be corrected.
        proposedId_ = std::to_string(CarrLcr().FreeCarrierNumber());
        SetItemText(kIdEdit, proposedId_);
      }
      return RefuseControl(*this, errorId, kIdEdit);
    }
    // The number is ORed into the key base, which relies on the 255 limit just checked: number 12
    // gives kCarrierKeyBase | 12.
    newKey_ = static_cast<std::uint16_t>(kCarrierKeyBase | LeadingDecimal(idText));
  }
  const std::string name = GetItemPbxText(kNameEdit).Bytes();
  // Only a changed name is checked, so a stored name that breaks these rules does not block a
  // change to another field.
  if (nameChanged_) {
    if (name.empty()) return RefuseControl(*this, kCarrEmptyName, kNameEdit);
    if (!IsFieldText(name)) return RefuseControl(*this, kCarrBadCharacter, kNameEdit);
    // A true result means that the name may be used. The name is compared as cut to its maximum,
    // the form in which it will be stored, so two long names that differ only past the cut count
    // as equal.
    if (!RefuseUsedName(*this, GetItemPbxText(kNameEdit).Cut(kCarrierNameMax).Bytes(), otherNames_, kCarrCarrierNameText,
                        kNameEdit))
      return false;
  }
  const PbxText macro = GetItemPbxText(kMacroEdit).Cut(kCarrierMacroMax);
  if (macroChanged_ && !CarrIsMacroText(macro.Bytes())) return RefuseControl(*this, kCarrInvalidMacro, kMacroEdit);
  // The list is enabled only for types that need a destination. The default route leaves it off,
  // so no row is demanded.
  if (selectionChanged_ && IsControlEnabled(kDestCombo) && ComboGetCurSel(kDestCombo) < 0)
    return RefuseControl(*this, kCarrNoSelection, kDestCombo);
  name_ = GetItemPbxText(kNameEdit).Cut(kCarrierNameMax);
  macro_ = macro;
  return true;
}

std::uint16_t CNewCarr::SelectionValue() const {
  // The default route is the key of type 1.
  return GetKeyFromTypeCombo(ControlAs<QComboBox>(kDestCombo), type_);
}

bool CNewCarr::Write(std::vector<std::uint32_t>& keys) {
  // Read from the controls at this point, whereas name and macro come from Validate.
  const std::uint16_t selection = SelectionValue();
  if (IsCreation()) {
    const store::Creation made = CarrLcr().CreateCarrier(newKey_, name_, macro_, selection);
    if (made == store::Creation::Stopped) return false;
    if (made == store::Creation::KeyTaken) {
      // Another user's carrier took the id: what was written was taken back
      // and the user told; a proposed id gives way to the next free one.
      if (GetItemText(kIdEdit) == proposedId_) {
        proposedId_ = std::to_string(CarrLcr().FreeCarrierNumber());
        SetItemText(kIdEdit, proposedId_);
      }
      return RefuseWrite();
    }
  } else {
    // Each changed field has its own write, and the first failure ends the sequence. The flags are
    // not cleared here, so another attempt sends all the changed fields again.
    if (nameChanged_ && !CarrLcr().SetCarrierName(key_, name_)) return false;
    if (macroChanged_ && !CarrLcr().SetCarrierMacro(key_, macro_)) return false;
    if (selectionChanged_ && !CarrLcr().SetCarrierSelection(key_, selection)) return false;
  }
  // In a modification newKey_ equals key_, so the same line serves both modes.
  keys = {newKey_};
  return true;
}

// Takes the values from the edits, so it must run before ProposeNext blanks them.
void CNewCarr::ShowSummary() {
  ShowNameValueList(TwoIdsText(kCarrNewTitle, kCarrCreatedText),
                    {LoadLangString(kCarrIdText), LoadLangString(kCarrNameText), LoadLangString(kCarrMacroText)},
                    {GetItemText(kIdEdit), GetItemText(kNameEdit), GetItemText(kMacroEdit)});
}
