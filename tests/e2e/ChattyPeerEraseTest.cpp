// Erases run as the user runs them against a PBX that talks while it should
// only answer: before each acknowledge the fake sends data items nobody asked
// for (new records of the request's table, new entries in its record's
// lists, whole lists replaced), which the program stores and applies at
// once, during the wait. Each case runs the erase twice over the same office,
// once against a quiet peer and once against the chatty one: every delete the
// quiet run sent must reach the chatty peer too (and every write: a cascade
// also rewrites what other records hold), and the program must stay
// connected and keep its memory whole (the sanitizers watch the run). After
// the chatty run nothing is left of an erased record, on the PBX or in the
// data memory, and the image is the one the data memory makes when it is
// applied again (as a saved file read back).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "ddi_lcr/ui/DDITable.h"
#include "ddi_lcr/ui/LcrPref.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "ddi_lcr/ui/LcrTarif.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/Telbox.h"
#include "extensions/ui/UserMsg.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/HolTab.h"
#include "ip/ui/WebRelayTable.h"
#include "kit/EraseDlg.h"
#include "kit/RecordListBody.h"
#include "kit/RecordSheet.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ReportList.h"
#include "shell/AppViews.h"
#include "shell/Tree.h"
#include "ddi_lcr/DdiRecords.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/StoredItems.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::chatty_erase {
namespace {

using testsupport::ConfigBuilder;
using testsupport::FakeItem;
using testsupport::FakePbx;
using testsupport::FakeRequest;
using Request = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>;  // write or delete, token, id
// Whether an item (token, id) belongs to the erased record.
using ItemOfRecord = std::function<bool(std::uint16_t token, std::uint16_t id)>;

constexpr std::uint16_t kA = office::kReception, kB = office::kDesk;
constexpr std::uint16_t kOperatorGroup = 0x2000, kLine = 0x4000, kTrunkNumber = 0x0200, kRoute = 0x0300;
constexpr std::uint16_t kBarring = 0x0800, kDdiTable = 0x0E00, kCarrier = 0x0B01, kNode = 0x1003;
constexpr std::uint16_t kDialCode = 0x0A00, kRelay = 0x1403;
// Intercall destination entries.
constexpr std::uint16_t kChannel7Day = 0x0010, kChannel7Night = 0x0011, kChannel6Night = 0x0012;
// Commands of the extensions' menus that open the record sheet on a page.
constexpr unsigned kDirPage = 32801, kAcdPage = 32803, kMessagesPage = 32804;

// The office of the link fixture with something of every table, and records
// that name each other across the tables, so that every erase has a cascade.
std::vector<testsupport::ConfigItem> LinkedOffice() {
  ConfigBuilder b;
  // Extension B names A as associated extension and wrong-dialling
  // destination; A has one user message (from B), private directory
  // entries, ACD numbers and a key on B; B has two user messages from A and
  // a key on public directory entry 1.
  b.Number(0x0433, kB, kA).Number(0x0122, kB, kA);
  b.Text(0x3000, kA, "8001\x7f" "0\x7f" "201\x7f" "call back");
  b.Text(0x3000, kB, "8000\x7f" "0\x7f" "200\x7f" "fax").Text(0x3001, kB, "8000\x7f" "0\x7f" "200\x7f" "lunch");
  b.PrivateDirEntry(kA, 0, 0x7FFF, "0612345678", "Bank").PrivateDirEntry(kA, 1, 0x7FFF, "112", "Help");
  b.Text(0x2900, kA, "250\x7f" "Sales").Text(0x2901, kA, "251\x7f" "Support");
  b.ProgrammableKey(kA, 0, 1, kB).ProgrammableKey(kB, 0, 3, 1);
  // The operator group (A its member) has an ACD number; a second group
  // diverts to it.
  b.Text(0x2404, kOperatorGroup, "8000\x7f" "8001").Text(0x2900, kOperatorGroup, "260\x7f" "Ops");
  b.Text(0x2401, 0x2001, "691").Text(0x2402, 0x2001, "Back").Number(0x2404, 0x2001, office::kLoopPhone);
  b.Number(0x24B3, 0x2001, kOperatorGroup);
  // Company 0 works in two modes; company 1 has one, with B as its operator.
  b.Text(0x27A0, 0x0500, "Day").Text(0x27A1, 0x0500, "Night");
  b.Text(0x7001, 1, "Branch").Text(0x27A0, 0x0501, "Day").Text(0x27A1, 0x0501, "Night").Number(0x2AF0, 0x0601, kB);
  // B works in company 1 with no setting of its own in any mode, and carries
  // Intercall channel 7, whose events go to A in both modes; A's channel 6
  // (company 0) sends one event to B.
  b.Number(0x012F, kB, 1).Number(0x0432, kB, 7).Number(0x0432, kA, 6);
  b.Text(0x6010, kChannel7Day, "7\x7f" "1\x7f" "8000").Text(0x6011, kChannel7Night, "7\x7f" "2\x7f" "8000");
  b.Text(0x6011, kChannel6Night, "6\x7f" "1\x7f" "8001");
  b.Number(0x2801, 0x0700, 0x0C19).Number(0x2801, 0x0701, 0x0101);  // holidays
  // Two trunk lines on port 0/00, both in route 0 and in a trunk number
  // that sends calls to A and to the DDI table in every mode.
  b.Number(0x2001, kLine, 0).Number(0x2001, kLine + 1, 0);
  b.Text(0x2301, kRoute, "4000\x7f" "4001").Number(0x2302, kRoute, 1).Text(0x2301, kRoute + 1, "4001");
  b.Text(0x2102, kTrunkNumber, "0551000").Text(0x2104, kTrunkNumber, "Main").Text(0x2106, kTrunkNumber, "4000\x7f" "4001");
  for (std::uint16_t m = 0; m < 2; ++m)
    b.Number(static_cast<std::uint16_t>(0x21E0 | m), kTrunkNumber, kA)
        .Number(static_cast<std::uint16_t>(0x21B0 | m), kTrunkNumber, kDdiTable)
        .Number(static_cast<std::uint16_t>(0x2160 | m), kTrunkNumber, 120);
  b.Text(0x2C01, kBarring, "00,0039,899\x7f" "800");
  // A DDI table whose entries reach A and the operator group; B uses it.
  b.Text(0x3500, kDdiTable, "DDI 1").Text(0x3501, kDdiTable, "20");
  b.Text(0x3601, kDdiTable, "21\x7f" "8000\x7f" "Front").Text(0x3602, kDdiTable, "22\x7f" "2000\x7f" "Ops");
  b.Number(0x011B, kB, kDdiTable);
  // The office's carrier selects route 0 and has two scales.
  b.Number(0x3105, kCarrier, kRoute);
  b.Scale(kCarrier, 0, 0x0A00, 0x7C, 0x0800, 0x121E, 1200, 500).Scale(kCarrier, 1, 0x0A00, 0xFF, 0, 0x1700, 2500, 0);
  // A network node reached through route 0, with an extension of its own.
  b.Text(0x3903, kNode, "Roma").Text(0x3901, kNode, "0612345").Number(0x3904, kNode, kRoute);
  b.Text(0x0101, 0x8C05, "100").Text(0x0102, 0x8C05, "305");
  // Phone boxes of A and B.
  b.Number(0x3801, 0, kA).Number(0x3801, 1, kB);
  // A web relay.
  b.Text(0x3D01, kRelay, "c0a80005\x7f" "50").Text(0x3D02, kRelay, "Gate");
  return b.Items();
}

// One erase as the user asks for it: the leaves of a table chosen in the
// tree, then a command of the table's menus (Erase, or one that opens a list
// dialog), or a double click on the first leaf when the command is 0. The
// hook answers the dialog the command opens; the question, when there is
// one, is answered Yes.
struct EraseCase {
  const char* name;
  int kind;
  std::vector<std::uint16_t> keys;
  unsigned command;
  std::function<void()> hook;
  const char* question;
  // Null: the chatty peer of the fake. Else what the peer sends instead,
  // made anew for each run.
  std::function<FakePbx::Chatter()> chatter;
  // For the erase of whole records, which items are the record's (null:
  // every item at one of the keys); a list erase checks none.
  ItemOfRecord itemOfRecord = nullptr;
  bool wholeRecords = false;
};

// The records of the image, table by table, with what a lost item would
// change in them.
using ImageSummary = std::map<std::string, std::set<std::string>>;
ImageSummary SummariseImage() {
  const CConfigImage& image = TheConfigImage();
  ImageSummary out;
  const auto add = [&out](const char* table, const auto& records, auto describe) {
    for (const auto& rec : records) out[table].insert(describe(*rec));
  };
  const auto hex = [](unsigned v) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    return std::string(text);
  };
  add("extensions", image.extensions.Records(), [&](const CExtension& e) {
    return hex(e.key) + " " + e.number + " " + e.name.Bytes() + " messages " + std::to_string(e.userMessages.size()) +
           " directory " + std::to_string(e.privateDirectory.size());
  });
  add("groups", image.groups.Records(), [&](const CCallGroup& g) { return hex(g.code) + " " + g.number; });
  add("trunk lines", image.trunkLines.Records(), [&](const CTrunkLine& l) { return hex(l.key); });
  add("trunk numbers", image.trunkNumbers.Records(), [&](const CTrunkNumber& t) { return hex(t.key) + " " + t.number; });
  add("routes", image.routes.Records(), [&](const CRoute& r) { return hex(r.key); });
  add("barring tables", image.barringTables.Records(), [&](const CBarringTable& b) { return hex(b.key); });
  add("DDI tables", image.ddiTables.Records(), [&](const CDdiTableRec& d) {
    return hex(d.key) + " entries " + std::to_string(d.EntryCount());
  });
  add("carriers", image.lcr.Carriers(), [&](const CLcrCarrier& c) { return hex(c.key); });
  add("companies", image.companies.Records(), [&](const CCompany& c) { return hex(c.number) + " " + c.name.Bytes(); });
  add("network nodes", image.networkNodes.Records(), [&](const CNetNodeRec& n) { return hex(n.id); });
  add("public directory", image.publicDir.Records(), [&](const CPublicDirEntry& p) { return hex(p.index); });
  add("dialling codes", image.lcr.DialCodes(), [&](const CLcrDialCode& d) { return hex(d.id) + " " + d.name.Bytes(); });
  add("web relays", image.webRelays.Records(), [&](const CWebRelayRec& r) { return hex(r.id) + " " + r.name.Bytes(); });
  return out;
}

