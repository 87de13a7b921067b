#pragma once
// "Modify phoneboxes": gives the selected phone boxes one associated
// extension (a record dialog in modification mode). The extension list
// chooses the boxes' extension when they all have the same one, none
// otherwise; OK without a choice made writes nothing, OK with no extension
// chosen is refused.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CModPBox : public CRecordDialog {
 public:
  static constexpr int kGroup = 1095;
  static constexpr int kExtensionLabel = 1422;
  static constexpr int kExtensionCombo = 1238;

  CModPBox(std::vector<std::uint16_t> ids, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_ != 0; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::vector<std::uint16_t> ids_;
  std::uint16_t extensionKey_ = 0;
  int changed_ = 0;
};

// "Phonebox" and the id for one box, "Phoneboxes" and the ids joined with
// "," for several.
std::string PhoneBoxListText(const std::vector<std::uint16_t>& ids);
