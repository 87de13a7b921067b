#pragma once
// "New service auxiliary charges" / "Modify service auxiliary charges": the
// code (two digits, proposed as the lowest free one; fixed when modifying),
// the name and, with its box checked, the cost in euro and cents. A modify
// deletes the service's item and writes it again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CModAdAux : public CRecordDialog {
 public:
  static constexpr int kCodeLabel = 1409;
  static constexpr int kCodeEdit = 1410;
  static constexpr int kNameLabel = 1411;
  static constexpr int kNameEdit = 1313;
  static constexpr int kCostCheck = 1412;
  static constexpr int kUnitsEdit = 1344;
  static constexpr int kCentsEdit = 1342;

  // Creation mode (id unused) or modification of the service `id`.
  // `refresh` refills the services list.
  CModAdAux(bool creation, std::uint16_t id, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  bool RefuseCode(unsigned errorId);
  void EnableCost(bool enable);

  std::uint16_t id_;
  bool changed_ = false;
  bool filling_ = false;
  std::string proposedCode_;  // the code the dialog proposed
  // What Write saves.
  std::uint16_t newId_ = 0;
  PbxText name_;
  std::uint32_t cost_ = 0;
  // What the dialog showed at opening (modification): what the user changed
  // is told from it.
  PbxText openedName_;
  std::optional<std::uint32_t> openedCost_;  // none: no cost
  // The cost the fields give (none: no cost); nothing when they give none
  // that is valid.
  bool ShownCost(std::optional<std::uint32_t>& cost) const;
};
