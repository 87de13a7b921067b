/*
 * Keeps the carriers, each with its own scales, and the dial codes that the scales refer to by id.
 * A stored item is routed by its token to a carrier field, a scale or a dial code, and a forgotten
 * item puts that part back to its absent state. The writes send items to the store and leave it to
 * the loading path to fill the records; only a new carrier or dial code is listed beforehand, and
 * it is removed again if its creation fails with no item held. The rest orders the lists, finds
 * free numbers and clears references when something is deleted.
 */
#include "ddi_lcr/LcrRecords.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "platform/ListViewStates.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/RecordText.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr char kFieldSeparator = '\x7f';  // the setter stores it as NUL

std::uint32_t ParseHexField(std::string_view field) {
  return ParseHexValue(reinterpret_cast<const std::uint8_t*>(field.data()), field.size());
}

std::string CutToLength(std::string_view text, std::size_t maxLength) {
  return std::string(text.substr(0, std::min(text.size(), maxLength)));
}

std::string HexText(std::uint32_t value) {
  // Eight digits and the NUL are the longest result, so the buffer cannot cut a 32-bit value.
  // There is no padding: 480 becomes "1e0" and 0 becomes "0".
  char buf[12];
  std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(value));
  return buf;
}

// Route keys are 0x0300 to 0x03FF. Together with the trunk line test this decides whether an
// erased key can be a carrier's selection at all.
bool IsRouteKey(std::uint16_t key) { return (key & 0xC000) == 0 && (key & 0xFF00) == 0x0300; }
// Covers 0x4000 to 0x7FFF without KEY_NONE, so that value never makes DeleteReferencesTo clear the
// carriers that use the default route.
bool IsTrunkLineKey(std::uint16_t key) { return (key & 0xC000) == 0x4000 && key != KEY_NONE; }  // 0x7FFF: default route

}  // namespace

// ---- CLcrCarrier ----

void CLcrCarrier::SetFieldFromText(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  // A value without fields is read as one empty field, so a text stored empty empties the record's
  // text.
  const std::string_view first = fields.empty() ? std::string_view() : fields[0];
  switch (token) {
    case TOKEN_LCR_CARRIER_NAME: name = PbxText::Held(first.substr(0, kCarrierNameMax)); break;
    case TOKEN_LCR_CARRIER_MACRO: macro = CutToLength(first, kCarrierMacroMax); break;
    case TOKEN_LCR_CARRIER_SELECTION: selection = static_cast<std::uint16_t>(ParseHexField(first)); break;
    // The flag tells a stored 0 from an item that is not stored; ForgetItem takes the flag back.
    case TOKEN_LCR_FREE_AVAILABLE: freeAvailable = {true, ParseHexField(first)}; break;
    case TOKEN_LCR_FREE_TOTAL: freeTotal = {true, ParseHexField(first)}; break;
    case TOKEN_LCR_FREE_PERIOD: freePeriod = {true, ParseHexField(first)}; break;
    case TOKEN_LCR_FREE_UPDATE: freeUpdate = {true, ParseHexField(first)}; break;
    case TOKEN_LCR_ADVICE_EXTENSION: adviceExtension = static_cast<std::uint16_t>(ParseHexField(first)); break;
    default: break;
  }
}

void CLcrCarrier::SetScaleFromText(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  // The low byte of the token is the scale's number: 0x3405 is scale 5 of the carrier.
  const auto number = static_cast<std::uint16_t>(token & 0xFF);
  CLcrScale* scale = &scales_.FindOrAdd(number);
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  // Fields are read by position. For a value of only "12", "1f" and "1e0" the dial code id becomes
  // 0x12, the day mask 0x1F and the start 480, while the end and both costs keep what the scale
  // held. Fields after the sixth are ignored.
  for (std::size_t i = 0; i < fields.size() && i < 6; ++i) {
    const std::uint32_t v = ParseHexField(fields[i]);
    switch (i) {
      case 0: scale->dialCodeId = static_cast<std::uint16_t>(v); break;
      case 1: scale->dayMask = static_cast<std::uint8_t>(v); break;
      case 2: scale->start = static_cast<std::uint16_t>(v); break;
      case 3: scale->end = static_cast<std::uint16_t>(v); break;
      case 4: scale->costPerMinute = v; break;
      default: scale->costPerAnswer = v; break;
    }
  }
}

