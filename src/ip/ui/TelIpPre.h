#pragma once
// "IP phones pre-registered": a range of new extension numbers for IP phones
// that the PBX registers by themselves, with the IP address and port they
// get. Writes nothing; the creator reads the results after OK.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CTelIpPre : public platform::Dialog {
 public:
  static constexpr int kRangeLabel = 1499;
  static constexpr int kFirstEdit = 1328;
  static constexpr int kLastEdit = 1329;
  static constexpr int kAddressLabel = 1168;
  static constexpr int kAddressEdit = 1171;
  static constexpr int kPortLabel = 1169;
  static constexpr int kPortEdit = 1330;
  static constexpr int kNumberMaxChars = 5;

  // `existing`: the numbers of every extension, as decimal texts;
  // `suggested`: the number proposed for the first and last of the range.
  CTelIpPre(std::vector<std::string> existing, std::string suggested, QWidget* parent = nullptr);

  const std::string& FirstNumber() const { return first_; }
  const std::string& LastNumber() const { return last_; }
  std::uint32_t Address() const { return address_; }
  std::uint16_t Port() const { return port_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // A failed check: its message, the focus on the field.
  void Refuse(unsigned stringId, int focus);

  std::vector<std::string> existing_;
  std::string suggested_;
  std::string first_;
  std::string last_;
  std::uint32_t address_ = 0;
  std::uint16_t port_ = 5060;
};
