#pragma once
// "New route": creates routes one after the other (a record dialog in
// creation mode). The number field proposes the lowest free route number.
// "Create" checks the number (0..31, not in use) and the type, writes the
// route with no trunk line, and opens the route's trunk-lines dialog:
// - closed with OK, the route is reported, refreshed with it selected, and
//   the next number proposed;
// - cancelled by the user, the route is removed again;
// - ended by a failed write, nothing is removed, nothing reported, and this
//   dialog stops as well.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CNewRoute : public CRecordDialog {
 public:
  static constexpr int kNumberEdit = 1004;
  static constexpr int kNumberLabel = 1010;
  static constexpr int kTypeCombo = 1016;
  static constexpr int kTypeLabel = 1017;

  explicit CNewRoute(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  // Refuses the number typed; a number proposed and taken since gives way
  // to the next free one.
  bool RefuseNumber(unsigned errorId);

  std::string proposedNumber_;  // the number the dialog proposed, while the field shows it
  std::uint16_t key_ = 0;
  int typeRow_ = 0;
  bool created_ = false;  // the last Create kept its route
};
