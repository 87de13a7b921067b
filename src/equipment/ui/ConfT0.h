#pragma once
// An ISDN basic-rate port: its side (T0, trunk lines on it, or S0, an
// extension on it), point-to-point, the synchronism priority and its X.25
// partner port. A change of side erases, after a confirmation, what the old
// side had on the port and offers what the new side needs: the trunk lines
// of the T0 side or the extension of the S0 side.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CPortInfo;

class CConfT0 : public platform::Dialog {
 public:
  static constexpr int kTypeGroup = 1016;
  static constexpr int kT0 = 1563;
  static constexpr int kS0 = 1564;
  static constexpr int kPointToPoint = 1512;
  static constexpr int kPriority = 1513;
  static constexpr int kX25 = 1381;
  static constexpr int kPriorityLabel = 3001;
  static constexpr int kX25Label = 3002;

  CConfT0(int card, int port, QWidget* parent = nullptr);

  // "None" and the labels of the S0 ports (T0 with `trunkSide`) that have no
  // X.25 partner or are the partner of (card, port); the port itself is never
  // offered. Returns the row of the port's current partner (0 for none or a
  // partner not listed); `codes` holds the port code of each row (0 first).
  static int FillPortCombo(bool trunkSide, unsigned card, unsigned port, std::vector<std::string>& labels,
                           std::vector<std::uint16_t>& codes);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  bool ConfirmErasing();
  // Writes what was changed, erases what the old side had and offers what
  // the new side needs; false when a setter failed (nothing more is done).
  [[nodiscard]] bool SavePortSettings();
  // The port the PBX now holds on the other side: what the old side had on
  // it goes, and what the new side needs is offered. False when a write
  // failed.
  [[nodiscard]] bool TakeS0Side();
  [[nodiscard]] bool TakeT0Side();
  int card_;
  int port_;
  const CPortInfo* info_ = nullptr;
  bool openedOnS0_ = false;
  std::uint32_t openingPartner_ = 0;
  int openingPartnerSet_ = 0;
  std::vector<std::uint16_t> codes_;
  int initialising_ = 0;
  int x25Changed_ = 0;
  int priorityChanged_ = 0;
  int sideChanged_ = 0;
  int pointToPointChanged_ = 0;
  int resetNoted_ = 0;
};
