#pragma once
// How the parts of an item are laid out, by token: which parts a user sets
// one by one (an option bit, a field, a row, a mode's time) and what
// another value of such a part is. The merge sweep uses it to make, for an
// item a save writes, the value another user gives to a part this user did
// not change, and what the item must hold once the save is done.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linktest {

using ItemBytes = std::vector<std::uint8_t>;

enum class ItemLayout {
  // A hexadecimal mask: `parts` lists the masks of its parts, comma
  // separated: a mask of one bit is an option, a mask of several bits one
  // field whose values exclude each other (a choice, a number held in a
  // byte), never announced bit by bit.
  Mask,
  // NUL-separated fields, a letter of `parts` for each: 'h' a hexadecimal
  // number, 'a' an IPv4 address (hexadecimal), 't' a text, 'c' a time of
  // day (hour and minute, hexadecimal), 'l' a comma-separated list of rows
  // (prefixes): parts another user may change (a list: add a row to). 'k':
  // a field that says where the item belongs or that the others depend on
  // (a code, a suffix, a channel), or one of the fields that make one value
  // together (all 'k': the item is set whole): never announced. A last '*'
  // repeats the letter before it for the fields left.
  Fields,
  // One item per mode: a mode left unset is written as `unset` only while
  // nothing else is stored; what another user gives it meanwhile stays.
  ModeSlot,
  // NUL-separated rows (keys of other records): a row another user takes
  // out stays out, beside the rows this user added or took out.
  Rows,
};

struct ItemFormat {
  std::uint16_t first, last;  // the tokens it holds for
  ItemLayout layout;
  // Mask: the masks of its parts, hexadecimal; Fields: a letter per field;
  // ModeSlot: what a mode left unset is written as; Rows: unused.
  const char* parts = "";
  const char* other = "";  // ModeSlot: the value another user gives the mode
};

// The format of the token; none: the item is one value the user sets whole.
const ItemFormat* FormatOf(std::uint16_t token);

// What another user announces and what the item must hold after the save.
struct Announcement {
  ItemBytes announced;
  ItemBytes expected;
  std::string part;  // which part, for the test's trace
};

// For an item the save wrote as `written` over `held` (what was stored when
// the announcement comes; none: nothing), a part the user did not change,
// announced with another value. None when the item's format has no such
// part.
std::optional<Announcement> AnnounceUntouchedPart(std::uint16_t token, const std::optional<ItemBytes>& held,
                                                  const ItemBytes& written);

// An item's value shown with its NUL bytes as '|', for messages.
std::string ShowItem(const std::optional<ItemBytes>& value);

}  // namespace linktest
