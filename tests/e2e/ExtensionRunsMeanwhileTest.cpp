// Writes over several extensions while the PBX changes them: a run of new
// pre-registered phones whose later number the PBX gives to another
// extension while an earlier phone's writes wait, and a key programming of
// several extensions one of which is erased before OK. What the PBX holds
// afterwards is each extension's own.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "CreationCases.h"
#include "PbxTextFields.h"
#include "connection/LinkState.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ModKey.h"
#include "extensions/ui/NewInt.h"
#include "image/ConfigImage.h"
#include "ip/ui/TelIpPre.h"
#include "kit/RecordSheet.h"
#include "rules/ExtensionDelete.h"
#include "support/TreeDriving.h"

namespace linktest::extension_runs {
namespace {

using pbx_text::ItemOf;
using pbx_text::Shown;
using testsupport::FakeItem;
using testsupport::FakeRequest;

constexpr std::uint16_t kTheirs = 0x8030;  // the extension the PBX makes

class ExtensionRunsMeanwhileTest : public pbx_text::PbxTextRoadTest {
 protected:
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    fake_.SetChatter({});
    PbxTextRoadTest::TearDown();
  }
  // Before it acknowledges the write of (token, id), once, the PBX
  // announces `items`.
  void AnnounceAtWrite(std::uint16_t token, std::uint16_t id, std::vector<FakeItem> items) {
    auto left = std::make_shared<std::atomic<int>>(1);
    announcedLeft_ = left;
    fake_.SetChatter([left, token, id, items](const FakeRequest& r) -> std::vector<FakeItem> {
      if (r.code != testsupport::fakecode::kWriteItem || r.arg2 != token || r.arg1 != id || *left == 0) return {};
      --*left;
      return items;
    });
  }
  bool Announced() const { return announcedLeft_ && *announcedLeft_ == 0; }
  // The extensions whose number the PBX holds as `number`.
  std::vector<std::uint16_t> HoldersOf(const std::string& number) const {
    std::vector<std::uint16_t> keys;
    for (const auto& item : fake_.Items())
      if (item.token == 0x0102 && Shown(item.value) == number + "|") keys.push_back(item.id);
    return keys;
  }

  std::shared_ptr<std::atomic<int>> announcedLeft_;
};

// Phones 230 and 231 at ids 7 and 8: while the first phone's port write
// waits, the PBX gives 231 to an extension of its own. The second phone is
// not made: 231 stays the PBX's extension's alone, and nothing is written at
// id 8.
TEST_F(ExtensionRunsMeanwhileTest, APreRegisteredRunChecksEachNumberAsStoredBeforeItsWrites) {
  ConnectAndRead();
  Prompts().AllowAny();
  AnnounceAtWrite(0x0101, 0x8007,
                  {FakeItem{0x0101, kTheirs, ItemOf("100|")}, FakeItem{0x0102, kTheirs, ItemOf("231|")}});
  platform::Dialog::SetModalHook<CTelIpPre>([](CTelIpPre& d) {
    d.SetItemText(CTelIpPre::kLastEdit, "231");
    d.SetItemText(CTelIpPre::kAddressEdit, "10.0.0.5");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  creations::NewIn<CNewInt>([] {
    theApp().SelectedTableKind = TK_EXTENSIONS;
    TheTree()->OnCommand(kCmdExtAdd, 0);
  })([](platform::Dialog& d) {
    d.PressButton(CNewInt::kPreRegisteredCheck);
    d.SetItemText(CNewInt::kIdEdit, "7");
    d.SetItemText(CNewInt::kNumberEdit, "230");
    d.PressButton(platform::IDOK);
  });
  ASSERT_TRUE(Announced()) << "the first phone's port was not written";
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(HoldersOf("230"), std::vector<std::uint16_t>{0x8007});
  EXPECT_EQ(HoldersOf("231"), std::vector<std::uint16_t>{kTheirs});
  for (std::uint16_t token : {0x0101, 0x0102, 0x011D, 0x0117, 0x0111})
    EXPECT_FALSE(fake_.Item(token, 0x8008)) << "item " << std::hex << token << " written for the second phone";
  const CExtension* theirs = TheConfigImage().extensions.FindByKey(kTheirs);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->number, "231");
}

// Three phones with keys, 211 to 213, have F1 programmed to 212 while 211 is
// erased: 212, programmed on itself, keeps F1 unused, and 213 gets 212.
TEST_F(ExtensionRunsMeanwhileTest, EachExtensionOfAKeyProgrammingKeepsItsOwnPlannedKey) {
  constexpr unsigned kKeysPage = 32800;
  constexpr std::uint16_t kPhones[] = {0x8011, 0x8012, 0x8013};
  for (std::uint16_t key : kPhones) {
    const std::string n = std::to_string(200 + (key & 0xFF));
    fake_.SetTextItem(0x0101, key, "1" + std::to_string(key & 0xF));  // a port of its own
    fake_.SetTextItem(0x0102, key, n);
    fake_.SetTextItem(0x011D, key, "c0a80015\x7f" "13c4");
    fake_.SetTextItem(0x0118, key, "14");
  }
  ConnectAndRead();
  Prompts().AllowAny();
  platform::Dialog::SetModalHook<CModKey>([](CModKey& d) {
    // Another user erases 211 while the dialog stands open.
    EXPECT_TRUE(DeleteExtension(TheConfigImage().extensions, 0x8011));
    d.PressButton(CModKey::kExtension);
    int row = -1;
    for (std::size_t i = 0; i < d.Rows().size(); ++i)
      if (d.Rows()[i].target == 0x8012) row = static_cast<int>(i);
    EXPECT_GE(row, 0) << "212 is not offered";
    d.ComboSetCurSel(CModKey::kTargetList, row);
    d.PressButton(platform::IDOK);
    EXPECT_NE(d.result(), 0) << "the dialog stayed open";
    return d.result();
  });
  platform::Dialog::SetModalHook<CRecordSheet>([](CRecordSheet& sheet) {
    CExtKeys* page = ActivePage<CExtKeys>(sheet);
    if (!page) return platform::IDCANCEL;
    page->KeyList()->clearSelection();
    page->KeyList()->topLevelItem(0)->setSelected(true);
    page->PressButton(CExtKeys::kModify);
    sheet.PressButton(platform::IDCANCEL);
    return sheet.result();
  });
  Select(TK_EXTENSIONS, {0x8011, 0x8012, 0x8013});
  TheTree()->OnCommand(kKeysPage, 0);
  EXPECT_TRUE(connection::IsConnected());
  EXPECT_EQ(Shown(fake_.Item(0x0800, 0x8013)), "18012|") << "213's F1";
  EXPECT_EQ(Shown(fake_.Item(0x0800, 0x8012)), "<none>") << "212's F1";
  EXPECT_EQ(Shown(fake_.Item(0x0800, 0x8011)), "<none>") << "the erased 211's F1";
}

}  // namespace
}  // namespace linktest::extension_runs
