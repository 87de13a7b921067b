/*
 * Turns a card and port pair, or a code with the card in its high byte, into the text shown for
 * the port. The VPN card is tested first and by its card byte alone, then the table of fixed
 * codes; what remains becomes card and port digits. The row code and the same-port test fold the
 * VPN card's ports into one, in step with the single label they share.
 */
#include "system/PortLabel.h"

#include <cstdio>

#include "platform/Texts.h"
#include "system/PortTypes.h"
#include "ui_helpers/ValueFormat.h"

namespace {

struct VirtualLabel {
  std::uint16_t code;
  unsigned textId;
};

// Virtual ports with a fixed code (the VPN card is matched by its card byte).
constexpr VirtualLabel kVirtualLabels[] = {
    {PORT_CODE_INTERCALL, 1888},  // INTERCALL
    {PORT_CODE_AUDIO, 1953},      // AUDIO
    {PORT_CODE_TEST, 1907},       // TEST
    {PORT_CODE_PPPOE, 1238},      // PPPOE
    {PORT_CODE_HDLC, 1234},       // HDLC
};
constexpr unsigned kVpnTextId = 178;  // VPN

}  // namespace

std::string FormatPortLabel(unsigned card, unsigned port) {
  // Masking to a byte also keeps the numeric form within buf: the longest result, 255/255, needs
  // eight bytes with its terminator.
  card &= 0xFF;
  port &= 0xFF;
  if (card == VPN_CARD) return platform::LoadText(kVpnTextId);
  const std::uint16_t code = MakePortCode(card, port);
  for (const auto& v : kVirtualLabels)
    if (v.code == code) return platform::LoadText(v.textId);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d/%02d", static_cast<int>(card), static_cast<int>(port));
  return buf;
}

void FormatPortLabel(unsigned card, unsigned port, char* buffer, std::size_t capacity) {
  CopyToBuffer(FormatPortLabel(card, port), buffer, capacity);
}

std::string FormatPortLabel(std::uint16_t code) { return FormatPortLabel(code >> 8u, code & 0xFFu); }

std::uint16_t PortRowCode(std::uint16_t code) { return IsVpnPortKey(code) ? MakePortCode(VPN_CARD, 0) : code; }

bool IsSamePort(unsigned cardA, unsigned portA, unsigned cardB, unsigned portB) {
  cardA &= 0xFF;
  cardB &= 0xFF;
  if (cardA == VPN_CARD && cardB == VPN_CARD) return true;
  return cardA == cardB && (portA & 0xFF) == (portB & 0xFF);
}
