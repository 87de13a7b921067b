// The record writers against a PBX that refuses one write, the user then
// stopping: for every writer and every write it makes, the records must say
// what the stored items say. The image's texts are compared with those of
// the same tables rebuilt from the data memory alone; a creation whose first
// write is refused leaves no record behind.
#include <gtest/gtest.h>

#include "../../support/RecordsOracle.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "image/RecordDispatcher.h"
#include "platform/Prompts.h"
#include "rules/WorkingModeRules.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxLink.h"

namespace {

// A connected link that acknowledges every write and delete but the n-th
// (from 1; 0 none), which times out.
class NthRefusingLink : public PbxLinkInterface {
 public:
  // Registers the link globally, so at most one may live at a time. Run builds it after Reset, so
  // that ResetConfigState cannot undo the generation set here, and after the load step, whose
  // items are therefore neither counted nor refused.
  explicit NthRefusingLink(int refused) : refused_(refused) {
    TheConfigState().PbxGeneration = 6;
    SetPbxLink(this);
  }
  // Takes the pointer back before the object goes, or the next code to ask for the link would
  // reach a dead one. Copying is deleted because the end of a copy would unregister the original.
  ~NthRefusingLink() override { SetPbxLink(nullptr); }
  NthRefusingLink(const NthRefusingLink&) = delete;
  NthRefusingLink& operator=(const NthRefusingLink&) = delete;
  bool IsConnected() const override { return connected_; }
  // Counts a request only while connected, so the count is also the number, from 1, of the request
  // that WaitAck answers next.
  bool SendLocked(const std::vector<std::uint8_t>&, unsigned) override {
    if (!connected_) return false;
    ++sent;
    return true;
  }
  void ReleaseLock() override {}
  // Depends on SendLocked having counted the request first. With refused 0 nothing matches, since
  // the count is at least 1 after a send; with refused 2 the first request is acknowledged, the
  // second not, and a third would be acknowledged again if the writer went on.
  AckResult WaitAck() override { return sent == refused_ ? AckResult::NotAcknowledged : AckResult::Acknowledged; }
  // There is no way back to connected: later sends fail uncounted until the next Run builds a new
  // link.
  void OnLinkLost() override { connected_ = false; }
  int sent = 0;