// The image built anew from the data memory alone, as a file read back
// builds it.
void ApplyDataMemoryAgain() {
  std::vector<std::tuple<std::uint16_t, std::uint16_t, std::vector<std::uint8_t>>> items;
  for (sConfigKey key : DataMem().Keys()) {
    const CDataMemRec* rec = DataMem().Lookup(key);
    const std::uint8_t* value = rec->Value();
    items.emplace_back(rec->Token(), rec->Id(), std::vector<std::uint8_t>(value, value + rec->ValueLength()));
  }
  CConfigImage& image = TheConfigImage();
  image.Clear();
  image.ResetBeforeLoad();
  for (const auto& [token, id, value] : items)
    image.ApplyItem(token, id, value.data(), static_cast<std::uint16_t>(value.size()));
  image.FinishLoad();
}

// Erase and OK in the erase dialog.
void EraseDialogOk() {
  platform::Dialog::SetModalHook<CDelete>([](CDelete& d) {
    d.PressButton(platform::IDOK);
    return d.result();
  });
}

// The rows of these ids chosen in a list dialog, then its Erase button.
template <class Dialog>
std::function<void()> ListErase(std::vector<std::int64_t> rows, int eraseButton) {
  return [rows, eraseButton] {
    platform::Dialog::SetModalHook<Dialog>([rows, eraseButton](Dialog& d) {
      d.List()->SelectRowsWithData(rows);
      EXPECT_THAT(d.List()->SelectedData(), testing::UnorderedElementsAreArray(rows)) << "rows to erase";
      d.PressButton(eraseButton);
      return platform::IDCANCEL;
    });
  };
}

