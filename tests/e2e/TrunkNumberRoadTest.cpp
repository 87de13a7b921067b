// Trunk numbers created, cancelled and given destinations while connected to
// the fake PBX: every write and delete is acknowledged, and the tree, the list
// and the PBX's own items agree with the data memory.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "../shell/LinkFixture.h"
#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "kit/RecordSheet.h"
#include "kit/Tab.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "trunks/ui/NewTkL.h"
#include "trunks/ui/NewTkN.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TkNDestPage.h"
#include "trunks/ui/TrunkLineTable.h"
#include "trunks/ui/TrunkNumberTable.h"

namespace linktest {
namespace {

class TrunkNumberRoadTest : public LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    // Nothing may wait for a user the test did not plan for.
    platform::Dialog::SetFallbackModalHook([this](platform::Dialog&) {
      ++unexpected_;
      return platform::IDCANCEL;
    });
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    LinkFixture::TearDown();
  }
  static bool HasNumberItems(std::uint16_t key) {
    for (const auto& [item, value] : testsupport::DataMemItems())
      if ((item >> 24) == 0x21 && (item & 0xFFFF) == key) return true;
    return false;
  }
  // Two card lines on the Ethernet port, then a trunk number over both;
  // `cancel` gives up at its lines' list.
  void CreateNumber(const std::string& number, bool cancel) {
    platform::Dialog::SetModalHook<CTkListTk>([cancel](CTkListTk& d) {
      auto* available = d.ControlAs<platform::ListBox>(CTkListTk::kAvailableList);
      for (int row = 0; row < available->GetCount(); ++row) available->SetSel(row, true);
      emit available->selectNotice();
      d.PressButton(CTkListTk::kRightButton);
      d.PressButton(cancel ? platform::IDCANCEL : platform::IDOK);
      return d.result();
    });
    platform::Dialog::SetModalHook<CNewTkN>([&](CNewTkN& d) {
      d.SetItemText(CNewTkN::kNumberEdit, number);
      d.PressButton(platform::IDOK);
      d.PressButton(platform::IDCANCEL);
      return d.result();
    });
    ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_NUMBERS, kCmdTknAdd));
  }
  int unexpected_ = 0;
};

TEST_F(TrunkNumberRoadTest, ANumberOverTwoLinesIsAcknowledgedShownAndACancelledOneLeavesNothing) {
  ConnectAndRead();
  platform::Dialog::SetModalHook<CNewTkL>([](CNewTkL& d) {
    auto* ports = d.ControlAs<QComboBox>(CNewTkL::kPortCombo);
    const int row = ports->findText("0/00");
    ports->setCurrentIndex(row);
    emit ports->activated(row);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDOK);
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  Prompts().Expect(platform::IDOK, "New trunk line created");
  Prompts().Expect(platform::IDOK, "New trunk line created");
  ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_LINES, kCmdTrunkLineAdd));
  fake_.ClearRequests();
  Prompts().ClearShown();

  // Whatever numbers the PBX has, the new one takes the first free id.
  const std::uint16_t key = TheConfigImage().trunkNumbers.FreeKey();
  const std::string id = std::to_string(key & 0xFF);
  const bool emptyExists = std::any_of(TheConfigImage().trunkNumbers.Records().begin(),
                                       TheConfigImage().trunkNumbers.Records().end(),
                                       [](const auto& tn) { return tn->number.empty(); });
  if (emptyExists) Prompts().Expect(platform::IDYES, "There is already an empty trunk number");
  Prompts().Expect(platform::IDOK, "New trunk number created:\nId = " + id + "\nNumber = 0612\n");
  CreateNumber("0612", false);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(fake_.Item(0x2102, key), Bytes({'0', '6', '1', '2', 0}));
  EXPECT_EQ(fake_.Item(0x2106, key), Bytes({'4', '0', '0', '0', 0, '4', '0', '0', '1', 0}));
  ASSERT_TRUE(Pump([&] {
    const auto leaves = TreeLeafTexts(TK_TRUNK_NUMBERS);
    return std::find(leaves.begin(), leaves.end(), id + "-0612") != leaves.end();
  }));
  ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_NUMBERS, kViewTknLines));
  ASSERT_TRUE(Pump([&] {
    for (int row = 0; row < TheTab()->RowCount(); ++row)
      if (TheTab()->CellText(row, 2) == "0612") return TheTab()->CellText(row, 3).find("0-1") != std::string::npos;
    return false;
  }));

  // A creation given up at its lines: its writes are taken back by deletes.
  fake_.ClearRequests();
  const std::uint16_t next = TheConfigImage().trunkNumbers.FreeKey();
  Prompts().Expect(platform::IDYES, "");  // any empty-number question
  CreateNumber("", true);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_FALSE(fake_.RequestsWithCode(testsupport::fakecode::kDeleteItem).empty());
  EXPECT_FALSE(HasNumberItems(next));
  for (const testsupport::FakeItem& item : fake_.Items()) {
    EXPECT_FALSE((item.token >> 8) == 0x21 && item.id == next) << item.token;
  }
  EXPECT_EQ(unexpected_, 0);
}

