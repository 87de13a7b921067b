/*
 * Lets the user pick the document sections and the extension whose keys are printed. One table of
 * boxes drives the layout, the captions, the initial ticks and the mask read back on OK, so these
 * cannot drift apart. The combo is filled only while the programmable keys box is ticked, and the
 * application's values change only once OK has accepted the choice.
 */
#include "document/ui/SelPrnDt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <vector>

#include "document/DocumentWriter.h"
#include "ip/IpPhoneModels.h"
#include "groups/CallGroup.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/ProgramSettings.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

// Ties a check box to its caption text and to its bit in the section mask.
struct SectionBox {
  int id;
  unsigned textId;
  std::uint8_t bit;
};
// The order here is the order of the boxes from top to bottom.
constexpr SectionBox kBoxes[] = {
    {CSelPrnDt::kExtensionsBox, 117, document::kSectionExtensions},            // Extensions
    {CSelPrnDt::kGroupsBox, 124, document::kSectionGroups},                    // Groups
    {CSelPrnDt::kTrunkNumbersBox, 490, document::kSectionTrunkNumbers},        // Trunk numbers
    {CSelPrnDt::kRoutesBox, 537, document::kSectionRoutes},                    // Routes
    {CSelPrnDt::kNumberingPlanBox, 331, document::kSectionNumberingPlan},      // Numbering plan
    {CSelPrnDt::kPublicDirectoryBox, 458, document::kSectionPublicDirectory},  // Public directory
    {CSelPrnDt::kKeysBox, 120, document::kSectionProgrammableKeys},            // Programmable keys
};

// Selects no row; it differs from 0, which is the data of the "All" row.
constexpr int kNoKey = -1;

}  // namespace

CSelPrnDt::CSelPrnDt(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QGridLayout(Body());
  int row = 0;
  for (const SectionBox& box : kBoxes) layout->addWidget(AddCheck(box.id), row++, 0, 1, 2);
  layout->addWidget(AddLabel(kExtensionLabel), row, 0);
  layout->addWidget(AddCombo(kExtensionCombo), row, 1);
  AddOkCancel();
}

void CSelPrnDt::OnInitDialog() {
  SetTitleFromId(this, 1864);  // Pabx print data selection
  for (const SectionBox& box : kBoxes) SetItemText(box.id, LoadLangString(box.textId));
  SetItemText(kExtensionLabel, LoadLangString(405));     // Ext.
  SetItemText(platform::IDCANCEL, LoadLangString(384));  // Cancel
  const CNexaloApp& app = theApp();
  for (const SectionBox& box : kBoxes)
    CheckButton(box.id, (app.PrintSections & box.bit) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
  // Read back from the box, so the ticks must be set before this.
  const bool keys = IsButtonChecked(kKeysBox) == platform::BST_CHECKED;
  EnableControl(kExtensionCombo, keys);
  // A stored 0 is passed as kNoKey, so "All" is not preselected.
  if (keys) FillExtensionCombo(app.PrintExtension != 0 ? app.PrintExtension : kNoKey);
}

void CSelPrnDt::FillExtensionCombo(int key) {
  auto* combo = ControlAs<QComboBox>(kExtensionCombo);
  if (!combo) return;
  combo->clear();
  combo->addItem(QString::fromStdString(LoadLangString(1863)), QVariant(0));  // All
  // Parallel lists: the same position in both belongs to one extension, so every push must go to
  // both.
  std::vector<std::int32_t> numbers;
  std::vector<std::uint16_t> keys;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (ext->onServicePort || !HasProgrammableKeys(*ext)) continue;
    numbers.push_back(static_cast<std::int32_t>(GroupNumberValue(ext->number)));
    keys.push_back(ext->key);
  }
  AddSortedExtensionsToCombo(combo, std::move(numbers), std::move(keys), key, kNoKey, true);
}

void CSelPrnDt::OnCommand(int id, platform::Notice notice) {
  if (id == kKeysBox && notice == platform::Notice::Clicked) {
    OnKeysClicked();
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

void CSelPrnDt::OnKeysClicked() {
  const bool keys = IsButtonChecked(kKeysBox) == platform::BST_CHECKED;
  EnableControl(kExtensionCombo, keys);
  // Ticking the box again rebuilds the list and drops the earlier selection, so a row has to be
  // picked anew.
  if (keys) FillExtensionCombo(kNoKey);
}

void CSelPrnDt::OnOK() {
  const bool keys = IsButtonChecked(kKeysBox) == platform::BST_CHECKED;
  const int row = ComboGetCurSel(kExtensionCombo);
  // Checked before anything is stored, so a refused OK leaves the previous choice untouched.
  if (keys && row < 0) {
    MessageBoxOkId(933);  // Select an extension!
    return;
  }
  CNexaloApp& app = theApp();
  // Built afresh from the ticks: Extensions and Routes give 0x01 | 0x08 = 0x09, and no tick at all
  // gives 0, which is accepted. PrintExtension keeps its old value when the keys box is clear.
  std::uint8_t sections = 0;
  for (const SectionBox& box : kBoxes)
    if (IsButtonChecked(box.id) == platform::BST_CHECKED) sections |= box.bit;
  app.PrintSections = sections;
  app.ProgramKey.WriteDword(kPabxPrintValue, sections);
  // The row carries the extension's key ("All" carries 0).
  if (keys) app.PrintExtension = static_cast<std::uint16_t>(ComboGetItemData(kExtensionCombo, row));
  EndDialog(platform::IDOK);
}