const CLcrScale* CLcrCarrier::FindScale(std::uint16_t number) const { return scales_.FindByKey(number); }

// ---- CLcrDialCode ----

void CLcrDialCode::SetFromText(const std::uint8_t* value, std::size_t length) {
  const std::vector<std::string_view> fields = SplitValueFields(value, length);
  name = fields.empty() ? PbxText() : PbxText::Held(fields[0].substr(0, kDialCodeNameMax));
  // Emptied before the early return, so a value with a name only also drops the codes loaded
  // earlier.
  codes.clear();
  if (fields.size() < 2) return;
  std::string_view rest = fields[1];
  // Cuts the list at its commas, skipping empty pieces and repeats: "0,,01,0" gives "0" and "01".
  // After the last comma `find` returns npos, for which `substr` yields the whole remainder, and
  // the loop ends once that piece is handled.
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (!piece.empty() && std::find(codes.begin(), codes.end(), piece) == codes.end()) codes.emplace_back(piece);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

std::string CLcrDialCode::JoinedCodes() const {
  std::string text;
  for (const std::string& code : codes) {
    // Testing the text instead of an index works because the parser and SetDialCode both drop
    // empty codes; with an empty first code the comma after it would be missing.
    if (!text.empty()) text += ',';
    text += code;
  }
  return text;
}

// ---- CLcrRecords: the image's table ----

std::vector<TokenRange> CLcrRecords::TokenRanges() const { return {TokenClassRange(0x31), TokenClassRange(0x34)}; }

void CLcrRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
  // Tested before the class, since `id` is a dial code id here; taken as a carrier key it would
  // add a carrier that does not exist.
  if (token == TOKEN_LCR_DIAL_CODE) {
    FindOrAddDialCode(id).SetFromText(value, length);
    return;
  }
  const std::uint8_t cls = ClassOfToken(token);
  if (cls == 0x31) FindOrAddCarrier(id).SetFieldFromText(token, value, length);
  else if (cls == 0x34) FindOrAddCarrier(id).SetScaleFromText(token, value, length);
}

void CLcrRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token == TOKEN_LCR_DIAL_CODE) {
    dialCodes_.RemoveRecord(id);
    return;
  }
  CLcrCarrier* carrier = CarrierToLoad(id);
  if (!carrier) return;
  if (ClassOfToken(token) == 0x34) {
    // Only the scale goes. The carrier stays listed here even when its last item is forgotten;
    // RemoveCarrier is the way to drop it.
    carrier->scales_.RemoveRecord(static_cast<std::uint16_t>(token & 0xFF));
    return;
  }
  // A fresh carrier supplies the value each field has without an item, so the defaults are kept in
  // one place. A field added to SetFieldFromText needs its case here too, or it would keep its old
  // value after its item is gone.
  const CLcrCarrier absent(id);
  switch (token) {
    case TOKEN_LCR_CARRIER_NAME: carrier->name = absent.name; break;
    case TOKEN_LCR_CARRIER_MACRO: carrier->macro = absent.macro; break;
    case TOKEN_LCR_CARRIER_SELECTION: carrier->selection = absent.selection; break;
    case TOKEN_LCR_FREE_AVAILABLE: carrier->freeAvailable = absent.freeAvailable; break;
    case TOKEN_LCR_FREE_TOTAL: carrier->freeTotal = absent.freeTotal; break;
    case TOKEN_LCR_FREE_PERIOD: carrier->freePeriod = absent.freePeriod; break;
    case TOKEN_LCR_FREE_UPDATE: carrier->freeUpdate = absent.freeUpdate; break;
    case TOKEN_LCR_ADVICE_EXTENSION: carrier->adviceExtension = absent.adviceExtension; break;
    default: break;
  }
}