 private:
  int refused_;
  bool connected_ = true;
};

// Stops after every refused write or delete.
struct StopPrompter : platform::Prompter {
  StopPrompter() { platform::SetPrompter(this); }
  ~StopPrompter() override { platform::SetPrompter(nullptr); }
  // The same answer goes to every question, whatever its text or buttons, so no case can wait for
  // a user.
  int Show(const std::string&, const std::string&, unsigned) override { return platform::IDYES; }
};

// Puts an item into the data memory and its table without the link. A NUL inside a literal would
// end the text when it is converted to a string, so callers write \x7f for it; the closing NUL is
// added here. "10\x7f" "20" becomes 10, NUL, 20, NUL: six bytes.
void Load(std::uint16_t token, std::uint16_t id, std::string text) {
  for (char& c : text)
    if (c == '\x7f') c = '\0';
  text += '\0';
  // The table is fed from the stored record, not from text, so it sees the very bytes that a later
  // rebuild from the data memory will see.
  const CDataMemRec& rec = DataMem().Store(token, id, text.data(), text.size());
  ApplyConfigRecord(token, id, rec.Value(), rec.ValueLength());
}

// The tables these writers change, as text: one line per record, sorted, so
// that the order in which records were added does not count.
std::string TablesText() {
  const CConfigImage& image = TheConfigImage();
  std::vector<std::string> lines;
  auto line = [&lines](const std::ostringstream& out) { lines.push_back(out.str()); };
  for (const auto& company : image.companies.Records()) {
    std::ostringstream out;
    // The braces make the company number an int; a one-byte value would be streamed as a
    // character. The operators after it keep their order, so a changed order counts as a
    // difference.
    out << "company " << int{company->number} << " '" << company->name.Bytes() << "' supervisor " << company->supervisor
        << " announcement " << company->userAnnouncement << " operators";
    for (std::uint16_t op : company->operators) out << ' ' << op;
    std::vector<std::string> modes;
    for (const CWorkingMode& mode : company->modes) {
      std::ostringstream m;
      m << mode.id << "='" << mode.name.Bytes() << "'";
      for (const ModeDaySlot& day : mode.day) m << ',' << day.set << ':' << day.time;
      modes.push_back(m.str());
    }
    // The modes are sorted as text, like the records, so their place in the company does not
    // count. Mode 10 would come before mode 2, which does no harm because both compared texts are
    // sorted the same way.
    std::sort(modes.begin(), modes.end());
    for (const std::string& m : modes) out << ' ' << m;
    line(out);
  }
  for (const auto& tn : image.trunkNumbers.Records()) {
    std::ostringstream out;
    out << "trunk number " << tn->key << " '" << tn->number << "' '" << tn->name.Bytes() << "' '" << tn->description.Bytes()
        << "' options " << tn->options << " company " << int{tn->company};
    // The destinations are written column by column without marks between them; a value that moves
    // to another place still changes the text.
    for (const auto& column : tn->dest)
      for (std::uint16_t d : column) out << ' ' << d;
    line(out);
  }
  for (const auto& ext : image.extensions.Records()) {
    std::ostringstream out;
    out << "extension " << ext->key << " company " << int{ext->company} << " routes";
    for (std::uint32_t r : ext->routes) out << ' ' << r;
    out << " locked barring";
    for (std::uint32_t b : ext->lockedBarring) out << ' ' << b;
    line(out);
  }
  for (const auto& table : image.ddiTables.Records()) {
    std::ostringstream out;
    out << "ddi " << table->key << " '" << table->name.Bytes() << "' '" << table->outgoingSuffix << "'";
    line(out);
  }
  for (const auto& carrier : image.lcr.Carriers()) {
    std::ostringstream out;
    out << "carrier " << carrier->key << " '" << carrier->name.Bytes() << "' '" << carrier->macro << "' "
        << carrier->selection;
    line(out);
  }
  for (const auto& code : image.lcr.DialCodes()) {
    std::ostringstream out;
    out << "dial code " << code->id << " '" << code->name.Bytes() << "'";
    for (const std::string& c : code->codes) out << ' ' << c;
    line(out);
  }
  for (const auto& route : image.routes.Records()) {
    std::ostringstream out;
    out << "route " << route->key << " type " << route->type << " lines";
    // Within this loop the name line is a trunk line number and hides the lambda; the call after
    // the loop means the lambda again.
    for (std::uint16_t line : route->trunkLines) out << ' ' << line;
    line(out);
  }
  for (const auto& event : image.intercall.Events()) {
    std::ostringstream out;
    out << "intercall event " << event->id << " '" << event->description.Bytes() << "'";
    line(out);
  }
  for (const auto& dest : image.intercall.Destinations()) {
    std::ostringstream out;
    out << "intercall destination " << dest->entryId << " channel " << dest->channel << " mode " << dest->workingMode
        << " event " << dest->eventId << " to " << dest->destination;
    line(out);
  }
  for (const auto& timer : image.timeouts.View()) {
    std::ostringstream out;
    out << "timer " << timer->number << ' ' << timer->value;
    line(out);
  }
  for (const auto& entry : image.numberingPlan.View()) {
    std::ostringstream out;
    out << "service " << entry->code << " '" << entry->digits << "'";
    line(out);
  }
  // Equal lines are kept, so a record held twice in the image shows up as a difference.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The same tables built from the data memory alone, as a read builds them.
std::string TablesTextFromDataMemory() {
  // Throws away the image under test, so its own text must be taken before this is called.
  // Afterwards the image holds the rebuilt tables.
  TheConfigImage().ResetState();
  // Reset gives the tables the same first company before a case is loaded; both texts must start
  // from it, or they could differ without any write being at fault.
  TheConfigImage().companies.StoreFirstCompany();
  for (sConfigKey key : DataMem().Keys()) {
    const CDataMemRec* rec = DataMem().Lookup(key);
    ApplyConfigRecord(rec->Token(), rec->Id(), rec->Value(), rec->ValueLength());
  }
  return TablesText();
}

// One row of the test. The writer must return true when every request is acknowledged and false
// when one is refused. An empty exists skips the check for a left-over record. The name becomes
// part of the test's name, so it must stay unique once its other characters are turned into
// underscores.
struct WriterCase {
  const char* name;
  std::function<void()> load;    // the configuration before the writer
  std::function<bool()> write;   // the writer
  std::function<bool()> exists;  // for a creation: whether its record is listed
};

bool HasCompany(std::uint8_t n) { return TheConfigImage().companies.FindByKey(n) != nullptr; }

// Company 3 with modes 0, 1 and 2 (mode 2 with its operator, the user
// announcement and a switching time), one extension and one trunk number.
void LoadCompanyWithModes() {
  Load(0x7001, 3, "Annex");
  // The low byte of the id is the company: 0x0503 here for company 3, 0x0500 in the trunk number
  // case for company 0.
  Load(0x27A0, 0x0503, "Holidays");
  Load(0x27A1, 0x0503, "Day");
  Load(0x27A2, 0x0503, "Night");
  // The literal is split because a hex escape takes all hex digits that follow; unsplit, the 2 and
  // 0 would belong to the escape.
  Load(0x27C0, 0x0503, "10\x7f" "20");
  Load(0x27D0, 0x0503, "2");
  Load(0x2AF1, 0x0603, "2000");
  Load(0x2AF2, 0x0603, "2000");
  Load(0x0102, 0x8001, "201");
  Load(0x012F, 0x8001, "3");
  Load(0x2102, 0x0203, "0551234");
  Load(0x2113, 0x0203, "3");
}

// The company is looked up first, so a load that failed to create it shows as a writer returning
// false in the run without refusals.
bool DeleteMode2() {
  return TheConfigImage().companies.FindByKey(3) && DeleteWorkingMode(3, 2);
}

// Built on first use, because the test instantiation already asks for its size during static
// initialisation. The tests refer to the cases by index, so a case added here is run without
// further changes.
const std::vector<WriterCase>& Cases() {
  static const std::vector<WriterCase> cases = {
      {"new company with the operator group",
       [] {
         Load(0x2401, 0x2000, "690");
         Load(0x7001, 0, "Head");
       },
       [] { return TheConfigImage().companies.SetCompanyName(3, *PbxText::FromUi("Annex")); }, [] { return HasCompany(3); }},
      {"company 0 of a new configuration", [] { Load(0x2401, 0x2000, "690"); },
       [] { return TheConfigImage().companies.WriteFirstCompany(); }, nullptr},
      {"company renamed", [] { Load(0x7001, 2, "Old"); },
       [] { return TheConfigImage().companies.SetCompanyName(2, *PbxText::FromUi("New")); }, nullptr},
      {"new trunk number",
       [] {
         Load(0x7001, 0, "Head");
         Load(0x27A0, 0x0500, "Holidays");
         Load(0x27A1, 0x0500, "Day");
         Load(0x2AF1, 0x0600, "2000");
       },
       [] { return TheConfigImage().trunkNumbers.Add(0x0203, PbxText::Stored("0551234"), PbxText::Stored("Main"), PbxText::Stored("Front desk")); },
       [] { return TheConfigImage().trunkNumbers.FindByKey(0x0203) != nullptr; }},
      {"new DDI table", [] {}, [] {
         // Only Created counts as success; any other outcome is a failed write to the test.
         return TheConfigImage().ddiTables.Add(0x0E04, PbxText::Held("Night"), PbxText::Held("12")) ==
                store::Creation::Created;
       },
       [] { return TheConfigImage().ddiTables.FindByKey(0x0E04) != nullptr; }},
      {"new carrier", [] {}, [] { return TheConfigImage().lcr.SetCarrier(0x0B02, PbxText::Stored("TelB"), PbxText::Stored("2066"), 0x0300); },
       [] { return TheConfigImage().lcr.FindCarrier(0x0B02) != nullptr; }},
      {"carrier changed", [] { Load(0x3103, 0x0B01, "TelA"); Load(0x3104, 0x0B01, "1055"); },
       [] { return TheConfigImage().lcr.SetCarrier(0x0B01, PbxText::Stored("TelC"), PbxText::Stored(""), 0x0301); }, nullptr},
      {"carrier selections of an erased route cleared",
       [] {
         // Two of the three carriers select route 0x0301, written as hex text, and the third
         // selects 0x0302, so the comparison also covers a carrier that the writer has no reason
         // to touch.
         for (std::uint16_t carrier : {0x0B01, 0x0B02, 0x0B03}) Load(0x3103, carrier, "Tel");
         Load(0x3105, 0x0B01, "301");
         Load(0x3105, 0x0B02, "301");
         Load(0x3105, 0x0B03, "302");
       },
       [] { return TheConfigImage().lcr.DeleteReferencesTo(0x0301); }, nullptr},
      {"trunk line taken out of the routes over it",
       [] {
         // Route 0x0300 runs over 0x4001 and 0x4000, route 0x0301 over 0x4000 alone: one route has
         // a line left when 0x4000 goes, the other loses its last.
         Load(0x2302, 0x0300, "1");
         Load(0x2301, 0x0300, "4001\x7f" "4000");
         Load(0x2302, 0x0301, "2");
         Load(0x2301, 0x0301, "4000");
       },
       [] { return TheConfigImage().routes.DeleteReferencesTo(0x4000); }, nullptr},
      {"new Intercall destination", [] {},
       [] { return TheConfigImage().intercall.SetDestination(4, 5, 2, 0x84, 0x8000); },
       [] { return TheConfigImage().intercall.FindDestination(4) != nullptr; }},
      {"new Intercall event", [] {}, [] { return TheConfigImage().intercall.SetEvent(0x86, *PbxText::FromUi("Door")); },
       [] { return TheConfigImage().intercall.FindEvent(0x86) != nullptr; }},
      {"new dialling code", [] {}, [] { return TheConfigImage().lcr.SetDialCode(0x0A03, *PbxText::FromUi("Mobile"), {"3", "34"}); },
       [] { return TheConfigImage().lcr.FindDialCode(0x0A03) != nullptr; }},
      {"system timer", [] {}, [] { return TheConfigImage().timeouts.SetValue(0x92, 300); }, nullptr},
      {"numbering plan service", [] { Load(0x2501, 0x13, "70"); },
       [] { return TheConfigImage().numberingPlan.SetDigits(0x13, "75"); }, nullptr},
      {"new working mode's settings", LoadCompanyWithModes, [] { return InitModeSettings(3, 3, true); }, nullptr},
      {"working mode deleted", LoadCompanyWithModes, DeleteMode2, nullptr},
      {"new working mode", LoadCompanyWithModes,
       [] { return TheConfigImage().companies.CreateMode(3, 3, PbxText::Stored("Late")) == store::Creation::Created; },
       [] { return FindWorkingMode(TheConfigImage().companies.FindByKey(3)->modes, 3) != nullptr; }},
      {"system timers restored",
       [] {
         Load(0x2601, 0x02, "1");
         Load(0x2601, 0x04, "2");
       },
       [] { return TheConfigImage().timeouts.RestoreAllDefaults(); }, nullptr},
      {"numbering plan restored", [] { Load(0x2501, 0x05, "71"); },
       [] { return TheConfigImage().numberingPlan.RestoreAllDefaults(); }, nullptr},
  };
  return cases;
}

class RefusedWritesTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override { Reset(); }
  // The check has to come before Reset, which clears both the data memory and the tables that the
  // test left.
  void TearDown() override {
    testsupport::ExpectRecordsFollowDataMemory();
    Reset();
  }
  static void Reset() {
    DataMem().Clear();
    TheConfigImage().ResetState();
    TheConfigImage().companies.StoreFirstCompany();
    ResetConfigState();
  }
  // Loads the case and runs its writer against a link that refuses the n-th
  // request; the number of requests it sent.
  static int Run(const WriterCase& c, int refused, bool& result) {
    // The order matters: a clean state, then the configuration, then the prompter and the link, so
    // that only the writer's own requests are numbered. Both helpers unregister themselves on
    // return, the link first.
    Reset();
    c.load();
    StopPrompter stop;
    NthRefusingLink link(refused);
    result = c.write();
    return link.sent;
  }
};

TEST_P(RefusedWritesTest, EachRefusedWriteLeavesTheRecordsAsTheStoredItemsSay) {
  const WriterCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  bool written = false;
  // A first run without refusals counts the writes; each is then refused in a run of its own from
  // a fresh configuration. A writer with three writes is thus run four times.
  const int writes = Run(c, 0, written);
  ASSERT_TRUE(written);
  // Without a single write the loop below would be empty and the case would pass untested.
  ASSERT_GT(writes, 0);
  {
    // The text is taken in its own statement because the rebuild empties the image, and the order
    // in which the arguments of the comparison are evaluated is not fixed.
    const std::string image = TablesText();
    EXPECT_EQ(image, TablesTextFromDataMemory());
  }
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(writes) + " refused");
    // Starts as true, so the expectation below holds only if the writer itself reported the
    // failure.
    bool result = true;
    Run(c, n, result);
    EXPECT_FALSE(result);
    // Asked only for the first write, since a creation refused later may have stored part of its
    // items; the text comparison judges that. It must also come before the rebuild, which replaces
    // the writer's records.
    if (n == 1 && c.exists) {
      EXPECT_FALSE(c.exists()) << "a creation refused at once leaves no record";
    }
    const std::string image = TablesText();
    EXPECT_EQ(image, TablesTextFromDataMemory());
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, RefusedWritesTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // Test names may not hold spaces or punctuation, so "new DDI table"
                           // becomes new_DDI_table. The cast in the loop is needed because isalnum
                           // is undefined for negative char values.
                           std::string name = Cases()[info.param].name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
