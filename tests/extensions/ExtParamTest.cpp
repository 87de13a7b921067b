// The parameters page of the extension sheet: the common values of several
// extensions and the mixed mark, exactly which items a save writes and what
// it leaves alone, the validation messages, the default password shown for
// an extension without one, the private line and the associated extension.
#include <gtest/gtest.h>

#include "ExtensionPageFixture.h"
#include "connection/LinkState.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Settings.h"
#include "platform/ui/Controls.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"
#include "support/FakeLink.h"

// A namespace of its own: the extension tests compile in batches, whose
// file-local names must not meet.
namespace ext_param_test {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Sheet = platform::PropertySheet;

constexpr std::uint16_t kA = 0x8001;       // "201"
constexpr std::uint16_t kB = 0x8002;       // "202"
constexpr std::uint16_t kC = 0x8003;       // "203"
constexpr std::uint16_t kD = 0x8004;       // "204", associated extension of 203
constexpr std::uint16_t kRemote = 0x8403;  // "1003" on node 1
constexpr std::uint16_t kLine1 = 0x4001;   // trunk line on 2/01
constexpr std::uint16_t kLine2 = 0x4002;   // trunk line on 2/02
constexpr unsigned kParamsPage = 32795;

class ExtParamTest : public testsupport::ExtensionPageFixture {
 protected:
  void SetUp() override {
    ExtensionPageFixture::SetUp();
    AddExtension(kA, 0x0101, "201", "Anna");
    AddExtension(kB, 0x0102, "202", "Bruno");
    AddExtension(kC, 0x0103, "203", "Carla");
    AddExtension(kD, 0x0104, "204", "Dario");
    FeedNumber(0x433, kC, kD);
    AddExtension(kRemote, 0x0105, "1003");
    FeedNumber(0x2001, kLine1, 0x0201);
    FeedNumber(0x2001, kLine2, 0x0202);
    ShowView(kViewDefault);
  }
  int Run(const std::vector<std::uint16_t>& keys, const std::function<void(Sheet&, CExtParam&)>& drive) {
    return RunPage<CExtParam>(kParamsPage, keys, drive);
  }
  static const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }
};

TEST_F(ExtParamTest, SeveralExtensionsShowCommonValuesAndOnlyTheChangedFieldIsWritten) {
  FeedNumber(0x10D, kA, 1234);  // accounts differ
  FeedNumber(0x10D, kB, 99);
  Feed(0x10A, kA, "555");       // hotlines agree
  Feed(0x10A, kB, "555");
  FeedNumber(0x106, kA, 4000000000u);  // charges agree, above the signed range
  FeedNumber(0x106, kB, 4000000000u);
  FeedNumber(0x107, kB, 2);     // languages differ
  const testsupport::ConfigItemMap before = testsupport::DataMemItems();

  // Opened and closed untouched: nothing is written.
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_ACCOUNT), "$");
    EXPECT_TRUE(platform::HasDiffersMark(page.Control(CExtParam::IDC_ACCOUNT)));
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_HOTLINE), "555");
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_CHARGE), "4000000000");
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_MAX_QUEUED), "");
    EXPECT_EQ(Chosen(page, CExtParam::IDC_LANGUAGE), "<none>");
    EXPECT_EQ(Chosen(page, CExtParam::IDC_PRIVATE_LINE), "None");
    EXPECT_FALSE(page.IsControlEnabled(CExtParam::IDC_PRIVATE_NUMBER));
    EXPECT_FALSE(page.IsControlEnabled(CExtParam::IDC_ASSOCIATED));  // one extension at a time
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(testsupport::DataMemItems(), before);

  // Changing one field writes it for both; the accounts stay each its own.
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    page.SetItemText(CExtParam::IDC_MAX_QUEUED, "12");
    EXPECT_TRUE(sheet.IsApplyEnabled());
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x108, kA), "c");
  EXPECT_EQ(Stored(0x108, kB), "c");
  EXPECT_EQ(Stored(0x10D, kA), "4d2");
  EXPECT_EQ(Stored(0x10D, kB), "63");
  EXPECT_EQ(Stored(0x107, kB), "2");
  EXPECT_EQ(Ext(kA).maxQueuedCalls.value, 12);
  EXPECT_EQ(Ext(kB).maxQueuedCalls.set, 1);

  // A field emptied deletes the item of every selected extension; a typed
  // value replaces the mixed one.
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    page.SetItemText(CExtParam::IDC_HOTLINE, "");
    page.SetItemText(CExtParam::IDC_ACCOUNT, "77");
    page.SetItemText(CExtParam::IDC_EMAIL, "desk@example.com");
    sheet.PressButton(platform::ID_APPLY_NOW);
    EXPECT_FALSE(platform::HasDiffersMark(page.Control(CExtParam::IDC_ACCOUNT)));  // common now
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x10A, kA), "<none>");
  EXPECT_EQ(Stored(0x10A, kB), "<none>");
  EXPECT_EQ(Stored(0x10D, kA), "4d");
  EXPECT_EQ(Stored(0x10D, kB), "4d");
  EXPECT_EQ(Stored(0x12B, kB), "desk@example.com");
  EXPECT_EQ(Ext(kA).hotline, "");
}

