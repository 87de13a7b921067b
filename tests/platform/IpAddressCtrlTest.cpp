// The IPv4 address control: blank is not 0.0.0.0, typing keeps to four
// numbers of 0..255, every set or clear by code announces once, and a dialog
// reaches the control by its id like any other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Texts.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/IpAddressCtrl.h"
#include "support/AppFixture.h"
#include "support/ScriptedPrompter.h"

namespace {

using namespace platform;

void Type(QWidget* w, const QString& keys) {
  for (QChar c : keys) {
    const int key = c == QLatin1Char('.') ? static_cast<int>(Qt::Key_Period) : static_cast<int>(c.unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

class IpAddressCtrlTest : public testsupport::AppFixture {};

TEST_F(IpAddressCtrlTest, BlankIsNotTheAddressZero) {
  IpAddressCtrl control;
  EXPECT_TRUE(control.IsBlank());
  EXPECT_EQ(control.Address(), std::nullopt);
  EXPECT_EQ(control.GetAddress(), 0u);

  control.SetAddress(0);
  EXPECT_FALSE(control.IsBlank());
  EXPECT_EQ(control.Address(), 0u);
  EXPECT_EQ(control.text(), "0.0.0.0");

  control.SetAddress(0xC0A8010Au);  // the first number in the high byte
  EXPECT_EQ(control.text(), "192.168.1.10");
  EXPECT_EQ(control.Address(), 0xC0A8010Au);

  control.Clear();
  EXPECT_TRUE(control.IsBlank());
  control.SetOptionalAddress(0xFFFFFFFFu);
  EXPECT_EQ(control.text(), "255.255.255.255");
  control.SetOptionalAddress(std::nullopt);
  EXPECT_TRUE(control.IsBlank());
}

TEST_F(IpAddressCtrlTest, EverySetByCodeAnnouncesOnceAndEveryKeystrokeAnnounces) {
  IpAddressCtrl control;
  int notices = 0;
  QObject::connect(&control, &IpAddressCtrl::changeNotice, [&] { ++notices; });
  control.SetAddress(0x0A000001);
  EXPECT_EQ(notices, 1);
  control.SetAddress(0x0A000001);  // unchanged, still announced
  EXPECT_EQ(notices, 2);
  control.Clear();
  control.Clear();
  EXPECT_EQ(notices, 4);
  control.SetText("10.0.0.2");
  EXPECT_EQ(notices, 5);

  control.Clear();
  notices = 0;
  Type(&control, "10.1.2.3");
  EXPECT_EQ(control.Address(), 0x0A010203u);
  EXPECT_EQ(notices, 8);
}

TEST_F(IpAddressCtrlTest, TypingKeepsToFourNumbersOfAByte) {
  struct Case {
    const char* typed;
    const char* shown;
    std::optional<std::uint32_t> address;
    int rangeBoxes;  // "must lie between 0 and 255" told this many times
  } cases[] = {
      {"192.168.1.10", "192.168.1.10", 0xC0A8010Au, 0},
      {"255.255.255.255", "255.255.255.255", 0xFFFFFFFFu, 0},
      {"256", "255", 0xFF000000u, 1},              // told, and the highest number put in its place
      {"300.1.1.1", "255.1.1.1", 0xFF010101u, 1},  // not 30.1.1.1: the typing goes on after the box
      {"10.999.1.2", "10.255.1.2", 0x0AFF0102u, 1},
      {"1.2.3.4.5", "1.2.3.45", 0x0102032Du, 0},   // no fifth number: the dot is refused
      {"1.2.3.2555", "1.2.3.255", 0x010203FFu, 0}, // a fourth digit is refused
      {"1.2.3.4x", "1.2.3.4", 0x01020304u, 0},
      {"10.1", "10.1", 0x0A010000u, 0},            // missing numbers read as 0
      {"10..1", "10..1", 0x0A000100u, 0},          // an empty number reads as 0
      {"abc", "", std::nullopt, 0},
      {"001.002.003.004", "001.002.003.004", 0x01020304u, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::ScriptedPrompter prompter;
    for (int i = 0; i < c.rangeBoxes; ++i) prompter.Expect(IDOK, "between 0 and 255");
    IpAddressCtrl control;
    Type(&control, QString::fromLatin1(c.typed));
    EXPECT_EQ(control.text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(control.Address(), c.address);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(static_cast<int>(prompter.Shown().size()), c.rangeBoxes);
  }
}

// The box speaks the interface language and names the number typed.
TEST_F(IpAddressCtrlTest, TheRangeBoxFollowsTheLanguage) {
  SetUiLanguage(kLangItalian);
  testsupport::ScriptedPrompter prompter;
  prompter.Expect(IDOK, "300");
  IpAddressCtrl control;
  Type(&control, QStringLiteral("300"));
  ASSERT_EQ(prompter.Shown().size(), 1u);
  EXPECT_NE(prompter.Shown()[0].text.find("tra 0 e 255"), std::string::npos) << prompter.Shown()[0].text;
  EXPECT_EQ(prompter.Shown()[0].style & kIconMask, MB_ICONWARNING);
  EXPECT_EQ(control.text(), QStringLiteral("255"));
  SetUiLanguage(kLangEnglish);  // the language the configuration was made in
}

TEST_F(IpAddressCtrlTest, ATextSetByIdStandsOnlyWhenTheControlCouldHoldIt) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"10.0.0.1", "10.0.0.1"}, {"10.1", "10.1"},     {" 10.0.0.1 ", "10.0.0.1"}, {"", ""},
      {"abc", ""},              {"1.2.3.4.5", ""},    {"300.1.1.1", ""},          {"1.2.3.4.example.org", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IpAddressCtrl control;
    control.SetAddress(0x01010101);
    SetWidgetText(&control, c.text);
    EXPECT_EQ(GetWidgetText(&control), c.shown);
  }
}

// A dialog with an address control among its controls.
class CAddressDlg : public Dialog {
 public:
  enum { IDC_ADDRESS = 1100, IDC_NAME = 1101 };
  std::vector<std::pair<int, Notice>> notices;
  CAddressDlg() {
    auto* grid = new QGridLayout(Body());
    grid->addWidget(AddEdit(IDC_NAME), 0, 0);
    grid->addWidget(AddIpAddress(IDC_ADDRESS), 1, 0);
    AddOkCancel();
  }

 protected:
  void OnCommand(int id, Notice notice) override {
    notices.emplace_back(id, notice);
    Dialog::OnCommand(id, notice);
  }
};

TEST_F(IpAddressCtrlTest, ADialogReachesTheControlByItsId) {
  CAddressDlg d;
  auto* control = d.ControlAs<IpAddressCtrl>(CAddressDlg::IDC_ADDRESS);
  ASSERT_NE(control, nullptr);

  d.SetItemText(CAddressDlg::IDC_ADDRESS, "172.16.0.1");
  EXPECT_EQ(d.GetItemText(CAddressDlg::IDC_ADDRESS), "172.16.0.1");
  EXPECT_EQ(control->Address(), 0xAC100001u);
  control->SetAddress(0xAC100001u);
  EXPECT_EQ(d.notices, (std::vector<std::pair<int, Notice>>{{CAddressDlg::IDC_ADDRESS, Notice::EditChange},
                                                            {CAddressDlg::IDC_ADDRESS, Notice::EditChange}}));

  d.notices.clear();
  Type(control, "9");
  EXPECT_EQ(d.notices, (std::vector<std::pair<int, Notice>>{{CAddressDlg::IDC_ADDRESS, Notice::EditChange}}));

  d.EnableControl(CAddressDlg::IDC_ADDRESS, false);
  EXPECT_FALSE(d.IsControlEnabled(CAddressDlg::IDC_ADDRESS));
  d.EnableControl(CAddressDlg::IDC_ADDRESS, true);

  d.show();
  d.FocusControl(CAddressDlg::IDC_NAME);
  d.FocusControl(CAddressDlg::IDC_ADDRESS);
  EXPECT_EQ(d.focusWidget(), control);
  EXPECT_EQ(control->selectedText(), control->text());  // entering the field selects it
}

}  // namespace
