#pragma once
// The connection component's own settings key: the book file, the last
// connection used and the PPPoE and dial-up settings. Every value is a text.
// Values are stored as UTF-8: "File" is a path as the file system names it,
// the profile names are those of the dial-up service; "LastName" holds a book
// name, which the caller converts from the book's single-byte text
// (platform/Encoding.h) before writing it and back after reading it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char kConnSettingsKey[] = "Software\\Gavrel Applications\\Linvara";

inline constexpr char kSettingFile[] = "File";
inline constexpr char kSettingLastName[] = "LastName";
inline constexpr char kSettingLastType[] = "LastType";
inline constexpr char kSettingPppoeConnection[] = "PPPoE connection";
inline constexpr char kSettingPppoeIp[] = "PPPoE ip";
inline constexpr char kSettingPppoePort[] = "PPPoE port";
inline constexpr char kSettingIsdnRas[] = "Isdn Ras connection";
inline constexpr char kSettingAnalogRas[] = "Analog Ras connection";

inline constexpr char kDefaultPppoePort[] = "40001";
inline constexpr char kDefaultBookFileName[] = "TAgenda.csv";
// The value, whole, or nothing when it is missing: a path of any length the
// file system takes (deep folders, accented names) reads back as written.
// Reading never creates the key.
std::optional<std::string> ReadConnSetting(const std::string& name);
// Stores the text, creating the key when needed; true on success.
bool WriteConnSetting(const std::string& name, const std::string& text);

// The default book: "TAgenda.csv" in the program's folder when the program may
// write there, else in the folder of the program's settings file.
std::string InitDefaultBookPath();
// The rule above for the given folders.
std::string DefaultBookPathFor(const std::string& programDir, const std::string& dataDir);

// "File", or the default book path, which is then written as "File".
std::string BookPathSetting();
// "PPPoE port", or "40001"; written when missing and `writeWhenMissing`.
std::string PppoePortSetting(bool writeWhenMissing);

// "PPPoE ip" keeps the router's address with its four numbers in reverse
// order: a.b.c.d is stored as "d.c.b.a".
std::string FormatReversedAddress(std::uint32_t hostOrder);
// Nothing for text that is no address (or all ones).
std::optional<std::uint32_t> ParseReversedAddress(std::string_view text);
