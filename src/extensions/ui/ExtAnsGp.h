#pragma once
// The answer-groups page of the extension property sheet: the 32 numbered
// answer groups of one extension (the first selected) in two lists, those it
// does not answer and those it answers, with buttons that move the selected
// rows between them. Each row carries its group number; both lists keep
// group-number order. Saving writes the groups moved here onto the mask as
// stored (item 0x109, bit n - 1 for group n): a group the user did not move
// keeps what the PBX holds.
#include <array>
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"
#include "kit/BitmapButtons.h"

class CExtAnsGp : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 555;  // Answer groups
  static constexpr int IDC_AVAILABLE = 1028;
  static constexpr int IDC_ASSIGNED = 1031;
  static constexpr int IDC_ASSIGN = 1558;
  static constexpr int IDC_REMOVE = 1559;
  static constexpr int kGroupCount = 32;

  // The page for the first of these keys.
  explicit CExtAnsGp(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  platform::ListBox* Available() const { return available_; }
  platform::ListBox* Assigned() const { return assigned_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnApply() override;

 private:
  // Moves the selected rows of one list into the other, in number order.
  void MoveRows(platform::ListBox& from, platform::ListBox& to, int toButton, int fromButton);
  [[nodiscard]] bool SaveAnswerGroups();

  platform::ListBox* available_ = nullptr;
  platform::ListBox* assigned_ = nullptr;
  std::array<BitmapButtonSpec, 2> buttons_;
  int changed_ = 0;
  std::uint32_t opened_ = 0;  // the mask shown at opening (or at the last save)
};
