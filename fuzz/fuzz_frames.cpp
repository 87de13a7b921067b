// The PBX's byte stream: the frame assembler hands each whole frame to the
// reply dispatcher, with the state of a program just started. The first byte
// sets the size of the chunks the stream arrives in.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "store/ConfigState.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  using namespace store;
  if (size == 0) return 0;
  ResetProgramState();

  static FrameAssembler* assembler = new FrameAssembler;
  assembler->Reset();
  std::size_t frames = 0;
  assembler->SetHandler([&frames](const ReceivedFrame& frame) {
    FUZZ_CHECK(frame.length <= kMaxReceivedPayload);
    ++frames;
    DispatchPbxFrame(frame);
  });

  const std::size_t chunk = data[0] == 0 ? size : data[0];
  for (std::size_t at = 1; at < size; at += chunk) {
    const std::size_t n = std::min(chunk, size - at);
    const std::size_t held = assembler->Feed(data + at, n);
    FUZZ_CHECK(held < kReceiveBufferSize);
    FUZZ_CHECK(held == assembler->Count());
  }
  FUZZ_CHECK(frames <= size / kReplyHeaderSize);

  // What the replies leave behind keeps its bounds.
  FUZZ_CHECK(IdentText().size() < kIdentTextSize);
  for (const std::string& text : CardPortStates().text) FUZZ_CHECK(text.size() <= kCardPortTextMax);
  const NodePortStateTexts& node = NodePortStates();
  FUZZ_CHECK(node.defaultList.size() <= kNodeListTextMax);
  FUZZ_CHECK(node.t2List.size() <= kT2ListTextMax);
  for (const std::string& text : node.subUnitList) FUZZ_CHECK(text.size() <= kNodeListTextMax);
  for (const CPingInfo& ping : TheConfigState().PingRecords) {
    FUZZ_CHECK(ping.replyText.size() <= kPingReplySize);
    FUZZ_CHECK(ping.replyLength >= 0 && static_cast<std::size_t>(ping.replyLength) <= kPingReplySize);
  }
  FUZZ_CHECK(TheConfigState().NodeDataReply.length >= 0 &&
             static_cast<std::size_t>(TheConfigState().NodeDataReply.length) <= kNodeDataSize);
  CheckDataMemory();
  CheckImageBounds();

  assembler->SetHandler({});
  return 0;
}
