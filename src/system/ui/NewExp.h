#pragma once
// "New expansion": creates expansion cabinets one after the other. The id
// field proposes the first free number; Create checks the number (1..15,
// not in use) and the IP address, writes the expansion's items, reports it
// in an information box and prepares the next one; Exit closes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CNewExp : public platform::Dialog {
  Q_OBJECT
 public:
  static constexpr int kIdLabel = 1003;
  static constexpr int kIdEdit = 1004;
  static constexpr int kNameLabel = 1006;
  static constexpr int kNameEdit = 1007;
  static constexpr int kAddressLabel = 1170;
  static constexpr int kAddressEdit = 1171;  // a dotted IPv4 address
  static constexpr int kTypeGroup = 1709;
  static constexpr int kType10Radio = 1712;
  static constexpr int kType11Radio = 1710;
  static constexpr int kType12Radio = 1711;

  explicit CNewExp(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // The first free number, no name, no address, type 10.
  void PrepareNextRecord();
  bool CreateExpansion();

  std::vector<std::uint32_t> usedIds_;
};