TEST_F(TrunkNumberRoadTest, ADestinationOfTwoNumbersIsWrittenToBothAndShown) {
  // The PBX's status carries no working mode (its fifth field is empty).
  fake_.SetStatus({'1', '8', 0, '3', '0', 'f', 0, 'a', '1', 'e', 0, '2', 'd', 0, 0});
  ConnectAndRead();
  // Two numbers of company 0, written straight into the configuration.
  for (std::uint16_t key : {std::uint16_t{0x0210}, std::uint16_t{0x0211}})
    ASSERT_TRUE(TheConfigImage().trunkNumbers.Add(key, PbxText::Stored("7" + std::to_string(key & 0xFF)), {}, {}));
  TheTree()->RebuildAll(false);
  ASSERT_FALSE(TheConfigImage().extensions.Records().empty());
  fake_.ClearRequests();

  ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_NUMBERS, kViewTknDestinations));
  PumpEvents(std::chrono::milliseconds(50));
  std::uint16_t chosen = 0;
  std::uint16_t token = 0;
  platform::Dialog::SetModalHook<CRecordSheet>([&](CRecordSheet& sheet) {
    auto* page = dynamic_cast<CTkNDest1*>(sheet.ActivePage());
    EXPECT_NE(page, nullptr);
    if (!page) return platform::IDCANCEL;
    auto* combo = page->ControlAs<QComboBox>(CTkNDest1::kMissedCombo);
    page->PressButton(CTkNDest1::kMissedExt);
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    chosen = static_cast<std::uint16_t>(combo->itemData(0).toInt());
    token = static_cast<std::uint16_t>(0x21C0 + page->ShownMode());
    sheet.PressButton(platform::IDOK);
    return sheet.result();
  });
  // The PBX reported no working mode: the page says so and shows mode 1.
  Prompts().Expect(platform::IDOK, "Pabx working mode unknown!");
  TheTree()->Module(TK_TRUNK_NUMBERS)->keysToSelect.clear();
  for (auto& leaf : TheTree()->Root(TK_TRUNK_NUMBERS).leaves) leaf->selected = leaf->key == 0x0210 || leaf->key == 0x0211;
  ASSERT_TRUE(TreeMenuCommand(TK_TRUNK_NUMBERS, 32818));
  std::vector<std::uint16_t> written;
  for (const auto& r : fake_.RequestsWithCode(testsupport::fakecode::kWriteItem))
    if (r.arg2 == token) written.push_back(r.arg1);
  EXPECT_EQ(written, (std::vector<std::uint16_t>{0x0210, 0x0211}));
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(theApp().ModifiedOffline, 0);
  EXPECT_EQ(TheConfigImage().trunkNumbers.FindByKey(0x0211)->dest[TDC_MISSED][token & 0xF], chosen);
  EXPECT_EQ(unexpected_, 0);
}

}  // namespace
}  // namespace linktest
