#pragma once
// "New web relay" / "Web relay modify": the number, name, IPv4 address and
// port of one web relay (a record dialog). Creation proposes the first free
// number and stays open for the next relay; modification edits the first
// selected relay, whose number may change too: the relay is then written
// under its new number before the old one goes.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CNewRelay : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1010;
  static constexpr int kIdEdit = 1004;
  static constexpr int kNameLabel = 1013;
  static constexpr int kNameEdit = 1007;
  static constexpr int kAddressLabel = 1741;
  static constexpr int kAddressCtrl = 1171;
  static constexpr int kPortLabel = 1742;
  static constexpr int kPortEdit = 1330;

  // Creation, or modification of the relay with id `relayId`.
  CNewRelay(bool creation, std::uint16_t relayId, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return relayChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  // The first free number; name, address and port empty.
  void ProposeNext() override;

 private:
  void SetAllChanged(bool changed);

  std::uint16_t openedId_;
  std::string proposedId_;  // the number the dialog proposed
  bool RefuseId(unsigned errorId);
  bool initialising_ = false;
  bool idChanged_ = false;
  bool nameChanged_ = false;
  bool addressChanged_ = false;
  bool relayChanged_ = false;
  // The relay as the dialog showed it at opening (modification).
  std::uint32_t openedAddress_ = 0;
  std::uint16_t openedPort_ = 0;
  PbxText openedName_;
  // The validated relay that Write stores.
  std::uint16_t id_ = 0;
  std::uint32_t address_ = 0;
  std::uint16_t port_ = 0;
  PbxText name_;
};