// Every entry of a list on one page of the record sheet, then its Erase
// button; the sheet is cancelled afterwards (the erase does not wait for OK).
template <class Page>
std::function<void()> PageErase(int eraseButton) {
  return [eraseButton] {
    platform::Dialog::SetModalHook<CRecordSheet>([eraseButton](CRecordSheet& sheet) {
      Page* page = nullptr;
      for (int i = 0; i < sheet.PageCount() && !page; ++i) page = dynamic_cast<Page*>(sheet.Page(i));
      EXPECT_TRUE(page && sheet.SetActivePage(sheet.PageIndex(page))) << "no such page";
      if (!page) return platform::IDCANCEL;
      page->List()->selectAll();
      page->PressButton(eraseButton);
      sheet.PressButton(platform::IDCANCEL);
      return sheet.result();
    });
  };
}

std::ostream& operator<<(std::ostream& out, const EraseCase& c) { return out << c.name; }

// The first case seen: when the delete of B's first link to A reaches the
// PBX, it announces one extension the image does not hold.
FakePbx::Chatter NewExtensionAtBsFirstLink() {
  auto sent = std::make_shared<std::atomic<bool>>(false);
  return [sent](const FakeRequest& r) -> std::vector<FakeItem> {
    const bool link = r.code == testsupport::fakecode::kDeleteItem && r.arg1 == kB &&
                      (r.arg2 == 0x0433 || r.arg2 == 0x0122);
    if (!link || sent->exchange(true)) return {};
    return {{0x0103, 0x8100, testsupport::bytes::Text("Visitor")}};
  };
}

