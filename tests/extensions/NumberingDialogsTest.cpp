// The extension dialogs that give numbers, names, ids and ports: a
// renumbering never leaves two extensions with one number, whatever write
// the user stops at; numbers beginning with * or # are numbers of their
// own; a port with any local extension is in use; Modify keeps a number or
// a name; New proposes an id that no extension holds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "ExtensionTableFixture.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModInt.h"
#include "extensions/ui/NewInt.h"
#include "extensions/ui/RinumExt.h"
#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "platform/ui/ListBox.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"
#include "support/ItemFeed.h"
#include "system/EquipmentModel.h"
#include "system/NumberingPlanRecords.h"
#include "system/PortTypes.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace numbering_dialogs_test {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;

constexpr char kPortInUse[] = "At least one extension assigned to this card/port already exists";

class NumberingDialogsTest : public testsupport::ExtensionTableFixture {
 protected:
  void SetUp() override {
    ExtensionTableFixture::SetUp();
    // 1/00..1/03 analogue; no feature code stands in the way of a number.
    testsupport::LoadItems(
        testsupport::ConfigBuilder().Card(0, CARD_CPU).Card(1, CARD_PLUG_IN, PLUGIN_4BCA).Items());
    for (const DefaultFeatureCode& row : FeatureCodeItems::Rows())
      testsupport::LoadItemText(TOKEN_FEATURE_CODE, row.code, "");
    FeedModeNames(0, 2);
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    connection::SetLinkState(0xFF);
    ExtensionTableFixture::TearDown();
  }
  static std::uint16_t Key(unsigned id) { return static_cast<std::uint16_t>(0x8000 | id); }
  static std::string Number(std::uint16_t key) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(key);
    return ext ? ext->number : "<none>";
  }
  // The numbers two extensions share, as "<number>: <key> <key>".
  static std::vector<std::string> SharedNumbers() {
    std::map<std::string, std::vector<std::uint16_t>> holders;
    for (const auto& ext : TheConfigImage().extensions.Records())
      if (!ext->number.empty()) holders[ext->number].push_back(ext->key);
    std::vector<std::string> shared;
    for (const auto& [number, keys] : holders)
      if (keys.size() > 1) shared.push_back(number + ": " + std::to_string(keys[0]) + " " + std::to_string(keys[1]));
    return shared;
  }

  // Ri-Number on the keys: `moveUp` rows are moved to the top one after the
  // other, then the start is typed and OK pressed. The dialog's result.
  int Renumber(const std::vector<std::uint16_t>& keys, const std::vector<int>& moveUp, const std::string& start) {
    ShowView(kViewDefault);
    int result = -1;
    platform::Dialog::SetModalHook<CRinumExt>([&](CRinumExt& d) {
      for (int row : moveUp) {
        d.RowList()->SelectOnly(row);
        emit d.RowList()->selectNotice();
        for (int i = 0; i < row; ++i) d.PressButton(CRinumExt::kUpButton);
      }
      d.SetItemText(CRinumExt::kStartEdit, start);
      d.setResult(-1);
      d.PressButton(IDOK);
      result = d.result();
      return result == -1 ? IDCANCEL : result;
    });
    Select(keys);
    Table().OnCommand(kCmdExtRenumber);
    platform::DrainPostedMessages();
    return result;
  }

  // Opens Modify on the extension; `drive` plays the user and gives the result.
  int Modify(std::uint16_t key, const std::function<int(CModInt&)>& drive) {
    int result = -1;
    platform::Dialog::SetModalHook<CModInt>([&](CModInt& d) {
      result = drive(d);
      return result;
    });
    ShowView(kViewDefault);
    Select({key});
    Table().OnCommand(kCmdExtModify);
    platform::DrainPostedMessages();
    return result;
  }
  static int PressOk(platform::Dialog& d) {
    d.setResult(-1);
    d.PressButton(IDOK);
    return d.result();
  }
  static void Choose(platform::Dialog& d, int combo, const std::string& text) {
    auto* box = d.ControlAs<platform::ComboBox>(combo);
    const int row = box->findText(QString::fromStdString(text));
    ASSERT_GE(row, 0) << text;
    box->setCurrentIndex(row);
    emit box->activated(row);
    emit box->selectNotice();
  }
  // Runs New extension; `drive` works the live dialog, which is then exited.
  void RunAdd(const std::function<void(CNewInt&)>& drive) {
    platform::Dialog::SetModalHook<CNewInt>([&](CNewInt& d) {
      drive(d);
      d.PressButton(IDCANCEL);
      return d.result();
    });
    ShowView(kViewDefault);
    Table().UpdateMenus();
    ASSERT_TRUE(Table().IsMenuCommandEnabled(kCmdExtAdd));
    Table().OnCommand(kCmdExtAdd);
    platform::DrainPostedMessages();
  }
};

