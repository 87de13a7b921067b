/*
 * Orders extension rows by the column the user sorts on. SortExtensions has MakeExtensionSortKey
 * build one key per record, which picks a key function by view and column, and then sorts by
 * CompareExtensionSortKeys. A key is compared by group, then by its numbers in order, then by its
 * text. The column numbers here must match the column positions of each view. A column without a
 * case gives equal keys, which leaves the rows in the order they came.
 */
#include "extensions/ui/ExtensionCompare.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>

#include "extensions/ExtensionDiversions.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionViews.h"
#include "ip/IpPhoneModels.h"
#include "image/ConfigImage.h"
#include "ui_helpers/ValueFormat.h"

namespace {

// Earlier values weigh more, since the comparison stops at the first difference. Values beyond the
// capacity of the key are dropped.
ExtensionSortKey Numbers(std::initializer_list<std::int64_t> values, std::string text = {}) {
  ExtensionSortKey key;
  for (std::int64_t v : values) {
    if (key.numberCount == static_cast<int>(key.numbers.size())) break;
    key.numbers[static_cast<std::size_t>(key.numberCount++)] = v;
  }
  key.text = std::move(text);
  return key;
}
ExtensionSortKey TextKey(std::string text) { return Numbers({}, std::move(text)); }
// Gives 1 for a set bit whatever its position, so word 0x4080 with mask 0x80 yields 1 and not 128,
// and flags of different columns compare alike.
std::int64_t Bit(std::uint32_t word, std::uint32_t mask) { return (word & mask) ? 1 : 0; }
// An unset pair sorts like a stored 0.
template <typename T>
std::int64_t PairValue(const CPair<T>& pair) {
  return pair.set ? static_cast<std::int64_t>(pair.value) : 0;
}

ExtensionSortKey DefaultKey(const CExtension& e, int column) {
  switch (column) {
    case 1:
    // Both columns sort by node first and id second, so node 1 with id 9 comes before node 2 with
    // id 3.
    case 2: return Numbers({e.GetNode(), e.GetId()});
    case 3: return Numbers({e.port.code});
    case 4: return Numbers({ExtensionNumberValue(e)});
    case 5: return TextKey(e.name.Bytes());
    case 6: return TextKey(TheConfigImage().companies.CompanyName(e.company).Bytes());
    case 7: return TextKey(ExtensionKindText(e));
    default: return {};
  }
}

ExtensionSortKey ParametersKey(const CExtension& e, int column) {
  switch (column) {
    case 2: return TextKey(e.password.Bytes());
    case 3: return Numbers({PairValue(e.maxQueuedCalls)});
    case 4: return Numbers({PairValue(e.usersGroup)});
    case 5: return Numbers({PairValue(e.account)});
    case 6: return Numbers({PairValue(AsUnsigned(e.availableCharge))});
    case 7: return TextKey(e.hotline);
    case 8: return TextKey(e.email.Bytes());
    case 9: return Numbers({e.language});
    case 10: return Numbers({e.associated});
    // The number decides first; the text only orders extensions whose number is equal.
    case 11: return Numbers({e.privateLine}, e.privateLineText.Bytes());
    default: return {};
  }
}

// Column 2 does not reach this function, because the caller builds its key from the extension
// number.
ExtensionSortKey IpPhonesKey(const CExtension& e, int column) {
  const std::uint32_t f = e.serviceFlags;
  // The lookup can find no model, which is why each use of it below tests the pointer first; such
  // an extension counts as lacking the feature.
  const IpPhoneModelInfo* model = FindIpPhoneModel(e.model);
  const std::int64_t ip = e.HasIpPhone() ? 1 : 0;
  ExtensionSortKey key;
  switch (column) {
    case 1: key = Numbers({e.GetId()}); break;
    case 3: key = Numbers({e.ipAddress}); break;
    case 4: key = Numbers({e.ipPort}); break;
    case 5: key = Numbers({e.model, ip}); break;
    case 6: key = TextKey(e.mac.Bytes()); break;
    case 7: key = Numbers({model && model->personalRingTone}, e.ringTone.Bytes()); break;
    case 8: key = Numbers({ip, IpPhoneGainDb(e)}); break;
    case 9: key = Numbers({ip, e.sipPort}); break;
    case 10: key = Numbers({ip, PairValue(e.rtpPort)}); break;
    case 11: key = Numbers({Bit(f, 0x800)}); break;
    // The model's property comes before the extension's own flag: ascending, (0, 1) sorts before
    // (1, 0).
    case 12: key = Numbers({model && model->hideMissedCalls, Bit(f, 0x80)}); break;
    case 13: key = Numbers({Bit(f, 0x200)}); break;
    case 14: key = Numbers({Bit(f, 0x80000000u)}); break;
    case 15: key = Numbers({model && model->defaultBlindTransfer, Bit(f, 0x4000)}); break;
    case 16: key = Numbers({model && model->noBlfEventList, Bit(f, 0x20000000)}); break;
    default: break;
  }
  // Set after the switch because each case replaces the whole key. It also holds for columns
  // without a case, which still get the phones first.
  key.group = ip ? 0 : 1;  // extensions with a phone first, whatever the direction
  return key;
}

// In the flag columns a cleared bit gives 0 and a set one 1, so ascending order lists the
// extensions without the feature first.
ExtensionSortKey MobilityKey(const CExtension& e, int column) {
  const std::uint32_t f = e.serviceFlags;
  switch (column) {
    case 2: return TextKey(e.incomingNumber);
    case 3: return Numbers({Bit(f, 0x100000)});
    case 4: return Numbers({Bit(f, 0x20000)});
    case 5: return Numbers({Bit(f, 0x10000)});
    case 6: return Numbers({Bit(f, 0x80000)});
    case 7: return TextKey(e.phoneNumber);
    case 8: return Numbers({Bit(f, 0x40000)});
    case 9: return TextKey(e.message.Bytes());
    case 10: return Numbers({Bit(f, 0x8000)});
    case 11: return TextKey(e.directNumber);
    default: return {};
  }
}

ExtensionSortKey BarringKey(const CExtension& e, int column, int modes) {
  // Testing modes first keeps the division below from dividing by zero. The upper bound keeps
  // group within 0 to 2.
  if (modes <= 0 || column < 2 || column >= 2 + 3 * modes) return {};
  // Columns run through all modes of one barring list before the next list starts. With 4 modes
  // the valid columns are 2 to 13, and column 9 gives 7 / 4 = 1 and 7 % 4 = 3: group 1, mask index
  // 3.
  const int group = (column - 2) / modes;
  const auto m = static_cast<std::size_t>((column - 2) % modes);
  const auto& masks = group == BG_TRUNK ? e.trunkBarring : group == BG_EXTENSION ? e.extensionBarring : e.lockedBarring;
  // Masks compare as plain numbers, so the highest bit weighs most: 0x4 sorts after 0x3.
  return Numbers({masks[m]});
}

}  // namespace