TEST_F(ExtParamTest, ValidationRefusesTheFirstBadFieldAndWritesNothing) {
  struct Case {
    int control;
    const char* text;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {CExtParam::IDC_PASSWORD, "abc", "Invalid password!"},
      {CExtParam::IDC_PASSWORD, "ab'cd", "Invalid password!"},
      {CExtParam::IDC_PASSWORD, "ab\"cd", "Invalid password!"},
      {CExtParam::IDC_PASSWORD, "abcd", ""},
      {CExtParam::IDC_USERS_GROUP, "256", "Invalid number!"},
      {CExtParam::IDC_USERS_GROUP, "255", ""},
      {CExtParam::IDC_CHARGE, "4294967296", "Invalid number!"},
      {CExtParam::IDC_CHARGE, "4294967295", ""},
      {CExtParam::IDC_HOTLINE, "12z", "Only the following digits are valid"},
      {CExtParam::IDC_HOTLINE, "0,12F", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const testsupport::ConfigItemMap before = testsupport::DataMemItems();
    if (*c.message) Prompts().Expect(IDOK, c.message);
    Run({kA}, [&c](Sheet& sheet, CExtParam& page) {
      page.SetItemText(CExtParam::IDC_MAX_QUEUED, "3");  // a valid field before the bad one
      page.SetItemText(c.control, c.text);
      EXPECT_EQ(PressOk(sheet), !*c.message);
      if (*c.message) sheet.PressButton(IDCANCEL);
    });
    EXPECT_TRUE(Prompts().AllAnswered());
    if (*c.message) {
      EXPECT_EQ(testsupport::DataMemItems(), before);
    }
  }
  EXPECT_EQ(Stored(0x104, kA), "abcd");
  EXPECT_EQ(Stored(0x106, kA), "ffffffff");
  EXPECT_EQ(Stored(0x113, kA), "ff");
  EXPECT_EQ(Stored(0x10A, kA), "0,12F");
}

TEST_F(ExtParamTest, AnEmptyPasswordShowsTheDefaultOfTheSettingAndIsWrittenOnlyWhenTyped) {
  Feed(0x104, kB, "9876");
  struct Case {
    unsigned generation;
    const char* setting;  // empty: not set
    const char* shown;
  };
  const Case cases[] = {{6, "", "7305"}, {4, "", "3958"}, {6, "424242", "424242"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    theApp().PbxGeneration = c.generation;
    platform::SettingsKey(kProgramKeyPath).WriteText(kDefaultExtPasswordValue, c.setting);
    Run({kA}, [&c](Sheet& sheet, CExtParam& page) {
      EXPECT_EQ(page.GetItemText(CExtParam::IDC_PASSWORD), c.shown);
      page.SetItemText(CExtParam::IDC_EMAIL, "a@b");
      EXPECT_TRUE(PressOk(sheet));
    });
    EXPECT_EQ(Stored(0x104, kA), "<none>");
  }
  // With one password of its own among the selection the field is mixed.
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_PASSWORD), "$");
    sheet.PressButton(IDCANCEL);
  });
  // Emptied, the password item of every selected extension goes.
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    page.SetItemText(CExtParam::IDC_PASSWORD, "");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x104, kB), "<none>");
  EXPECT_EQ(Ext(kB).password.Bytes(), "");
}

