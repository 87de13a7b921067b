#pragma once
// An IPv4 address field for the connection dialogs: four numbers separated by
// dots, or blank. Reading it follows the manner of an address control: each
// number is cut to 255, missing numbers read as 0, and a blank field reads as
// no address.
#include <QLineEdit>
#include <cstdint>
#include <optional>

namespace connection {

class CAddressCtrl : public QLineEdit {
  Q_OBJECT
 public:
  explicit CAddressCtrl(QWidget* parent = nullptr);

  void ClearAddress();
  // Host order, first number in the high byte.
  void SetAddress(std::uint32_t address);
  // Shows the address, or a blank field for nothing.
  void SetOptionalAddress(std::optional<std::uint32_t> address);
  bool IsBlank() const;
  // 0 for a blank field.
  std::uint32_t GetAddress() const;
  // Nothing for a blank field.
  std::optional<std::uint32_t> Address() const;
};

}  // namespace connection
