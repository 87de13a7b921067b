/*
 * Loads interface texts by id, shows them in message boxes and fills numbers into table texts. The
 * yes/no boxes share one path, which sets up the parameters, shows the prompt and compares the
 * answer with Yes. Checks that also run without a user go through MessageBoxOrReport, which
 * collects the text instead of asking.
 */
#include "ui_helpers/LangTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"

namespace {

std::string CutMessage(const std::string& text) {
  // The length comes from the UTF-8 helper and not straight from the limit, since a plain byte cut
  // could split a letter of several bytes.
  return text.substr(0, platform::CutUtf8Length(text, kMessageTextMax));
}

}  // namespace

std::string LoadLangString(unsigned id) { return platform::LoadText(id); }

unsigned YesNoStringId(unsigned value, unsigned mask) { return (value & mask) != 0 ? 211 : 212; }

std::string TwoIdsText(unsigned idA, unsigned idB) { return LoadLangString(idA) + " " + LoadLangString(idB); }

// ---- Message boxes ----

void InitMessageBoxParams(MessageBoxParams& params, const std::string& text, bool defaultNo) {
  params.text = text;
  params.caption = kAppCaption;
  // Without the extra flag the first button, Yes, is the default.
  params.style = platform::MB_YESNO | platform::MB_ICONQUESTION | (defaultNo ? platform::MB_DEFBUTTON2 : 0);
}

namespace {
bool AskYesNo(const std::string& text, bool defaultNo) {
  MessageBoxParams params;
  InitMessageBoxParams(params, text, defaultNo);
  // Any answer other than Yes counts as No, so a prompt that was not answered never lets an action
  // go on.
  return platform::ShowPrompt(params.text, params.caption, params.style) == platform::IDYES;
}
}  // namespace

void MessageBoxOkId(unsigned id) {
  platform::ShowPrompt(CutMessage(LoadLangString(id)), kAppCaption, platform::MB_OK);
}

void MessageBoxId(unsigned id, bool information) {
  platform::ShowPrompt(CutMessage(LoadLangString(id)), kAppCaption,
                       platform::MB_OK | (information ? platform::MB_ICONINFORMATION : 0));
}

bool YesNoBoxId(unsigned id, bool defaultNo) { return AskYesNo(CutMessage(LoadLangString(id)), defaultNo); }

bool YesNoBox(const std::string& text, bool defaultNo) { return AskYesNo(text, defaultNo); }

bool MessageBoxOrReport(const std::string& text, bool interactive, std::vector<std::string>& report) {
  if (!interactive) {
    // Returning true lets the calling check continue, so one run gathers all its warnings.
    report.push_back(text);
    return true;
  }
  return AskYesNo(text, true);
}

void ShowNameValueList(const std::string& title, const std::vector<std::string>& names,
                       const std::vector<std::string>& values) {
  std::string text = title + ":\n";
  std::size_t n = std::min(names.size(), values.size());
  for (std::size_t i = 0; i < n; ++i) text += names[i] + " = " + values[i] + "\n";
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONINFORMATION);
}

void WarnConfigVersion(unsigned generation) {
  if (generation == kConfiguratorVersion) return;
  // "Attention:\nPabx configuration version (%03.3d)\n is different from configurator's version (%03.3d)"
  std::string text = FormatTextInts(LoadLangString(1237), {static_cast<long long>(generation),
                                                           static_cast<long long>(kConfiguratorVersion)});
  platform::ShowPrompt(CutMessage(text), kAppCaption, platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Copies the format and replaces the integer conversions one by one. "%03.3d" with 5 is taken
// apart into flag "0", width 3 and precision 3, rebuilt as "%03.3lld" and printed as "005".
// Numbers left over at the end are ignored.
std::string FormatTextInts(const std::string& format, std::initializer_list<long long> numbers) {
  std::string out;
  auto next = numbers.begin();
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // %[flags][width][.precision][length]conversion
    std::size_t j = i + 1;
    // strchr also finds the terminating NUL of its list, hence the separate test for it. At most
    // five flags are taken, which bounds the rebuilt conversion.
    std::string flags;
    while (j < format.size() && format[j] != '\0' && std::strchr("-+ 0#", format[j]) && flags.size() < 5) flags += format[j++];
    // Width and precision are capped at 100, so the result fits the 256-byte buffer below.
    int width = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') width = std::min(width * 10 + (format[j++] - '0'), 100);
    int precision = -1;
    if (j < format.size() && format[j] == '.') {
      precision = 0;
      ++j;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9')
        precision = std::min(precision * 10 + (format[j++] - '0'), 100);
    }
    while (j < format.size() && (format[j] == 'l' || format[j] == 'h')) ++j;
    char conv = j < format.size() ? format[j] : '\0';
    if (!std::strchr("diuxX", conv) || conv == '\0' || next == numbers.end()) {
      // Only the percent sign is copied and the scan resumes right behind it, so "%s" comes out
      // unchanged and uses up no number.
      out += c;  // not a number conversion, or no number left: keep the text
      ++i;
      continue;
    }
    // A conversion rebuilt from checked parts only.
    std::string conversion = "%" + flags + (width ? std::to_string(width) : "") +
                       (precision >= 0 ? "." + std::to_string(precision) : "");
    // Length letters of the text were skipped, because the value is 64 bits wide here and is
    // printed with "ll". A negative number under "%x" therefore shows 16 digits: -1 gives
    // ffffffffffffffff.
    long long value = *next++;
    char buf[256];
    if (conv == 'd' || conv == 'i')
      std::snprintf(buf, sizeof buf, (conversion + "lld").c_str(), value);
    else
      std::snprintf(buf, sizeof buf, (conversion + "ll" + conv).c_str(), static_cast<unsigned long long>(value));
    out += buf;
    i = j + 1;
  }
  return out;
}
