/*
 * Keeps the extension records in display order and serves them to the navigation tree. The vector
 * owns the records, the hash map finds them by key, and the leaf list holds the index of the
 * record behind each tree leaf, so hidden records have no leaf. FillTree rebuilds that list, and
 * RemoveRecord keeps all three in step. A selection arrives as leaf positions; AdjustSelection has
 * to turn them into record indices before SelectedKeys or FillSelectedListBox reads them.
 */
#include "extensions/ExtensionTable.h"

#include <QListWidget>
#include <algorithm>
#include <cstdio>

#include "platform/Encoding.h"
#include "shell/NexaloApp.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"

namespace {
// Leaf images of the extensions.
constexpr int kImageIntercall = 37;
constexpr int kImageIpLocal = 28;
constexpr int kImageIpRemote = 25;
constexpr int kImageSoftLocal = 34;
constexpr int kImageSoftRemote = 35;
constexpr int kImageLocal = 2;
constexpr int kImageRemote = 36;
}  // namespace

CExtensionTable::CExtensionTable() : CTableModule(TK_EXTENSIONS, 117, true) {}  // Extensions

CExtension& CExtensionTable::FindOrAdd(std::uint16_t key, std::uint16_t portCode) {
  if (CExtension* ext = FindByKey(key)) return *ext;
  records_.push_back(std::make_unique<CExtension>(key, portCode));
  // The map can keep a plain pointer because each record sits in its own heap allocation: growth
  // of the vector moves the owning pointers, not the records.
  byKey_[key] = records_.back().get();
  return *records_.back();
}

CExtension* CExtensionTable::FindByKey(std::uint16_t key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second;
}

// Numbers are searched through the whole table before names, so a number match far down wins over
// a name match at the top.
std::uint16_t CExtensionTable::KeyFromText(std::string_view text) const {
  for (const auto& ext : records_)
    if (ext->number == text) return ext->key;
  for (const auto& ext : records_)
    if (ext->name == text) return ext->key;
  return 0;
}

bool CExtensionTable::FindAssociatingExtension(std::uint16_t key, std::uint16_t& associating) const {
  for (const auto& ext : records_) {
    if (ext->associated == key) {
      associating = ext->key;
      return true;
    }
  }
  return false;
}

std::string CExtensionTable::ListOnPort(const std::string& portLabel) const {
  unsigned card = 0, port = 0;
  if (!ParsePortLabel(portLabel, card, port)) return {};
  std::vector<std::string> numbers;
  for (const auto& ext : records_)
    if (IsSamePort(ext->port.GetCard(), ext->port.GetPort(), card, port)) numbers.push_back(ext->number);
  // This is a text sort, so "1000" comes before "200".
  std::sort(numbers.begin(), numbers.end());
  std::string text;
  for (const auto& n : numbers) {
    if (!text.empty()) text += ',';
    text += n;
  }
  return text;
}

bool CExtensionTable::CreateServiceExtensions() {
  struct Service {
    std::uint16_t key;
    std::uint16_t port;
    const char* number;
  };
  static constexpr Service kServices[] = {{kServiceExtHdlcKey, PORT_CODE_HDLC, "4999"},
                                          {kServiceExtPppoeKey, PORT_CODE_PPPOE, "4998"}};
  for (const Service& s : kServices) {
    CExtension& ext = FindOrAdd(s.key, s.port);
    // FindOrAdd ignores the port code when the record already exists, so it is set here again.
    ext.SetPortCode(s.port);
    ext.number = s.number;
    char port[8];
    std::snprintf(port, sizeof port, "%x", static_cast<unsigned>(s.port));
    if (!SetTextParam(TOKEN_EXT_PORT, s.key, port)) return false;
    if (!SetTextParam(TOKEN_EXT_NUMBER, s.key, s.number)) return false;
  }
  return true;
}

