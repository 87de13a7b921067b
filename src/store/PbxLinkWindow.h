#pragma once
// The window of the programming link: the one receiver of the link's data
// (2024) and time-out (2025) messages, whichever loop delivers them. It feeds
// received bytes to the one frame assembler (which hands each complete frame
// to the reply dispatcher) and tells the active reply wait what happened.
//
// The connect operations open the programming socket with this window as its
// target and the messages WM_LINK_DATA and WM_LINK_TIMEOUT.
#include <cstddef>
#include <cstdint>

#include "platform/Messages.h"
#include "store/PbxFrames.h"

namespace store {

class CPbxLinkWindow : public platform::MessageTarget {
 public:
  CPbxLinkWindow();
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;

  // Feeds received bytes to the assembler; returns its byte count afterwards.
  std::size_t Feed(const std::uint8_t* bytes, std::size_t count);
  void ResetAssembler() { assembler_.Reset(); }

  // Posts a note to this window that arrives after everything the link has
  // posted so far (the wait uses it to see a lost link in order).
  void PostLinkCheck();
  // Posts a note that request `number` is about to go out; it arrives after
  // everything the link has posted so far, so the wait can tell the frames
  // received before the request from those received after it.
  void PostRequestSent(std::uint64_t number);

 private:
  FrameAssembler assembler_;
};

// The program's link window.
CPbxLinkWindow& PbxLinkWindow();

}  // namespace store
