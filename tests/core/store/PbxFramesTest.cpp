/*
 * Checks the bytes of built requests and how a FrameAssembler finds reply frames in a byte stream.
 * Collected feeds the assembler and keeps what its callback reports, so a test can compare codes,
 * parameters and payloads afterwards. The streams hold noise, frames back to back, and payload
 * lengths up to and beyond the limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/PbxFrames.h"

namespace {

using namespace store;
using Bytes = std::vector<std::uint8_t>;

struct Collected {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> heads;  // code, parameter
  std::vector<std::string> payloads;
  FrameAssembler assembler{[this](const ReceivedFrame& f) {
    heads.emplace_back(f.code, f.parameter);
    // Copied by length, since a payload may hold NUL bytes.
    payloads.emplace_back(reinterpret_cast<const char*>(f.payload), f.length);
  }};
  void Feed(const Bytes& b) { assembler.Feed(b.data(), b.size()); }
};

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(PbxFrames, RequestHeaderIsBigEndianWithArguments) {
  Bytes plain = BuildRequest(nullptr, 0, 0, 0xFF01);
  EXPECT_EQ(plain, (Bytes{0x02, 0, 0, 0, 0, 0xFF, 0x01, 0, 0, 0, 0}));
  Bytes item = BuildRequest("12c", 4, 0, 0xFF02, 0x8001, 0x0102);
  // After the 0x02 come the payload length 4, which counts the NUL, then 0, 0xFF02, 0x8001 and
  // 0x0102, each high byte first.
  EXPECT_EQ(item, (Bytes{0x02, 0, 4, 0, 0, 0xFF, 0x02, 0x80, 0x01, 0x01, 0x02, '1', '2', 'c', 0}));
  EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
}

TEST(PbxFrames, AssemblerHandlesNoiseSplitsAndBackToBackFrames) {
  Bytes a = BuildReplyFrame(0x8001, 0x0102, "ab\x02", 4);  // STX inside the payload
  Bytes b = BuildReplyFrame(0, 0xFF10, nullptr, 0);          // empty payload
  // Neither the noise nor the trailing 0x99 contains 0x02, so no false frame starts there.
  Bytes stream = Cat({{0x55, 0x00, 0xFF}, a, b, {0x99}});
  // Whole stream at once, then one byte at a time: same frames.
  for (bool bytewise : {false, true}) {
    SCOPED_TRACE(bytewise);
    Collected c;
    if (bytewise)
      for (auto byte : stream) c.Feed({byte});
    else
      c.Feed(stream);
    ASSERT_EQ(c.heads.size(), 2u);
    EXPECT_EQ(c.heads[0].first, 0x0102);
    EXPECT_EQ(c.heads[0].second, 0x8001);
    EXPECT_EQ(c.payloads[0], std::string("ab\x02\0", 4));
    EXPECT_EQ(c.heads[1].first, 0xFF10);
    EXPECT_EQ(c.assembler.Count(), 0u);
  }
}

TEST(PbxFrames, OversizedFrameIsDroppedAndHuntResumes) {
  Collected c;
  Bytes bogus{0x02, 0xFF, 0xFF, 0, 0, 0xFF, 0x10};  // announces 65535 bytes
  Bytes good = BuildReplyFrame(0, 0xFF14, nullptr, 0);
  // The bytes between the bogus header and the good frame hold no 0x02, so the next one found
  // starts the good frame.
  c.Feed(Cat({bogus, {1, 3, 4}, good}));
  ASSERT_EQ(c.heads.size(), 1u);
  EXPECT_EQ(c.heads[0].first, 0xFF14);
  EXPECT_EQ(c.assembler.OversizedDropped(), 1u);
  // The largest frame that fits is still taken whole.
  std::string big(kMaxReceivedPayload, 'x');
  c.Feed(BuildReplyFrame(1, 0x0101, big.data(), static_cast<std::uint16_t>(big.size())));
  ASSERT_EQ(c.payloads.size(), 2u);
  EXPECT_EQ(c.payloads[1].size(), kMaxReceivedPayload);
}

}  // namespace
