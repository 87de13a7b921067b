#pragma once
// "Call group modify": the number, name and type of the first selected
// group (a record dialog in modification mode). Only the fields the user
// changed are checked and written; a number typed again counts as changed
// and is checked against the other groups only.
#include <cstdint>
#include <functional>
#include <vector>

#include "kit/RecordDialog.h"

class CModGrp : public CRecordDialog {
 public:
  static constexpr int kGroupBox = 1095;
  static constexpr int kNumberLabel = 1012;
  static constexpr int kNumberEdit = 1006;
  static constexpr int kNameLabel = 1013;
  static constexpr int kNameEdit = 1007;
  static constexpr int kTypeLabel = 1017;
  static constexpr int kTypeCombo = 1016;

  // After a write: the view that opened the dialog shows the group's changes
  // (whether its label changed, whether its number changed).
  using ChangesShow = std::function<void(std::uint16_t code, bool labelChanged, bool numberChanged)>;

  CModGrp(std::uint16_t code, ChangesShow showChanges, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return numberChanged_ || nameChanged_ || typeChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  // After a write: the leaf shows a new number or name, and the list a new
  // number, or any change while it shows the default view.
  void ShowChanges() const;

  std::uint16_t code_;
  ChangesShow showChanges_;
  bool numberChanged_ = false;
  bool nameChanged_ = false;
  bool typeChanged_ = false;
  bool filling_ = false;
};