// The second case seen: when the delete of A's one user message reaches the
// PBX, it announces messages 0x3001 to 0x3020 of A.
FakePbx::Chatter MessagesOfAAtItsMessageDelete() {
  return [](const FakeRequest& r) -> std::vector<FakeItem> {
    if (r.code != testsupport::fakecode::kDeleteItem || r.arg1 != kA || r.arg2 != 0x3000) return {};
    std::vector<FakeItem> items;
    for (std::uint16_t token = 0x3001; token <= 0x3020; ++token)
      items.push_back({token, kA, testsupport::bytes::Fields({"8002", "0", "202", "again"})});
    return items;
  };
}

// When a delete of a scale reaches the PBX, it announces the dialling code
// the scale uses again (the code's item deleted first or not).
FakePbx::Chatter DialCodeAtItsScalesDelete() {
  return [](const FakeRequest& r) -> std::vector<FakeItem> {
    if (r.code != testsupport::fakecode::kDeleteItem || r.arg1 != kCarrier || (r.arg2 & 0xFF00) != 0x3400) return {};
    return {{0x3101, kDialCode, testsupport::bytes::Fields({"Mobile", "3,34"})}};
  };
}

// When the delete of the relay's name reaches the PBX, it announces the
// relay's address again.
FakePbx::Chatter RelayAddressAtItsNameDelete() {
  return [](const FakeRequest& r) -> std::vector<FakeItem> {
    if (r.code != testsupport::fakecode::kDeleteItem || r.arg1 != kRelay || r.arg2 != 0x3D02) return {};
    return {{0x3D01, kRelay, testsupport::bytes::Fields({"c0a80006", "50"})}};
  };
}

// The dialling code and the scales that use it.
bool ItemOfDialCode(std::uint16_t token, std::uint16_t id) {
  return (token == 0x3101 && id == kDialCode) || ((token & 0xFF00) == 0x3400 && id == kCarrier);
}

