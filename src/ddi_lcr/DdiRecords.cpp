#include "ddi_lcr/DdiRecords.h"

#include <algorithm>
#include <array>

#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"

namespace {

// The NUL-separated fields of a value, never read past its length: a final
// NUL ends the last field and adds none; a value of no bytes has no field.
std::vector<std::string_view> PayloadFields(const std::uint8_t* value, std::uint16_t length) {
  std::vector<std::string_view> fields;
  const auto* text = reinterpret_cast<const char*>(value);
  std::size_t start = 0;
  while (start < length) {
    std::size_t end = start;
    while (end < length && text[end] != '\0') ++end;
    fields.emplace_back(text + start, end - start);
    start = end + 1;
  }
  return fields;
}

std::uint32_t Hex(std::string_view field) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size());
}

std::string Cut(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

}  // namespace

// ---- CDdiEntry ----

std::uint16_t CDdiEntry::ItemToken() const {
  return static_cast<std::uint16_t>((greetingService ? TOKEN_DDI_GREETING_ENTRY : TOKEN_DDI_ENTRY) | (number & 0xFF));
}

PbxText CDdiEntry::ItemValue() const {
  const auto hex = [](int value) {
    std::vector<std::string> text;
    AddNumberToList(text, value, 16);
    return PbxText::Stored(text.front());
  };
  std::vector<PbxText> fields{PbxText::Held(incomingSuffix), hex(destination), name, PbxText::Held(outgoingSuffix),
                              hex(maxDuration), hex(ctiService)};
  if (!greetingService) fields.push_back(hex(notice));
  return PbxText::Joined(fields);
}

std::string CDdiEntry::FormatLabel() const {
  std::string label = std::to_string(number);
  AppendDashText(label, name.Bytes());
  return label;
}

// ---- CDdiTableRec ----

CDdiTableRec::CDdiTableRec(std::uint16_t k, const PbxText& n, std::string_view suffix)
    : key(k), name(n.Cut(kDdiTableNameMax)), outgoingSuffix(Cut(suffix, kDdiSuffixMax)) {}

std::string CDdiTableRec::FormatLabel() const {
  std::string label = std::to_string(Number());
  AppendDashText(label, name.Bytes());
  return label;
}

const CDdiEntry* CDdiTableRec::FindEntry(std::uint16_t number) const { return entries_.FindByKey(number); }

void CDdiTableRec::SetEntryFromText(std::uint16_t token, const std::uint8_t* value, std::uint16_t length) {
  const auto number = static_cast<std::uint16_t>(token & 0xFF);
  const bool greeting = (token >> 8) == (TOKEN_DDI_GREETING_ENTRY >> 8);
  CDdiEntry* entry = &entries_.FindOrAdd(number);
  const std::vector<std::string_view> f = PayloadFields(value, length);
  if (f.size() < 1) return;
  entry->incomingSuffix = Cut(f[0], kDdiSuffixMax);
  if (f.size() < 2) return;
  entry->destination = static_cast<std::uint16_t>(Hex(f[1]));
  if (f.size() < 3) return;
  entry->name = PbxText::Held(f[2].substr(0, kDdiEntryNameMax));
  if (f.size() < 4) return;
  entry->outgoingSuffix = Cut(f[3], kDdiSuffixMax);
  if (f.size() < 5) return;
  entry->maxDuration = static_cast<std::uint16_t>(Hex(f[4]));
  if (f.size() < 6) return;
  entry->ctiService = static_cast<std::uint8_t>(Hex(f[5]));
  entry->greetingService = greeting;
  if (!greeting && f.size() >= 7) entry->notice = static_cast<std::uint8_t>(Hex(f[6]));
}

void CDdiTableRec::CollectEntryKeys(std::vector<int>& numbers, std::vector<std::string>& suffixes) const {
  numbers.clear();
  suffixes.clear();
  for (const CDdiEntry* e : entries_.View()) {
    numbers.push_back(e->number);
    suffixes.push_back(e->incomingSuffix);
  }
}

// ---- CDdiTableRecords ----

void CDdiTableRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                 std::uint16_t length) {
  const std::uint8_t cls = ClassOfToken(token);
  if (token == TOKEN_DDI_NAME || token == TOKEN_DDI_SUFFIX) {
    const std::vector<std::string_view> f = PayloadFields(value, length);
    const std::string_view text = f.empty() ? std::string_view() : f[0];
    CDdiTableRec& table = FindOrAdd(id);
    if (token == TOKEN_DDI_NAME)
      table.name = PbxText::Held(text.substr(0, kDdiTableNameMax));
    else
      table.outgoingSuffix = Cut(text, kDdiSuffixMax);
    return;
  }
  if (cls == 0x36 || cls == 0x37) {
    CDdiTableRec& table = FindOrAdd(id);
    table.SetEntryFromText(token, value, length);
    // With both items of a number stored (a change of kind stopped half
    // way), the greeting item has the last word whichever came last, as a
    // read in key order gives.
    if (cls == 0x36)
      if (const CDataMemRec* greeting = DataMem().Lookup(static_cast<std::uint16_t>(token ^ (TOKEN_DDI_ENTRY ^ TOKEN_DDI_GREETING_ENTRY)), id))
        table.SetEntryFromText(greeting->Token(), greeting->Value(), greeting->ValueLength());
  }
  // Other tokens of class 0x35 are not used.
}

void CDdiTableRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  CDdiTableRec* table = FindToLoad(id);
  if (!table) return;
  const std::uint8_t cls = ClassOfToken(token);
  if (token == TOKEN_DDI_NAME) table->name = PbxText();
  else if (token == TOKEN_DDI_SUFFIX) table->outgoingSuffix.clear();
  else if (cls == 0x36 || cls == 0x37) {
    // An entry is one item of either class.
    const auto number = static_cast<std::uint16_t>(token & 0xFF);
    const auto other = static_cast<std::uint16_t>(token ^ (TOKEN_DDI_ENTRY ^ TOKEN_DDI_GREETING_ENTRY));
    const CDataMemRec* left = DataMem().Lookup(other, id);
    if (!left) {
      table->entries_.RemoveRecord(number);
    } else if (CDdiEntry* entry = table->entries_.FindToLoad(number)) {
      // The entry is what the item left makes it alone, as a read of it
      // gives (a greeting item holds no notice), in its place in the list.
      *entry = CDdiEntry{};
      entry->number = number;
      table->SetEntryFromText(left->Token(), left->Value(), left->ValueLength());
    }
  }
}

void CDdiTableRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t key : recordtext::SortedKeys(tables_.Ids())) {
    const CDdiTableRec& t = *FindByKey(key);
    recordtext::Line(out, "ddiTable", key).Text("name", t.name.Bytes()).Text("suffix", t.outgoingSuffix);
    for (std::uint16_t number : recordtext::SortedKeys(t.entries_.Ids())) {
      const CDdiEntry& e = *t.FindEntry(number);
      recordtext::Line(out, "ddiEntry", static_cast<std::uint32_t>(key) << 16 | number)
          .Text("in", e.incomingSuffix)
          .Text("out", e.outgoingSuffix)
          .Text("name", e.name.Bytes())
          .Num("destination", e.destination)
          .Num("greeting", e.greetingService)
          .Num("duration", e.maxDuration)
          .Num("cti", e.ctiService)
          .Num("notice", e.notice);
    }
  }
}

bool CDdiTableRecords::DeleteReferencesTo(std::uint16_t key) {
  return !IsExtensionOrGroupKey(key) || DeleteEntriesTo(key);
}

bool CDdiTableRecords::RemoveRecord(std::uint16_t key) { return tables_.RemoveRecord(key); }

CDdiTableRec& CDdiTableRecords::FindOrAdd(std::uint16_t key) {
  return tables_.FindOrAdd(key, PbxText(), std::string_view());
}

std::optional<std::string> CDdiTableRecords::Label(std::uint16_t key) const {
  if (const CDdiTableRec* table = FindByKey(key)) return table->FormatLabel();
  return std::nullopt;
}

std::vector<std::uint16_t> CDdiTableRecords::CollectKeys() const { return tables_.Ids(); }

unsigned CDdiTableRecords::FreeKey() const {
  std::array<bool, kDdiTableMax> used{};
  for (const auto& table : Records())
    if ((table->key & 0xFF00) == kDdiTableKeyBase) used[table->key & 0xFF] = true;
  for (unsigned n = 0; n < used.size(); ++n)
    if (!used[n]) return n;
  return kDdiTableMax - 1;
}