// Run this once per selection: a second run would read record indices as leaf positions. With
// leaves {0, 2, 3}, leaf 1 becomes record 2; positions outside the leaf list are dropped.
void CExtensionTable::AdjustSelection() {
  std::vector<int> records;
  for (int leaf : selectedIndices)
    if (leaf >= 0 && leaf < static_cast<int>(leafRecords_.size())) records.push_back(leafRecords_[leaf]);
  selectedIndices = std::move(records);
}

CExtension* CExtensionTable::RecordOfLeaf(int leaf) const {
  if (leaf < 0 || leaf >= static_cast<int>(leafRecords_.size())) return nullptr;
  return records_[static_cast<std::size_t>(leafRecords_[static_cast<std::size_t>(leaf)])].get();
}

bool CExtensionTable::RemoveRecord(std::uint16_t key) {
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [key](const std::unique_ptr<CExtension>& ext) { return ext->key == key; });
  if (it == records_.end()) return false;
  const int removed = static_cast<int>(it - records_.begin());
  // The map entry goes first, while the record still exists, so that no pointer to a destroyed
  // record is left.
  byKey_.erase(key);
  records_.erase(it);
  std::vector<int> leaves;
  for (int record : leafRecords_) {
    if (record == removed) continue;
    // Records behind the gap move down by one: removing record 1 turns leaves {0, 1, 3} into {0,
    // 2}.
    leaves.push_back(record > removed ? record - 1 : record);
  }
  leafRecords_ = std::move(leaves);
  return true;
}

void CExtensionTable::SelectedKeys(std::vector<std::uint16_t>& keys) const {
  for (int index : selectedIndices)
    if (index >= 0 && index < static_cast<int>(records_.size()))
      keys.push_back(records_[static_cast<std::size_t>(index)]->key);
}

void CExtensionTable::FillSelectedListBox(QListWidget* list) const {
  if (!list) return;
  for (int index : selectedIndices)
    if (index >= 0 && index < static_cast<int>(records_.size()))
      list->addItem(QString::fromStdString(platform::Cp1252ToUtf8(records_[static_cast<std::size_t>(index)]->GetLabel())));
}

bool CExtensionTable::IsShown(const CExtension& ext) {
  // The service port test comes first, so such an extension depends on the profile level alone,
  // even if it is also an intercall.
  if (ext.onServicePort) return theApp().ProfileLevel > 1;
  if (ext.IsIntercall()) return theApp().IntercallEnabled != 0;
  return true;
}

void CExtensionTable::FillTree(const std::vector<std::uint32_t>& keys) {
  // LeafCount and the leaf overrides read this list, so it has to be current before the base class
  // fills the tree.
  leafRecords_.clear();
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (IsShown(*records_[i])) leafRecords_.push_back(static_cast<int>(i));
  CTableModule::FillTree(keys);
}

void CExtensionTable::RemoveAll() {
  records_.clear();
  byKey_.clear();
  leafRecords_.clear();
  selectedIndices.clear();
  hasSelectedIndices = false;
}

std::uint32_t CExtensionTable::LeafKey(int leaf) const {
  const CExtension* ext = RecordOfLeaf(leaf);
  return ext ? ext->key : 0;
}

std::string CExtensionTable::LeafText(int leaf) const {
  const CExtension* ext = RecordOfLeaf(leaf);
  return ext ? platform::Cp1252ToUtf8(ext->GetLabel()) : std::string();
}

// The first match decides: intercall beats IP phone, which beats soft phone. Only the result of
// the soft phone test counts; the tag text is not used.
int CExtensionTable::LeafImage(int leaf) const {
  const CExtension* ext = RecordOfLeaf(leaf);
  if (!ext) return kImageLocal;
  if (ext->IsIntercall()) return kImageIntercall;
  const bool remote = ext->IsRemote();
  if (ext->HasIpPhone()) return remote ? kImageIpRemote : kImageIpLocal;
  std::string tag;
  if (ext->GetSoftPhoneTag(tag)) return remote ? kImageSoftRemote : kImageSoftLocal;
  return remote ? kImageRemote : kImageLocal;
}