void CLcrRecords::DescribeRecords(std::string& out) const {
  // Goes by sorted ids, so the text does not depend on how the user last sorted the list.
  for (std::uint16_t id : recordtext::SortedKeys(dialCodes_.Ids())) {
    const CLcrDialCode& code = *FindDialCode(id);
    recordtext::Line(out, "lcrDialCode", id).Text("name", code.name.Bytes()).Text("codes", code.JoinedCodes());
  }
  for (std::uint16_t key : recordtext::SortedKeys(carriers_.Ids())) {
    const CLcrCarrier& c = *FindCarrier(key);
    recordtext::Line line(out, "lcrCarrier", key);
    line.Text("name", c.name.Bytes()).Text("macro", c.macro).Num("selection", c.selection);
    // The flag is written beside the value, otherwise an absent field and a stored 0 could read
    // the same.
    for (const CLcrOptionalField* f : {&c.freeAvailable, &c.freeTotal, &c.freePeriod, &c.freeUpdate})
      line.Num("set", f->present).Num("value", f->value);
    line.Num("advice", c.adviceExtension);
    for (std::uint16_t number : recordtext::SortedKeys(c.scales_.Ids())) {
      const CLcrScale& s = *c.FindScale(number);
      line.Num("scale", number).Num("code", s.dialCodeId).Num("days", s.dayMask).Num("start", s.start);
      line.Num("end", s.end).Num("minute", s.costPerMinute).Num("answer", s.costPerAnswer);
    }
  }
}

void CLcrRecords::Clear() {
  carriers_.Clear();
  dialCodes_.Clear();
}

bool CLcrRecords::DeleteReferencesTo(std::uint16_t key) {
  // Other kinds of key are never a selection, so there is nothing to clear and that counts as
  // success.
  if (!IsRouteKey(key) && !IsTrunkLineKey(key)) return true;
  // The keys first: a delete may wait for the PBX, and the list must not be
  // walked across it.
  std::vector<std::uint16_t> selecting;
  for (const auto& carrier : Carriers())
    if (carrier->selection == key) selecting.push_back(carrier->key);
  // The delete's forget clears the selection.
  for (std::uint16_t carrierKey : selecting)
    if (FindCarrier(carrierKey) && !DeleteParam(TOKEN_LCR_CARRIER_SELECTION, carrierKey)) return false;
  return true;
}

// ---- Records ----

bool CLcrRecords::RemoveCarrier(std::uint16_t key) { return carriers_.RemoveRecord(key); }


// ---- Order of the dialogs' lists ----

namespace {

// Sorts `records` in place by a key built once per record: a text (compared
// without regard to case) or a number.
template <class Record, class Key>
void SortByKey(std::vector<Record>& records, bool ascending, Key key) {
  using Value = decltype(key(records.front()));
  // Each key travels with the index of its record, so the sort moves these pairs and leaves the
  // records where they are until the order is known.
  std::vector<std::pair<Value, std::size_t>> keyed;
  keyed.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) keyed.emplace_back(key(records[i]), i);
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    int c = 0;
    if constexpr (std::is_same_v<Value, std::string>)
      c = CompareTextNoCase(a.first, b.first);
    else
      c = a.first < b.first ? -1 : a.first > b.first ? 1 : 0;
    // Descending tests for greater instead of negating the ascending answer. Negation would report
    // equal keys as ordered both ways, which the sort does not allow; this way equal records keep
    // their earlier order in both directions.
    return ascending ? c < 0 : c > 0;
  });
  std::vector<Record> sorted;
  sorted.reserve(records.size());
  // Every index occurs once in `keyed`, so no record is moved from twice.
  for (const auto& entry : keyed) sorted.push_back(std::move(records[entry.second]));
  records = std::move(sorted);
}

}  // namespace

