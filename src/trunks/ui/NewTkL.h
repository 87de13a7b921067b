#pragma once
// "New trunk line": creates trunk lines one after the other, on a card's
// trunk port or as IP lines on the Ethernet port (a record dialog in
// creation mode). The node list offers 0, the service node above the
// Installer profile (where the generation can make its keys) and, for the
// Ethernet port, the other network nodes; the Id field proposes the first
// free id of the node until the user types in it. "Create" checks the node,
// the id, the node-id couple and the port (asking before a second line on a
// port), writes the line, refreshes the trunk lines with it selected,
// reports it and proposes the next id; "Exit" closes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"
#include "rules/PortLookups.h"

class CNewTkL : public CRecordDialog {
 public:
  static constexpr int kNodeCombo = 1003;
  static constexpr int kIdEdit = 1004;
  static constexpr int kPortCombo = 1005;
  static constexpr int kIpLineCheck = 1008;
  static constexpr int kNodeLabel = 1009;
  static constexpr int kIdLabel = 1010;
  static constexpr int kPortLabel = 1011;

  // `refresh` shows the written records in the view that opened the dialog.
  explicit CNewTkL(RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  // The node list for the chosen port (the network nodes for a type-9 port),
  // its first row chosen, and the id proposed.
  void FillNodeCombo(bool ipPort);
  void OnPortChosen();
  void ApplyIpLineState();
  void ProposeId();
  // Refuses the id typed; a proposed id taken since gives way to the next
  // free one.
  bool RefuseKey(unsigned errorId);
  void FocusFirstField();
  // The code the chosen card/port row carries and the port's type; none and
  // -1 without a chosen row.
  std::optional<std::uint16_t> ChosenPortCode() const;
  int ChosenPortType() const;
  // The chosen node; -1 without one.
  int ChosenNode() const;

  std::vector<PortChoice> ports_;
  int ipPortRow_ = -1;
  bool aboveInstaller_;
  bool proposeId_ = true;
  // What Create validated, for the write and the summary.
  std::uint16_t key_ = 0;
  std::uint16_t portCode_ = 0;
  std::string portLabel_;  // the chosen row's text
  std::string idText_;     // the line made, "node-id"
  bool ipLine_ = false;
};
