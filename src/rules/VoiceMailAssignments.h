#pragma once
// The extensions assigned to a voice mail: each holds item 0x0116 (id = its
// key) with the voice mail's destination key, the total recording time of its
// mailbox and the longest notice, in seconds. The voice mail's capacity is
// the voice-mail time of the equipment definitions; the assignment may
// exceed it (the surplus then shows negative).
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/ExtensionTokens.h"

constexpr std::uint16_t kDefaultVoiceMailKey = 0x0900;

// One assigned extension and its two times (seconds).
struct VoiceMailRow {
  std::uint16_t key = 0;
  std::int32_t total = 0;
  std::int32_t notice = 0;
};

// The destination key of the voice mail on (card, port): the entry of the
// image's voice-mail port list for that port, else 0x0900.
std::uint16_t VoiceMailDestinationKey(int card, int port);

// The extensions whose item 0x0116 names `destination`, not those on the
// service ports, in ascending key order, with their times (0 when not set).
std::vector<VoiceMailRow> AssignedToVoiceMail(std::uint16_t destination);

// The voice mail's capacity in seconds.
std::int32_t VoiceMailCapacity();

// The time budget of the assigned list: capacity T, surplus S = T minus all
// total times, and budget B = T minus the total times of the rows not
// selected (what the selected rows may share).
struct VoiceMailBudget {
  std::int64_t capacity = 0;
  std::int64_t surplus = 0;
  std::int64_t budget = 0;
};
VoiceMailBudget ComputeVoiceMailBudget(std::int32_t capacity, const std::vector<VoiceMailRow>& rows,
                                       const std::vector<bool>& selected);

// Minutes and seconds, "mm:ss" with at least two digits each (the minutes are
// not limited: 7200 s is "120:00"); a negative time gets "-" in front.
std::string FormatVoiceMailTime(std::int64_t seconds);

// Saves the assignment: for every extension of `opening` no longer among the
// rows, item 0x0116 is deleted, its diversions to `destination` are cleared
// and its record forgets the three values; then every row added or changed
// since `opening` is written (item 0x0116 = destination, total, notice; of a
// changed row only the values the user changed, the others as stored then)
// and its record takes the values. The
// keys whose phone must take its settings again (removed ones and newly
// assigned ones) go to `resend`, also when the save stops. False at the
// first failed write or delete.
[[nodiscard]] bool SaveVoiceMailAssignment(std::uint16_t destination, const std::vector<VoiceMailRow>& opening,
                             const std::vector<VoiceMailRow>& rows, std::vector<std::uint16_t>& resend);