TEST_F(ExtParamTest, LanguageEnglishIsWrittenAndItalianIsTheDefaultWithoutItem) {
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_EQ(Rows(page, CExtParam::IDC_LANGUAGE), (std::vector<std::string>{"Italian", "English"}));
    EXPECT_EQ(Chosen(page, CExtParam::IDC_LANGUAGE), "Italian");
    EXPECT_TRUE(ChooseText(page, CExtParam::IDC_LANGUAGE, "English"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x107, kA), "2");
  EXPECT_EQ(Stored(0x107, kB), "2");
  Run({kA}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_EQ(Chosen(page, CExtParam::IDC_LANGUAGE), "English");
    EXPECT_TRUE(ChooseText(page, CExtParam::IDC_LANGUAGE, "Italian"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x107, kA), "<none>");
  EXPECT_EQ(Stored(0x107, kB), "2");
  EXPECT_EQ(Ext(kA).language, 1);
}

TEST_F(ExtParamTest, PrivateLineIsWrittenAsTrunkLineAndNumberAndNoneDeletesIt) {
  Run({kA}, [](Sheet& sheet, CExtParam& page) {
    const std::vector<std::string> rows = Rows(page, CExtParam::IDC_PRIVATE_LINE);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "None");
    EXPECT_TRUE(Choose(page, CExtParam::IDC_PRIVATE_LINE, 2));
    EXPECT_TRUE(page.IsControlEnabled(CExtParam::IDC_PRIVATE_NUMBER));
    page.SetItemText(CExtParam::IDC_PRIVATE_NUMBER, "0299");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x125, kA), std::string("4002\0" "0299", 9));
  EXPECT_EQ(Ext(kA).privateLine, kLine2);
  EXPECT_EQ(Ext(kA).privateLineText.Bytes(), "0299");

  // Two extensions on different lines with different numbers: choosing a
  // line for both keeps each number.
  Feed(0x125, kB, "4001\x7f" "0311");
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_EQ(Chosen(page, CExtParam::IDC_PRIVATE_LINE), "<none>");
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_PRIVATE_NUMBER), "$");
    EXPECT_TRUE(Choose(page, CExtParam::IDC_PRIVATE_LINE, 1));
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_PRIVATE_NUMBER), "$");
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x125, kA), std::string("4001\0" "0299", 9));
  EXPECT_EQ(Stored(0x125, kB), std::string("4001\0" "0311", 9));

  // "None" empties and disables the number and deletes the item.
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_TRUE(Choose(page, CExtParam::IDC_PRIVATE_LINE, 0));
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_PRIVATE_NUMBER), "");
    EXPECT_FALSE(page.IsControlEnabled(CExtParam::IDC_PRIVATE_NUMBER));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x125, kA), "<none>");
  EXPECT_EQ(Stored(0x125, kB), "<none>");
  EXPECT_EQ(Ext(kB).privateLine, -1);
  EXPECT_EQ(Ext(kB).privateLineText.Bytes(), "");
}

