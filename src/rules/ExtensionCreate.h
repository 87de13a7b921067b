#pragma once
// Creating extensions with their default items: one, or a run of several
// with consecutive ids and numbers (a VPN card with a count, a range of
// pre-registered IP phones). The dialogs that gather what is created live in
// the extension module (ui/ExtensionCreation.h); this is what they hand over
// and what is written.
#include <cstdint>
#include <optional>
#include <vector>
#include <string>

#include <array>

#include "platform/PbxText.h"
#include "rules/IpPhoneSettings.h"

class CExtension;
class CExtensionRecords;

// What the IP-phone dialog gives back when it creates a phone.
struct IpPhoneDialogResult {
  bool accepted = false;
  int model = 0;                // type code
  int gainIndex = 9;            // gain list index (19-entry list: dB + 9; 3-entry list: the step)
  std::uint32_t ipAddress = 0x7F000001;
  std::uint16_t ipPort = 5060;
  PbxText mac;
  std::string sipPort = "5060";
  std::string rtpPort;
  PbxText ringTone;
  // "Active", "Hide missed calls", "Enable wait calls", "No BLF event list",
  // "Default blind transfer", "DTMF in-band".
  std::array<bool, 6> options{};
  std::uint16_t associatedTrunk = 0x7FFF;  // item 0x129
  std::string visionNumber;                // the Snom Vision extension's number; empty for none
};

// The settings a new phone writes: every group, from the dialog's values.
IpPhoneSettings NewPhoneSettings(const IpPhoneDialogResult& phone);

// What one creation makes.
struct ExtensionCreateRequest {
  std::uint16_t key = 0x8000;     // key of the first extension
  std::string number;              // its number (at most 5 characters; may be empty)
  PbxText name;                    // in the PBX's code page
  std::uint16_t portCode = 0;      // card << 8 | port of the first extension
  int count = 1;                   // extensions in the run
  bool vpn = false;                // the port advances by one for each further extension
  bool cliBaseNumber = false;      // "CLI with base number"
  bool notOnBri = false;           // queuing, inclusion and the operator group
  bool ipPhone = false;
  bool preRegistered = false;
  // Whether the creation dialog checked the first number (against the group
  // numbers and feature codes too); false when the range of pre-registered
  // phones chose another first number.
  bool firstNumberChecked = true;
  std::uint32_t preRegisteredIp = 0;
  std::uint16_t preRegisteredPort = 5060;
  int intercallChannel = -1;       // -1: none
  std::optional<IpPhoneDialogResult> phone;  // the IP phone's settings
};

// Checks every extension of the run before anything is written: each key
// must name an id 0..1023 of the node that no extension has, and each
// non-empty number must be one ValidateExtensionNumber accepts (prefix check
// on) and must not clash with an earlier number of the same run. On a
// collision: false, the string id of the reason (180 "Node-Id couple already
// used!", 181 "Invalid Id!", 187, 188, 189) and the id ("node-id") or number
// it concerns. Then each number after the first (and the first when the
// dialog did not check it) is checked against the group numbers and feature
// codes as the dialog checks the first (each conflict a yes/no question
// naming it); No gives false with string id 0.
bool CheckCreationRun(const CExtensionRecords& records, const ExtensionCreateRequest& request, unsigned& stringId,
                      std::string& which);

// Writes the run: for each extension the record is appended first (so that
// items the PBX announces for its key meanwhile land in it), then the
// IP-phone settings, the pre-registration, port, number, name, Intercall
// channel and the defaults: options (0x111), the IP-phone flag (0x117),
// public-directory area 1 (0x10C), company 0 (0x12F), default route 0x300
// (0x114), and for every working mode of company 0 route 0 usable (0x1F0 |
// m) and barring table 0 while locked (0x1E0 | m). With `notOnBri` the
// operator group is then created when there is none, and a group without
// members gets the extension; `operatorGroupCreated` tells whether it was
// made. A group another user made at its key while it was written is left
// as theirs (the extension stays made, outside it).
//
// A key the PBX took before the run reached it, or whose number the PBX gave
// to another extension (checked as stored just before the extension's first
// write; the user is told the number), is skipped: nothing is written for
// it. Each extension's later writes go through store::CreationWrites: once
// another user's extension is announced at the key, its writes stop, what it
// wrote is taken back and the user told, and the run goes on with the next.
// Returns how many were created, and their keys in `createdKeys`; -1 when
// none was and one was skipped or taken back so (nothing of the run is
// left). A failed write stops at once (the record being written stays
// listed, uncounted, when the PBX holds an item of it; else it goes) and
// sets `writeFailed`.
[[nodiscard]] int CreateExtensionRecords(CExtensionRecords& records, const ExtensionCreateRequest& request, bool& operatorGroupCreated,
                           bool& writeFailed, std::vector<std::uint16_t>& createdKeys);
