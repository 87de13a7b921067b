// The extension pages opened on two extensions whose value of a field
// differs: the field shows the "$" mark, and a character typed beside it makes
// a text that is neither the mark (each keeps its own) nor a value. Every such
// field refuses it with its own message, and nothing is written.
#include <gtest/gtest.h>

#include <functional>

#include "ExtensionPageFixture.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtTim.h"
#include "extensions/ui/ExtensionViews.h"
#include "image/ConfigImage.h"
#include "platform/ui/Controls.h"
#include "support/ConfigFixture.h"
#include "support/Typing.h"

namespace typed_beside_mark {

using Sheet = platform::PropertySheet;

constexpr std::uint16_t kAnna = 0x8001;   // "201"
constexpr std::uint16_t kBruno = 0x8002;  // "202"
constexpr std::uint16_t kLine = 0x4001;   // trunk line on 2/01

class TypedBesideTheMarkTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    AddExtension(kAnna, 0x0101, "201", "Anna");
    AddExtension(kBruno, 0x0102, "202", "Bruno");
    FeedNumber(0x2001, kLine, 0x0201);
    ShowView(kViewDefault);
  }

  // Opens the page of `command` on both extensions, checks that `control`
  // shows the mark, clicks after it and types `typed`, then presses OK: the
  // page must stay open with `message` shown.
  template <class Page>
  void TypeBesideTheMark(unsigned command, int control, const QString& typed, const char* message,
                         const std::function<void(Page&)>& prepare = {}) {
    Prompts().Expect(platform::IDOK, message);
    RunPage<Page>(command, {kAnna, kBruno}, [&](Sheet& sheet, Page& page) {
      if (prepare) prepare(page);
      auto* edit = page.template ControlAs<QLineEdit>(control);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(page.GetItemText(control), "$");
      EXPECT_TRUE(platform::HasDiffersMark(edit));
      edit->setFocus();
      edit->end(false);
      testsupport::TypeText(edit, typed);
      EXPECT_EQ(page.GetItemText(control), "$" + typed.toStdString());
      EXPECT_FALSE(PressOk(sheet));
      sheet.PressButton(platform::IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
  }
};

constexpr unsigned kParamsPage = 32795;
constexpr unsigned kTimeoutsPage = 32856;
constexpr unsigned kDiversionsPage = 32802;
constexpr unsigned kMobilityPage = 32858;

TEST_F(TypedBesideTheMarkTest, EveryFieldOfDifferingExtensionsRefusesATextBesideTheMark) {
  struct Case {
    const char* what;
    std::function<void()> feed;  // values that differ
    std::function<void()> run;
  };
  auto numbers = [this](std::uint16_t token, std::uint32_t a, std::uint32_t b) {
    return [=, this] {
      FeedNumber(token, kAnna, a);
      FeedNumber(token, kBruno, b);
    };
  };
  auto texts = [this](std::uint16_t token, std::string a, std::string b) {
    return [=, this] {
      Feed(token, kAnna, a);
      Feed(token, kBruno, b);
    };
  };
  auto param = [this](int control, const char* typed, const char* message) {
    return [=, this] { TypeBesideTheMark<CExtParam>(kParamsPage, control, typed, message); };
  };
  const Case cases[] = {
      {"max queued calls", numbers(0x108, 3, 4), param(CExtParam::IDC_MAX_QUEUED, "5", "Invalid number!")},
      {"users group", numbers(0x113, 3, 4), param(CExtParam::IDC_USERS_GROUP, "5", "Invalid number!")},
      {"account", numbers(0x10D, 1234, 99), param(CExtParam::IDC_ACCOUNT, "5", "Invalid number!")},
      {"available charge", numbers(0x106, 10, 20), param(CExtParam::IDC_CHARGE, "5", "Invalid number!")},
      {"password", texts(0x104, "1234", "5678"), param(CExtParam::IDC_PASSWORD, "9999", "Invalid password!")},
      {"e-mail", texts(0x12B, "anna@office.it", "bruno@office.it"),
       param(CExtParam::IDC_EMAIL, "x@office.it", "Invalid e-mail address!")},
      {"private-line number", texts(0x125, "4001\x7f" "111", "4001\x7f" "222"),
       param(CExtParam::IDC_PRIVATE_NUMBER, "6", "Invalid number!")},
      {"lock time", numbers(0x121, 3000, 5000),
       [this] { TypeBesideTheMark<CExtTim>(kTimeoutsPage, CExtTim::IDC_LOCK_TIME, "5", "Invalid number!"); }},
      {"time-diversion timeout", numbers(0x435, 30, 60),
       [this] { TypeBesideTheMark<CExtDiv>(kDiversionsPage, CExtDiv::IDC_TIMEOUT, "5", "Invalid number!"); }},
      {"direct number",
       [this] {
         FeedNumber(0x117, kAnna, 0x1008000);  // mobility, direct call
         FeedNumber(0x117, kBruno, 0x1008000);
         Feed(0x12E, kAnna, "111");
         Feed(0x12E, kBruno, "222");
       },
       [this] {
         TypeBesideTheMark<CExtMobil>(kMobilityPage, CExtMobil::IDC_DIRECT_NUMBER, "6", "Invalid number!");
       }},
      {"answer message",
       [this] {
         FeedNumber(0x117, kAnna, 0x1040000);  // mobility, answer message
         FeedNumber(0x117, kBruno, 0x1040000);
         Feed(0x110, kAnna, "Out");
         Feed(0x110, kBruno, "Away");
       },
       [this] {
         TypeBesideTheMark<CExtMobil>(kMobilityPage, CExtMobil::IDC_MESSAGE, "Back", "Invalid message!");
       }},
      {"key count of soft phones",
       [this] {
         for (std::uint16_t key : {kAnna, kBruno}) FeedNumber(0x111, key, 0x800000);  // keys without a model
         Feed(0x11F, kAnna, "1\x7f" "8");
         Feed(0x11F, kBruno, "1\x7f" "a");
       },
       [this] {
         TypeBesideTheMark<CExtKeys>(CExtKeys::kCommand, CExtKeys::kKeyCountEdit, "5", "Invalid number!");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.feed();
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    c.run();
    EXPECT_EQ(testsupport::DataMemItems(), before);
  }
}

// The mark alone still keeps each extension's value, and a whole number typed
// over it is written to both.
TEST_F(TypedBesideTheMarkTest, TheMarkAloneKeepsEachValueAndAWholeNumberIsWritten) {
  FeedNumber(0x108, kAnna, 3);
  FeedNumber(0x108, kBruno, 4);
  FeedNumber(0x113, kAnna, 7);
  FeedNumber(0x113, kBruno, 7);
  RunPage<CExtParam>(kParamsPage, {kAnna, kBruno}, [](Sheet& sheet, CExtParam& page) {
    // Typed beside the mark, then taken back: the mark alone again.
    auto* edit = page.ControlAs<QLineEdit>(CExtParam::IDC_MAX_QUEUED);
    edit->end(false);
    testsupport::TypeText(edit, "5");
    testsupport::TypeKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_MAX_QUEUED), "$");
    page.SetItemText(CExtParam::IDC_USERS_GROUP, "12");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x108, kAnna), "3");
  EXPECT_EQ(Stored(0x108, kBruno), "4");
  EXPECT_EQ(Stored(0x113, kAnna), "c");
  EXPECT_EQ(Stored(0x113, kBruno), "c");
}

}  // namespace typed_beside_mark
