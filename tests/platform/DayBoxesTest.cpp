// The eight day boxes: their order and bits, the mask they read and show, and
// a click by the user as the only notice.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <utility>
#include <vector>

#include "platform/Texts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DayBoxes.h"
#include "platform/ui/Dialog.h"
#include "support/AppFixture.h"

namespace {

using namespace platform;

class DayBoxesTest : public testsupport::AppFixture {};

TEST_F(DayBoxesTest, EachBoxCarriesItsDaysBitInDialogOrder) {
  struct Day {
    const char* longName;
    const char* shortName;
    // Bit 0 is the holidays, bit 1 Sunday and bit 2 Monday, while the boxes start with Monday. So
    // box 0 carries 0x04, box 5 carries 0x80, and the last two go back to 0x02 and 0x01.
    std::uint8_t bit;
  } days[] = {
      {"Monday", "Mo", 0x04},   {"Tuesday", "Tu", 0x08}, {"Wednesday", "We", 0x10},
      {"Thursday", "Th", 0x20}, {"Friday", "Fr", 0x40},  {"Saturday", "Sa", 0x80},
      {"Sunday", "Su", 0x02},   {"Holidays table", "Ho", 0x01},
  };
  DayBoxes boxes(nullptr, 2);
  for (int i = 0; i < DayBoxes::kCount; ++i) {
    SCOPED_TRACE(days[i].longName);
    EXPECT_EQ(GetWidgetText(boxes.Box(i)), days[i].longName);
    // The mask replaces the whole set, so the box checked in the pass before must go out without a
    // reset in between.
    boxes.SetMask(days[i].bit);
    EXPECT_EQ(boxes.Box(i)->GetCheck(), BST_CHECKED);
    for (int j = 0; j < DayBoxes::kCount; ++j) {
      if (j != i) {
        EXPECT_EQ(boxes.Box(j)->GetCheck(), BST_UNCHECKED);
      }
    }
    EXPECT_EQ(boxes.Mask(), days[i].bit);
  }
  boxes.SetDayTexts(true);
  for (int i = 0; i < DayBoxes::kCount; ++i) EXPECT_EQ(GetWidgetText(boxes.Box(i)), days[i].shortName);
  SetUiLanguage(kLangItalian);
  boxes.SetDayTexts(false);
  EXPECT_EQ(GetWidgetText(boxes.Box(0)), "Lunedì");
  EXPECT_EQ(boxes.Box(8), nullptr);
  EXPECT_EQ(boxes.Box(-1), nullptr);
  SetUiLanguage(kLangEnglish);  // the language the configuration was made in
}

TEST_F(DayBoxesTest, MasksRoundTrip) {
  DayBoxes boxes;
  // 0x7C is Monday to Friday (0x04 to 0x40) and 0x83 its complement: Saturday, Sunday and the
  // holidays.
  for (std::uint8_t mask : {0x00, 0xFF, 0x7C, 0x83, 0x01, 0xAA, 0x55}) {
    SCOPED_TRACE(mask);
    boxes.SetMask(mask);
    EXPECT_EQ(boxes.Mask(), mask);
  }
}

class CDaysDlg : public Dialog {
 public:
  enum { IDC_DAYS = 1332 };
  std::vector<std::pair<int, Notice>> notices;
  CDaysDlg() {
    auto* grid = new QGridLayout(Body());
    grid->addWidget(AddDayBoxes(IDC_DAYS, 4), 0, 0);
    AddOkCancel();
  }

 protected:
  // Recorded before the base class handles it, so the list holds what reached the dialog, in order
  // of arrival.
  void OnCommand(int id, Notice notice) override {
    notices.emplace_back(id, notice);
    Dialog::OnCommand(id, notice);
  }
};

TEST_F(DayBoxesTest, OnlyAUserClickIsANotice) {
  CDaysDlg d;
  auto* boxes = d.ControlAs<DayBoxes>(CDaysDlg::IDC_DAYS);
  ASSERT_NE(boxes, nullptr);
  boxes->SetMask(0x7C);  // Monday to Friday
  EXPECT_TRUE(d.notices.empty());

  boxes->Box(5)->click();  // Saturday, as the user would
  // 0x7C plus Saturday's 0x80 gives 0xFC; the five days set before stay checked.
  EXPECT_EQ(boxes->Mask(), 0xFC);
  EXPECT_EQ(d.notices, (std::vector<std::pair<int, Notice>>{{CDaysDlg::IDC_DAYS, Notice::Clicked}}));

  d.EnableControl(CDaysDlg::IDC_DAYS, false);
  // Box 6 is Sunday, 0x02, which is still clear: a click that got through would turn the mask into
  // 0xFE and add a second notice.
  boxes->Box(6)->click();  // a disabled set takes no clicks
  EXPECT_EQ(boxes->Mask(), 0xFC);
  EXPECT_EQ(d.notices.size(), 1u);
}

}  // namespace