class ChattyPeerEraseTest : public LinkFixture, public testing::WithParamInterface<EraseCase> {
 public:
  // The fake of the erase that runs.
  static FakePbx& RunningFake() { return *running_; }

 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }

  // Reads the linked office from the fake, shows the table's list (whose
  // sort leaves its records' list with no room to spare), erases, and
  // returns the writes and deletes the fake received. Disconnects afterwards.
  std::set<Request> RunErase(const EraseCase& c, bool chatty) {
    fake_.ClearItems();
    for (const auto& items : {OfficeConfiguration(), LinkedOffice()})
      for (const auto& item : items) fake_.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
    fake_.SetChatter({});
    ConnectAndRead();
    if (HasFailure()) return {};
    theApp().SelectedTableKind = c.kind;
    ShowTableFamily(c.kind);
    platform::DrainPostedMessages();

    std::size_t selected = 0;
    for (auto& leaf : TheTree()->Root(c.kind).leaves) {
      leaf->selected = 0;
      for (std::uint16_t key : c.keys) {
        if (leaf->key != key) continue;
        leaf->selected = 1;
        ++selected;
      }
    }
    EXPECT_EQ(selected, c.keys.size()) << "leaves to erase";
    c.hook();
    if (c.question) Prompts().Expect(platform::IDYES, c.question);
    running_ = &fake_;
    if (chatty) fake_.SetChatter(c.chatter ? c.chatter() : fake_.ChattyPeer());
    if (c.command) {
      EXPECT_TRUE(TreeMenuCommand(c.kind, c.command)) << "the command is grey";
    } else {
      const auto& leaves = TheTree()->Root(c.kind).leaves;
      for (std::size_t leaf = 0; leaf < leaves.size(); ++leaf)
        if (leaves[leaf]->key == c.keys.front()) TheTree()->OpenItem(c.kind, static_cast<int>(leaf));
    }
    platform::DrainPostedMessages();
    EXPECT_TRUE(!c.question || Prompts().AllAnswered()) << "the question was asked";
    fake_.SetChatter({});
    EXPECT_TRUE(connection::IsConnected()) << (chatty ? "chatty" : "quiet");

    if (chatty && c.wholeRecords) CheckNothingLeftOf(c);

    std::set<Request> sent;
    for (const auto& r : fake_.Requests())
      if (r.code == testsupport::fakecode::kWriteItem || r.code == testsupport::fakecode::kDeleteItem)
        sent.insert({r.code, r.arg2, r.arg1});
    // The link goes down as at the end of a test (the user's disconnection
    // would check the configuration first, which is not under test here).
    connection::Disconnect();
    platform::DrainPostedMessages();
    EXPECT_TRUE(fake_.WaitUntil([&] { return !fake_.ClientConnected(); }, 2s));
    return sent;
  }

  // No item of the erased records is left on the PBX or in the data memory,
  // and applying the data memory again gives the image the erase left.
  void CheckNothingLeftOf(const EraseCase& c) {
    const ItemOfRecord ofRecord = c.itemOfRecord ? c.itemOfRecord : [&c](std::uint16_t, std::uint16_t id) {
      return std::find(c.keys.begin(), c.keys.end(), id) != c.keys.end();
    };
    for (const FakeItem& item : fake_.Items())
      EXPECT_FALSE(ofRecord(item.token, item.id)) << std::hex << "on the PBX: 0x" << item.token << " id 0x" << item.id;
    for (sConfigKey key : DataMem().Keys())
      EXPECT_FALSE(ofRecord(TokenOfKey(key), IdOfKey(key)))
          << std::hex << "in the data memory: 0x" << TokenOfKey(key) << " id 0x" << IdOfKey(key);
    const ImageSummary left = SummariseImage();
    ApplyDataMemoryAgain();
    const ImageSummary again = SummariseImage();
    for (const auto& [table, records] : again) {
      const auto& before = left.count(table) ? left.at(table) : std::set<std::string>{};
      for (const std::string& rec : records)
        EXPECT_TRUE(before.count(rec)) << table << ": the data memory brings back " << rec;
      for (const std::string& rec : before)
        EXPECT_TRUE(records.count(rec)) << table << ": the data memory lacks " << rec;
    }
  }

 private:
  static inline FakePbx* running_ = nullptr;
};

TEST_P(ChattyPeerEraseTest, EveryDeleteOfTheQuietEraseReachesTheChattyPeer) {
  const EraseCase& c = GetParam();
  const std::set<Request> quiet = RunErase(c, false);
  ASSERT_FALSE(HasFailure());
  ASSERT_GE(quiet.size(), 2u) << "the erase writes more than one item";
  const std::set<Request> chatty = RunErase(c, true);
  for (const auto& [code, token, id] : quiet)
    EXPECT_TRUE(chatty.count({code, token, id}))
        << std::hex << (code == testsupport::fakecode::kDeleteItem ? "delete" : "write") << " of 0x" << token
        << " id 0x" << id;
}

