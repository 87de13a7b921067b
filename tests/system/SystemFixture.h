#pragma once
// A fresh program with an empty equipment model, the default hooks, an empty
// data memory and system type 6.
#include <cstdint>
#include <map>
#include <string>

#include "store/DataMem.h"
#include "image/ConfigImage.h"
#include "support/AppFixture.h"
#include "support/ConfigFixture.h"
#include "support/ConfigGenerator.h"
#include "support/ItemFeed.h"
#include "support/StoredItems.h"

namespace systemtest {

using testsupport::Text;

class SystemFixture : public testsupport::AppFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // From here on Written() gives what the test stores: the items stored so
  // far count as there before.
  void MarkWrites();
  // Every item stored since the mark (added, changed or stored again with
  // the same value), by key; an item deleted since as "<absent>".
  testsupport::ConfigItemMap Written() const;
  // The item's value stored since the mark, or "<absent>".
  std::string WrittenValue(std::uint16_t token, std::uint16_t id) const;
  // The stored value of an item, or "<absent>".
  static std::string Stored(std::uint16_t token, std::uint16_t id);
  // A value as the store keeps it: the text and its final NUL.
  static const std::uint8_t* Bytes(const std::string& value) {
    return reinterpret_cast<const std::uint8_t*>(value.data());
  }

  // The configuration's system type, stored as its item and applied as a
  // read does (the loader takes a type below 6 as 9).
  struct SystemTypeRef {
    SystemTypeRef& operator=(int type) {
      testsupport::LoadItems(testsupport::ConfigBuilder()
                                 .Number(TOKEN_SYSTEM_TYPE, ID_SYSTEM, static_cast<std::uint32_t>(type))
                                 .Items());
      return *this;
    }
  } systemType_;

 private:
  std::map<sConfigKey, std::uint64_t> marked_;  // key -> serial of its store
};

}  // namespace systemtest
