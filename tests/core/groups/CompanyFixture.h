#pragma once
// A configuration image with an empty data memory, off line: items are
// loaded as a read loads them, and the writes of the operations land in the
// data memory, where the tests read them.
#include <gtest/gtest.h>

#include "../../support/RecordsOracle.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/Prompts.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"
#include "image/RecordDispatcher.h"
#include <vector>

namespace coretest {

// Answers every box with Yes and keeps the texts shown.
struct YesPrompter : platform::Prompter {
  std::vector<std::string> shown;
  YesPrompter() { platform::SetPrompter(this); }
  ~YesPrompter() override { platform::SetPrompter(nullptr); }
  int Show(const std::string& text, const std::string&, unsigned) override {
    shown.push_back(text);
    return platform::IDYES;
  }
};

// A link that is up and acknowledges every request except the delete of
// one item, whose failure the user answers by stopping.
struct RefusingLink : PbxLinkInterface {
  std::uint16_t refusedToken = 0, refusedId = 0;
  bool refuseNext = false;
  bool connected = true;
  RefusingLink() { SetPbxLink(this); }
  ~RefusingLink() override { SetPbxLink(nullptr); }
  bool IsConnected() const override { return connected; }
  bool SendLocked(const std::vector<std::uint8_t>& frame, unsigned) override {
    // Request header: id at bytes 7..8, token at 9..10 (big-endian).
    const auto id = static_cast<std::uint16_t>(frame[7] << 8 | frame[8]);
    const auto token = static_cast<std::uint16_t>(frame[9] << 8 | frame[10]);
    refuseNext = token == refusedToken && id == refusedId;
    return connected;
  }
  void ReleaseLock() override {}
  AckResult WaitAck() override { return refuseNext ? AckResult::NotAcknowledged : AckResult::Acknowledged; }
  void OnLinkLost() override { connected = false; }
};

class ImageFixture : public testsupport::ImageItemsFixture {
 protected:
  // Stores an item (0x7F separates fields) and loads it, as a read does.
  static void Load(std::uint16_t token, std::uint16_t id, const std::string& text) {
    std::string value = text;
    for (char& c : value)
      if (c == '\x7f') c = '\0';
    value += '\0';
    const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
    ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
  }
  // The stored value with its NULs, or nothing.
  static std::optional<std::string> Stored(std::uint16_t token, std::uint16_t id) {
    const CDataMemRec* rec = DataMem().Lookup(token, id);
    if (!rec) return std::nullopt;
    return std::string(rec->ValueView());
  }
  static bool Has(std::uint16_t token, std::uint16_t id) { return DataMem().Lookup(token, id) != nullptr; }
  static CCompanyRecords& Companies() { return TheConfigImage().companies; }
};

}  // namespace coretest
