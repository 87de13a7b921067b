/*
 * Runs a save while the fake PBX announces another value for an item just before it answers an
 * awaited request. Run seeds and reads the PBX, installs a chatter function that gives the item
 * once, and then lets the case do its save. Afterwards it checks the link, the item the PBX holds
 * and what the record shows. SaveSheet drives a record sheet through a modal hook, set before the
 * command that opens it.
 */
#include "AnnouncedWhileSaving.h"

#include <atomic>
#include <memory>

#include "connection/LinkState.h"
#include "shell/Tree.h"

namespace linktest {

using testsupport::FakeItem;
using testsupport::FakeRequest;

namespace {

// An item's value as the PBX holds it: 0x7F ends a field, a NUL the value.
Bytes StoredValue(const std::string& text) {
  Bytes value;
  for (char ch : text) value.push_back(ch == '\x7f' ? 0 : static_cast<std::uint8_t>(ch));
  value.push_back(0);
  return value;
}

}  // namespace

void SaveSheet(int kind, std::uint16_t key, unsigned command, const std::function<bool(CRecordSheet&)>& drive) {
  platform::Dialog::SetModalHook<CRecordSheet>([drive](CRecordSheet& sheet) {
    if (!drive(sheet)) return platform::IDCANCEL;
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  Select(kind, {key});
  TheTree()->OnCommand(command, 0);
}

void AnnouncedWhileSaving::TearDown() {
  platform::Dialog::ClearModalHooks();
  fake_.SetChatter({});
  LinkFixture::TearDown();
}

void AnnouncedWhileSaving::Run(const AnnouncedCase& c, bool anyPrompt) {
  c.seed(fake_);
  ConnectAndRead();
  if (anyPrompt) Prompts().AllowAny();
  // Announced once, before the write of that item is acknowledged.
  auto left = std::make_shared<std::atomic<int>>(1);
  const Bytes value = StoredValue(c.announced);
  const AnnouncedCase::Wait wait = c.wait.value_or(AnnouncedCase::Wait{testsupport::fakecode::kWriteItem, c.token, c.id});
  // Stays installed until TearDown, after Run has returned, so it holds copies and shares the
  // counter.
  fake_.SetChatter([left, value, wait, token = c.token, id = c.id](const FakeRequest& r) -> std::vector<FakeItem> {
    if (r.code != wait.code || r.arg2 != wait.token || r.arg1 != wait.id || *left == 0) return {};
    --*left;
    return {FakeItem{token, id, value}};
  });
  c.run();
  EXPECT_TRUE(connection::IsConnected());
  // Without this, a save that never made the request would go unnoticed.
  EXPECT_EQ(*left, 0) << "the page did not make the awaited request";
  EXPECT_EQ(fake_.Item(c.token, c.id), c.held.empty() ? value : StoredValue(c.held));
  EXPECT_EQ(c.shown(), c.shownAnnounced.empty() ? c.announced : c.shownAnnounced)
      << "the record does not show what the PBX holds";
  if (c.after) c.after(fake_);
}

}  // namespace linktest
