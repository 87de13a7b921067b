/*
 * Shows the stored system type as a checked radio and, on apply, turns the checked radio back into
 * a type. One table, kTypeRadios, serves both directions, through RadioOf and TypeOfRadio. A click
 * only marks the page as modified, and OnApply makes the change.
 */
#include "system/ui/SysType.h"

#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "kit/ViewHooks.h"
#include "image/ConfigImage.h"
#include "rules/SystemTypeChange.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

// Radios of the types 6 to 14, top to bottom.
constexpr std::array<int, 9> kTypeRadios{1706, 1707, 1708, 1709, 1712, 1710, 1711, 1713, 1714};

// The type comes from the position in the table, as the ids do not ascend with the types: 1712
// stands at index 4 and gives 6 + 4 = 10, while 1710 at index 5 gives 11. An id outside the table
// gives 0, which callers use as "no type".
int TypeOfRadio(int id) {
  for (std::size_t i = 0; i < kTypeRadios.size(); ++i)
    if (kTypeRadios[i] == id) return CSysType::kFirstType + static_cast<int>(i);
  return 0;
}

}  // namespace

int CSysType::RadioOf(int systemType) {
  return systemType >= kFirstType && systemType <= kLastType ? kTypeRadios[static_cast<std::size_t>(systemType - kFirstType)]
                                                             : 0;
}

CSysType::CSysType(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  for (int id : kTypeRadios) layout->addWidget(AddRadio(id));
  layout->addStretch(1);
}

void CSysType::OnInitDialog() {
  initialising_ = 1;
  const CConfigImage& image = TheConfigImage();
  const int current = image.system.Record().systemType;
  for (int type = kFirstType; type <= kLastType; ++type) {
    SetItemText(RadioOf(type), image.equipment.model.systemTypeName[static_cast<std::size_t>(type)]);
    CheckButton(RadioOf(type), type == current ? 1 : 0);
  }
  changed_ = 0;
  initialising_ = 0;
}

void CSysType::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked && TypeOfRadio(id)) {
    MarkPageModified(this, changed_, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

bool CSysType::OnApply() {
  if (!changed_) return true;
  changed_ = 0;
  int type = 0;
  for (int id : kTypeRadios)
    if (IsButtonChecked(id) == 1) type = TypeOfRadio(id);
  // Choosing another radio and then the original one still sets changed_, so the type itself is
  // compared before anything is changed.
  if (!type || type == TheConfigImage().system.Record().systemType) return true;
  if (!Write(ChangeSystemType(TheConfigImage(), type))) return false;
  // The view is updated only after the change was written. The hook may be unset, hence the test.
  if (ViewHooks().setEquipmentCabinet) ViewHooks().setEquipmentCabinet(0);
  PostTreeRebuildMessage(0);
  return true;
}
