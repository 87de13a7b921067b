#pragma once
// The system-wide items of the configuration (id 0x0500): name, options and
// system type, and the PBX generation they carry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/ConfigTable.h"

struct CSystemRecord {
  static constexpr std::size_t kNameMax = 32;
  std::string name;             // item 0x2701
  int systemType = 6;           // item 0x2710
  std::uint32_t options1 = 0;   // item 0x2709
  std::uint32_t options2 = 0;   // item 0x270A
  int physicalSystemType = -1;  // reported by the PBX; -1 before any report
};

constexpr std::uint16_t TOKEN_SYSTEM_NAME = 0x2701;
constexpr std::uint16_t TOKEN_SYSTEM_OPTIONS1 = 0x2709;
constexpr std::uint16_t TOKEN_SYSTEM_OPTIONS2 = 0x270A;
constexpr std::uint16_t TOKEN_SYSTEM_TYPE = 0x2710;

// The system type of a new configuration.
constexpr int kDefaultSystemType = 6;

class CSystemTable : public CConfigTable {
 public:
  CSystemRecord record;

  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x27)}; }
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override {
    ApplySystemItem(token, id, value, length);
  }
  void Clear() override { record = CSystemRecord(); }
  // A new configuration's provisioning defaults.
  bool ResetToNew() override { return ResetProvisioning(); }

  // The provisioning defaults of a new system record: PBX generation 6 and
  // no code version known (the provisioning selections come with the IP
  // tables). False when a write failed.
  bool ResetProvisioning();

  // Applies a system item (0x2701 name, 0x2709 and 0x270A options, 0x2710
  // type, 0x2718 PBX generation) of id 0x0500; true when it was taken.
  bool ApplySystemItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::size_t length);
  // The system type as the equipment tables may use it: the stored type when
  // it is one of theirs, else 6.
  int SystemType() const;
};

// The configuration image's system type, as the equipment tables may use it.
int ConfiguredSystemType();
// True when the configuration's system type is 6, 9 or 13 (the types that keep
// their built-in line position).
bool IsSystemType6_9_13();
