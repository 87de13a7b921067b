/*
 * Tests the connection book from single lines up to files and settings. The line tests push text
 * through reading and writing and compare the result; the text tests cover phone numbers, names
 * and IPv4 addresses; the file tests load, save and make saving fail in a temporary folder. The
 * settings tests run in an application fixture and check stored values, defaults and the move of a
 * book to the user's data folder. Tables of cases run under SCOPED_TRACE, so that a failure names
 * its case.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "connection/ConnBook.h"
#include "connection/ConnBookSettings.h"
#include "platform/Settings.h"
#include "support/AppFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as it is, so line ends can be compared byte for byte. A file that cannot
// be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file. The stream is flushed and closed on return, so the data is there for
// the next Load.
void WriteAll(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// What a line becomes after one read and one write.
std::string ReadBack(const std::string& line) {
  CConnectionBook book;
  // A refused line leaves the book empty, so front() may be reached only after a nonzero result.
  if (!book.AddFromLine(line, std::nullopt)) return "<dropped>";
  return FormatBookLine(*book.Entries().front());
}

// A written line has sixteen fields: name, LAN address and port, WAN address and port, ISDN
// number, analog number, preferred mode and eight extras. Addresses are written as decimal
// numbers, with 4294967295 for an address and 65535 for a port that is not set. Whatever form the
// reader accepts has to come out in this one.
TEST(ConnBookLine, FieldsReadAndWrittenBack) {
  const std::string office = "Office;3232235786;40000;4294967295;65535;;;1;1;;;0;;0;0;0";
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"eight fields take the extras of a new entry", "Office;192.168.1.10;40000;;0;;;1", office},
      {"the written form reads back as itself", office, office},
      {"fifteen fields also ignore the extras", "Office;192.168.1.10;40000;;0;;;1;0;a;b;3;c;3;9", office},
      {"seven fields are dropped", "Office;192.168.1.10;40000;;0;;", "<dropped>"},
      {"carried fields come back unchanged",
       "Main;10.0.0.1;40000;10.0.0.2;40010;0212345;021234;4;0;a,b;text A;2;text B;1;200;123456",
       "Main;167772161;40000;167772162;40010;0212345;021234;4;0;a,b;text A;2;text B;1;200;123456"},
      {"flag 5 is 1, bits 7 are 3, byte 300 is 44", "X;0;0;0;0;;;1;5;;;7;;7;300;0", "X;4294967295;65535;4294967295;65535;;;1;1;;;3;;3;44;0"},
      {"empty list items are dropped", "X;0;0;0;0;;;1;1;,a,,b,;;0;;0;0;0", "X;4294967295;65535;4294967295;65535;;;1;1;a,b;;0;;0;0;0"},
      {"a 17th field stays with the 16th; its number is kept",
       "X;0;0;0;0;;;1;1;;;0;;0;0;77;tail", "X;4294967295;65535;4294967295;65535;;;1;1;;;0;;0;0;77"},
      {"numbers are normalised", "X;0;0;0;0;+39 02 \"1234\";' ';3", "X;4294967295;65535;4294967295;65535;0039021234;;3;1;;;0;;0;0;0"},
      {"quotes are removed from the name", "\"Al'p\"ha\";0;0;0;0;;;1", "Alpha;4294967295;65535;4294967295;65535;;;1;1;;;0;;0;0;0"},
      {"a name of quotes only is dropped", "\"'\";0;0;0;0;;;1", "<dropped>"},
      {"bad addresses and ports are not set", "X;abc;0;255.255.255.255;70000;;;1",
       "X;4294967295;65535;4294967295;65535;;;1;1;;;0;;0;0;0"},
      {"short address forms and a 65534 port", "X;10.1;65534;0x7f.1;1;;;1",
       "X;167772161;65534;2130706433;1;;;1;1;;;0;;0;0;0"},
      {"only the low byte of the mode counts", "X;0;0;0;0;;;261", "X;4294967295;65535;4294967295;65535;;;5;1;;;0;;0;0;0"},
  };
  // Oversized numbers are narrowed, not refused: 300 keeps its low byte, 300 - 256 = 44, mode 261
  // becomes 5, and 7 keeps its two low bits, 3. An address or port that cannot be used becomes
  // "not set" and the line is still kept; too few fields or an empty name drop it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadBack(c.in), c.out);
  }
}

TEST(ConnBookLine, DottedAndNumericAddressesAreTheSameEntry) {
  CConnectionBook book;
  // These have to be ASSERTs: Entries()[1] exists only if both lines were added, which is also why
  // the names differ.
  ASSERT_EQ(book.AddFromLine("A;192.168.1.10;40000;;;;;1", std::nullopt), 1);
  ASSERT_EQ(book.AddFromLine("B;3232235786;40000;;;;;1", std::nullopt), 1);
  const CConnectionEntry& a = *book.Entries()[0];
  const CConnectionEntry& b = *book.Entries()[1];
  EXPECT_EQ(a.LanAddress, 0xC0A8010Au);
  EXPECT_EQ(a.LanAddress, b.LanAddress);
  EXPECT_EQ(a.WanAddress, kAddressNotSet);
  EXPECT_EQ(a.WanBasePort, kPortNotSet);
  EXPECT_EQ(a.PreferredMode, 1);
  // An empty number field gives no number at all, not an empty text.
  EXPECT_FALSE(a.IsdnNumber);
}

// Writing removes semicolons, CR and LF from texts and commas from list items, since each would
// start a new field, line or item. The item ";" has nothing left and disappears, so the three
// items are written as "ab,c".
TEST(ConnBookLine, FieldBreakersInTextsCannotSplitTheLine) {
  CConnectionEntry e;
  e.Name = "Sede;Nord\r\n";
  e.IsdnNumber = "02;1";
  e.ExtraTextA = "x;y";
  e.ExtraList = {"a,b", ";", "c"};
  const std::string line = FormatBookLine(e);
  // The fields not set above show the defaults of an entry built in code: no addresses or ports,
  // and mode 255.
  EXPECT_EQ(line, "SedeNord;4294967295;65535;4294967295;65535;021;;255;1;ab,c;xy;0;;0;0;0");
  CConnectionBook book;
  ASSERT_EQ(book.AddFromLine(line, std::nullopt), 1);
  EXPECT_EQ(FormatBookLine(*book.Entries()[0]), line);
}

// A line whose name is already in the book is refused with 0 and the first entry stays. Quotes are
// removed before the names are compared, so 'Alpha' collides with Alpha.
TEST(ConnBookLine, NamesAreUniqueCaseSensitively) {
  CConnectionBook book;
  EXPECT_EQ(book.AddFromLine("Alpha;0;0;0;0;;;1", std::nullopt), 1);
  EXPECT_EQ(book.AddFromLine("alpha;0;0;0;0;;;2", std::nullopt), 1);
  EXPECT_EQ(book.AddFromLine("Alpha;0;0;0;0;;;3", std::nullopt), 0);
  EXPECT_EQ(book.AddFromLine("'Alpha';0;0;0;0;;;3", std::nullopt), 0);
  ASSERT_EQ(book.Size(), 2u);
  // The modes tell the lines apart: 1 comes from the first Alpha line, 3 would come from a refused
  // one.
  EXPECT_EQ(book.FindByName("Alpha")->PreferredMode, 1);
  EXPECT_EQ(book.FindByName("alpha")->PreferredMode, 2);
  EXPECT_EQ(book.FindByName("ALPHA"), nullptr);
}

// Each plus becomes "00", so "++1" gives "00001"; blanks and quotes are dropped, while "-" and "#"
// stay. If nothing is left, there is no number.
TEST(ConnBookText, NormalizePhoneNumber) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  } cases[] = {
      {"+39 02 \"1234\"", "0039021234"}, {"021234", "021234"}, {"++1", "00001"},
      {" \"' ", std::nullopt},           {"", std::nullopt},   {"12-34#", "12-34#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(NormalizePhoneNumber(c.in), c.out);
  }
}

// Quotes pass the check but do not count as content, so a name made only of them is Empty. A
// semicolon, CR or LF is reported because it would break the line format.
TEST(ConnBookText, CheckBookName) {
  struct Case {
    std::string name;
    BookNameCheck result;
  } cases[] = {
      {"Office", BookNameCheck::Ok},          {"Sede 'Nord'", BookNameCheck::Ok},
      {"", BookNameCheck::Empty},             {"\"'", BookNameCheck::Empty},
      {"A;B", BookNameCheck::HasSeparator},   {";", BookNameCheck::HasSeparator},
      {"A\nB", BookNameCheck::HasSeparator},  {"A\r", BookNameCheck::HasSeparator},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckBookName(c.name), c.result);
  }
}

TEST(ConnBookText, ParseIpv4Address) {
  struct Case {
    std::string text;
    std::optional<std::uint32_t> value;
  } cases[] = {
      {"192.168.1.10", 0xC0A8010A},  {"3232235786", 0xC0A8010A}, {" 10.0.0.1 ", 0x0A000001},
      {"0xC0.0250.1.10", 0xC0A8010A}, {"10.1", 0x0A000001},       {"10.1.258", 0x0A010102},
      {"0", 0},                      {"255.255.255.255", std::nullopt}, {"4294967295", std::nullopt},
      {"256.1.1.1", std::nullopt},   {"1.2.3.4.5", std::nullopt}, {"1..2", std::nullopt},
      {"1.2.3.", std::nullopt},      {"09", std::nullopt},        {"abc", std::nullopt},
      {"", std::nullopt},            {"4294967296", std::nullopt}, {"1.2.3.4x", std::nullopt},
  };
  // "0" is a valid result here; it is the reading of a book line that turns address 0 into "not
  // set".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIpv4Address(c.text), c.value);
  }
  EXPECT_EQ(FormatIpv4Address(0xC0A8010A), "192.168.1.10");
}

TEST(ConnBookList, SortMarkAndRemove) {
  CConnectionBook book;
  // The second argument is the last used name. It is passed with each line, but only the entry
  // that bears it becomes the selected one.
  for (const char* line : {"beta;0;0;0;0;;;1", "Alpha;0;0;0;0;;;1", "alpha;0;0;0;0;;;2", "Gamma;0;0;0;0;;;1"})
    book.AddFromLine(line, std::string("Gamma"));
  ASSERT_NE(book.GetSelected(), nullptr);
  EXPECT_EQ(book.GetSelected()->Name, "Gamma");

  // Sorting ignores case although uniqueness respects it. A plain byte order would put Gamma
  // before alpha.
  book.SortByName();
  std::vector<std::string> names;
  for (const auto& e : book.Entries()) names.push_back(e->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta", "Gamma"}));  // equal names keep their order

  // The second Remove passes a pointer the book no longer holds and has to answer false. Removing
  // the marked entry leaves nothing selected; no other entry takes over the mark.
  CConnectionEntry* gamma = book.GetSelected();
  EXPECT_TRUE(book.Remove(gamma));
  EXPECT_FALSE(book.Remove(gamma));
  EXPECT_EQ(book.GetSelected(), nullptr);
  EXPECT_EQ(book.Size(), 3u);
}

// Gives each test its own temporary folder, which QTemporaryDir deletes together with the fixture.
class ConnBookFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  fs::path Path(const std::string& name) const { return fs::path(dir_.path().toStdString()) / name; }
  std::vector<std::string> FolderNames(const fs::path& folder) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to make two listings
    // comparable.
    std::sort(out.begin(), out.end());
    return out;
  }
  QTemporaryDir dir_;
};

TEST_F(ConnBookFileTest, LoadAndSaveRoundTrip) {
  const fs::path path = Path("TAgenda.csv");
  // CR LF and LF line ends, an empty line, a dropped line, a last line
  // without its line end, Windows-1252 bytes in a name.
  WriteAll(path,
           "Zeta;10.0.0.9;40000;;;;;1;1;x,y;carried A;3;carried B;2;17;4000000000\r\n"
           "\r\n"
           "Caff\xE8;192.168.1.10;40000;;0;021234;;4\n"
           "short;1;2\r\n"
           "Alpha;3232235786;40000;4294967295;65535;;+39 06 1;5;0;;;0;;0;0;0");
  CConnectionBook book;
  // Load has to replace the contents: this entry must not be among the three counted below.
  book.AddFromLine("stale;0;0;0;0;;;1", std::nullopt);
  // Load gives 0 here just as it does for a missing file, so the entries, not the result, show
  // what was read.
  EXPECT_EQ(book.Load(path.string(), std::string("Caff\xE8")), 0);
  ASSERT_EQ(book.Size(), 3u);
  ASSERT_NE(book.GetSelected(), nullptr);
  EXPECT_EQ(book.GetSelected()->Name, "Caff\xE8");
  // The value lies above 2147483647, so it survives only in an unsigned 32-bit or a wider field.
  EXPECT_EQ(book.FindByName("Zeta")->ExtraNumber, 4000000000u);
  EXPECT_EQ(book.FindByName("Alpha")->AnalogNumber, std::optional<std::string>("0039061"));

  // Each line ends in CR LF after saving, whatever ended it before, and the entries keep the order
  // of the file. The name byte E8 goes through both ways without conversion.
  ASSERT_EQ(book.Save(path.string()), 1);
  EXPECT_EQ(ReadAll(path),
            "Zeta;167772169;40000;4294967295;65535;;;1;1;x,y;carried A;3;carried B;2;17;4000000000\r\n"
            "Caff\xE8;3232235786;40000;4294967295;65535;021234;;4;1;;;0;;0;0;0\r\n"
            "Alpha;3232235786;40000;4294967295;65535;;0039061;5;0;;;0;;0;0;0\r\n");

  CConnectionBook again;
  again.Load(path.string(), std::nullopt);
  ASSERT_EQ(again.Size(), book.Size());
  for (std::size_t i = 0; i < book.Size(); ++i) {
    // The mark is not part of the written line, so it is cleared in a copy before whole entries
    // are compared.
    CConnectionEntry expected = *book.Entries()[i];
    expected.Marked = 0;  // no last name this time
    EXPECT_EQ(*again.Entries()[i], expected) << i;
  }
  EXPECT_EQ(again.GetSelected(), nullptr);
  EXPECT_EQ(FolderNames(path.parent_path()), std::vector<std::string>{"TAgenda.csv"});  // no temporary file left
}

// Load empties the book even when there is nothing to read; a last name that matches an old entry
// does not keep it.
TEST_F(ConnBookFileTest, MissingOrUnreadableFileGivesAnEmptyBook) {
  CConnectionBook book;
  book.AddFromLine("stale;0;0;0;0;;;1", std::nullopt);
  EXPECT_EQ(book.Load(Path("absent.csv").string(), std::string("stale")), 0);
  EXPECT_TRUE(book.Empty());
  book.AddFromLine("stale;0;0;0;0;;;1", std::nullopt);
  // Unlike the absent path, this one exists, so a check for existence alone would not catch it.
  EXPECT_EQ(book.Load(dir_.path().toStdString(), std::nullopt), 0);  // a folder
  EXPECT_TRUE(book.Empty());
}

TEST_F(ConnBookFileTest, SaveCreatesANewBookAndKeepsModeAndLinks) {
  CConnectionBook book;
  book.AddFromLine("Office;192.168.1.10;40000;;0;;;1", std::nullopt);

  ASSERT_EQ(book.Save(Path("new.csv").string()), 1);
  EXPECT_EQ(ReadAll(Path("new.csv")), "Office;3232235786;40000;4294967295;65535;;;1;1;;;0;;0;0;0\r\n");

  // A book reached through a link: the link stays, its target gets the book,
  // with the target's permissions.
  WriteAll(Path("real.csv"), "old\r\n");
  ::chmod(Path("real.csv").c_str(), 0640);
  fs::create_symlink(Path("real.csv"), Path("link.csv"));
  ASSERT_EQ(book.Save(Path("link.csv").string()), 1);
  // Renaming a new file onto the link's own path would have replaced the link with a regular file.
  EXPECT_TRUE(fs::is_symlink(Path("link.csv")));
  EXPECT_EQ(ReadAll(Path("real.csv")), ReadAll(Path("new.csv")));
  struct stat st {};
  ASSERT_EQ(::stat(Path("real.csv").c_str(), &st), 0);
  // The mask removes the file type bits from st_mode and leaves the permission bits to compare.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // An empty book saves as an empty file.
  CConnectionBook empty;
  ASSERT_EQ(empty.Save(Path("new.csv").string()), 1);
  EXPECT_EQ(ReadAll(Path("new.csv")), "");
}

// Lets writes past `bytes` fail with EFBIG for the life of the object.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The signal has to be ignored before the limit is set: its default action ends the process,
    // while an ignored one lets the write return an error to the code under test.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
  }
  // The limit is lifted before the old handler returns, so no write can meet the limit with the
  // default action in force.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

TEST_F(ConnBookFileTest, FailedSaveLeavesTheOldBook) {
  const std::string oldBook = "Old;1;40000;;;;;1\r\n";
  CConnectionBook book;
  // Each written line is at least 66 bytes, so 200 entries make over 13,000 bytes and the 512-byte
  // limit is hit well inside the data.
  for (int i = 0; i < 200; ++i)
    book.AddFromLine("Entry " + std::to_string(i) + ";192.168.1.10;40000;;0;021234;;4", std::nullopt);

  struct Case {
    const char* what;
    std::string target;
    std::function<void()> prepare;
    bool skipAsRoot = false;
    // In bytes; 0 sets no limit.
    rlim_t sizeLimit = 0;
  } cases[] = {
      {"the target is a folder", "isdir", [&] { fs::create_directory(Path("isdir")); }},
      {"the folder does not exist", "nofolder/book.csv", [] {}},
      {"a write fails part way", "big.csv", [&] { WriteAll(Path("big.csv"), oldBook); }, false, 512},
      {"the folder is read-only", "ro/book.csv",
       [&] {
         // The book has to be written while the folder still allows it. Mode 0555 then permits
         // listing and reading but no creating or renaming in the folder.
         fs::create_directory(Path("ro"));
         WriteAll(Path("ro/book.csv"), oldBook);
         ::chmod(Path("ro").c_str(), 0555);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.skipAsRoot && ::geteuid() == 0) continue;  // root writes anywhere
    c.prepare();
    // The state is recorded after prepare and before Save, so that any difference found later
    // comes from Save itself.
    const fs::path target = Path(c.target);
    const bool existed = fs::exists(target);
    const std::string before = fs::is_regular_file(target) ? ReadAll(target) : "";
    const fs::path folder = target.parent_path();
    const std::vector<std::string> namesBefore =
        fs::is_directory(folder) ? FolderNames(folder) : std::vector<std::string>{};
    int result;
    {
      // The limit applies to the whole process, so this scope ends it right after Save, before the
      // checks below write any output.
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      result = book.Save(target.string());
    }
    EXPECT_EQ(result, 0);
    // A failed save may neither create a missing target nor remove an existing one.
    EXPECT_EQ(fs::exists(target), existed);
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(ReadAll(target), before);
    }
    if (fs::is_directory(folder)) {
      EXPECT_EQ(FolderNames(folder), namesBefore);  // no temporary file left
    }
  }
  ::chmod(Path("ro").c_str(), 0755);
  // The same book saves once the fault is gone.
  EXPECT_EQ(book.Save(Path("big.csv").string()), 1);
}

class ConnBookSettingsTest : public testsupport::AppFixture {};

TEST_F(ConnBookSettingsTest, ValuesLiveInTheComponentsKey) {
  EXPECT_FALSE(ReadConnSetting(kSettingLastName));
  EXPECT_TRUE(WriteConnSetting(kSettingLastName, "Office"));
  EXPECT_EQ(ReadConnSetting(kSettingLastName), "Office");
  EXPECT_EQ(platform::SettingsKey("Software\\Gavrel Applications\\Linvara").ReadText("LastName"), "Office");
  // The same name under the program's own key has to stay absent, which shows that the value is
  // not written to both.
  EXPECT_FALSE(platform::SettingsKey("Software\\Gavrel Applications\\NexaloSw").Has("LastName"));
  WriteConnSetting(kSettingLastType, "");
  EXPECT_EQ(ReadConnSetting(kSettingLastType), "");  // an empty value is still a value

  // A value is read whole, however long: a long path is no missing one.
  for (std::size_t size : {259u, 260u, 4095u}) {
    SCOPED_TRACE(size);
    WriteConnSetting(kSettingFile, std::string(size, 'f'));
    // Asserted first, because the next line dereferences the optional.
    ASSERT_TRUE(ReadConnSetting(kSettingFile));
    EXPECT_EQ(ReadConnSetting(kSettingFile)->size(), size);
  }
}

TEST_F(ConnBookSettingsTest, DefaultsOfBookPathAndPppoePort) {
  // Nothing is stored yet, so this first call falls back to the default path and also writes it to
  // the setting. A path stored later wins over the default.
  const std::string path = BookPathSetting();
  EXPECT_EQ(path, InitDefaultBookPath());
  EXPECT_EQ(fs::path(path).filename(), "TAgenda.csv");
  EXPECT_EQ(ReadConnSetting(kSettingFile), path);  // written when missing
  WriteConnSetting(kSettingFile, "/books/mine.csv");
  EXPECT_EQ(BookPathSetting(), "/books/mine.csv");

  // The argument decides whether a missing port is stored: false only returns the default 40001,
  // true writes it too. A stored value, here 40101, is returned as it is.
  EXPECT_EQ(PppoePortSetting(false), "40001");
  EXPECT_FALSE(ReadConnSetting(kSettingPppoePort));
  EXPECT_EQ(PppoePortSetting(true), "40001");
  EXPECT_EQ(ReadConnSetting(kSettingPppoePort), "40001");
  WriteConnSetting(kSettingPppoePort, "40101");
  EXPECT_EQ(PppoePortSetting(true), "40101");

  for (const char* name : {kSettingPppoeConnection, kSettingPppoeIp, kSettingIsdnRas, kSettingAnalogRas})
    EXPECT_FALSE(ReadConnSetting(name)) << name;
}

// The default book lives with the user's data, not beside the program (a
// build folder that is cleaned would take every entry with it).
TEST_F(ConnBookSettingsTest, TheDefaultBookLivesInTheUsersDataFolder) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The text is copied because setenv may invalidate the pointer from getenv; afterwards the
  // pointer only tells whether the variable was set.
  const std::string savedValue = saved ? saved : "";
  const std::string data = TempPath("xdg").toStdString();
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  EXPECT_EQ(UserDataFolder(), data + "/telvane");
  EXPECT_EQ(InitDefaultBookPath(), data + "/telvane/TAgenda.csv");
  EXPECT_TRUE(fs::is_directory(data + "/telvane"));  // made, so the first save finds it
  // On Linux this link names the running executable, which gives the folder the book must not be
  // in.
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_NE(fs::path(InitDefaultBookPath()).parent_path(), exe.parent_path());
  // A relative XDG_DATA_HOME is to be ignored: the home's .local/share stands.
  ::setenv("XDG_DATA_HOME", "relative/data", 1);
  const char* home = std::getenv("HOME");
  if (home && *home) EXPECT_EQ(UserDataFolder(), std::string(home) + "/.local/share/telvane");
  // The tests share one process, so the variable is restored. One that was not set is removed
  // again, since unset and empty are different states.
  if (saved)
    ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

// A "File" naming the book beside the program moves, once, to the data
// folder; any other "File" is the user's choice and stays.
TEST_F(ConnBookSettingsTest, ABookBesideTheProgramMovesOnceToTheDataFolder) {
  const fs::path program = TempPath("program").toStdString();
  // The folder and its parent are both missing, so the move has to create the whole path.
  const fs::path data = TempPath("data/telvane").toStdString();  // not there yet
  fs::create_directories(program);
  const std::string book = "Office;2130706433;40000;4294967295;65535;;;1;1;;;0;;0;0;0\r\n";
  WriteAll(program / "TAgenda.csv", book);

  EXPECT_EQ(MoveProgramFolderBook((program / "TAgenda.csv").string(), program.string(), data.string()),
            (data / "TAgenda.csv").string());
  EXPECT_EQ(ReadAll(data / "TAgenda.csv"), book);
  EXPECT_FALSE(fs::exists(program / "TAgenda.csv"));

  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  } cases[] = {
      // Moved already: the data folder's book is used as it stands.
      {"the data folder's book", (data / "TAgenda.csv").string(), (data / "TAgenda.csv").string()},
      {"a book of the user's", (program / "mine.csv").string(), (program / "mine.csv").string()},
      {"another folder's TAgenda.csv", (program / "sub" / "TAgenda.csv").string(),
       (program / "sub" / "TAgenda.csv").string()},
      // Nothing beside the program yet: only "File" changes.
      {"no book beside the program", (program / "TAgenda.csv").string(), (data / "TAgenda.csv").string()},
  };
  // The cases rely on the move above: the data folder holds the book and the program folder has
  // none. The path alone decides here; mine.csv and the sub folder are never created.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MoveProgramFolderBook(c.file, program.string(), data.string()), c.expected);
  }

  // A book already in the data folder is never written over: both stay, and
  // the one beside the program stays in use.
  WriteAll(program / "TAgenda.csv", "Old;1;2;3;4;;;1\r\n");
  EXPECT_EQ(MoveProgramFolderBook((program / "TAgenda.csv").string(), program.string(), data.string()),
            (program / "TAgenda.csv").string());
  // The bytes are still those of the first book, so the second one was not moved over it.
  EXPECT_EQ(ReadAll(data / "TAgenda.csv"), book);
  EXPECT_TRUE(fs::exists(program / "TAgenda.csv"));

  // A data folder that cannot be made leaves the book where it is.
  fs::remove(data / "TAgenda.csv");
  // A regular file where the parent folder should be makes creating "blocked/x" fail for root too,
  // unlike a read-only folder.
  const fs::path blocked = TempPath("blocked").toStdString();
  WriteAll(blocked, "a file, not a folder");
  EXPECT_EQ(MoveProgramFolderBook((program / "TAgenda.csv").string(), program.string(), (blocked / "x").string()),
            (program / "TAgenda.csv").string());
  EXPECT_TRUE(fs::exists(program / "TAgenda.csv"));
}

TEST_F(ConnBookSettingsTest, PppoeAddressIsStoredReversed) {
  EXPECT_EQ(FormatReversedAddress(0xC0A801FE), "254.1.168.192");
  EXPECT_EQ(ParseReversedAddress("254.1.168.192"), 0xC0A801FEu);
  EXPECT_EQ(ParseReversedAddress(FormatReversedAddress(0x0A000001)), 0x0A000001u);
  EXPECT_FALSE(ParseReversedAddress(""));
  // This address reads the same in both directions, so the value for "not set" is refused here as
  // well.
  EXPECT_FALSE(ParseReversedAddress("255.255.255.255"));
  EXPECT_FALSE(ParseReversedAddress("1.2.3.999"));
}

}  // namespace
