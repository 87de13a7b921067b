/*
 * Reads which extensions are assigned to a voice mail, works out how their times fit its capacity,
 * and saves an edited assignment. The rows come from the image, and the budget and time text are
 * computed from plain values without touching it. A save compares the edited rows with those the
 * edit began with, so the caller has to keep that opening list unchanged. Removals are written
 * before additions and changes.
 */
#include "rules/VoiceMailAssignments.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "extensions/Extension.h"
#include "extensions/ExtensionDiversions.h"
#include "extensions/ExtensionRecords.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/EquipmentModel.h"
#include "system/VoiceMailPorts.h"
#include "ui_helpers/ValueFormat.h"

namespace {

bool Contains(const std::vector<std::uint16_t>& keys, std::uint16_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Clears the diversions of the extension that lead to the voice mail, and a
// Follow me to it, deleting their items.
[[nodiscard]] bool ClearDiversionsToVoiceMail(const CExtension& ext, std::uint16_t destination) {
  for (int kind : {kDivExtensionCalls, kDivTrunkCalls})
    if (!ClearDiversionsTo(DiversionTable(ext, kind), destination, ext.key, kDivTargetTokens[kind])) return false;
  // Follow me is deleted only when it is set to this destination; one leading elsewhere stays and
  // counts as success.
  return !(ext.followMe.set && ext.followMe.value == destination) || DeleteParam(TOKEN_FOLLOW_ME, ext.key);
}

}  // namespace

std::uint16_t VoiceMailDestinationKey(int card, int port) {
  if (const VoiceMailPortEntry* entry = FindPortRecord(TheConfigImage().VoiceMailPorts(), card, port))
    return entry->value;
  return kDefaultVoiceMailKey;
}

std::vector<VoiceMailRow> AssignedToVoiceMail(std::uint16_t destination) {
  std::vector<VoiceMailRow> rows;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    const auto& refs = ext->voiceMailRefs;
    // The three references are the destination, the total time and the notice time, in that order;
    // an extension without the first is not assigned.
    if (ext->onServicePort || !refs[0].set || static_cast<std::uint16_t>(refs[0].value) != destination) continue;
    rows.push_back({ext->key, refs[1].set ? refs[1].value : 0, refs[2].set ? refs[2].value : 0});
  }
  std::sort(rows.begin(), rows.end(), [](const VoiceMailRow& a, const VoiceMailRow& b) { return a.key < b.key; });
  return rows;
}

std::int32_t VoiceMailCapacity() { return ConfigEquipment().voiceMailSeconds; }

VoiceMailBudget ComputeVoiceMailBudget(std::int32_t capacity, const std::vector<VoiceMailRow>& rows,
                                       const std::vector<bool>& selected) {
  VoiceMailBudget b;
  b.capacity = b.surplus = b.budget = capacity;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    b.surplus -= rows[i].total;
    // A row beyond the end of `selected` counts as not selected. With capacity 7200 and totals 600
    // (selected) and 900, the surplus is 5700 and the budget 6300.
    if (i >= selected.size() || !selected[i]) b.budget -= rows[i].total;
  }
  return b;
}

std::string FormatVoiceMailTime(std::int64_t seconds) {
  // The sign is taken off first, as division and remainder would each carry it: -75 gives
  // "-01:15".
  const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
  char text[32];
  std::snprintf(text, sizeof text, "%s%02lld:%02lld", seconds < 0 ? "-" : "", static_cast<long long>(magnitude / 60),
                static_cast<long long>(magnitude % 60));
  return text;
}

bool SaveVoiceMailAssignment(std::uint16_t destination, const std::vector<VoiceMailRow>& opening,
                             const std::vector<VoiceMailRow>& rows, std::vector<std::uint16_t>& resend) {
  const CExtensionRecords& records = TheConfigImage().extensions;
  std::vector<std::uint16_t> assigned;
  assigned.reserve(rows.size());
  for (const VoiceMailRow& row : rows) assigned.push_back(row.key);
  for (const VoiceMailRow& was : opening) {
    const std::uint16_t key = was.key;
    if (Contains(assigned, key)) continue;
    if (!DeleteParam(TOKEN_EXT_VOICE_MAIL, key)) return false;
    // Looked up only after the delete; an extension that is gone has no diversions to clear and no
    // phone to update.
    const CExtension* ext = records.FindByKey(key);
    if (!ext) continue;
    if (!ClearDiversionsToVoiceMail(*ext, destination)) return false;
    resend.push_back(key);
  }
  for (const VoiceMailRow& row : rows) {
    const auto was = std::find_if(opening.begin(), opening.end(), [&](const VoiceMailRow& r) { return r.key == row.key; });
    const bool added = was == opening.end();
    // A row with both times as at opening writes nothing.
    if (!added && was->total == row.total && was->notice == row.notice) continue;
    const auto hex = [](std::int32_t value) { return PbxText::Stored(FormatHex(static_cast<std::uint32_t>(value))); };
    // An empty field keeps its stored value. If only the total goes from 600 to 900, the
    // destination and 900 in hex are written and the notice is left alone.
    std::vector<std::optional<PbxText>> fields{PbxText::Stored(FormatHex(destination)), std::nullopt, std::nullopt};
    if (added || was->total != row.total) fields[1] = hex(row.total);
    if (added || was->notice != row.notice) fields[2] = hex(row.notice);
    if (!store::SetFieldsOnStored(TOKEN_EXT_VOICE_MAIL, row.key, fields)) return false;
    // Changed times alone do not put a key in `resend`; only a new assignment does, and only while
    // the extension still exists.
    if (records.FindByKey(row.key) && added) resend.push_back(row.key);
  }
  return true;
}
