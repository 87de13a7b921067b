#pragma once
// The PBX's clock and working mode as its last status reply gives them: the
// date and time texts of the date-and-time dialog and of the status bar, the
// day of the week for the working-mode pages, and the preset of the pickers.
#include <cstdint>
#include <string>

namespace store {
class PbxStatusBlock;
}

// The fields of a status reply, decoded. A field 1..4 that is missing or
// holds no hexadecimal number counts as 1; so does a missing or empty mode.
struct PbxClock {
  unsigned year = 0;    // field 1 + 2000, cut to 16 bits
  unsigned month = 0;   // high byte of field 2; 0 counts as 1
  unsigned day = 0;     // low byte of field 2
  unsigned hour = 0;    // high byte of field 3
  unsigned minute = 0;  // low byte of field 3
  unsigned second = 0;  // low byte of field 4
  int mode = 1;         // current working mode
};
PbxClock DecodePbxClock(const store::PbxStatusBlock& block);

// A calendar date as a day count; day numbers past the month's end run on
// into the next months (30 February is 1 March), as the PBX's calendar does.
struct CalendarDate {
  int year;
  unsigned month;
  unsigned day;
};
// The date (year, month, 1) moved on by day - 1 days.
CalendarDate NormalizeDate(unsigned year, unsigned month, unsigned day);
// 0 Monday ... 5 Saturday, 6 Sunday of the normalised date.
int WeekdayIndex(unsigned year, unsigned month, unsigned day);

// Receives the PBX clock for the date and time pickers of a dialog.
class PbxClockPickers {
 public:
  virtual ~PbxClockPickers() = default;
  virtual void SetDate(const CalendarDate& date) = 0;
  // On 1 January 2007 at that time of day.
  virtual void SetTime(unsigned hour, unsigned minute, unsigned second) = 0;
};

// Fills the date text "dd/mm/yyyy", the time text "hh:mm" and the mode text
// (the name of the PBX's current working mode of company 0, Windows-1252)
// from the status block, and sets the application's PbxDayIndex (7 on a
// holiday of the configuration). With pickers, presets them as well.
//
// An empty block empties the three texts and changes nothing else (true).
// False when the date is impossible (day outside 1..31, month above 12, year
// below 1970): only the mode text was written. With pickers, false as well
// when the time is impossible (hour above 23, minute or second above 59):
// the mode text, PbxDayIndex and the date picker were written, the time
// picker and both other texts were not.
bool FormatDateTimeFields(const store::PbxStatusBlock& block, std::string& dateText,
                          std::string& timeText, std::string& modeText,
                          PbxClockPickers* pickers = nullptr);
