// The provisioning download against the loopback HTTP server, through the
// program's own HTTP client: what it asks, the messages of its failures, the
// locations that open no connection, and the versions list with the
// directories and the servers it remembers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "ip/ProvisioningDownload.h"
#include "ip/ui/ProvisioningLoad.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "store/ProgramSettings.h"
#include "support/AppFixture.h"
#include "support/FakeHttpServer.h"
#include "support/TimeFactor.h"

namespace {

using namespace std::chrono_literals;

// Stops just before the error number, so that each test appends the number and, where it matters,
// the quoted address. The tests expect only a part of the whole message.
const char* const kHttpMessage =
    "It's temporarily impossible to load from the specified URL the information about Ip Phones, the firmware "
    "files and the versions.\n\n(Error HTTP code ";

// Gives each test a loopback server and an empty provisioning block. The block belongs to the
// global configuration image and would otherwise carry addresses and directories from one test
// into the next.
class ProvisioningDownloadTest : public testsupport::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    TheConfigImage().provisioning.ResetBlock();
  }
  void TearDown() override {
    // Emptied before the base class tears down, since that step checks the records against the
    // stored items.
    TheConfigImage().provisioning.ResetBlock();
    AppFixture::TearDown();
  }
  static void StoreAddress(std::uint16_t token, const std::string& text) {
    // The length counts the closing zero byte, which is part of the item's value.
    ApplyConfigRecord(token, 0x0500, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                      static_cast<std::uint16_t>(text.size() + 1));
  }
  // A reference to the live records, so a test that reads it after a load sees what that load set.
  static const ProvisioningBlock& Block() { return TheConfigImage().provisioning.Records(); }
  testsupport::FakeHttpServer server_;
};

// The fixture of its tests that measure wall-clock time: ctest runs them
// alone (see support/TimeFactor.h).
using ProvisioningDownloadTimed = ProvisioningDownloadTest;

