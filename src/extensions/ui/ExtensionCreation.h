#pragma once
// The creation of extensions as the new-extension dialog asks for it: the
// port list it offers, and the road from its fields through the questions
// that a creation may need (how many extensions on a VPN port, the range of
// pre-registered IP phones, the IP phone) to the items written.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PbxText.h"
#include "rules/PortLookups.h"  // PortChoice, IsReservedPort

// The rows of a card/port list for extensions: every port of the
// configuration's port list of type 1, 4 or 9, then, with `servicePorts`,
// HDLC, PPPOE and TEST (type 4), always AUDIO (type 4), INTERCALL (type 17)
// when the Intercall table is enabled, and, with `vpn` and when a network
// node other than the own one exists, the VPN port (type 12, port 0).
std::vector<PortChoice> ExtensionPortChoices(bool servicePorts, bool vpn);

// Creates the extension `key` (and, on a VPN port or for a range of
// pre-registered phones, the further ones with consecutive ids and numbers)
// on the port of `portCode`. Asks for the count on a VPN port (its first
// port is `vpnStartPort`), for the range of a pre-registered phone, or for
// the IP phone. Every further key and number is checked before anything is
// written (as stored after the questions: the PBX may have taken a key or a
// number while one waited); a collision is told (the reason and the id or
// number) and nothing is created. Returns how many extensions were created:
// 0 when a question was cancelled or the first write failed, -1 when a
// collision was found (or the user answered No to a question on a number).
// `operatorGroupCreated`: the operator group was made; `model`: the IP
// phone's model chosen (-1 without one); `createdKeys`: the keys created, in
// order (a key the PBX took meanwhile is left out); `writeFailed`: a write failed (the
// user chose to stop and be disconnected), so the caller touches no record
// any more.
int CreateExtension(std::uint16_t key, const std::string& number, const PbxText& name,
                    std::uint16_t portCode, bool cliBaseNumber, int vpnStartPort, bool notOnBri, bool ipPhone,
                    bool preRegistered, int intercallChannel, bool& operatorGroupCreated, int& model,
                    bool& writeFailed, std::vector<std::uint16_t>& createdKeys);
