#pragma once
// What the core tests of the route and barring tables share: an empty image
// and data memory for each test, items applied as a read applies them, the
// stored values, and a link that refuses one write to show where a cascade
// stops.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "groups/WorkingModes.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"
#include "image/RecordDispatcher.h"
#include "../../support/RecordsOracle.h"
#include "../../support/StoredItems.h"

namespace trunkstest {

// A connected link that acknowledges every request but the `failAt`-th
// (counting from 1); that one times out, and the store's question (answered
// with its default button, Yes for a write) ends the connection. The PBX
// generation becomes one that acknowledges.
class RefusingLink : public PbxLinkInterface {
 public:
  explicit RefusingLink(int failAtRequest) : failAt_(failAtRequest) {
    TheConfigState().PbxGeneration = 6;
    SetPbxLink(this);
  }
  ~RefusingLink() override { SetPbxLink(nullptr); }
  RefusingLink(const RefusingLink&) = delete;
  RefusingLink& operator=(const RefusingLink&) = delete;

  bool IsConnected() const override { return connected_; }
  bool SendLocked(const std::vector<std::uint8_t>& frame, unsigned /*timeoutMs*/) override {
    if (!connected_) return false;
    sent.push_back(frame);
    return true;
  }
  void ReleaseLock() override {}
  AckResult WaitAck() override {
    return static_cast<int>(sent.size()) == failAt_ ? AckResult::NotAcknowledged : AckResult::Acknowledged;
  }
  void OnLinkLost() override { connected_ = false; }

  std::vector<std::vector<std::uint8_t>> sent;

 private:
  int failAt_;
  bool connected_ = true;
};

class TrunksCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    ResetConfigState();
  }

  // Stores an item (0x7F separates fields; final NUL added) and applies it.
  static void Feed(std::uint16_t token, std::uint16_t id, std::string text) {
    for (char& c : text)
      if (c == '\x7f') c = '\0';
    text += '\0';
    const CDataMemRec& rec = DataMem().Store(token, id, text.data(), text.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  // Applies raw bytes as they stand.
  static void FeedRaw(std::uint16_t token, std::uint16_t id, const std::string& bytes) {
    const CDataMemRec& rec = DataMem().Store(token, id, bytes.data(), bytes.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  static void FeedNumber(std::uint16_t token, std::uint16_t id, std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    Feed(token, id, text);
  }
  // The stored value with NULs shown as "|", or "<none>".
  static std::string Stored(std::uint16_t token, std::uint16_t id) { return testsupport::StoredFields(token, id); }
  // Working modes 0..count-1 for the company at that index.
  static void SetModes(std::size_t companyIndex, int count) {
    for (int m = 0; m < count; ++m)
      Feed(static_cast<std::uint16_t>(0x27A0 + m), static_cast<std::uint16_t>(0x0500 + companyIndex),
           "M" + std::to_string(m));
  }
};

}  // namespace trunkstest
