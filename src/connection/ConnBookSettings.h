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
inline constexpr char kDataFolderName[] = "telvane";
// The value, whole, or nothing when it is missing: a path of any length the
// file system takes (deep folders, accented names) reads back as written.
// Reading never creates the key.
std::optional<std::string> ReadConnSetting(const std::string& name);
// Stores the text, creating the key when needed; true on success.
bool WriteConnSetting(const std::string& name, const std::string& text);

// The user's data folder of the program: "telvane" in $XDG_DATA_HOME when
// that is an absolute path, else in ~/.local/share (in the settings file's
// folder without a home). Not made by asking.
std::string UserDataFolder();
// The default book: "TAgenda.csv" in the user's data folder, which is made
// when missing, so the first save finds it.
std::string InitDefaultBookPath();
// The book "File" names, after moving the book that earlier versions kept
// beside the program: when `file` is "TAgenda.csv" of `programDir`, that book
// moves to `dataDir` (made when missing) and the new path is given; nothing
// to move gives the new path too. A book already in `dataDir` is never
// written over, and a move that fails leaves the book where it was: both
// give `file`. Any other file is the user's and is given as it is.
std::string MoveProgramFolderBook(const std::string& file, const std::string& programDir,
                                  const std::string& dataDir);
// "File" as the dialogs use it: the book beside this program moved as above,
// and "File" rewritten whenever that gives another path.
std::string MovedBookPathSetting(const std::string& file);

// "File", or the default book path, which is then written as "File".
std::string BookPathSetting();
// "PPPoE port", or "40001"; written when missing and `writeWhenMissing`.
std::string PppoePortSetting(bool writeWhenMissing);

// "PPPoE ip" keeps the router's address with its four numbers in reverse
// order: a.b.c.d is stored as "d.c.b.a".
std::string FormatReversedAddress(std::uint32_t hostOrder);
// Nothing for text that is no address (or all ones).
std::optional<std::uint32_t> ParseReversedAddress(std::string_view text);
