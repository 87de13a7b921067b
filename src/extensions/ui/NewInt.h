#pragma once
// "New extension": creates extensions one after the other. The user picks a
// node, an id, a card/port, a number and a name; the dialog proposes a free
// id and a free number, checks the entries in a fixed order, creates the
// extension and stays open, preset for the next one. A record dialog in
// creation mode: "Create" never closes it, unless a write failed; "Exit"
// does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"
#include "rules/PortLookups.h"

class CNewInt : public CRecordDialog {
 public:
  static constexpr int kNodeCombo = 1003, kIdEdit = 1004, kPortCombo = 1005;
  static constexpr int kNumberEdit = 1006, kNameEdit = 1007, kIpPhoneCheck = 1008;
  static constexpr int kNodeLabel = 1009, kIdLabel = 1010, kPortLabel = 1011, kNumberLabel = 1012,
                       kNameLabel = 1013;
  static constexpr int kChannelLabel = 1015, kChannelEdit = 1016;
  static constexpr int kPreRegisteredCheck = 1017;

  explicit CNewInt(QWidget* parent = nullptr);
  ~CNewInt() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  // The checks of "Create" in their order; false after the first refusal.
  bool Validate() override;
  // Creates the extension (and the further ones a VPN port or a range of
  // pre-registered phones asks for); `keys` gets the first one when any was
  // created. False when a write failed.
  bool Write(std::vector<std::uint32_t>& keys) override;
  // The summary of the extension created, the IP phone's firmware reminder,
  // and the reset an older PBX needs (noted once per dialog).
  void ShowSummary() override;
  // The next id and number proposed, the name cleared.
  void ProposeNext() override;

 private:
  void Refresh(bool afterCreation);
  void UpdateForPort();
  void FillNodeCombo(bool withNodes, bool nodesOnly);
  // The node of the chosen row; -1 when none is chosen.
  int ChosenNode() const;
  void ProposeIdAndNumber(bool fresh, long long lastNumber);
  // "Node-Id couple already used!" for a key stored meanwhile: false.
  bool RefuseTakenKey();
  // "IP Phone" or "IP phones pre-registered" ticked (`on`): the Ethernet
  // port and node 0, both locked; a pre-registered phone has no name.
  void ApplyIpPhoneMode(bool on);
  // A click on one of the two boxes: the other is cleared when it is ticked.
  void OnPhoneBoxClicked(int box, int other);
  void OnNumberEdited();
  // The code the chosen card/port row carries; none without a chosen row.
  std::optional<std::uint16_t> SelectedPortCode() const;
  // The type of the chosen port; -1 without a chosen row.
  int SelectedPortType() const;
  bool ChannelShown() const;
  bool IsChecked(int box) const { return IsButtonChecked(box) == platform::BST_CHECKED; }

  std::vector<PortChoice> ports_;
  bool highProfile_;
  int ipPhoneRow_ = -1;
  int currentPort_ = -1;
  int previousPort_ = -1;
  int ordinaryCount_ = 0;
  std::uint16_t newKey_ = 0;
  bool portInUse_ = false;
  bool numberProposed_ = true;
  bool idProposed_ = true;
  // What the last Create did: how many extensions it created, the IP phone's
  // model chosen, whether the operator group was made.
  int created_ = 0;
  // The keys the last Create made (a key the PBX took meanwhile is not
  // among them).
  std::vector<std::uint16_t> createdKeys_;
  int model_ = -1;
  bool groupCreated_ = false;
  int resetNoted_ = 0;
  bool resetNotedInDialog_ = false;
};