void CLcrRecords::SortDialCodes(int column, bool ascending) {
  if (dialCodes_.Count() == 0) return;
  SortByKey(dialCodes_.RecordsToSort(), ascending, [column](const std::unique_ptr<CLcrDialCode>& code) {
    return column == 1 ? code->JoinedCodes() : code->name.Bytes();
  });
}

namespace {
int ScaleNumber(const CLcrScale& scale) { return scale.number; }
}  // namespace

std::vector<const CLcrScale*> CLcrRecords::ShownScales(const CLcrCarrier& carrier) const {
  const ListViewState* view = ListViewStates().State(ListView::LcrScales, carrier.key);
  // A carrier whose list has no stored view is ordered by column 0, the dial code's name.
  const int column = view ? view->sort.column : 0;
  return ShownOrder(carrier.Scales(), view, ScaleNumber, [this, column](const CLcrScale& a, const CLcrScale& b) {
    // Costs are compared as numbers, as their texts would put 10 before 9. They are not
    // subtracted, because a difference of unsigned costs could wrap.
    if (column == 2 || column == 3) {
      const auto va = column == 2 ? a.costPerMinute : a.costPerAnswer;
      const auto vb = column == 2 ? b.costPerMinute : b.costPerAnswer;
      return va < vb ? -1 : va > vb ? 1 : 0;
    }
    if (column == 1) return CompareTextNoCase(ScaleTimeBand(a), ScaleTimeBand(b));
    // A scale whose dial code is not in the table sorts under "?".
    return CompareTextNoCase(DialCodeName(a.dialCodeId).value_or("?"), DialCodeName(b.dialCodeId).value_or("?"));
  });
}

void CLcrRecords::SortScaleList(const CLcrCarrier& carrier, const ListSort& sort) const {
  // The arguments are computed before the call, so the numbers handed over are in the order shown
  // under the previous sort.
  ListViewStates().SetSort(ListView::LcrScales, carrier.key, sort, ShownKeys(ShownScales(carrier), ScaleNumber));
}

std::string CLcrRecords::ScaleTimeBand(const CLcrScale& scale) {
  return FormatHourMinSpan(scale.start, scale.end) + " (" + FormatWeekDays(scale.dayMask) + ")";
}

// ---- Labels ----

std::string CLcrRecords::CarrierLabel(const CLcrCarrier& carrier) {
  return std::to_string(CarrierNumber(carrier.key)) + "-" + carrier.name.Bytes();
}

std::optional<std::string> CLcrRecords::DialCodeName(std::uint16_t id) const {
  const CLcrDialCode* code = FindDialCode(id);
  // No value means there is no such code; a code with an empty name gives an empty string, and
  // callers can tell the two apart.
  if (!code) return std::nullopt;
  return code->name.Bytes();
}

// ---- Free ids ----

unsigned CLcrRecords::FreeCarrierNumber() const {
  // Gaps are filled first: with carriers 0, 1 and 3 the answer is 2. Numbers run from 0 to 254, so
  // 255 can only mean that none is free.
  for (unsigned n = 0; n < 255; ++n)
    if (!FindCarrier(static_cast<std::uint16_t>(kCarrierKeyBase | n))) return n;
  return 255;
}

std::optional<std::uint16_t> CLcrRecords::FreeDialCodeId() const {
  for (int n = 0; n < kMaxDialCodes; ++n) {
    const auto id = static_cast<std::uint16_t>(kDialCodeIdBase + n);
    if (!FindDialCode(id)) return id;
  }
  return std::nullopt;
}

std::optional<std::uint16_t> CLcrRecords::FreeScaleNumber(const CLcrCarrier& carrier) {
  // One pass marks the numbers in use, a second takes the first unmarked one: with scales 0 and 2
  // that is 1. The bound in the first pass keeps a larger number from indexing past the end.
  std::vector<bool> used(kMaxScalesPerCarrier, false);
  for (const CLcrScale* s : carrier.Scales())
    if (s->number < kMaxScalesPerCarrier) used[s->number] = true;
  for (int n = 0; n < kMaxScalesPerCarrier; ++n)
    if (!used[static_cast<std::size_t>(n)]) return static_cast<std::uint16_t>(n);
  return std::nullopt;
}

