/*
 * Picks the highest notice number, 99 or 9, from one bit of options word A, and builds a notice's
 * label from a language string.
 */
#include "system/ui/Notices.h"

#include "ui_helpers/LangTexts.h"

namespace {
constexpr std::uint32_t kGreetingsOptionBit = 0x20000;  // options word A
constexpr int kFewNotices = 9;
constexpr int kManyNotices = 99;
}  // namespace

int NoticeCount(std::uint32_t optionsA) { return (optionsA & kGreetingsOptionBit) ? kManyNotices : kFewNotices; }

std::string NoticeText(int n) { return LoadLangString(kNoticeTextId) + " " + std::to_string(n); }
