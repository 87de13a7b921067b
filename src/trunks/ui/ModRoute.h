#pragma once
// "Routes modify": the type and the limit of outgoing calls of the selected
// routes (a record dialog in modification mode). Where the routes differ the
// type shows no row and the limit the mixed mark "$"; an untouched field
// writes nothing. "Fixed" deletes the type item, "Sequential" writes 2; an
// empty limit deletes the limit item.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class CModRoute : public CRecordDialog {
 public:
  static constexpr int kTypeCombo = 1016;
  static constexpr int kTypeLabel = 1017;
  static constexpr int kLimitLabel = 1099;
  static constexpr int kLimitEdit = 1100;
  static constexpr int kRoutesGroup = 1095;

  explicit CModRoute(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return typeChanged_ || limitChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::vector<std::uint16_t> keys_;
  bool typeChanged_ = false;
  bool limitChanged_ = false;
};
