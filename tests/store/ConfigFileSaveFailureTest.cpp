// A save that fails leaves the old file as it was and says why.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "store/ConfigFile.h"
#include "store/ConfigFileWriter.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/ItemFeed.h"
#include "support/ConfigGenerator.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Limits the size of files this process writes; a write past the limit fails
// with EFBIG instead of raising SIGXFSZ. Restores both on destruction.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

class ConfigFileSaveFailureTest : public testsupport::ConfigFixture {
 protected:
  fs::path Path(const std::string& name) const { return fs::path(TempPath(QString::fromStdString(name)).toStdString()); }
  // Everything in the folder but the fixture's settings file.
  static std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
      if (e.path().filename() != "settings.ini") names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(ConfigFileSaveFailureTest, OldFileStaysAndTheFailureIsReported) {
  const std::string old = "the previous configuration";
  struct Case {
    const char* what;
    std::function<fs::path()> prepare;  // returns the target
    ConfigFileStatus status;
    int errorNumber;  // 0: any
  };
  // Big enough to need more than one buffer of writes.
  testsupport::GenerateConfiguration(20000, [](const testsupport::GeneratedItem& i) {
    testsupport::LoadItemValue(i.token, i.id, i.value);
  });
  std::vector<Case> cases = {
      {"target is a folder",
       [this] {
         fs::create_directory(Path("folder.mem"));
         return Path("folder.mem");
       },
       ConfigFileStatus::CannotOpen, EISDIR},
      {"folder missing", [this] { return Path("missing") / "x.mem"; },
       ConfigFileStatus::CannotOpen, ENOENT},
      {"write fails",
       [&] {
         std::ofstream(Path("big.mem"), std::ios::binary) << old;
         return Path("big.mem");
       },
       ConfigFileStatus::WriteFailed, EFBIG},
  };
  if (::geteuid() != 0) {
    cases.push_back({"folder not writable",
                     [&] {
                       fs::create_directory(Path("locked"));
                       std::ofstream(Path("locked") / "x.mem", std::ios::binary) << old;
                       fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
                       return Path("locked") / "x.mem";
                     },
                     ConfigFileStatus::CannotOpen, EACCES});
  } else {
    // The superuser writes everywhere but where no file can be created.
    cases.push_back({"folder takes no file", [] { return fs::path("/proc/self/x.mem"); },
                     ConfigFileStatus::CannotOpen, 0});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = c.prepare();
    const bool existed = fs::is_regular_file(target);
    const auto before = Listing(target.parent_path());

    ConfigFileResult saved;
    if (c.status == ConfigFileStatus::WriteFailed) {
      FileSizeLimit limit(100000);  // far below the configuration's size
      saved = SaveConfigFile(target, CONFIG_FILE_ALL);
    } else {
      saved = SaveConfigFile(target, CONFIG_FILE_ALL);
    }
    EXPECT_EQ(saved.status, c.status) << DescribeConfigFileResult(saved);
    if (c.errorNumber) {
      EXPECT_EQ(saved.errorNumber, c.errorNumber) << DescribeConfigFileResult(saved);
    }
    EXPECT_NE(saved.errorNumber, 0);
    EXPECT_FALSE(DescribeConfigFileResult(saved).empty());
    if (existed) {
      EXPECT_EQ(Contents(target), old);
    }
    EXPECT_EQ(Listing(target.parent_path()), before);  // no temporary file left behind
  }
  // The data memory still holds the generation the save stored.
  EXPECT_NE(DataMem().Lookup(TOKEN_PBX_GENERATION, ID_SYSTEM), nullptr);
  std::error_code ec;  // let the fixture remove the folder
  fs::permissions(Path("locked"), fs::perms::owner_all, fs::perm_options::replace, ec);
}

TEST_F(ConfigFileSaveFailureTest, WriterCommitsOnlyWhatWasWrittenWhole) {
  const fs::path target = Path("plain.bin");
  { std::ofstream(target, std::ios::binary) << "old"; }
  {
    ConfigFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    ASSERT_TRUE(writer.Write("abandoned", 9));
    // Destroyed without Commit: the target stays.
  }
  EXPECT_EQ(Contents(target), "old");
  const std::string big(200000, 'b');  // several buffers
  ConfigFileWriter writer;
  ASSERT_TRUE(writer.Open(target));
  ASSERT_TRUE(writer.Write(big.data(), 1));
  ASSERT_TRUE(writer.Write(big.data() + 1, big.size() - 1));
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(Contents(target), big);
  EXPECT_EQ(Listing(target.parent_path()), std::set<std::string>{"plain.bin"});
  EXPECT_FALSE(writer.Write("x", 1));  // closed after commit
}

}  // namespace
