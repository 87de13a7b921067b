#pragma once
// What the store needs of the link to the PBX: whether it is up, sending a
// request under the link lock, waiting for the acknowledge of a write or
// delete, and ending the connection when the user asks to. The protocol layer
// installs the real link; tests install a fake.
#include <cstdint>
#include <vector>

enum class AckResult {
  Acknowledged,     // the PBX confirmed the item
  NotAcknowledged,  // the wait ended without the confirmation (time-out)
  LinkLost,         // the link went away while waiting
};

class PbxLinkInterface {
 public:
  virtual ~PbxLinkInterface() = default;
  virtual bool IsConnected() const = 0;
  // Sends a request and takes the link lock. False (nothing sent) when there is
  // no link or a reply is already awaited. With a time-out the lock stays held
  // until the wait ends or ReleaseLock is called.
  virtual bool SendLocked(const std::vector<std::uint8_t>& frame, unsigned timeoutMs) = 0;
  virtual void ReleaseLock() = 0;
  // Waits for the acknowledge of the write or delete just sent; releases the lock.
  virtual AckResult WaitAck() = 0;
  // The user chose to stop and be disconnected: close the modal windows above
  // the main window and end the connection.
  virtual void OnLinkLost() = 0;
};

// The link in use; a link that is never connected when none is installed.
PbxLinkInterface& PbxLink();
void SetPbxLink(PbxLinkInterface* link);
