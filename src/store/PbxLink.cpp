/*
 * Gives callers a usable link even when none is installed: the fallback refuses every send, so
 * changes stay unsent.
 */
#include "store/PbxLink.h"

namespace {

class NoLink : public PbxLinkInterface {
 public:
  bool IsConnected() const override { return false; }
  bool SendLocked(const std::vector<std::uint8_t>&, unsigned) override { return false; }
  void ReleaseLock() override {}
  AckResult WaitAck() override { return AckResult::LinkLost; }
  void OnLinkLost() override {}
};

NoLink g_noLink;
PbxLinkInterface* g_link = nullptr;

}  // namespace

PbxLinkInterface& PbxLink() { return g_link ? *g_link : g_noLink; }
// The pointer is not owned; null restores the fallback.
void SetPbxLink(PbxLinkInterface* link) { g_link = link; }