TEST_F(NumberingDialogsTest, ARenumberingStoppedAtAnyWriteLeavesNoNumberWithTwoExtensions) {
  // Each case has ids and numbers of its own: the extensions of the cases
  // before stay.
  const struct Case {
    const char* what;
    unsigned firstId;
    std::vector<const char*> numbers;  // of ids firstId, firstId + 1, ...
    std::vector<int> moveUp;
    const char* start;
    std::vector<const char*> after;
  } cases[] = {
      {"a swap", 10, {"301", "302"}, {1}, "301", {"302", "301"}},
      {"a rotation", 20, {"401", "402", "403"}, {2}, "401", {"402", "403", "401"}},
      {"a shift onto a free number", 30, {"501", "502"}, {}, "502", {"502", "503"}},
      {"a shift down", 40, {"602", "603"}, {}, "601", {"601", "602"}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> keys;
    const auto reset = [&] {
      keys.clear();
      for (std::size_t i = 0; i < c.numbers.size(); ++i) {
        keys.push_back(Key(c.firstId + static_cast<unsigned>(i)));
        AddExtension(keys.back(), 0x0101, c.numbers[i]);
      }
    };
    std::size_t writes = 0;
    {
      SCOPED_TRACE(std::string(c.what) + ", nothing refused");
      reset();
      testsupport::FakeLink link;
      EXPECT_EQ(Renumber(keys, c.moveUp, c.start), IDOK);
      writes = link.sent.size();
      for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Number(keys[i]), c.after[i]) << i;
      EXPECT_TRUE(SharedNumbers().empty());
    }
    for (std::size_t refused = 1; refused <= writes; ++refused) {
      SCOPED_TRACE(std::string(c.what) + ", write " + std::to_string(refused) + " refused");
      reset();
      connection::SetLinkState(0xFF);
      testsupport::FakeLink link;
      link.acks.assign(refused - 1, AckResult::Acknowledged);
      link.acks.push_back(AckResult::NotAcknowledged);
      Prompts().Expect(IDYES, "Record saving failed!");
      // A stop after the park names the extension left on the temporary number.
      Prompts().AnswerEvery(IDOK, "was left on the temporary number");
      EXPECT_EQ(Renumber(keys, c.moveUp, c.start), IDCANCEL);
      EXPECT_TRUE(Prompts().AllAnswered());
      EXPECT_EQ(link.sent.size(), refused);
      EXPECT_EQ(SharedNumbers(), std::vector<std::string>{});
    }
  }
}

TEST_F(NumberingDialogsTest, ANumberOfTheRunThePbxGaveAnotherExtensionMeanwhileIsNotWritten) {
  AddExtension(Key(1), 0x0101, "301");
  AddExtension(Key(2), 0x0101, "302");
  AddExtension(Key(3), 0x0102, "500");
  // 302 moves to 303 first; while that write waits the PBX gives 302 to the
  // third extension, which 301 was to take.
  testsupport::ChattyLink link;
  link.AnnounceWhileWaiting(0x0102, Key(2), 0x0102, Key(3), "302");
  Prompts().Expect(IDOK, "The renumbering stopped at the number 302 because another extension now holds it");
  EXPECT_EQ(Renumber({Key(1), Key(2)}, {}, "302"), -1);  // the dialog stays open
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.sent.size(), 1u);
  EXPECT_EQ(Number(Key(1)), "301");
  EXPECT_EQ(Number(Key(2)), "303");
  EXPECT_EQ(Number(Key(3)), "302");
  EXPECT_EQ(SharedNumbers(), std::vector<std::string>{});
}

