#pragma once
// The store's link to the PBX over the programming socket: the item setters
// send their writes and deletes through it and wait for the acknowledge.
#include <functional>

#include "store/PbxLink.h"

namespace store {

class CProgrammingLink : public PbxLinkInterface {
 public:
  bool IsConnected() const override;
  bool SendLocked(const std::vector<std::uint8_t>& frame, unsigned timeoutMs) override;
  void ReleaseLock() override;
  // Acknowledged when 0xFF10 arrived; NotAcknowledged on the time-out;
  // LinkLost when the link closed (or the program is ending) meanwhile.
  AckResult WaitAck() override;
  // Runs the link-lost hook (by default: end the connection).
  void OnLinkLost() override;
};

// What the user's choice to stop and be disconnected does; unset: the
// connection ends (connection::Disconnect). The shell installs its own.
std::function<void()>& LinkLostHook();

// Makes the programming link the store's link; called once at start-up.
void InstallProgrammingLink();

}  // namespace store
