#pragma once
// The small dialog that asks for an IPv4 address (the ping monitor's address
// of the user's own).
#include <cstdint>

#include "platform/ui/Dialog.h"

class CAskIp : public platform::Dialog {
 public:
  static constexpr int kAddressEdit = 1562;

  explicit CAskIp(QWidget* parent = nullptr);
  // The address typed, host order (first octet most significant); valid after OK.
  std::uint32_t Address() const { return address_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  std::uint32_t address_ = 0;
};

// Reads a dotted IPv4 address ("192.168.0.10"); false for anything else.
bool ParseIpv4(const std::string& text, std::uint32_t& address);
