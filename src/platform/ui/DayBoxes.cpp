/*
 * Shows a day mask as check boxes and reads it back from them. One index links a box, its text ids
 * and its bit in kBits, so these arrays must keep the same order. The mask is not stored; the
 * boxes hold the state.
 */
#include "platform/ui/DayBoxes.h"

#include <QGridLayout>

#include "platform/Texts.h"
#include "platform/ui/Controls.h"

namespace platform {
namespace {
// Full names 787..794 and short names, in dialog order.
constexpr std::array<unsigned, DayBoxes::kCount> kLongNames{787, 788, 789, 790, 791, 792, 793, 794};
// Sunday's 802 breaks the run, so an id cannot be computed from the index.
constexpr std::array<unsigned, DayBoxes::kCount> kShortNames{803, 804, 805, 806, 807, 808, 802, 809};
}  // namespace

DayBoxes::DayBoxes(QWidget* parent, int columns) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  // Keeps the division and remainder below from dividing by zero.
  if (columns < 1) columns = 1;
  for (int i = 0; i < kCount; ++i) {
    auto* box = new CheckBox(this);
    boxes_[static_cast<std::size_t>(i)] = box;
    // With 3 columns, box 7 lands in row 2, column 1.
    grid->addWidget(box, i / columns, i % columns);
    // clicked comes from the user (or click()), never from setting a state.
    connect(box, &QAbstractButton::clicked, this, [this] { emit clickNotice(); });
  }
  SetDayTexts(false);
}

void DayBoxes::SetDayTexts(bool shortNames) {
  const auto& ids = shortNames ? kShortNames : kLongNames;
  for (std::size_t i = 0; i < boxes_.size(); ++i) SetWidgetText(boxes_[i], LoadText(ids[i]));
}

// For example, 0x06 checks Monday (0x04) and Sunday (0x02) and unchecks the rest.
void DayBoxes::SetMask(std::uint8_t mask) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->SetCheck((mask & kBits[i]) ? BST_CHECKED : BST_UNCHECKED);
}

std::uint8_t DayBoxes::Mask() const {
  std::uint8_t mask = 0;
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    if (boxes_[i]->GetCheck() == BST_CHECKED) mask = static_cast<std::uint8_t>(mask | kBits[i]);
  return mask;
}

CheckBox* DayBoxes::Box(int index) const {
  // Callers must expect null for an index outside 0 to 7.
  return index >= 0 && index < kCount ? boxes_[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace platform