// The items of company 1: its name, its working modes' items and its own,
// and the Intercall destinations of B's channel, which only B carries.
bool ItemOfCompany1(std::uint16_t token, std::uint16_t id) {
  return (id == 0x0001 && token == 0x7001) || (id == 0x0501 && token >= 0x27A0 && token <= 0x27DF) ||
         (id == 0x0601 && (token >> 8) == 0x2A) ||
         ((token & 0xFFF0) == 0x6010 && (id == kChannel7Day || id == kChannel7Night));
}
// The public-directory entry 1 (id 1 also holds other tables' items).
bool ItemOfPublicEntry1(std::uint16_t token, std::uint16_t id) { return id == 1 && (token >> 8) == 0x2D; }

// The chatty peer, whose new extensions announced at a company write come in
// company 0: one announced in the company being erased would be moved out
// again at once and bring the next, and a PBX that keeps putting records
// back in it stops the erase (CompanyEraseChattyPeerTest).
FakePbx::Chatter PeerWithNewExtensionsInCompanyZero() {
  return [peer = ChattyPeerEraseTest::RunningFake().ChattyPeer()](const FakeRequest& r) {
    std::vector<FakeItem> items = peer(r);
    for (FakeItem& item : items)
      if (item.token == 0x012F) item.value = testsupport::bytes::Text("0");
    return items;
  };
}

const EraseCase kTreeErases[] = {
    {"ExtensionLinkedFromAnother", TK_EXTENSIONS, {kA}, ID_ERASE, EraseDialogOk, nullptr, NewExtensionAtBsFirstLink,
     nullptr, true},
    {"ExtensionWithAUserMessage", TK_EXTENSIONS, {kA}, ID_ERASE, EraseDialogOk, nullptr,
     MessagesOfAAtItsMessageDelete, nullptr, true},
    {"Extension", TK_EXTENSIONS, {kA}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"TwoExtensions", TK_EXTENSIONS, {kA, kB}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"TrunkLine", TK_TRUNK_LINES, {kLine}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"TrunkNumber", TK_TRUNK_NUMBERS, {kTrunkNumber}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"Route", TK_ROUTES, {kRoute}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"Group", TK_GROUPS, {kOperatorGroup}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"Company", TK_COMPANIES, {1}, ID_ERASE, EraseDialogOk, nullptr, PeerWithNewExtensionsInCompanyZero,
     ItemOfCompany1, true},
    {"DdiTable", TK_DDI, {kDdiTable}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"Carrier", TK_LEAST_COST_ROUTING, {kCarrier}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"NetworkNode", TK_VPN, {kNode}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"PublicDirectoryEntry", TK_PUBLIC_DIRECTORY, {1}, ID_ERASE, EraseDialogOk, nullptr, nullptr, ItemOfPublicEntry1,
     true},
    {"WebRelay", TK_WEB_RELAY, {kRelay}, ID_ERASE, EraseDialogOk, nullptr, nullptr, nullptr, true},
    {"WebRelayAnnouncedAgain", TK_WEB_RELAY, {kRelay}, ID_ERASE, EraseDialogOk, nullptr, RelayAddressAtItsNameDelete,
     nullptr, true},
};

const EraseCase kListErases[] = {
    {"Holidays", TK_COMPANIES, {}, kCmdCompanyHolidays, ListErase<CHolTab>({0x0700, 0x0701}, CHolTab::kEraseButton),
     "erase the following holidays", nullptr},
    {"DdiEntries", TK_DDI, {kDdiTable}, 0, ListErase<CDDITable>({1, 2}, CDDITable::kEraseButton),
     "erase the following DDI table entries", nullptr},
    {"Scales", TK_LEAST_COST_ROUTING, {kCarrier}, kCmdLcrScales,
     ListErase<CLcrTarif>({0, 1}, CRecordListBody::kEraseButton), "erase the following scales", nullptr},
    {"DiallingCode", TK_LEAST_COST_ROUTING, {}, kCmdLcrDialCodes,
     ListErase<CLcrPref>({0x0A00}, CRecordListBody::kEraseButton), "erase the following dialling codes", nullptr},
    {"DiallingCodeAnnouncedAgain", TK_LEAST_COST_ROUTING, {}, kCmdLcrDialCodes,
     ListErase<CLcrPref>({kDialCode}, CRecordListBody::kEraseButton), "erase the following dialling codes",
     DialCodeAtItsScalesDelete, ItemOfDialCode, true},
    {"PhoneBoxes", TK_SYSTEM, {6}, 0, ListErase<CTelbox>({0, 1}, CTelbox::kEraseButton), "Are you sure", nullptr},
    {"UserMessages", TK_EXTENSIONS, {kB}, kMessagesPage, PageErase<CUserMsg>(CUserMsg::kEraseButton),
     "erase the selected user messages", nullptr},
    {"PrivateDirectoryEntries", TK_EXTENSIONS, {kA}, kDirPage, PageErase<CExtDir>(CExtDir::kEraseButton),
     "erase the selected private directory entries", nullptr},
    {"AcdNumbers", TK_EXTENSIONS, {kA}, kAcdPage, PageErase<CACD>(CACD::kEraseButton),
     "erase the selected ACD numbers", nullptr},
};

