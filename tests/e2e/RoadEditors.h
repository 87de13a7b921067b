#pragma once
// Record editors the road tests drive as the user does, each with the texts
// it types: a hook answers the dialog, then the tree opens it. The dialogs
// that create stay open after their OK and are cancelled after it.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {
class FakePbx;
}

namespace linktest {

// The hooks alone, for a test that opens the dialog itself: the members
// dialog moves these members (the leading text of their rows) and takes them;
// the mode list adds a mode; the dialling-code list adds a code of that name
// with those codes.
void HookGroupMembers(const std::vector<std::string>& members);
void HookModeListAdd();
void HookNewDiallingCode(const char* name, const std::vector<std::string>& codes);

// A new group with its members.
void NewGroup(const char* number, const char* name, const std::vector<std::string>& members);
void NewCompany(const char* name);
// A new working mode of company 0.
void NewWorkingMode(const char* name);
// Company 0's switching times: the first `days` days of the week selected,
// mode 1's time set to hour:minute, then OK.
void SetSwitchingTime(int days, int hour, int minute);
// The desk extension modified: its number (none: left as it is) and name.
void ModifyDesk(const char* number, const char* name);
void OpenDeskModify();
void NewDdiTable(const char* id, const char* name, const char* suffix);
// A new carrier; no id: the one the dialog proposes.
void NewCarrier(const char* id, const char* name, const char* macro);
void NewDiallingCode(const char* name, const std::vector<std::string>& codes);
void NewVpnNode(const char* id, const char* name, const char* phone);
// Two pre-registered IP phones, 230 and 231, at one address (and port, when
// one is given).
void NewPreRegisteredPhones(const char* address, const char* port);
// A new extension on the last port of the plug-in card.
void NewExtension(const char* number, const char* name);
// A new trunk number over every line its list offers; no description: the
// field left as it is.
void NewTrunkNumber(const char* number, const char* description);
// Public directory entry 1 given the short number 05 (cancelled when OK is
// refused).
void MovePublicEntryTo05();
// An ISDN-BRI module in the free second place of the carrier card.
void PlaceIsdnModule();

// Records the editors below open, put on the PBX before the read.
// DDI table kSeededDdiTable "Day" (suffix 0) with entries 1 (21 to 200,
// "Front") and 2 (22 to 201, "Back").
constexpr std::uint16_t kSeededDdiTable = 0x0E00;
void SeedDdiTable(testsupport::FakePbx& fake);
// Web relay kSeededRelay "Gate" at 10.0.0.1 port 80.
constexpr std::uint16_t kSeededRelay = 0x1400;
void SeedRelay(testsupport::FakePbx& fake);

// The seeded DDI table's entry list and its Modify dialog; the seeded
// relay's Modify dialog; the "Mail services" dialog; the System node's leaf
// of that key (0: the system sheet).
void OpenDdiEntries();
void OpenDdiModify();
void OpenRelayModify();
void OpenMailServices();
void OpenSystemLeaf(unsigned key);

}  // namespace linktest
