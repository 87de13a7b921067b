// Frame assembly over a received byte stream: a full read of many items with
// values of 5 to 40 bytes, fed in blocks of at most 4096 bytes as the receive
// thread posts them. Reports frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/PbxFrames.h"

namespace {

// A deterministic stream of item frames shaped like a configuration read:
// extension-like ids, a few dozen tokens, NUL-terminated text values.
std::vector<std::uint8_t> BuildStream(std::size_t frames) {
  std::vector<std::uint8_t> stream;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  std::vector<std::uint8_t> value;
  for (std::size_t i = 0; i < frames; ++i) {
    const std::size_t length = 5 + next() % 36;  // 5..40 bytes with the NUL
    value.resize(length);
    for (std::size_t j = 0; j + 1 < length; ++j) value[j] = static_cast<std::uint8_t>('0' + next() % 75);
    value[length - 1] = 0;
    const auto token = static_cast<std::uint16_t>(0x0100 + next() % 48);
    const auto id = static_cast<std::uint16_t>(0x8000 | (i % 1024));
    auto frame = store::BuildReplyFrame(id, token, value.data(), static_cast<std::uint16_t>(length));
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  return stream;
}

void BM_FrameAssembler(benchmark::State& state) {
  const std::size_t frames = static_cast<std::size_t>(state.range(0));
  const std::vector<std::uint8_t> stream = BuildStream(frames);
  std::size_t seen = 0;
  std::uint64_t payloadBytes = 0;
  store::FrameAssembler assembler([&](const store::ReceivedFrame& f) {
    ++seen;
    payloadBytes += f.length + f.payload[0];
  });
  constexpr std::size_t kBlock = 4096;
  for (auto _ : state) {
    seen = 0;
    for (std::size_t at = 0; at < stream.size(); at += kBlock)
      assembler.Feed(stream.data() + at, std::min(kBlock, stream.size() - at));
    benchmark::DoNotOptimize(payloadBytes);
    if (seen != frames) {
      state.SkipWithError("frames lost");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(frames));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_FrameAssembler)->Arg(100000);

}  // namespace
