#pragma once
// Texts by string id in the current user-interface language, a few small
// texts made of them, and the message boxes that every page and check uses (ui/LangTextCtrls.h puts
// texts into windows and controls).
//
// A text is loaded anew at every call, so a language change needs nothing here.
// Texts are UTF-8. Every box goes through platform::ShowPrompt.
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>


// The caption of every message box.
inline constexpr const char* kAppCaption = "Telvane";
// Message texts are at most this long (a buffer of 1001 with its NUL).
constexpr std::size_t kMessageTextMax = 1000;

// ---- The loader ----

// The entry of `id` in the current language; the empty text when the entry is
// missing in that language (there is no fallback to the other one).
std::string LoadLangString(unsigned id);

// ---- Small texts ----
// 211 "Yes" when value & mask is non-zero, else 212 "No".
unsigned YesNoStringId(unsigned value, unsigned mask);
// "<text A> <text B>", as in the title "New company" + "created".
std::string TwoIdsText(unsigned idA, unsigned idB);

// ---- Message boxes ----

// What a yes/no box is shown with.
struct MessageBoxParams {
  std::string text;
  std::string caption;
  unsigned style = 0;
};
// Yes/No with the question icon, caption "Telvane"; No is the default button
// when `defaultNo` is set.
void InitMessageBoxParams(MessageBoxParams& params, const std::string& text, bool defaultNo);

// The text of `id` with only an OK button and no icon.
void MessageBoxOkId(unsigned id);
// The text of `id` with an OK button; with `information` the information icon.
void MessageBoxId(unsigned id, bool information);
// Asks the text of `id`; true when the user chose Yes.
bool YesNoBoxId(unsigned id, bool defaultNo);
// Asks `text`; true when the user chose Yes.
bool YesNoBox(const std::string& text, bool defaultNo);
// Interactive: asks `text` with No as the default, true on Yes. Report mode:
// appends `text` to `report`, shows nothing and returns true.
bool MessageBoxOrReport(const std::string& text, bool interactive, std::vector<std::string>& report);
// One information box: the title, ":" and a line break, then "name = value"
// and a line break for every position present in both lists.
void ShowNameValueList(const std::string& title, const std::vector<std::string>& names,
                       const std::vector<std::string>& values);
// Warns (string 1237) when the PBX generation is not the configurator's own, 6.
void WarnConfigVersion(unsigned generation);

// The generation of configuration this program is made for.
constexpr unsigned kConfiguratorVersion = 6;

// Formats a table text with integers: every "%d"-style conversion (flags,
// width, precision) takes the next number; "%%" is a percent sign; any other
// conversion, or one without a number left, is kept as it stands. Table texts
// are never handed to printf.
std::string FormatTextInts(const std::string& format, std::initializer_list<long long> numbers);
