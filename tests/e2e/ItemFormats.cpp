#include "ItemFormats.h"

#include <algorithm>
#include <cstdio>

namespace linktest {

namespace {

using L = ItemLayout;

// The bits 0 to 7 of a mask, each an option.
constexpr const char* kLowBits = "1,2,4,8,10,20,40,80";

// By token. Items not listed are one value the user sets whole (a name, a
// number, a timeout): no part of them is another user's to keep.
const ItemFormat kFormats[] = {
    {0x0109, 0x0109, L::Mask, "1"},      // an extension's answer groups, a bit per group
    {0x0111, 0x0111, L::Mask, "1"},      // an extension's options
    {0x0117, 0x0117, L::Mask, "1"},      // an extension's mobility options
    {0x011d, 0x011d, L::Fields, "hh"},   // an IP phone's fixed address and port
    {0x011f, 0x011f, L::Fields, "hh"},   // an extension's first key and number of DSS keys
    {0x01c0, 0x01df, L::Mask, "1"},      // a mode's trunk and extension barring tables, a bit per table
    {0x01f0, 0x01ff, L::Mask, "1"},      // a mode's routes, a bit per route
    {0x0116, 0x0116, L::Fields, "khh"},  // an extension's voice mail: its destination, total and notice times
    {0x2004, 0x2004, L::Mask, "1"},      // a trunk line's options
    {0x2103, 0x2103, L::Mask, "1"},      // a trunk number's options
    {0x21e0, 0x21ef, L::ModeSlot, "0", "8001"},  // a trunk number's destination in a mode
    {0x21f0, 0x21ff, L::Mask, "ff,ff00"},  // a trunk number's greetings in a mode: welcome and repetitive, a byte each
    {0x2405, 0x2405, L::Mask, "1"},      // a group's options
    {0x2707, 0x2707, L::Fields, "hhh"},  // remote access: the PBX's address and the pool's ends
    {0x2709, 0x270a, L::Mask, kLowBits},  // the system's option words B and A, bits of several pages
    {0x2728, 0x2728, L::Mask, "1"},      // the ISDN protocol switches
    {0x2777, 0x2777, L::Fields, "hh"},   // the DHCP server's pool: start and end
    {0x2790, 0x279f, L::Fields, "hhc"},  // an automatic selection: extension, days, time, number
    {0x27e1, 0x27e1, L::Fields, "hh"},   // the PBX's public address and port
    {0x2e00, 0x2eff, L::Fields, "ht"},   // an auxiliary charge service: cost, name
    {0x2af0, 0x2aff, L::ModeSlot, "0", "2001"},  // a company's operator in a mode
    {0x27c0, 0x27c7, L::Fields, "c*"},   // a day's switching times, a field per mode
    {0x0300, 0x03ff, L::Fields, "kht"},  // a private directory entry: short number, number, name
    {0x2c00, 0x2c0f, L::Fields, "l*"},   // a barring table's entries, a list per kind
    {0x2d20, 0x2d2f, L::Fields, "kkht"},  // a public directory entry: short number, kind, number, name
    {0x3101, 0x3101, L::Fields, "tl"},   // a dialling code's name and codes
    {0x33f0, 0x33ff, L::Fields, "kaka"},  // a static route: destination, gateway, mask, WAN address
    {0x3400, 0x34ff, L::Fields, "kkkkhh"},  // a scale: code, days, start, end, cost per minute and answer
    {0x3600, 0x37ff, L::Fields, "khtk"},    // a DDI entry: suffix, destination, name, ...
    {0x3d01, 0x3d01, L::Fields, "ah"},   // a web relay's address and port
    {0x6012, 0x6012, L::Fields, "khh"},  // an Intercall destination: channel, event, destination
    {0x33e8, 0x33ef, L::Fields, "kk"},   // a local network: its address and mask make one network, set whole
    {0x0125, 0x0125, L::Fields, "kk"},   // an extension's private line: the line and its number, one field
    {0x271e, 0x271f, L::Fields, "kk"},   // a music source: its kind and port (or notice) make one choice
    {0x2734, 0x2735, L::Fields, "h*"},   // an echo reduction list: a value per entry
    {0x2106, 0x2106, L::Rows},           // a trunk number's lines
    {0x2301, 0x2301, L::Rows},           // a route's trunk lines
    {0x2404, 0x2404, L::Rows},           // a group's members
    {0x2406, 0x2406, L::Rows},           // a group's members excluded
    {0x2b11, 0x2b11, L::Mask, "1"},      // the mail flags: the server asks for a login
    // A port's options, a bit each: multi-frequency, point-to-point, the
    // amplifier, the universal terminal, no voice-mail notice, the S0 side,
    // the register service.
    {0x3301, 0x3301, L::Mask, "1,4,20,100,200,400,1000"},
    // A diversion's list of numbers: one text the page shows joined by
    // commas, which the user sets whole.
    {0x0402, 0x0402, L::Fields, "k*"},
    {0x0404, 0x0404, L::Fields, "k*"},
    {0x0406, 0x0406, L::Fields, "k*"},
    {0x0409, 0x0409, L::Fields, "k*"},
    {0x040b, 0x040b, L::Fields, "k*"},
    {0x040d, 0x040d, L::Fields, "k*"},
    {0x24b4, 0x24b6, L::Fields, "k*"},
    // A phone group's firmware item: the file and the texts of the version
    // the user chose, set whole (Thomson, Yealink, Polycom).
    {0x2744, 0x2745, L::Fields, "k*"},
    {0x274e, 0x274e, L::Fields, "k*"},
    {0x2757, 0x275a, L::Fields, "k*"},
    {0x2765, 0x2767, L::Fields, "k*"},
    {0x2770, 0x2770, L::Fields, "k*"},
    {0x2772, 0x2772, L::Fields, "k*"},
    {0x6042, 0x6042, L::Fields, "k*"},
};

std::vector<std::string> Split(const ItemBytes& value) {
  std::vector<std::string> fields;
  std::string field;
  for (std::uint8_t byte : value) {
    if (byte == 0) {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(static_cast<char>(byte));
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

ItemBytes Join(const std::vector<std::string>& fields) {
  ItemBytes value;
  for (const std::string& field : fields) {
    value.insert(value.end(), field.begin(), field.end());
    value.push_back(0);
  }
  return value;
}

std::string Hex(unsigned long value) {
  char text[20];
  std::snprintf(text, sizeof text, "%lx", value);
  return text;
}

bool IsHex(const std::string& field) {
  return !field.empty() && field.size() <= 8 && std::all_of(field.begin(), field.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

// Another value of a part, as another user gives it; empty: none.
std::string Other(char kind, const std::string& field) {
  switch (kind) {
    case 'h':
      return IsHex(field) ? Hex(std::stoul(field, nullptr, 16) ^ 1) : std::string();
    case 'a':  // an IPv4 address: another host of the same network
      return IsHex(field) ? Hex(std::stoul(field, nullptr, 16) ^ 2) : std::string();
    case 't':
      return field.empty() ? "X" : field.substr(0, field.size() - 1) + (field.back() == 'X' ? "Y" : "X");
    case 'l':
      return field.empty() ? "77" : field + ",77";
    case 'c': {
      if (!IsHex(field)) return {};
      const unsigned long time = std::stoul(field, nullptr, 16);
      return Hex((time & ~0xFFul) | (((time & 0xFF) + 1) % 60));
    }
    default:
      return {};
  }
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

char KindOf(const char* parts, std::size_t field) {
  const std::string p = parts;
  if (field < p.size() && p[field] != '*') return p[field];
  if (!p.empty() && p.back() == '*' && p.size() >= 2) return p[p.size() - 2];
  return 'k';
}

}  // namespace

const ItemFormat* FormatOf(std::uint16_t token) {
  for (const ItemFormat& f : kFormats)
    if (token >= f.first && token <= f.last) return &f;
  return nullptr;
}

std::optional<Announcement> AnnounceUntouchedPart(std::uint16_t token, const std::optional<ItemBytes>& held,
                                                  const ItemBytes& written) {
  const ItemFormat* format = FormatOf(token);
  if (!format) return std::nullopt;
  const std::vector<std::string> now = Split(written);
  switch (format->layout) {
    case L::Mask: {
      const std::vector<std::string> was = held ? Split(*held) : std::vector<std::string>{"0"};
      if (was.size() != 1 || now.size() != 1 || !IsHex(was[0]) || !IsHex(now[0])) return std::nullopt;
      const unsigned long before = std::stoul(was[0], nullptr, 16), after = std::stoul(now[0], nullptr, 16);
      // The first part the save left as it was; another value of a field of
      // several bits differs in its lowest bit.
      for (const std::string& part : SplitList(format->parts)) {
        const unsigned long mask = std::stoul(part, nullptr, 16);
        if (mask == 0 || (before & mask) != (after & mask)) continue;
        const unsigned long flip = mask & (~mask + 1);
        return Announcement{Join({Hex(before ^ flip)}), Join({Hex(after ^ flip)}), "part " + part};
      }
      return std::nullopt;
    }
    case L::Rows: {
      // Another user takes out a row this save left in place.
      if (!held) return std::nullopt;
      const std::vector<std::string> was = Split(*held);
      for (const std::string& row : was) {
        if (row.empty() || std::find(now.begin(), now.end(), row) == now.end()) continue;
        std::vector<std::string> announced = was, expected = now;
        std::erase(announced, row);
        std::erase(expected, row);
        // An empty list is one empty field.
        for (auto* rows : {&announced, &expected})
          if (rows->empty()) rows->push_back({});
        return Announcement{Join(announced), Join(expected), "row " + row + " taken out"};
      }
      return std::nullopt;
    }
    case L::Fields: {
      if (!held) return std::nullopt;
      const std::vector<std::string> was = Split(*held);
      if (was.size() != now.size()) return std::nullopt;
      for (std::size_t f = 0; f < was.size(); ++f) {
        if (was[f] != now[f]) continue;
        const std::string other = Other(KindOf(format->parts, f), was[f]);
        if (other.empty()) continue;
        std::vector<std::string> announced = was, expected = now;
        announced[f] = expected[f] = other;
        return Announcement{Join(announced), Join(expected), "field " + std::to_string(f)};
      }
      return std::nullopt;
    }
    case L::ModeSlot:
      if (held || now != std::vector<std::string>{format->parts}) return std::nullopt;
      return Announcement{Join({format->other}), Join({format->other}), "the unset mode"};
  }
  return std::nullopt;
}

std::string ShowItem(const std::optional<ItemBytes>& value) {
  if (!value) return "<none>";
  std::string text;
  for (std::uint8_t byte : *value) {
    if (byte == 0)
      text += '|';
    else if (byte < 32 || byte > 126)
      text += "\\x" + Hex(byte);
    else
      text += static_cast<char>(byte);
  }
  return text;
}

}  // namespace linktest
