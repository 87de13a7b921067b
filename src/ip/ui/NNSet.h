#pragma once
// "Network node settings", opened by the Network page: which of the own
// node's extensions (not on a virtual port), call groups and trunk lines are
// reachable from the network, each kind as two lists (not reachable,
// reachable) with buttons that move the selected rows. OK writes the words
// whose reachability bit changed: 0x0117 bit 0x04 of an extension, 0x2405
// bit 0x10 of a group, 0x2004 bit 0x01 of a trunk line (a word that becomes
// 0 is deleted).
#include <array>
#include <cstdint>
#include <vector>

#include "kit/BitmapButtons.h"
#include "platform/ui/Dialog.h"

class CNNSet : public platform::Dialog {
 public:
  // The three kinds, each with its lists and buttons.
  enum Kind { EXTENSIONS, GROUPS, TRUNKS, KIND_COUNT };
  struct KindIds {
    int group, notReachable, reachable, add, remove;
  };
  static constexpr std::array<KindIds, KIND_COUNT> kIds{{
      {1398, 1399, 1402, 1400, 1401},
      {1403, 1404, 1407, 1405, 1406},
      {1408, 1409, 1412, 1410, 1411},
  }};

  explicit CNNSet(QWidget* parent = nullptr);

  // Whether a setter failed while saving (the dialog closed).
  bool WriteFailed() const { return writeFailed_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  // The rows of a kind: every record of the own node, by sort value.
  struct Row {
    std::uint16_t key;
    long long order;
    std::string text;
    bool reachable;
  };
  void Fill(Kind kind);
  void Move(Kind kind, bool toReachable);
  void UpdateButtons(Kind kind);
  bool Save();

  std::array<std::vector<Row>, KIND_COUNT> rows_;
  std::array<bool, KIND_COUNT> changed_{};
  std::array<BitmapButtonSpec, 2 * KIND_COUNT> buttons_;
  bool writeFailed_ = false;
  int resetNoted_ = 0;
};
