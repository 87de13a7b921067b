/*
 * Clears the data memory around each test and reports what a test stores in it. MarkWrites() notes
 * the serial of each record present, and Written() compares the memory with those notes, so the
 * mark comes before the action under test. Without a mark the notes are empty and each item
 * present counts as written.
 */
#include "SystemFixture.h"

#include "kit/NexaloApp.h"
#include "rules/PortUsers.h"
#include "system/EquipmentModel.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace systemtest {
namespace {
// Every fixture test starts without equipment, ports or installed hooks.
}  // namespace

void SystemFixture::SetUp() {
  AppFixture::SetUp();
  DataMem().Clear();
  theApp().PbxGeneration = 6;
}

void SystemFixture::TearDown() {
  AppFixture::TearDown();  // checks the records against the data memory first
  DataMem().Clear();
}

void SystemFixture::MarkWrites() {
  marked_.clear();
  DataMem().ForEach([this](const CDataMemRec& rec) { marked_[rec.Key()] = rec.Serial(); });
}

testsupport::ConfigItemMap SystemFixture::Written() const {
  testsupport::ConfigItemMap written;
  std::map<sConfigKey, std::uint64_t> now;
  DataMem().ForEach([&](const CDataMemRec& rec) {
    now[rec.Key()] = rec.Serial();
    const auto was = marked_.find(rec.Key());
    // A key missing from the mark is new; a known key counts once its serial differs, whatever its
    // value.
    if (was == marked_.end() || was->second != rec.Serial()) written[rec.Key()] = std::string(rec.ValueView());
  });
  for (const auto& [key, serial] : marked_)
    if (!now.count(key)) written[key] = "<absent>";
  return written;
}

// "<absent>" stands both for an item untouched since the mark and for one deleted since.
std::string SystemFixture::WrittenValue(std::uint16_t token, std::uint16_t id) const {
  const testsupport::ConfigItemMap written = Written();
  const auto it = written.find(MakeConfigKey(token, id));
  return it == written.end() ? std::string("<absent>") : it->second;
}

std::string SystemFixture::Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* r = DataMem().Lookup(token, id);
  return r ? std::string(r->ValueView()) : std::string("<absent>");
}

}  // namespace systemtest
