#pragma once
// One entry of a DDI table, added or modified (a record dialog): the entry
// number, the name, the incoming suffix checked against the table's other
// entries, the outgoing suffix (equal to the incoming one or its own), one
// destination (an extension, a call group or "End call"), the maximum
// duration of the call, the greeting service with its notice and the CTI
// service. The table and the entry are held by their keys.
//
// Every row of the duration and destination lists carries its record's key
// (the timer id, the extension or group key): a save takes the chosen row's
// key, and a list with no row chosen keeps the entry's stored value.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"
#include "ddi_lcr/DdiRecords.h"

class QComboBox;

class CModDDIE : public CRecordDialog {
 public:
  static constexpr int kIdEdit = 1004;
  static constexpr int kNameEdit = 1007;
  static constexpr int kIncomingEdit = 1380;
  static constexpr int kEqualRadio = 1378;
  static constexpr int kOwnRadio = 1379;
  static constexpr int kOutgoingEdit = 1377;
  static constexpr int kExtRadio = 1238;
  static constexpr int kGroupRadio = 1317;
  static constexpr int kSpecialRadio = 1318;
  static constexpr int kDestCombo = 1381;
  static constexpr int kDurationCombo = 1524;
  static constexpr int kGreetingCheck = 1353;
  static constexpr int kNoticeCombo = 1018;
  static constexpr int kCtiCheck = 1354;

  // Creation mode adds entries to the table of `tableKey`; modification mode
  // edits its entry `entryNumber`.
  CModDDIE(bool creation, std::uint16_t tableKey, int entryNumber, RecordRefresh refresh, QWidget* parent = nullptr);


 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  void LoadEntry();
  // The entry the fields show; `base` gives what no field shows (a duration
  // or notice without its row, a destination without its row).
  CDdiEntry ShownOn(const CDdiEntry& base) const;
  // The numbers and incoming suffixes of the table's other entries, as
  // stored now.
  void CollectOthers(std::vector<std::uint32_t>& numbers, std::vector<std::string>& suffixes) const;
  std::string FreeNumberText() const;
  // Destination kind 1 extensions, 2 groups, 3 "End call"; the list refilled
  // with `key` chosen (-1: no row) unless the kind is shown already.
  void ShowDestinationKind(int kind, int key);
  void OnIncomingChanged();
  QComboBox* Combo(int id) const;

  std::uint16_t tableKey_;
  int entryNumber_;
  int destKind_ = 0;
  bool changed_ = false;
  std::string proposedId_;  // the entry number the dialog proposed
  CDdiEntry opened_;        // what the fields showed at opening (modification)
  std::vector<std::string> summary_;  // the values of the created entry
};