store::Creation CDdiTableRecords::Add(std::uint16_t key, const PbxText& name, const PbxText& outgoingSuffix) {
  // A table is listed while an item of it is stored.
  if (FindByKey(key)) return store::Creation::KeyTaken;
  const CDdiTableRec values(key, name, outgoingSuffix.Bytes());  // the texts as the record keeps them
  // The new table is listed with its key only before the first write, so
  // that items the PBX sends for it meanwhile land in it: no item holds it
  // yet. Each write's apply sets its text.
  tables_.Add(std::make_unique<CDdiTableRec>(key, PbxText(), std::string_view()));
  store::CreationWrites writes;
  if (writes.CreateText(TOKEN_DDI_NAME, key, values.name) == store::Creation::Created)
    writes.Text(TOKEN_DDI_SUFFIX, key, outgoingSuffix.Cut(kDdiSuffixMax));
  const store::Creation created = writes.Result();
  // Refused or taken back: the new table goes again, unless the PBX holds
  // items of it.
  if (created != store::Creation::Created && !HasItemsOfId(key, 0x3500, 0xFF00) &&
      !HasItemsOfId(key, 0x3600, 0xFF00) && !HasItemsOfId(key, 0x3700, 0xFF00))
    tables_.RemoveRecord(key);
  return created;
}

namespace {

// The entry as its item holds it: the texts cut to their lengths.
CDdiEntry CutEntry(const CDdiEntry& values) {
  CDdiEntry written = values;
  written.name = values.name.Cut(kDdiEntryNameMax);
  written.incomingSuffix = Cut(values.incomingSuffix, kDdiSuffixMax);
  written.outgoingSuffix = Cut(values.outgoingSuffix, kDdiSuffixMax);
  return written;
}

}  // namespace

store::Creation CDdiTableRecords::CreateEntry(std::uint16_t tableKey, const CDdiEntry& values) {
  const auto n = static_cast<std::uint16_t>(values.number & 0xFF);
  if (store::IsStored(static_cast<std::uint16_t>(TOKEN_DDI_ENTRY | n), tableKey) ||
      store::IsStored(static_cast<std::uint16_t>(TOKEN_DDI_GREETING_ENTRY | n), tableKey))
    return store::Creation::KeyTaken;
  const CDdiEntry written = CutEntry(values);
  return store::CreateTextParam(written.ItemToken(), tableKey, written.ItemValue());
}

bool CDdiTableRecords::StoreEntry(std::uint16_t tableKey, const CDdiEntry& values) {
  const CDdiTableRec* table = FindByKey(tableKey);
  if (!table) return true;
  const CDdiEntry written = CutEntry(values);
  // The new item is written first, over the old one under the same token;
  // an old item under the other token (the entry changes kind) is deleted
  // only after. Each request's apply or forget sets the entry; a delete the
  // user stops at leaves both items stored, and the entry as they make it.
  const CDdiEntry* current = table->FindEntry(values.number);
  const std::optional<std::uint16_t> oldToken = current ? std::optional(current->ItemToken()) : std::nullopt;
  if (!SetTextParam(written.ItemToken(), tableKey, written.ItemValue())) return false;
  return !oldToken || *oldToken == written.ItemToken() || DeleteParam(*oldToken, tableKey);
}

bool CDdiTableRecords::DeleteEntry(std::uint16_t tableKey, std::uint16_t number) {
  const CDdiTableRec* table = FindByKey(tableKey);
  if (!table || !table->FindEntry(number)) return true;
  // Both items the entry may be loaded from, looked for again after the
  // deletes; the entry goes with the last of them.
  const auto n = static_cast<std::uint16_t>(number & 0xFF);
  return DeleteItemsOf({&tableKey, 1}, {{static_cast<std::uint16_t>(TOKEN_DDI_ENTRY | n), 0xFFFF, std::nullopt},
                                        {static_cast<std::uint16_t>(TOKEN_DDI_GREETING_ENTRY | n), 0xFFFF, std::nullopt}});
}

bool CDdiTableRecords::DeleteEntriesTo(std::uint16_t key) {
  // Tables and entries are found again by key after every delete: the wait
  // for the PBX may have run other work.
  for (const std::uint16_t tableKey : tables_.Ids()) {
    const CDdiTableRec* table = FindByKey(tableKey);
    if (!table) continue;
    std::vector<std::uint16_t> numbers;
    for (const CDdiEntry* entry : table->Entries())
      if (entry->destination == key) numbers.push_back(entry->number);
    for (const std::uint16_t number : numbers)
      if (!DeleteEntry(tableKey, number)) return false;
  }
  return true;
}
