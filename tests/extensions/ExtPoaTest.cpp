// The DDI/POA page of the extension sheet: the common notice, DDI table and
// wrong-dialling destination of the selected extensions, the chain DDI table
// -> notice -> destination, the validation messages, the items written for
// every selected extension in order, and destinations of differing kinds
// that each extension keeps unless the user chooses one.
#include <gtest/gtest.h>

#include <QComboBox>

#include "CallHandlingPagesFixture.h"
#include "extensions/ui/ExtPoa.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_poa_test {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Sheet = platform::PropertySheet;
using Texts = std::vector<std::string>;

constexpr std::uint16_t kA = 0x8001;      // "201" Anna
constexpr std::uint16_t kB = 0x8002;      // "202" Bruno
constexpr std::uint16_t kC = 0x8003;      // "203" Carla
constexpr std::uint16_t kGroup = 0x2001;  // "700" Sales
constexpr unsigned kDdiPage = 32872;

class ExtPoaTest : public testsupport::CallHandlingPagesFixture {
 protected:
  void SetUp() override {
    CallHandlingPagesFixture::SetUp();
    SetModes(0, 2);
    Feed(0x276B, 0x0500, "8");  // the system has notices
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kC, 0x0103, "203", "Carla");
    Feed(0x2401, kGroup, "700");
    Feed(0x2402, kGroup, "Sales");
    Feed(0x3500, 0x0E01, "Day");
    Feed(0x3500, 0x0E03, "Night");
    ShowView(kViewDdi);
  }
  // Notice, DDI table and destination of an extension, as items.
  void SetPoa(std::uint16_t key, std::uint32_t notice, std::uint32_t ddi, std::uint32_t destination) {
    FeedNumber(0x11A, key, notice);
    FeedNumber(0x11B, key, ddi);
    FeedNumber(0x122, key, destination);
  }
  int Run(const std::vector<std::uint16_t>& keys, const std::function<void(Sheet&, CExtPoa&)>& drive) {
    return RunPage<CExtPoa>(kDdiPage, keys, drive);
  }
  static bool Checked(CExtPoa& page, int radio) { return page.IsButtonChecked(radio) == platform::BST_CHECKED; }
  const CExtension& Ext(std::uint16_t key) const { return *TheConfigImage().extensions.FindByKey(key); }
};

TEST_F(ExtPoaTest, NoDdiTableClearsNoticeAndDestinationOfEveryExtensionInOrder) {
  SetPoa(kA, 2, 0x0E03, kC);
  SetPoa(kB, 2, 0x0E03, kGroup);
  ShowView(kViewDdi);
  EXPECT_EQ(RowNumbers(), (Texts{"201", "202"}));  // the view lists the extensions with a table
  testsupport::FakeLink link;
  Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_NOTICE), "Notice 2");
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_DDI), "3-Night");
    EXPECT_EQ(Rows(page, CExtPoa::IDC_DDI), (Texts{"None", "1-Day", "3-Night"}));
    EXPECT_EQ(page.DestinationKind(), CExtPoa::kKindsDiffer);
    EXPECT_FALSE(page.IsControlEnabled(CExtPoa::IDC_DEST));
    ASSERT_TRUE(Choose(page, CExtPoa::IDC_DDI, 0));
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_NOTICE), "None");
    EXPECT_FALSE(page.IsControlEnabled(CExtPoa::IDC_NOTICE));
    for (int radio : {CExtPoa::IDC_DEST_EXTENSION, CExtPoa::IDC_DEST_GROUP, CExtPoa::IDC_DEST_NONE}) {
      EXPECT_FALSE(page.IsControlEnabled(radio)) << radio;
      EXPECT_FALSE(Checked(page, radio)) << radio;
    }
    EXPECT_EQ(Rows(page, CExtPoa::IDC_DEST), Texts{});
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"D 11a 8001", "D 11b 8001", "D 122 8001", "D 11a 8002", "D 11b 8002", "D 122 8002"}));
  for (std::uint16_t key : {kA, kB}) {
    EXPECT_EQ(Ext(key).noticeIndex, 0);
    EXPECT_EQ(Ext(key).ddiTable, -1);
    EXPECT_EQ(Ext(key).wrongDialDestination, 0);
  }
  platform::DrainPostedMessages();
  EXPECT_EQ(RowNumbers(), Texts{});  // the view was refreshed
}

