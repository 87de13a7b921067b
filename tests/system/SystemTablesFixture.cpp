#include "SystemTablesFixture.h"

#include "kit/NexaloApp.h"
#include "shell/AppViews.h"
#include "store/DataMem.h"
#include "image/RecordDispatcher.h"

namespace systest {

void SystemTablesFixture::SetUp() {
  ConfigFixture::SetUp();
  theApp().ProfileLevel = 1;
  tab = std::make_unique<CTab>();
  tree = std::make_unique<CTree>();
  tree->InitialUpdate();
  ViewHooks().tree = tree.get();  // the program's tree takes the posted refreshes
}

void SystemTablesFixture::TearDown() {
  ViewHooks().tree = nullptr;
  tree.reset();
  tab.reset();
  ConfigFixture::TearDown();
}

CSysTimeoutTable& SystemTablesFixture::Timeouts() const {
  return static_cast<CSysTimeoutTable&>(*tree->Module(TK_SYSTEM_TIMEOUTS));
}

CNumberingPlanTable& SystemTablesFixture::Plan() const {
  return static_cast<CNumberingPlanTable&>(*tree->Module(TK_NUMBERING_PLAN));
}

void SystemTablesFixture::Feed(std::uint16_t token, std::uint16_t id, const std::string& text) {
  const std::string value = text + '\0';
  const CDataMemRec& rec = DataMem().Store(token, id, value.data(), value.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

void SystemTablesFixture::Select(int kind, const std::vector<std::uint32_t>& keys) {
  for (auto& leaf : tree->Root(kind).leaves) {
    leaf->selected = 0;
    for (std::uint32_t key : keys)
      if (leaf->key == key) leaf->selected = 1;
  }
}

std::vector<std::string> SystemTablesFixture::LeafTexts(int kind) const {
  std::vector<std::string> texts;
  for (const auto& leaf : tree->Root(kind).leaves) texts.push_back(leaf->item->text(0).toStdString());
  return texts;
}

std::vector<std::string> SystemTablesFixture::Column(int column) const {
  std::vector<std::string> texts;
  for (int row = 0; row < tab->RowCount(); ++row) texts.push_back(tab->CellText(row, column));
  return texts;
}

std::string SystemTablesFixture::Stored(std::uint16_t token, std::uint16_t id) {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  if (!rec) return "<none>";
  std::string value(reinterpret_cast<const char*>(rec->Value()), rec->ValueLength());
  if (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

}  // namespace systest
