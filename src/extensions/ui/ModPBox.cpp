/*
 * Assigns one extension to a group of phone boxes. Opening the dialog looks up each box and
 * preselects their extension if they agree. Validate turns the chosen row into extensionKey_, and
 * Write, which relies on that value, stores it box by box. The boxes are held by id and looked up
 * in the image when needed.
 */
#include "extensions/ui/ModPBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/PhoneBoxRecords.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kModBoxTitleId = 938;        // Modify phoneboxes
constexpr unsigned kModBoxExtTextId = 932;      // Assoc. extension
constexpr unsigned kModBoxNoExtensionId = 933;  // Select an extension!
constexpr unsigned kOneBoxTextId = 939;         // Phonebox
constexpr unsigned kBoxesTextId = 940;          // Phoneboxes
constexpr int kNoChoice = -2;                   // a key no row has: the list chooses nothing

}  // namespace

std::string PhoneBoxListText(const std::vector<std::uint16_t>& ids) {
  std::vector<std::string> texts;
  texts.reserve(ids.size());
  for (std::uint16_t id : ids) texts.push_back(std::to_string(id));
  // Ids 3 and 7 give "Phoneboxes 3,7" in English; an empty list also takes the plural word.
  return LoadLangString(ids.size() == 1 ? kOneBoxTextId : kBoxesTextId) + " " + JoinList(texts, false);
}

CModPBox::CModPBox(std::vector<std::uint16_t> ids, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(false, std::move(refresh), parent), ids_(std::move(ids)) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kGroup, group);
  auto* grid = new QGridLayout(group);
  QLabel* label = AddLabel(kExtensionLabel);
  QComboBox* combo = AddCombo(kExtensionCombo);
  label->setParent(group);
  combo->setParent(group);
  label->setBuddy(combo);
  grid->addWidget(label, 0, 0);
  grid->addWidget(combo, 0, 1);
  layout->addWidget(group);
}

void CModPBox::OnInitDialog() {
  SetTitleFromId(this, kModBoxTitleId);
  SetCtrlTextFromId(Control(kExtensionLabel), kModBoxExtTextId, true);
  ControlAs<QGroupBox>(kGroup)->setTitle(QString::fromStdString(PhoneBoxListText(ids_)));
  // The boxes' extension when they share one.
  int shared = kNoChoice;
  const CPhoneBoxRecords& boxes = TheConfigImage().phoneBoxes;
  // The first box sets the value and each later one must match it: keys 5, 5, 8 end with no choice
  // at the third box. A box that is no longer found counts as having no extension to share.
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    const CPhoneBox* box = boxes.FindByKey(ids_[i]);
    const int key = box ? box->extensionKey : kNoChoice;
    if (i == 0) {
      shared = key;
    } else if (key != shared) {
      shared = kNoChoice;
      break;
    }
  }
  FillExtensionCombo(ControlAs<QComboBox>(kExtensionCombo), shared < 0 ? kNoChoice : shared, nullptr, true, false);
  // Reset after the fill, so the preselected extension does not count as an edit.
  changed_ = 0;
}

void CModPBox::OnCommand(int id, platform::Notice notice) {
  if (id == kExtensionCombo && notice == platform::Notice::SelChange) {
    changed_ = 1;
    return;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CModPBox::Validate() {
  auto* combo = ControlAs<QComboBox>(kExtensionCombo);
  const int key = ComboRowKey(combo, combo->currentIndex());
  // A negative key means no row with an extension is chosen; testing it before the cast keeps it
  // from becoming a large valid-looking key.
  if (key < 0) {
    return RefuseControl(*this, kModBoxNoExtensionId, kExtensionCombo);
  }
  extensionKey_ = static_cast<std::uint16_t>(key);
  return true;
}

bool CModPBox::Write(std::vector<std::uint32_t>& keys) {
  CPhoneBoxRecords& boxes = TheConfigImage().phoneBoxes;
  for (std::uint16_t id : ids_) {
    // A failure ends the loop with the earlier boxes already changed, and keys then lists just
    // those.
    if (!boxes.SetExtension(id, extensionKey_)) return false;
    keys.push_back(id);
  }
  return true;
}
