/*
 * Puts extension data into a running module and works its table for the tests. A fed item goes
 * into the item store first and from there to the records, so both hold the same value;
 * extensions, numbers and mode names are built on that one path. The view and selection helpers
 * then act on the table, and the readers return its rows or a stored value as text. The base
 * set-up has to run first, since it provides the window and the tree.
 */
#include "ExtensionTableFixture.h"
#include "image/ConfigImage.h"

#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionSheet.h"
#include "extensions/ui/ExtensionViews.h"
#include "groups/ui/CpChoo.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"
#include "support/ConfigFixture.h"

namespace testsupport {

void ExtensionTableFixture::SetUp() {
  ModuleFixture::SetUp();
  // The window off screen: the dialogs that the tests drive without showing
  // them keep the focus where they put it.
  frame->hide();
  // The company choice of the per-mode views is closed: the current company stays.
  platform::Dialog::SetModalHook<CCpChoo>([](CCpChoo&) { return platform::IDCANCEL; });
}

void ExtensionTableFixture::BeforeLoad() { theApp().ProfileLevel = 1; }

void ExtensionTableFixture::TearDown() {
  // The hook is not tied to this object, so it would stay in force for later tests.
  platform::Dialog::SetModalHook<CCpChoo>(nullptr);
  ModuleFixture::TearDown();
}

void ExtensionTableFixture::Feed(std::uint16_t token, std::uint16_t id, const std::string& text) {
  std::string value = text;
  for (char& c : value)
    if (c == '\x7f') c = '\0';
  value += '\0';
  // The record is loaded from the stored copy, not from the local string.
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

void ExtensionTableFixture::FeedNumber(std::uint16_t token, std::uint16_t id, std::uint32_t value) {
  char text[16];
  // Hex without a prefix, as the loader reads it: 3000 becomes "bb8".
  std::snprintf(text, sizeof text, "%x", value);
  Feed(token, id, text);
}

const CExtension& ExtensionTableFixture::AddExtension(std::uint16_t key, std::uint16_t portCode, const std::string& number,
                                                const std::string& name) {
  // This first item creates the record that the lookup at the end relies on.
  FeedNumber(0x101, key, portCode);
  Feed(0x102, key, number);
  if (!name.empty()) Feed(0x103, key, name);
  return *TheConfigImage().extensions.FindByKey(key);
}

void ExtensionTableFixture::FeedModeNames(std::uint8_t company, int count) {
  for (int m = 0; m < count; ++m)
    Feed(static_cast<std::uint16_t>(0x27A0 | m), static_cast<std::uint16_t>(0x0500 | company), "M" + std::to_string(m));
}

void ExtensionTableFixture::SetModes(int company, int count) {
  std::vector<std::string> names;
  for (int m = 0; m < count; ++m) names.push_back("M" + std::to_string(m));
  testsupport::LoadWorkingModes(static_cast<std::uint8_t>(company), names);
}

void ExtensionTableFixture::ShowView(unsigned viewCommand) {
  Table().OnCommand(viewCommand);
  platform::DrainPostedMessages();
}

void ExtensionTableFixture::Select(const std::vector<std::uint16_t>& keys) {
  for (auto& leaf : tree->Root(TK_EXTENSIONS).leaves) {
    // Cleared first, so an earlier selection does not linger; a key without a leaf is passed over.
    leaf->selected = 0;
    for (std::uint16_t key : keys)
      if (leaf->key == key) leaf->selected = 1;
  }
  // The flags were set directly on the leaves, so the menus must be brought up to date here.
  Table().UpdateMenus();
}

int ExtensionTableFixture::NumberColumn() const {
  const int view = tree->extensions.CurrentViewIndex();
  return view == EV_DEFAULT ? 4 : view == EV_IP_PHONES ? 2 : 1;
}

std::vector<std::string> ExtensionTableFixture::RowNumbers() const { return Column(NumberColumn()); }

std::string ExtensionTableFixture::Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return "<none>";
  std::string value(rec->ValueView());
  // Drops the one ending NUL; those between fields stay.
  if (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

}  // namespace testsupport