TEST_F(ExtPoaTest, ADdiTableForExtensionsWithoutOneAppliesTheDestinationShown) {
  FeedNumber(0x122, kA, 0);  // no destination, though its item is there
  testsupport::FakeLink link;
  Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_DDI), "None");
    EXPECT_FALSE(page.IsControlEnabled(CExtPoa::IDC_NOTICE));
    EXPECT_TRUE(Checked(page, CExtPoa::IDC_DEST_NONE));
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_DDI, "3-"));
    EXPECT_TRUE(page.IsControlEnabled(CExtPoa::IDC_NOTICE));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"W 11b 8001 e03", "D 122 8001", "W 11b 8002 e03"}));
  EXPECT_EQ(Ext(kB).ddiTable, 0x0E03);
}

TEST_F(ExtPoaTest, OneExtensionGetsNoticeTableAndGroup) {
  testsupport::FakeLink link;
  Run({kA}, [](Sheet& sheet, CExtPoa& page) {
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_DDI, "1-"));
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_NOTICE, "Notice 4"));
    page.PressButton(CExtPoa::IDC_DEST_GROUP);
    EXPECT_EQ(Rows(page, CExtPoa::IDC_DEST), (Texts{"690-OPERATOR", "700-Sales"}));
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_DEST), "<none>");
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_DEST, "700"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"W 11a 8001 4", "W 11b 8001 e01", "W 122 8001 2001"}));
  EXPECT_EQ(Ext(kA).noticeIndex, 4);
  EXPECT_EQ(Ext(kA).wrongDialDestination, kGroup);

  // Reopened: the group shown; choosing "Ext." then an extension replaces it.
  link.sent.clear();
  Run({kA}, [](Sheet& sheet, CExtPoa& page) {
    EXPECT_TRUE(Checked(page, CExtPoa::IDC_DEST_GROUP));
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_DEST), "700-Sales");
    page.PressButton(CExtPoa::IDC_DEST_EXTENSION);
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_DEST, "203"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"W 122 8001 8003"}));
}

TEST_F(ExtPoaTest, DifferingValuesShowNothingChosenAndAreKept) {
  SetPoa(kA, 2, 0x0E01, kC);
  SetPoa(kB, 5, 0x0E01, kA);
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_NOTICE), "<none>");
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_DDI), "1-Day");
    EXPECT_TRUE(Checked(page, CExtPoa::IDC_DEST_EXTENSION));
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_DEST), "<none>");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(testsupport::DataMemItems(), before);

  // A notice chosen marks the destination changed: with two different
  // extensions shown and none chosen, the confirmation asks for one.
  testsupport::FakeLink link;
  Prompts().Expect(IDOK, "Destination unselected!");
  Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_NOTICE, "Notice 3"));
    EXPECT_FALSE(PressOk(sheet));
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_DEST, "203"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Sent(link), (Texts{"W 11a 8001 3", "W 122 8001 8003", "W 11a 8002 3", "W 122 8002 8003"}));
}

