#pragma once
// Resetting some tables of the PBX (user messages, print charges memory,
// public directory, voice mail); the parts the PBX empties are read again.
#include <cstdint>

#include "platform/ui/Dialog.h"

namespace store {

// Table flags (parameter of 0xFF22).
constexpr std::uint8_t TABLE_USER_MESSAGES = 0x01;
constexpr std::uint8_t TABLE_PRINT_CHARGES = 0x04;
constexpr std::uint8_t TABLE_PUBLIC_DIRECTORY = 0x08;
constexpr std::uint8_t TABLE_VOICE_MAIL = 0x10;

class CResetTab : public platform::Dialog {
 public:
  explicit CResetTab(QWidget* parent = nullptr);
  // Test seam: after OK, the tables the user chose (0 when none).
  std::uint8_t ChosenTables() const { return tables_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  std::uint8_t tables_ = 0;
};

}  // namespace store
