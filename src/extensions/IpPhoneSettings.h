#pragma once
// The settings of an extension's IP phone as the IP-phone dialog hands them
// over, and their writing into the extension: each group of settings is
// written only when its changed flag is set (a new extension has them all
// set).
#include <array>
#include <cstdint>
#include <string>

class CExtension;

// What the IP-phone dialog gives back when it creates a phone.
struct IpPhoneDialogResult {
  bool accepted = false;
  int model = 0;                // type code
  int gainIndex = 9;            // gain list index (19-entry list: dB + 9; 3-entry list: the step)
  std::uint32_t ipAddress = 0x7F000001;
  std::uint16_t ipPort = 5060;
  std::string mac;
  std::string sipPort = "5060";
  std::string rtpPort;
  std::string ringTone;
  // "Active", "Hide missed calls", "Enable wait calls", "No BLF event list",
  // "Default blind transfer", "DTMF in-band".
  std::array<bool, 6> options{};
  std::uint16_t associatedTrunk = 0x7FFF;  // item 0x129
  std::string visionNumber;                // the Snom Vision extension's number; empty for none
};

// The six option bits of the flags word (item 0x117), in the order of
// IpPhoneDialogResult::options.
inline constexpr std::array<std::uint32_t, 6> kIpPhoneOptionBits = {0x800, 0x80, 0x200, 0x20000000, 0x4000,
                                                                    0x80000000u};

// The settings to apply, with one changed flag per group.
struct IpPhoneSettings {
  IpPhoneDialogResult values;
  bool addressChanged = false;
  bool modelChanged = false;
  bool macChanged = false;
  bool ringToneChanged = false;
  bool optionsChanged = false;
  bool gainChanged = false;
  bool sipPortChanged = false;
  bool rtpPortChanged = false;
  bool option129Changed = false;
  bool associatedChanged = false;
  // Every group changed (the creation of an extension).
  static IpPhoneSettings AllChanged(const IpPhoneDialogResult& values);
};

// The first programmable key of a model: its record's first key, 1 without a
// record.
void SetModelDefaults(CExtension& ext, int model);
// The key count of a model: 8 without a record; its key count, or, when its
// keys are numbered by range, its last key - first key + 1 (kept in 0..1000).
void SetKeyCountFromModel(CExtension& ext, int model);

// Writes the changed groups in order: address and port (0x11D), model
// (0x118, and the keys the phone cannot hold are cleared), MAC (0x10B), ring
// tone (0x120), options (0x117), gain (0x126, 0x128), SIP port (0x127), RTP
// port (0x12D), associated trunk (0x129), Snom Vision extension (0x434).
// False at the first failed write; what was written stays.
bool ApplyIpPhoneSettings(CExtension& ext, const IpPhoneSettings& settings);
