// "New company" and "Modify company" through the company menus: the number
// proposed, the items a new company writes (its name, operators, supervisor
// and its two default modes), the refusals, the close at 16 companies, and a
// created company saved to a file and read back.
#include <gtest/gtest.h>

#include "CompanyDialogsFixture.h"
#include "groups/ui/CompanyTable.h"
#include "groups/ui/ModComp.h"
#include "store/ConfigFile.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"

namespace companytest {
namespace {

using testsupport::FakeLink;
using testsupport::SentItemOps;

class CompanyDialogTest : public CompanyDialogsFixture {};

TEST_F(CompanyDialogTest, CreationWritesTheCompanyWithItsModesAndProposesTheNext) {
  FakeLink link;
  std::vector<unsigned> proposed;
  std::vector<std::string> sent;
  platform::Dialog::SetModalHook<CModComp>([&](CModComp& d) {
    proposed.push_back(d.Number());
    d.SetItemText(CModComp::kNameEdit, "Acme");
    Prompts().Expect(platform::IDOK, "New company created:\nId = 2\nName = Acme\n");
    d.PressButton(platform::IDOK);
    sent = SentItemOps(link);
    proposed.push_back(d.Number());
    EXPECT_EQ(d.GetItemText(CModComp::kNameEdit), "");
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  ASSERT_TRUE(RunCommand(kCmdCompanyAdd, {}));

  EXPECT_EQ(proposed, (std::vector<unsigned>{2, 4}));
  Texts expected = {"W 7001 2 Acme"};
  for (int mode = 0; mode < 16; ++mode) expected.push_back("W 2af" + std::string(1, "0123456789abcdef"[mode]) + " 602 2000");
  expected.push_back("W 2ae0 602 2000");
  // On line the default modes give no operator item of their own.
  expected.push_back("W 27a0 502 Holidays mode");
  expected.push_back("W 27a1 502 Day mode");
  EXPECT_EQ(sent, expected);
  EXPECT_TRUE(Prompts().AllAnswered());
  // The new company's leaf is there.
  EXPECT_EQ(Leaves(TK_COMPANIES), (Texts{"Main", "Branch", "Acme", "Annex"}));
}

TEST_F(CompanyDialogTest, WithoutTheOperatorGroupNoOperatorOrSupervisorIsWritten) {
  for (std::uint16_t token : {0x2401, 0x2402}) {
    DataMem().Remove(MakeConfigKey(token, 0x2000));
    TheConfigImage().ForgetItem(token, 0x2000);
  }
  FakeLink link;
  platform::Dialog::SetModalHook<CModComp>([&](CModComp& d) {
    d.SetItemText(CModComp::kNameEdit, "Acme");
    Prompts().Expect(platform::IDOK, "created");
    d.PressButton(platform::IDOK);
    return platform::IDCANCEL;
  });
  ASSERT_TRUE(RunCommand(kCmdCompanyAdd, {}));
  EXPECT_EQ(SentItemOps(link), (Texts{"W 7001 2 Acme", "W 27a0 502 Holidays mode", "W 27a1 502 Day mode"}));
  const CCompany* acme = TheConfigImage().companies.FindByKey(2);
  ASSERT_NE(acme, nullptr);
  EXPECT_EQ(acme->supervisor, 0);
  EXPECT_EQ(acme->operators[5], 0);
}

TEST_F(CompanyDialogTest, TheSixteenthCreationClosesTheDialog) {
  int created = 0;
  bool closedEarly = false;
  Prompts().AllowAny();
  platform::Dialog::SetModalHook<CModComp>([&](CModComp& d) {
    // 3 companies: 13 more reach the limit.
    for (int i = 0; i < 13; ++i) {
      if (d.result() != 0) closedEarly = true;
      d.SetItemText(CModComp::kNameEdit, "C" + std::to_string(i));
      d.PressButton(platform::IDOK);
      ++created;
    }
    return d.result();
  });
  ASSERT_TRUE(RunCommand(kCmdCompanyAdd, {}));
  EXPECT_FALSE(closedEarly);
  EXPECT_EQ(TheConfigImage().companies.Count(), 16u);
  // Add is grey at 16 companies.
  Module().UpdateMenus();
  EXPECT_FALSE(Module().IsMenuCommandEnabled(kCmdCompanyAdd));
}

TEST_F(CompanyDialogTest, RefusalsAndAnUnchangedModifyWritesNothing) {
  struct Case {
    bool creation;
    std::string name;
    std::string message;  // empty: accepted
  };
  const Case cases[] = {
      {true, "Annex", "Name already used!"},
      {true, "", "Invalid name!"},
      {false, "", "Invalid name!"},
      {false, "Main", "Name already used!"},  // company 1 renamed as company 0
  };
  for (const Case& c : cases) {
    Prompts().Expect(platform::IDOK, c.message);
    int result = 0;
    platform::Dialog::SetModalHook<CModComp>([&](CModComp& d) {
      d.SetItemText(CModComp::kNameEdit, c.name);
      d.PressButton(platform::IDOK);
      result = d.result();
      return platform::IDCANCEL;
    });
    ASSERT_TRUE(RunCommand(c.creation ? kCmdCompanyAdd : kCmdCompanyModify, {1}));
    EXPECT_EQ(result, 0) << c.name;  // still open
    EXPECT_TRUE(Prompts().AllAnswered()) << c.name;
  }
  EXPECT_EQ(TheConfigImage().companies.Count(), 3u);

  // The name left as it is: nothing is written (a double click opens it).
  FakeLink link;
  platform::Dialog::SetModalHook<CModComp>([&](CModComp& d) {
    EXPECT_EQ(d.GetItemText(CModComp::kNameEdit), "Branch");
    d.PressButton(platform::IDOK);
    return d.result();
  });
  SelectLeaves(TK_COMPANIES, {1});
  Module().OnOpenItem(1);
  platform::DrainPostedMessages();
  EXPECT_EQ(SentItemOps(link), Texts{});
}

TEST_F(CompanyDialogTest, ACreatedCompanySavedAndReadBackHasItsModes) {
  Prompts().AllowAny();
  platform::Dialog::SetModalHook<CModComp>([&](CModComp& d) {
    d.SetItemText(CModComp::kNameEdit, "Acme");
    d.PressButton(platform::IDOK);
    return platform::IDCANCEL;
  });
  ASSERT_TRUE(RunCommand(kCmdCompanyAdd, {}));
  const std::string path = TempPath("acme.mem").toStdString();
  ASSERT_TRUE(SaveConfigFile(path, CONFIG_FILE_ALL).Ok());
  // A read of the file, as the fixture loads its configuration.
  DataMem().Clear();
  ASSERT_TRUE(ReadConfigFile(path).Ok());
  std::vector<testsupport::ConfigItem> items;
  for (const auto& [key, value] : testsupport::DataMemItems())
    items.push_back({static_cast<std::uint16_t>(key >> 16), static_cast<std::uint16_t>(key & 0xFFFF), value});
  tree->DestroyTables();
  DataMem().Clear();
  testsupport::LoadItems(items);
  const CCompany* acme = TheConfigImage().companies.FindByKey(2);
  ASSERT_NE(acme, nullptr);
  EXPECT_EQ(acme->name.Bytes(), "Acme");
  EXPECT_EQ(ListModeNames(acme->modes), (Texts{"Holidays mode", "Day mode"}));
  EXPECT_EQ(acme->supervisor, 0x2000);
}

}  // namespace
}  // namespace companytest