// ---- Writes ----

bool CLcrRecords::SetCarrier(std::uint16_t key, const PbxText& name, const PbxText& macro,
                             std::uint16_t selection) {
  // A new carrier is listed with its key only before the first write, so
  // that items the PBX sends for it meanwhile land in it: no item holds it
  // yet. Each write's apply sets its field.
  if (FindCarrier(key) == nullptr) return CreateCarrier(key, name, macro, selection) == store::Creation::Created;
  // The chain stops at the first refused write, and what was written before it stays. On false a
  // caller may therefore find the name changed but not the selection.
  return SetTextParam(TOKEN_LCR_CARRIER_NAME, key, name.Cut(kCarrierNameMax)) &&
         SetTextParam(TOKEN_LCR_CARRIER_MACRO, key, macro.Cut(kCarrierMacroMax)) &&
         SetNumberParam(TOKEN_LCR_CARRIER_SELECTION, key, selection);
}

store::Creation CLcrRecords::CreateCarrier(std::uint16_t key, const PbxText& name, const PbxText& macro,
                                           std::uint16_t selection) {
  if (FindCarrier(key)) return store::Creation::KeyTaken;
  carriers_.Add(std::make_unique<CLcrCarrier>(key));
  store::CreationWrites writes;
  // The name is written first and decides whether the key can be had; macro and selection follow
  // only once it is created.
  if (writes.CreateText(TOKEN_LCR_CARRIER_NAME, key, name.Cut(kCarrierNameMax)) == store::Creation::Created) {
    writes.Text(TOKEN_LCR_CARRIER_MACRO, key, macro.Cut(kCarrierMacroMax));
    writes.Number(TOKEN_LCR_CARRIER_SELECTION, key, selection);
  }
  // Read after the last write, so that it speaks for all of them. The check that follows looks for
  // field items (0x31xx) and for scales (0x34xx), since either kind is reason to keep the carrier.
  const store::Creation created = writes.Result();
  // Refused or taken back: the carrier goes again, unless the PBX holds
  // items of it.
  if (created != store::Creation::Created && !HasItemsOfId(key, 0x3100, 0xFF00) && !HasItemsOfId(key, 0x3400, 0xFF00))
    carriers_.RemoveRecord(key);
  return created;
}

bool CLcrRecords::SetDialCode(std::uint16_t id, const PbxText& name, const std::vector<std::string>& codes) {
  // A new one is listed with its id only before the write (no item holds it
  // yet) and goes again when the write is refused, unless the PBX itself
  // holds the item. The write's apply sets name and codes.
  CLcrDialCode written(id);
  written.name = name.Cut(kDialCodeNameMax);
  for (const std::string& c : codes)
    if (!c.empty() && std::find(written.codes.begin(), written.codes.end(), c) == written.codes.end())
      written.codes.push_back(c);
  // Must be known before the record is added; asked afterwards it would always be false, and a
  // refused write would leave an empty dial code in the list.
  const bool isNew = FindDialCode(id) == nullptr;
  if (isNew) dialCodes_.Add(std::make_unique<CLcrDialCode>(id));
  if (!SetTextParam(TOKEN_LCR_DIAL_CODE, id, name.Cut(kDialCodeNameMax) + PbxText::Stored(kFieldSeparator + written.JoinedCodes()))) {
    if (isNew && !DataMem().Lookup(TOKEN_LCR_DIAL_CODE, id)) dialCodes_.RemoveRecord(id);
    return false;
  }
  return true;
}