TEST_F(ExtPoaTest, DestinationsOfDifferentKindsAreKeptUnlessAKindIsChosen) {
  SetPoa(kA, 1, 0x0E01, kC);
  SetPoa(kB, 1, 0x0E01, kGroup);
  testsupport::FakeLink link;
  // A new notice marks the destination changed, but nothing was chosen for
  // it: each extension keeps its own.
  Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    EXPECT_EQ(page.DestinationKind(), CExtPoa::kKindsDiffer);
    for (int radio : {CExtPoa::IDC_DEST_EXTENSION, CExtPoa::IDC_DEST_GROUP, CExtPoa::IDC_DEST_NONE})
      EXPECT_FALSE(Checked(page, radio)) << radio;
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_NOTICE, "Notice 3"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"W 11a 8001 3", "W 11a 8002 3"}));
  EXPECT_EQ(Stored(0x122, kA), "8003");
  EXPECT_EQ(Stored(0x122, kB), "2001");
  EXPECT_EQ(Ext(kB).wrongDialDestination, kGroup);

  // "None" chosen is a choice: both lose their destination.
  link.sent.clear();
  Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    page.PressButton(CExtPoa::IDC_DEST_NONE);
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"D 122 8001", "D 122 8002"}));
  EXPECT_EQ(Ext(kA).wrongDialDestination, 0);
}

// Without a notice the destination list is disabled, so a new DDI table,
// which marks the destination changed, must not hand the first extension's
// destination to the others.
TEST_F(ExtPoaTest, DestinationsOfOneKindWithDifferentValuesAreKeptWhenOnlyTheTableChanges) {
  SetPoa(kA, 0, 0x0E01, kC);
  SetPoa(kB, 0, 0x0E01, kA);
  testsupport::FakeLink link;
  Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    EXPECT_EQ(Chosen(page, CExtPoa::IDC_NOTICE), "None");
    EXPECT_FALSE(page.IsControlEnabled(CExtPoa::IDC_DEST));
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_DDI, "3-"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Sent(link), (Texts{"W 11b 8001 e03", "W 11b 8002 e03"}));
  EXPECT_EQ(Stored(0x122, kA), "8003");
  EXPECT_EQ(Stored(0x122, kB), "8001");
  EXPECT_EQ(Ext(kA).wrongDialDestination, kC);
  EXPECT_EQ(Ext(kB).wrongDialDestination, kA);
}

TEST_F(ExtPoaTest, AKindWithoutATargetIsRefused) {
  SetPoa(kA, 1, 0x0E01, 0);
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();
  Prompts().Expect(IDOK, "Destination unselected!");
  Run({kA}, [](Sheet& sheet, CExtPoa& page) {
    EXPECT_TRUE(Checked(page, CExtPoa::IDC_DEST_NONE));
    EXPECT_FALSE(page.IsControlEnabled(CExtPoa::IDC_DEST));
    page.PressButton(CExtPoa::IDC_DEST_EXTENSION);
    EXPECT_TRUE(page.IsControlEnabled(CExtPoa::IDC_DEST));
    // The extensions, those on service ports only above the Installer.
    EXPECT_EQ(Rows(page, CExtPoa::IDC_DEST), (Texts{"201-Anna", "202-Bruno", "203-Carla"}));
    EXPECT_FALSE(PressOk(sheet));
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(testsupport::DataMemItems(), before);
}

TEST_F(ExtPoaTest, AfterTheUserChoseToStopNoFurtherExtensionIsWritten) {
  SetPoa(kA, 1, 0x0E01, kC);
  SetPoa(kB, 1, 0x0E01, kC);
  testsupport::FakeLink link;
  link.acks = {AckResult::Acknowledged, AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "Record saving failed!");  // stop and be disconnected
  const int result = Run({kA, kB}, [](Sheet& sheet, CExtPoa& page) {
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_NOTICE, "Notice 6"));
    page.PressButton(CExtPoa::IDC_DEST_GROUP);
    ASSERT_TRUE(ChooseText(page, CExtPoa::IDC_DEST, "700"));
    EXPECT_FALSE(PressOk(sheet));
  });
  EXPECT_NE(result, IDOK);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The first extension's notice, then its refused destination; nothing after.
  EXPECT_EQ(Sent(link), (Texts{"W 11a 8001 6", "W 122 8001 2001"}));
  EXPECT_EQ(Ext(kB).noticeIndex, 1);
  EXPECT_EQ(Ext(kB).wrongDialDestination, kC);
}

}  // namespace
}  // namespace ext_poa_test