TEST_F(ProvisioningDownloadTest, TheRequestAsksForTheFileInTheDirectory) {
  // The first line is a header and gives no row. "a;b;;c;" fills columns 0 to 4 with a, b, an
  // empty text, c and an empty text; the short row "d" is padded with empty texts, so one row
  // index fits every column.
  server_.Serve("/dir/GS.csv", "header\r\na;b;;c;\r\nd\r\n");
  CsvColumns columns;
  ASSERT_TRUE(DownloadCsvTable(server_.Location("dir/"), "GS.csv", 1377, columns));
  EXPECT_EQ(columns[0], (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(columns[2], (std::vector<std::string>{"", ""}));
  EXPECT_EQ(columns[3], (std::vector<std::string>{"c", ""}));
  ASSERT_EQ(server_.Requests().size(), 1u);
  const testsupport::HttpRequestSeen seen = server_.Requests()[0];
  EXPECT_EQ(seen.requestLine, "GET /dir/GS.csv HTTP/1.1");
  EXPECT_EQ(seen.Header("User-Agent"), "My Session");
  EXPECT_EQ(seen.Header("Cache-Control"), "no-cache");
  EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(ProvisioningDownloadTimed, FailuresShowTheHttpMessageAndLeaveTheColumns) {
  server_.Redirect("/dir/moved.csv", "/dir/GS.csv");
  // The target of the redirection really exists: a client that followed it would succeed and
  // return true, and the test would notice.
  server_.Serve("/dir/GS.csv", "h\nnew\n");
  server_.Serve("/dir/half.csv", std::string(4000, 'x'));
  struct Case {
    std::string file;
    std::string code;
  };
  // The message names the address without a scheme, as host, port and path.
  const std::string host = "127.0.0.1:" + std::to_string(server_.Port());
  for (const Case& c : {Case{"missing.csv", "404"}, Case{"moved.csv", "302"}}) {
    // Every column starts with a known text, so the comparison after the call shows that a failed
    // download leaves the caller's table alone.
    const CsvColumns before(kCsvColumns, std::vector<std::string>{"old"});
    CsvColumns columns = before;
    Prompts().Expect(platform::IDOK, std::string(kHttpMessage) + c.code + " '" + host + "/dir/" + c.file + "')");
    EXPECT_FALSE(DownloadCsvTable(server_.Location("dir/"), c.file, 1377, columns)) << c.file;
    EXPECT_EQ(columns, before);
  }
  // One request for each of the two files; following the redirection would have made a third.
  EXPECT_EQ(server_.Requests().size(), 2u);  // the redirection was not followed

  // A body dropped half way ends within the program's limit, with its number.
  server_.DropAfterBodyBytes(100);
  CsvColumns columns;
  Prompts().Expect(platform::IDOK, std::string(kHttpMessage) + "4 '" + host + "/dir/half.csv')");
  const auto start = std::chrono::steady_clock::now();
  // The server promises 4000 bytes and stops after 100. The call must neither wait on for the rest
  // nor hand over the part that came.
  EXPECT_FALSE(DownloadCsvTable(server_.Location("dir/"), "half.csv", 1377, columns));
  EXPECT_LT(std::chrono::steady_clock::now() - start, testsupport::Scaled(5s));
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ProvisioningDownloadTest, UnsafeLocationsOpenNoConnection) {
  const std::string port = std::to_string(server_.Port());
  // In turn: a scheme, a user name, no closing slash, a bracketed host, and a path that is too
  // long. The file name is joined straight to the location, so without the slash a port 8080 would
  // read "8080GS.csv". All of them name the listening server, so an attempt to connect would be
  // counted.
  for (const std::string& location : {"http://127.0.0.1:" + port + "/dir/", "user@127.0.0.1:" + port + "/dir/",
                                      "127.0.0.1:" + port, "[127.0.0.1]:" + port + "/",
                                     "127.0.0.1:" + port + "/" + std::string(260, 'd')}) {
    CsvColumns columns;
    // The expected text ends at the opening quote because the address after it differs from case
    // to case.
    Prompts().Expect(platform::IDOK, std::string(kHttpMessage) + "1 '");
    EXPECT_FALSE(DownloadCsvTable(location, "GS.csv", 1377, columns)) << location;
  }
  // An empty location fails silently.
  CsvColumns columns;
  EXPECT_FALSE(DownloadCsvTable("", "GS.csv", 1377, columns));
  EXPECT_TRUE(Prompts().AllAnswered());
  // One message for each of the five refused locations, and none for the empty one.
  EXPECT_EQ(Prompts().Shown().size(), 5u);
  EXPECT_EQ(server_.ConnectionCount(), 0);
}

TEST_F(ProvisioningDownloadTest, ABodyIsReadToTenThousandBytesAndAHeaderAloneIsAFormatError) {
  std::string body = "h\n";
  // With its header this makes 150 lines but only about 1,100 bytes, so the byte limit plays no
  // part. The 99 rows expected below come from a limit of 100 lines, header included.
  for (int i = 1; i < 150; ++i) body += "line" + std::to_string(i) + "\n";
  server_.Serve("/d/lines.csv", body);
  // The header takes 2 bytes and the long row 9994 and its line end, 9997 in all. Three bytes
  // remain up to 10000, so the next row arrives as "abc" and the last one not at all.
  server_.Serve("/d/big.csv", "h\n" + std::string(9994, 'x') + "\nabcdefghij\n" + std::string(2000, 'y'));
  server_.Serve("/d/header.csv", "vendor0;vendor1\r\n");
  CsvColumns columns;
  ASSERT_TRUE(DownloadCsvTable(server_.Location("d/"), "lines.csv", 1377, columns));
  EXPECT_EQ(columns[0].size(), 99u);
  ASSERT_TRUE(DownloadCsvTable(server_.Location("d/"), "big.csv", 1377, columns));
  // The same table held 99 rows a moment ago: a successful download replaces the contents and does
  // not add to them.
  EXPECT_EQ(columns[0], (std::vector<std::string>{std::string(260, 'x'), "abc"}));  // fields cut to 260

  Prompts().Expect(platform::IDOK, "File containing information about Grandstream phones has wrong format!");
  EXPECT_FALSE(DownloadCsvTable(server_.Location("d/"), "header.csv", 1377, columns));
  EXPECT_TRUE(Prompts().AllAnswered());
}

// "IpPhones.csv": one directory per vendor, in the vendor order.
const char* const kVersionsList = "Linksys;GS;Thomson;Snom;Yealink;Polycom;Aastra\nlk/;gs/;th/;sn/;ye/;po/;as/\n";

TEST_F(ProvisioningDownloadTest, TheVersionsListSetsEveryVendorsDirectories) {
  server_.Serve("/v/IpPhones.csv", kVersionsList);
  const std::string list = server_.Location("v/");
  // With a local server, and without one: the local base is then the list
  // given, not the stored address (a newly typed server is used at once).
  ASSERT_TRUE(LoadIpPhoneProvisioning(*PbxText::FromUi(list), *PbxText::FromUi("prov.example/fw/")));
  // Index 1 is the second vendor of the list, GS. Its "gs/" is joined to the address of the list
  // for the firmware directory and to the local server for the local one.
  EXPECT_EQ(Block().firmwareDirectory[1].Bytes(), list + "gs/");
  EXPECT_EQ(Block().localDirectory[1].Bytes(), "prov.example/fw/gs/");
  EXPECT_EQ(Block().localDirectory[6].Bytes(), "prov.example/fw/as/");
  // The load has not stored the address it was given. As the two differ, the next check can tell
  // which of them served as the local base.
  ASSERT_NE(Block().versionsListAddress.Bytes(), list);
  ASSERT_TRUE(LoadIpPhoneProvisioning(*PbxText::FromUi(list), *PbxText::FromUi("")));
  EXPECT_EQ(Block().localDirectory[3].Bytes(), list + "sn/");
  EXPECT_EQ(Block().firmwareDirectory, Block().localDirectory);
}

TEST_F(ProvisioningDownloadTest, AFailedListOrALongDirectoryFallsBackToTheStoredAddress) {
  StoreAddress(0x273F, "stored.example/list/");
  // A header without the row of directories is a format error. Every vendor then gets the bare
  // base addresses, with no directory of its own.
  server_.Serve("/v/IpPhones.csv", "Linksys;GS;Thomson;Snom;Yealink;Polycom;Aastra\n");
  Prompts().Expect(platform::IDOK, "File containing information about IP phones directory provisioning");
  EXPECT_FALSE(LoadIpPhoneProvisioning(*PbxText::FromUi(server_.Location("v/")), *PbxText::FromUi("local.example/")));
  for (std::size_t v = 0; v < 7; ++v) {
    EXPECT_EQ(Block().firmwareDirectory[v].Bytes(), "stored.example/list/");
    EXPECT_EQ(Block().localDirectory[v].Bytes(), "local.example/");
  }

  // A vendor column that makes a directory over 259 characters, or holds a
  // control byte, is not used; the others are.
  server_.Serve("/v/IpPhones.csv", "h\nlk/;" + std::string(250, 'g') + "/;t\x01h/;sn/\n");
  ASSERT_TRUE(LoadIpPhoneProvisioning(*PbxText::FromUi(server_.Location("v/")), *PbxText::FromUi("local.example/")));
  EXPECT_EQ(Block().firmwareDirectory[0].Bytes(), server_.Location("v/lk/"));
  EXPECT_EQ(Block().firmwareDirectory[1].Bytes(), "stored.example/list/");
  EXPECT_EQ(Block().localDirectory[1].Bytes(), "local.example/");
  EXPECT_EQ(Block().firmwareDirectory[2].Bytes(), "stored.example/list/");
  EXPECT_EQ(Block().localDirectory[3].Bytes(), "local.example/sn/");
  EXPECT_TRUE(Prompts().AllAnswered());
}

TEST_F(ProvisioningDownloadTest, AWorkingServerIsRememberedOnceAndTheDefaultNever) {
  server_.Serve("/v/IpPhones.csv", kVersionsList);
  theApp().LoadSettings();  // as at start: the default address alone
  ASSERT_EQ(theApp().ProvisioningUrls, std::vector<std::string>{kDefaultProvisioningUrl});
  const std::string list = server_.Location("v/");
  // Three identical loads, so a server added without a look at the list would show up more than
  // once.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(LoadIpPhoneProvisioning(*PbxText::FromUi(list), *PbxText::FromUi("local.example/")));
  const std::vector<std::string> expected = {kDefaultProvisioningUrl, list, "local.example/"};
  EXPECT_EQ(theApp().ProvisioningUrls, expected);
  // The list is also written to the program's settings, in the same order as in memory.
  EXPECT_EQ(theApp().ProgramKey.ReadTextList(kProvisioningUrlsValue), expected);

  // A server that failed is not remembered.
  theApp().ProvisioningUrls = {};
  Prompts().Expect(platform::IDOK, "(Error HTTP code 404");
  EXPECT_FALSE(LoadIpPhoneProvisioning(*PbxText::FromUi(server_.Location("none/")), *PbxText::FromUi("")));
  EXPECT_TRUE(theApp().ProvisioningUrls.empty());
  // With no address stored, the block gives the default. The failed load therefore had the default
  // as its fallback, and the list above still stayed empty.
  EXPECT_EQ(std::string(kDefaultProvisioningUrl), Block().versionsListAddress.Bytes());
}

}  // namespace
