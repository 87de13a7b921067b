#pragma once
// "Modify shared line": shared line n (1 to 9) of the first selected
// extension: unused, a trunk number, or an entry of a DDI table reached
// through a trunk number. OK writes the line at once and closes (a record
// dialog in modification mode).
#include <cstdint>
#include <vector>

#include "extensions/ui/FirstSelectedExtension.h"
#include "kit/RecordDialog.h"

class CExtension;

class CModSharedL : public CRecordDialog {
 public:
  static constexpr int kGroup = 1753;
  static constexpr int kRadioUnused = 1086;
  static constexpr int kRadioTrunk = 1754;
  static constexpr int kRadioDdi = 1125;
  static constexpr int kTrunkCombo = 1755;
  static constexpr int kDdiTrunkLabel = 1757;
  static constexpr int kDdiTrunkCombo = 1756;
  static constexpr int kDdiTableLabel = 1758;
  static constexpr int kDdiTableCombo = 1760;
  static constexpr int kDdiEntryCombo = 1761;
  // Item data of an entry row: the entry number (whether it is held under a
  // 0x37xx item is kept beside the rows).

  CModSharedL(int line, QWidget* parent = nullptr);

  int Type() const { return type_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_ != 0; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  const CExtension* Owner() const;
  void SetType(int type);
  void FillTrunks(int id, int keyToSelect);
  void FillTables(int keyToSelect);
  void FillEntries(std::uint16_t tableKey, int entryToSelect);
  // Per row of the entry list: 1 for a "Greeting service system" entry.
  std::vector<int> greetingFlags_;
  bool Fail(unsigned messageId, int focusId);

  int line_;
  CFirstSelectedExtension owner_;
  int type_ = 0;
  int changed_ = 0;
  // What Validate read from the lists for Write.
  std::uint16_t trunkKey_ = 0;
  std::uint16_t tableKey_ = 0;
  std::uint8_t entry_ = 0;
  bool greeting_ = false;
};