bool CLcrRecords::SetScale(std::uint16_t carrierKey, std::uint16_t number, std::uint16_t dialCodeId,
                           std::uint8_t dayMask, std::uint16_t start, std::uint16_t end, std::uint32_t costPerMinute,
                           std::uint32_t costPerAnswer) {
  // A number past 255 would leave the scale's class (0x3400 | 0x100 is a DDI item).
  if (!FindCarrier(carrierKey) || number >= kMaxScalesPerCarrier) return false;
  // The six fields stand in the order SetScaleFromText expects. Dial code id 18, day mask 31,
  // start 480, end 1080 and costs 5 and 0 give "12", "1f", "1e0", "438", "5" and "0".
  const std::string value = HexText(dialCodeId) + kFieldSeparator + HexText(dayMask) + kFieldSeparator +
                            HexText(start) + kFieldSeparator + HexText(end) + kFieldSeparator +
                            HexText(costPerMinute) + kFieldSeparator + HexText(costPerAnswer);
  return SetTextParam(static_cast<std::uint16_t>(TOKEN_LCR_SCALE | number), carrierKey, PbxText::Stored(value));
}

bool CLcrRecords::SetCarrierName(std::uint16_t key, const PbxText& name) {
  // The carrier must exist, because applying a lone name item would otherwise bring one into being
  // with nothing else set. The macro and selection setters check for the same reason.
  return FindCarrier(key) && SetTextParam(TOKEN_LCR_CARRIER_NAME, key, name.Cut(kCarrierNameMax));
}

bool CLcrRecords::SetCarrierMacro(std::uint16_t key, const PbxText& macro) {
  return FindCarrier(key) && SetTextParam(TOKEN_LCR_CARRIER_MACRO, key, macro.Cut(kCarrierMacroMax));
}

bool CLcrRecords::SetCarrierSelection(std::uint16_t key, std::uint16_t selection) {
  return FindCarrier(key) && SetNumberParam(TOKEN_LCR_CARRIER_SELECTION, key, selection);
}

bool CLcrRecords::SetFreeCallField(std::uint16_t key, std::uint16_t token, std::optional<std::uint32_t> value) {
  // Only the tokens from the free total to the advice extension are accepted, so a caller cannot
  // reach the name, macro or scales through this method.
  if (token < TOKEN_LCR_FREE_TOTAL || token > TOKEN_LCR_ADVICE_EXTENSION || !FindCarrier(key)) return false;
  // No value deletes the item, and forgetting it returns the field to its absent state. A value of
  // 0 is written and counts as present.
  return value ? SetNumberParam(token, key, *value) : DeleteParam(token, key);
}

// ---- Removals ----

bool CLcrRecords::DeleteDialCode(std::uint16_t id) {
  // The code's item and every scale that uses the code, looked for again
  // after the deletes: what the PBX announced of either meanwhile goes too.
  std::vector<std::uint16_t> ids{id};
  // Scale items are stored under the key of their carrier, so every carrier key has to be among
  // the ids searched.
  for (const auto& carrier : Carriers()) ids.push_back(carrier->key);
  const bool gone = DeleteItemsWhere(ids, [this, id](std::uint16_t token, std::uint16_t at) {
    if (token == TOKEN_LCR_DIAL_CODE) return at == id;
    if ((token & 0xFF00) != TOKEN_LCR_SCALE) return false;
    // Looked up anew for each item, since the deletes themselves change the carriers' scales and a
    // pointer kept from before could be stale.
    const CLcrCarrier* carrier = FindCarrier(at);
    const CLcrScale* scale = carrier ? carrier->FindScale(static_cast<std::uint16_t>(token & 0xFF)) : nullptr;
    return scale && scale->dialCodeId == id;
  });
  // The scales and the code went with their items' deletes; what is still
  // stored after a stopped erase stays.
  return gone;
}

bool CLcrRecords::DeleteScale(std::uint16_t carrierKey, std::uint16_t number) {
  // The mask keeps the number within the low byte, so it cannot alter the class part of the token.
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_LCR_SCALE | (number & 0xFF)), carrierKey);
}
