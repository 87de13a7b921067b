/*
 * Builds the one-line summary of a diversion table. FormatDiversions asks SlotTarget for the text
 * of each slot and puts the slot's label before it; GroupDiversionSummary does this for a group
 * and trims the end.
 */
#include "rules/DiversionTexts.h"
#include "rules/GroupVoiceMail.h"

#include <string_view>

#include "extensions/ExtensionDiversions.h"
#include "groups/CallGroup.h"
#include "image/ConfigImage.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "ui_helpers/ValueLists.h"

namespace {
constexpr unsigned kSlotLabels[3] = {1046, 1047, 1048};  // ALL, TIM, BUS
constexpr std::size_t kTargetMax = 100;

std::string CutTarget(std::string text) {
  // The cut is made on single-byte PBX text, before ToUi, so it cannot split a UTF-8 character.
  if (text.size() > kTargetMax) text.resize(kTargetMax);
  return text;
}

std::string SlotTarget(const CDiversionEntry& slot, const CPair<std::int32_t>& voiceMail) {
  if (slot.kind == 1) {
    if (slot.numbers.empty()) return {};
    return platform::LoadText(1049) + PbxText::Held(CutTarget(JoinList(slot.numbers, false))).ToUi();  // T.
  }
  const std::uint16_t key = DiversionSlotKey(slot);
  if (key == 0) return {};
  if (key & 0x8000) {
    const CExtensionRecords* table = &TheConfigImage().extensions;
    const CExtension* ext = table ? table->FindByKey(key) : nullptr;
    return platform::LoadText(1186) + (ext ? ext->NumberOrName().Cut(kTargetMax).ToUi() : "?");  // E.
  }
  if (key & 0x2000) {
    const auto number = TheConfigImage().groups.Number(key);
    return platform::LoadText(844) + (number ? PbxText::Held(CutTarget(*number)).ToUi() : "?");  // G.
  }
  // Reached only by keys without bits 15 and 13. A key that is not the voice mail either gives
  // empty text, and the slot is then left out.
  if (voiceMail.set && static_cast<std::uint16_t>(voiceMail.value) == key) return platform::LoadText(364);
  return {};
}
}  // namespace

std::string FormatDiversions(std::span<const CDiversionEntry> table, const CPair<std::int32_t>& voiceMail) {
  std::string text;
  for (std::size_t i = 0; i < table.size() && i < 3; ++i) {
    const std::string target = SlotTarget(table[i], voiceMail);
    // Labels go by slot index, so a skipped slot does not shift the others: with only slot 1 in
    // use the text starts with "TIM".
    if (target.empty()) continue;
    text += platform::LoadText(kSlotLabels[i]) + " " + target + ",   ";
  }
  return text;
}

std::string GroupDiversionSummary(const CCallGroup& group) {
  std::string text = FormatDiversions(group.diversions, GroupVoiceMail(group));
  // Must stay equal to the separator FormatDiversions appends, or the summary keeps its tail.
  static constexpr std::string_view kSeparator = ",   ";
  if (text.size() >= kSeparator.size() && std::string_view(text).substr(text.size() - kSeparator.size()) == kSeparator)
    text.resize(text.size() - kSeparator.size());
  return text;
}