TEST_F(ExtParamTest, AssociatedExtensionOffersOnlyFreeExtensions) {
  FeedNumber(0x800, kD, 0x18002);  // 204's first key calls 202
  // The new associated extension is written, and the user told where keys call it.
  Prompts().Expect(IDOK, "202-Bruno (associated) appears between the programmable keys of the following extensions:\n204");
  Run({kA}, [](Sheet& sheet, CExtParam& page) {
    // Not itself, nor 203 (which has one) nor 204 (which is one).
    EXPECT_EQ(Rows(page, CExtParam::IDC_ASSOCIATED), (std::vector<std::string>{"None", "202-Bruno", "1003"}));
    EXPECT_EQ(Chosen(page, CExtParam::IDC_ASSOCIATED), "None");
    EXPECT_TRUE(ChooseText(page, CExtParam::IDC_ASSOCIATED, "202"));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(Stored(0x433, kA), "8002");
  EXPECT_EQ(Ext(kA).associated, kB);

  // 203 shows its own associated extension and gives it up.
  Run({kC}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_EQ(Chosen(page, CExtParam::IDC_ASSOCIATED), "204-Dario");
    EXPECT_TRUE(Choose(page, CExtParam::IDC_ASSOCIATED, 0));
    EXPECT_TRUE(PressOk(sheet));
  });
  EXPECT_EQ(Stored(0x433, kC), "<none>");
  EXPECT_EQ(Ext(kC).associated, 0x7FFF);
}

TEST_F(ExtParamTest, AnotherSystemsExtensionKeepsItsPasswordChargeAndLanguage) {
  FeedNumber(0x270A, 0x0500, 0x8);  // a hotel: rooms group
  Run({kA, kRemote}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_FALSE(page.IsControlEnabled(CExtParam::IDC_PASSWORD));
    EXPECT_FALSE(page.IsControlEnabled(CExtParam::IDC_CHARGE));
    EXPECT_FALSE(page.IsControlEnabled(CExtParam::IDC_LANGUAGE));
    EXPECT_TRUE(page.IsControlEnabled(CExtParam::IDC_ACCOUNT));
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_USERS_GROUP_LABEL), "Rooms group:");
    sheet.PressButton(IDCANCEL);
  });
  FeedNumber(0x270A, 0x0500, 0);
  Run({kA}, [](Sheet& sheet, CExtParam& page) {
    EXPECT_TRUE(page.IsControlEnabled(CExtParam::IDC_PASSWORD));
    EXPECT_EQ(page.GetItemText(CExtParam::IDC_USERS_GROUP_LABEL), "Users group:");
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(ExtParamTest, AfterTheUserChoseToStopNoFurtherExtensionIsWritten) {
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "");  // stop and be disconnected
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    page.SetItemText(CExtParam::IDC_MAX_QUEUED, "5");
    page.SetItemText(CExtParam::IDC_ACCOUNT, "40");
    EXPECT_FALSE(PressOk(sheet));
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(link.sent.size(), 1u);  // the refused write, nothing after it
  EXPECT_EQ(Stored(0x10D, kA), "<none>");
  EXPECT_EQ(Stored(0x108, kB), "<none>");
}

TEST_F(ExtParamTest, ANewPasswordIsRemindedForTheIpPhone) {
  Feed(0x11D, kB, "c0a8000a");  // an IP phone of a model the program does not provision
  testsupport::FakeLink link;
  connection::SetLinkState(1);
  Prompts().Expect(IDOK, "Remember to set also over the IP phone the property 'Password'");
  Run({kA, kB}, [](Sheet& sheet, CExtParam& page) {
    page.SetItemText(CExtParam::IDC_PASSWORD, "13579");
    EXPECT_TRUE(PressOk(sheet));
  });
  connection::SetLinkState(0xFF);
  EXPECT_TRUE(Prompts().AllAnswered());  // once: 201 has no IP phone
  EXPECT_EQ(Stored(0x104, kA), "13579");
  EXPECT_EQ(Stored(0x104, kB), "13579");
}

TEST_F(ExtParamTest, TheParametersViewShowsTheSavedValues) {
  ShowView(kViewParameters);
  Run({kA}, [](Sheet& sheet, CExtParam& page) {
    page.SetItemText(CExtParam::IDC_HOTLINE, "4321");
    page.SetItemText(CExtParam::IDC_CHARGE, "4294967295");  // the largest charge, beyond a signed word
    EXPECT_TRUE(PressOk(sheet));
  });
  platform::DrainPostedMessages();
  EXPECT_EQ(Column(7).front(), "4321");
  EXPECT_EQ(Column(6).front(), "4294967295");
}

}  // namespace
}  // namespace ext_param_test