ExtensionSortKey MakeExtensionSortKey(const CExtension& e, int view, int column, const ExtensionRowContext& ctx) {
  if (column <= 0) return {};  // column 0 is no sort key
  // This view and the IP phones view give column 1 another meaning, so both must be handled before
  // the shared test for column 1 below.
  if (view == EV_DEFAULT) return DefaultKey(e, column);
  if (view == EV_IP_PHONES) {
    if (column == 2) {
      ExtensionSortKey key = Numbers({ExtensionNumberValue(e)});
      // The same grouping as in the other IP phone columns, so extensions with a phone stay on top
      // here too.
      key.group = e.HasIpPhone() ? 0 : 1;
      return key;
    }
    return IpPhonesKey(e, column);
  }
  if (column == 1) return Numbers({ExtensionNumberValue(e)});
  switch (view) {
    case EV_PARAMETERS: return ParametersKey(e, column);
    case EV_ALARMS:
      if (column == 2) return Numbers({e.temporaryAlarm});
      if (column == 3) return Numbers({e.dailyAlarm});
      return {};
    case EV_ROUTES:
      if (column == 2) return Numbers({e.defaultRoute});
      // With 4 modes, columns 3 to 6 map to indexes 0 to 3. The cap keeps the index in range if
      // the context reports more modes than the limit.
      if (column >= 3 && column < 3 + std::min(ctx.modeCount, kMaxWorkingModes))
        return Numbers({e.routes[static_cast<std::size_t>(column - 3)]});
      return {};
    case EV_BARRING: return BarringKey(e, column, std::min(ctx.modeCount, kMaxWorkingModes));
    case EV_ANSWER_GROUPS: return column == 2 ? Numbers({e.answerGroups}) : ExtensionSortKey{};
    case EV_DIVERSIONS:
      if (column == 2 || column == 3) return TextKey(ExtensionDiversionText(e, column - 2));
      if (column == 4) return Numbers({PairValue(e.followMe)});
      if (column == 5) return Numbers({PairValue(e.timeDiversionTimeout)});
      return {};
    case EV_TIMEOUTS: return column == 2 ? Numbers({e.autoLockTimeout}) : ExtensionSortKey{};
    case EV_MOBILITY: return MobilityKey(e, column);
    case EV_DDI:
      if (column == 2) return Numbers({e.noticeIndex});
      if (column == 3) return Numbers({e.ddiTable});
      if (column == 4) return Numbers({e.wrongDialDestination});
      return {};
    case EV_GROUPS: return column == 2 ? TextKey(FormatGroupsWithMember(e.key)) : ExtensionSortKey{};
    default: return {};
  }
}

int CompareExtensionSortKeys(const ExtensionSortKey& a, const ExtensionSortKey& b, bool ascending) {
  // Returns before the direction is applied, so group 0 stays ahead of group 1 in descending order
  // as well.
  if (a.group != b.group) return a.group < b.group ? -1 : 1;
  int result = 0;
  // Only the numbers both keys have are compared; if these are equal, the text decides.
  const int count = std::min(a.numberCount, b.numberCount);
  for (int i = 0; i < count && result == 0; ++i) {
    const auto x = a.numbers[static_cast<std::size_t>(i)];
    const auto y = b.numbers[static_cast<std::size_t>(i)];
    if (x != y) result = x < y ? -1 : 1;
  }
  if (result == 0) result = CompareTextNoCase(a.text, b.text);
  return ascending ? result : -result;
}

void SortExtensions(std::vector<const CExtension*>& records, int view, int column, bool ascending,
                    const ExtensionRowContext& ctx) {
  // Keys are built once per record, not once per comparison, as some need lookups or text
  // formatting. The pointers must not be null.
  std::vector<ExtensionSortKey> keys;
  keys.reserve(records.size());
  for (const auto& record : records) keys.push_back(MakeExtensionSortKey(*record, view, column, ctx));
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Indexes are sorted instead of records, so keys[i] keeps belonging to records[i] throughout.
  // Rows with equal keys keep their incoming order in both directions, because a result of 0 stays
  // 0 when negated.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return CompareExtensionSortKeys(keys[x], keys[y], ascending) < 0;
  });
  std::vector<const CExtension*> sorted;
  sorted.reserve(records.size());
  for (std::size_t i : order) sorted.push_back(records[i]);
  records = std::move(sorted);
}