std::string CaseName(const testing::TestParamInfo<EraseCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(TreeErase, ChattyPeerEraseTest, testing::ValuesIn(kTreeErases), CaseName);
INSTANTIATE_TEST_SUITE_P(ListErase, ChattyPeerEraseTest, testing::ValuesIn(kListErases), CaseName);

// A PBX that announces items of the record at every delete stops the erase
// at its bound: the user is told, the record stays with what is stored of
// it, and the link stays up.
class StoppedEraseTest : public LinkFixture {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }

  void ReadLinkedOffice() {
    for (const auto& items : {OfficeConfiguration(), LinkedOffice()})
      for (const auto& item : items) fake_.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
    ConnectAndRead();
  }

  // Erases the record of that key through the tree's Erase command.
  void EraseFromTree(int kind, std::uint16_t key) {
    theApp().SelectedTableKind = kind;
    ShowTableFamily(kind);
    platform::DrainPostedMessages();
    for (auto& leaf : TheTree()->Root(kind).leaves) leaf->selected = leaf->key == key;
    EraseDialogOk();
    EXPECT_TRUE(TreeMenuCommand(kind, ID_ERASE)) << "the command is grey";
    platform::DrainPostedMessages();
  }

  static bool Listed(int kind, std::uint16_t key) {
    const CConfigImage& image = TheConfigImage();
    switch (kind) {
      case TK_TRUNK_LINES: return image.trunkLines.FindByKey(key);
      case TK_TRUNK_NUMBERS: return image.trunkNumbers.FindByKey(key);
      case TK_ROUTES: return image.routes.FindByKey(key);
      case TK_BARRING_TABLES: return image.barringTables.FindByKey(key);
      case TK_DDI: return image.ddiTables.FindByKey(key);
      case TK_GROUPS: return image.groups.FindByKey(key);
      default: return false;
    }
  }
};

TEST_F(StoppedEraseTest, APbxThatNeverStopsAnnouncingStopsTheEraseAtItsBound) {
  ReadLinkedOffice();
  // Every delete at the group brings one more ACD number of it.
  auto next = std::make_shared<std::atomic<int>>(0x2910);
  fake_.SetChatter([next](const FakeRequest& r) -> std::vector<FakeItem> {
    if (r.code != testsupport::fakecode::kDeleteItem || r.arg1 != kOperatorGroup) return {};
    const auto token = static_cast<std::uint16_t>(next->fetch_add(1));
    return {{token, kOperatorGroup, testsupport::bytes::Fields({"270", "More"})}};
  });
  Prompts().Expect(platform::IDOK, "kept sending new items");
  Prompts().Expect(platform::IDOK, "Record erase failed");  // the erase dialog's own
  EraseFromTree(TK_GROUPS, kOperatorGroup);
  fake_.SetChatter({});
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_TRUE(Listed(TK_GROUPS, kOperatorGroup));
  // What is stored of the group is what the PBX holds of it.
  std::set<std::uint16_t> onPbx, stored;
  for (const FakeItem& item : fake_.Items())
    if (item.id == kOperatorGroup) onPbx.insert(item.token);
  for (sConfigKey key : DataMem().Keys())
    if (IdOfKey(key) == kOperatorGroup) stored.insert(TokenOfKey(key));
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored, onPbx);
}

}  // namespace
}  // namespace linktest::chatty_erase
