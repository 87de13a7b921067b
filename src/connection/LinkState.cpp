/*
 * Keeps the program's single set of links: the state, two owned sockets and a dial-up hang-up
 * callback. Disconnect ends everything in an orderly way, while ResetLinks just closes the
 * sockets. Nothing here locks the shared set.
 */
#include "connection/LinkState.h"

#include <utility>

namespace connection {
namespace {

struct Links {
  std::uint8_t state = LINK_NONE;
  std::unique_ptr<CConnSocket> programming;
  std::unique_ptr<CConnSocket> configuration;
  std::function<void()> hangUp;
};

Links& TheLinks() {
  static Links links;
  return links;
}

// Sends the close frame, closes the link and empties its slot.
void CloseSlot(std::unique_ptr<CConnSocket>& slot) {
  if (!slot) return;
  // The result is ignored, so the link is closed even when the frame cannot be sent.
  slot->SendClose();
  slot->Close();
  slot.reset();
}

}  // namespace

std::uint8_t LinkState() { return TheLinks().state; }

void SetLinkState(std::uint8_t state) { TheLinks().state = state; }

bool IsConnected() { return TheLinks().state != LINK_NONE; }

std::unique_ptr<CConnSocket>& ProgrammingSocket() { return TheLinks().programming; }

std::unique_ptr<CConnSocket>& ConfigurationSocket() { return TheLinks().configuration; }

void Disconnect() {
  Links& links = TheLinks();
  CloseSlot(links.programming);
  // Runs between the two closings and stays registered, so each Disconnect calls it again.
  if (links.hangUp) links.hangUp();
  CloseSlot(links.configuration);
  links.state = LINK_NONE;
}

// Returns the previous callback so that the caller can put it back later.
std::function<void()> SetDialUpHangUp(std::function<void()> hangUp) {
  return std::exchange(TheLinks().hangUp, std::move(hangUp));
}

// Sends no close frames and leaves the hang-up callback registered but uncalled.
void ResetLinks() {
  Links& links = TheLinks();
  if (links.programming) links.programming->Close();
  if (links.configuration) links.configuration->Close();
  links.programming.reset();
  links.configuration.reset();
  links.state = LINK_NONE;
}

}  // namespace connection
