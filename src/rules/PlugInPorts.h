#pragma once
// The ports of a plug-in module that has just been placed on a card: each
// port comes into being with its default settings, and with what works on
// it: an extension on an analogue or S0 port, trunk lines on a trunk-side
// port (with trunk number 0x0200 created when there is no trunk number at
// all). An ISDN basic-rate port that changes side uses the same creation of
// its extension or trunk lines.
//
// The base numbers of the new extensions are asked by the caller (the
// base-number dialog) before the ports are created: PortBasesToAsk says
// which. What was created is gathered in a PortCreation so that the caller
// can show it in the tree; a creation that stopped says where.
#include <cstdint>
#include <string>
#include <vector>

struct CEquipmentModel;

constexpr int kDefaultAnalogueBase = 200;
constexpr int kDefaultS0Base = 400;
constexpr std::uint16_t kNoTrunkLine = 0xFFFF;
constexpr std::uint16_t kFirstTrunkNumberKey = 0x0200;

// What a creation made, and where it stopped.
struct PortCreation {
  std::vector<std::uint16_t> extensions;  // keys of the extensions created
  std::vector<std::uint16_t> trunkLines;  // keys of the trunk lines created
  bool trunkNumberCreated = false;        // trunk number 0x0200 was made
  bool routeZeroCreated = false;          // route 0 was made by a line's write
  bool operatorGroupCreated = false;      // group 0x2000 was made for an operator extension
  bool operatorExtension = false;         // an extension was created with the operator flag
  // Set when the creation stopped: a write the user chose to abandon, or an
  // extension or trunk line that could not be given an id or a number.
  bool stopped = false;
  // Set with `stopped` when a write was refused and the user chose to stop
  // (the link has ended); unset when an id or a number was missing.
  bool writeFailed = false;
  // The reason of a refused extension (string id and the id or number it
  // concerns); 0 when the store refused a write or no id was free for a
  // trunk line.
  unsigned refusalId = 0;
  std::string refusalSubject;
  // Port codes (card << 8 | port) whose settings, extension or trunk lines
  // were not all made, in port order. A port whose new extension another
  // user's record overtook (its key or number taken while its writes
  // waited) is named here without stopping the creation.
  std::vector<std::uint16_t> portsLeft;
};

// Which base-number questions a new plug-in needs: the analogue base when it
// has analogue ports (type 1) and no extension exists but those on S0 ports;
// the S0 base when it has S0 ports (type 4) and no S0 extension exists. None
// on system types 10, 11 and 12.
struct PortBaseQuestions {
  bool analogue = false;
  bool s0 = false;
};
PortBaseQuestions PortBasesToAsk(const CEquipmentModel& model, int position, int module, int plugInType);

// Creates the ports of plug-in `plugInType` in `module` (0..3) of `position`
// in port-number order (WritePortDefaults, then CreateNewPortUsers, for
// each). At the first port that fails the creation stops: that port and the ones after it stay listed as
// their card code makes them (the defaults, nothing written) and are named
// in `portsLeft`; a port whose extension another user's record overtook is
// named there too, and the ports after it go on. After each wait the PBX must still hold the plug-in there
// (it may announce another card code meanwhile): when it does not, the
// creation stops, what it made on the plug-in's ports goes again (what works
// on them and their items), every port of the plug-in is named in
// `portsLeft` and `refusalId` says why. True when every port was made (none
// is named in `portsLeft`).
[[nodiscard]] bool CreatePlugInPorts(const CEquipmentModel& model, int position, int module, int plugInType, int analogueBase,
                       int s0Base, PortCreation& made);

// One port of a new plug-in (listed since its card code was applied), in
// two steps, between which the creation looks whether the PBX still holds
// the plug-in: its options (item 0x3301, when not 0) and synchronism
// priority (item 0x3302, always); then, on system types other than 10..12,
// its trunk lines (types 3, 5, 7, 15) or its extension (types 1 and 4).
// False when a write failed or the extension or trunk lines could not be
// created (the port is noted as left in `made`; as stopping the creation
// unless another user's record overtook its extension).
[[nodiscard]] bool WritePortDefaults(int type, unsigned card, unsigned port, PortCreation& made);
[[nodiscard]] bool CreateNewPortUsers(int type, unsigned card, unsigned port, int analogueBase, int s0Base,
                                      PortCreation& made);

// The options word and the synchronism priority a new plug-in port gets.
std::uint32_t NewPortOptions(int type);
std::uint8_t NewPortSyncPriority(int type);

// An extension on the port: the first free id of node 0, the first free
// number from the S0 base (an S0 port) or the analogue base, no name. An
// analogue extension gets the operator flag when the table holds any
// extension that is not on an S0 port. `key` receives the key tried. False
// (nothing created, the reason in `made`) when the id or the number cannot be
// given, when a write failed, or when another user's record took the key or
// the number while the writes waited (the user was told; nothing of the
// creation is left).
[[nodiscard]] bool CreatePortExtension(unsigned card, unsigned port, bool s0, int analogueBase, int s0Base, std::uint16_t& key,
                         PortCreation& made);

// The number CreatePortExtension gives an extension on a port: the first
// number from the base that no extension, group or feature code uses,
// begins or is begun by (as a creation by hand checks it); -1 when none is
// left.
std::int32_t FirstFreePortExtensionNumber(int base);

// The trunk lines of a trunk-side port: 2 for type 3, 15 for type 7, one
// otherwise, each with the first free trunk-line id of node 0. With no trunk
// number at all, trunk number 0x0200 is created first with its defaults and
// takes the lines; otherwise a primary-rate port's lines go to 0x0200 when it
// exists, other lines to no trunk number (also when another user made
// 0x0200 while its defaults were written). A line whose key another user's
// line took meanwhile is made again at the next free id. Returns the key of
// the last line, kNoTrunkLine when a write failed or no id was free.
[[nodiscard]] std::uint16_t CreatePortTrunkLine(unsigned card, unsigned port, int type, PortCreation& made);

// The trunk-line ids of node 0 that CreatePortTrunkLine would give a port of
// `type`, as the lines are stored now (the lowest free ids, which need not
// follow each other); fewer than the port takes when the node runs out.
std::vector<unsigned> PortTrunkLineIds(int type);

// The extensions and trunk lines that ErasePlugInPorts (rules/PortUsers.h) would delete with
// those ports (what DeletePortUsers takes of each port); nothing is changed.
struct PlugInPortUsers {
  int extensions = 0;
  int trunkLines = 0;
};
PlugInPortUsers CountPlugInPortUsers(const CEquipmentModel& model, int position, int module, int plugInType);
