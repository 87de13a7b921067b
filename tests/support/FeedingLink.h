#pragma once
// A link whose peer sends data items nobody asked for: before it acknowledges
// a write or a delete, it feeds the items that `feed` gives for that request,
// each stored and applied at once as any item arriving during a wait is.
// Items of new keys add records (and entries) while the program waits, which
// makes the image's vectors grow and move under a loop that writes.
#include <cstdint>
#include <functional>
#include <vector>

#include "support/ConfigFixture.h"
#include "support/FakeLink.h"

namespace testsupport {

// The request a feed answers: 'W' a write, 'D' a delete.
struct FedRequest {
  char op = 0;
  std::uint16_t token = 0;
  std::uint16_t id = 0;
};

class FeedingLink : public FakeLink {
 public:
  std::function<std::vector<ConfigItem>(const FedRequest&)> feed;
  int fedItems = 0;

  AckResult WaitAck() override {
    if (feed && !sent.empty() && sent.back().size() >= 11) {
      const std::vector<std::uint8_t>& f = sent.back();
      const unsigned code = f[5] << 8 | f[6];
      const FedRequest request{code == 0xFF02 ? 'W' : code == 0xFF03 ? 'D' : '?',
                               static_cast<std::uint16_t>(f[9] << 8 | f[10]),
                               static_cast<std::uint16_t>(f[7] << 8 | f[8])};
      const std::vector<ConfigItem> items = feed(request);
      fedItems += static_cast<int>(items.size());
      LoadItems(items);
    }
    return FakeLink::WaitAck();
  }
};

}  // namespace testsupport