TEST_F(NumberingDialogsTest, NumbersBeginningWithAStarOrAHashAreNumbersOfTheirOwn) {
  AddExtension(Key(1), 0x0101, "*1");
  AddExtension(Key(2), 0x0102, "#9");
  AddExtension(Key(3), 0x0103, "", "Door");
  AddExtension(Key(4), 0x0100, "204");
  // Modify: "*2" beside "*1" and "#9", and "0" beside a nameless number.
  for (const char* number : {"*2", "0"}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(Modify(Key(4),
                     [number](CModInt& d) {
                       d.SetItemText(CModInt::kNumberEdit, number);
                       return PressOk(d);
                     }),
              IDOK);
    EXPECT_EQ(Number(Key(4)), number);
  }
  // Only a number really in use is refused.
  Prompts().Expect(IDOK, "Number already used!");
  EXPECT_EQ(Modify(Key(4),
                   [](CModInt& d) {
                     d.SetItemText(CModInt::kNumberEdit, "*1");
                     const int result = PressOk(d);
                     EXPECT_EQ(result, -1);
                     return IDCANCEL;
                   }),
            IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Number(Key(4)), "0");
  // New extension: "#8" beside "#9".
  RunAdd([this](CNewInt& d) {
    Choose(d, CNewInt::kPortCombo, "1/03");
    d.SetItemText(CNewInt::kNumberEdit, "#8");
    Prompts().Expect(IDYES, kPortInUse);
    Prompts().Expect(IDOK, "New extension created");
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Number(Key(0)), "#8");
}

TEST_F(NumberingDialogsTest, AStarRenumberingRunIsCheckedAsDialled) {
  AddExtension(Key(1), 0x0101, "*1");
  AddExtension(Key(2), 0x0102, "500");
  EXPECT_EQ(Renumber({Key(2)}, {}, "0"), IDOK);  // "0" is not "*1"
  EXPECT_EQ(Number(Key(2)), "0");
}

TEST_F(NumberingDialogsTest, APortWithANamelessNumberlessExtensionIsInUse) {
  theApp().ProfileLevel = 2;
  AddExtension(Key(5), 0x0101, "", "");
  RunAdd([this](CNewInt& d) {
    Choose(d, CNewInt::kPortCombo, "1/01");
    d.SetItemText(CNewInt::kNumberEdit, "210");
    Prompts().Expect(IDYES, kPortInUse);
    Prompts().Expect(IDOK, "New extension created");
    d.PressButton(IDOK);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  const CExtension* made = TheConfigImage().extensions.FindByKey(Key(0));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->options & 0x400u, 0u) << "the port's extension keeps CLI with base number";
  EXPECT_EQ(Stored(0x111, Key(0)), "82");
}

TEST_F(NumberingDialogsTest, NewProposesAnIdThatNoExtensionHoldsAndCreatesIt) {
  theApp().ProfileLevel = 2;
  AddExtension(Key(0), PORT_CODE_HDLC, "", "Link");
  RunAdd([this](CNewInt& d) {
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "1");
    Choose(d, CNewInt::kPortCombo, "1/01");
    Prompts().Expect(IDOK, "New extension created");
    d.PressButton(IDOK);
    EXPECT_EQ(d.GetItemText(CNewInt::kIdEdit), "2");
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_NE(TheConfigImage().extensions.FindByKey(Key(1)), nullptr);
  EXPECT_EQ(Stored(0x101, Key(0)), "fefe");
}

TEST_F(NumberingDialogsTest, ModifyKeepsANumberOrAName) {
  theApp().ProfileLevel = 2;
  AddExtension(Key(1), 0x0101, "", "Door");
  AddExtension(Key(2), 0x0102, "", "");
  // Clearing the only name is refused, nothing written.
  testsupport::FakeLink link;
  Prompts().Expect(IDOK, "Impossible to create an extension with no number and name!");
  EXPECT_EQ(Modify(Key(1),
                   [](CModInt& d) {
                     d.SetItemText(CModInt::kNameEdit, "");
                     EXPECT_EQ(PressOk(d), -1);
                     return IDCANCEL;
                   }),
            IDCANCEL);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(link.sent.empty());
  EXPECT_EQ(Stored(0x103, Key(1)), "Door");
  // An extension that has neither can still move to another port.
  EXPECT_EQ(Modify(Key(2),
                   [](CModInt& d) {
                     Choose(d, CModInt::kPortCombo, "1/03");
                     return PressOk(d);
                   }),
            IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x101, Key(2)), "103");
}

}  // namespace
}  // namespace numbering_dialogs_test
