// View > Document configuration as the program runs it: the section dialog,
// the document file of a small office compared byte for byte with the
// expected file, the folder and name of the file, the print program started
// from the program's folder with the path as its argument (or message 1353
// and the path when it is missing), and the tables' own orders afterwards.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <vector>

#include "document/DocumentWriter.h"
#include "document/ui/DocumentCommand.h"
#include "document/ui/SelPrnDt.h"
#include "platform/Programs.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/ProgramSettings.h"
#include "support/ConfigFixture.h"
#include "support/SourceTree.h"

namespace {

using testsupport::ConfigBuilder;

// The print program, as the test sees it started.
class RecordingStarter : public platform::ProgramStarter {
 public:
  RecordingStarter() : previous_(platform::CurrentProgramStarter()) { platform::SetProgramStarter(this); }
  ~RecordingStarter() override { platform::SetProgramStarter(previous_); }
  platform::StartResult StartDetached(const std::string& program, const std::vector<std::string>& arguments) override {
    programs.push_back(program);
    this->arguments.push_back(arguments);
    return result;
  }
  platform::StartResult result = platform::StartResult::Started;
  std::vector<std::string> programs;
  std::vector<std::vector<std::string>> arguments;

 private:
  platform::ProgramStarter* previous_;
};

// A small office: a soft phone, a plain extension, a Snom 320 with one
// module, a Yealink T26P with one module and the expansion selection, the
// HDLC service extension; two groups, two trunk lines, two trunk numbers,
// two routes and two public-directory entries, none in its default order.
std::vector<testsupport::ConfigItem> SmallOffice() {
  ConfigBuilder b;
  b.Text(0x2701, 0x0500, "Studio Bellini");
  b.Extension(0x8003, 0x0201, "203", "Lab")
      .Text(0x011D, 0x8003, "c0a8000b\x7f" "13c4")
      .Number(0x0118, 0x8003, 20)  // Yealink T26P
      .Text(0x011F, 0x8003, "1\x7f" "30")  // first key 1, 48 keys
      .Number(0x012A, 0x8003, 3)
      .ProgrammableKey(0x8003, 0, 1, 0x8000)
      .ProgrammableKey(0x8003, 47, 1, 0x8002);
  b.Extension(0x8000, 0x0101, "200", "Reception")
      .Number(0x0111, 0x8000, 0x800000)  // soft phone "SU"
      .ProgrammableKey(0x8000, 0, 1, 0x8001);
  b.Extension(0x8002, 0x0200, "202", "Manager")
      .Text(0x011D, 0x8002, "c0a8000a\x7f" "13c4")
      .Number(0x0118, 0x8002, 45)  // Snom 320
      .Text(0x010B, 0x8002, "000413aabbcc")
      .Text(0x011F, 0x8002, "3\x7f" "34")  // first key 3, 52 keys
      .ProgrammableKey(0x8002, 0, 1, 0x8000)
      .ProgrammableKey(0x8002, 10, 1, 0x2000);
  b.Extension(0x8001, 0x0102, "201", "Sales");
  b.Extension(0xFFFF, 0xFEFE, "4999", "");
  b.Text(0x2401, 0x2000, "690").Text(0x2402, 0x2000, "OPERATOR").Number(0x2403, 0x2000, 4)
      .Text(0x2404, 0x2000, "8000\x7f" "8001");
  b.Text(0x2401, 0x2001, "600").Text(0x2402, 0x2001, "Sales").Number(0x2403, 0x2001, 1)
      .Text(0x2404, 0x2001, "8001\x7f" "8002");
  b.Number(0x2001, 0x4001, 0x0300).Number(0x2001, 0x4002, 0x0301);
  b.Text(0x2102, 0x0202, "0612345678").Text(0x2104, 0x0202, "Main").Text(0x2106, 0x0202, "4001\x7f" "4002");
  b.Text(0x2102, 0x0201, "0298765432").Text(0x2104, 0x0201, "Fax").Text(0x2106, 0x0201, "4002");
  b.Text(0x2301, 0x0302, "4001").Number(0x2302, 0x0302, 1);
  b.Text(0x2301, 0x0301, "4002\x7f" "4001").Number(0x2302, 0x0301, 2);
  b.Number(0x2D10, 0, 3)
      .PublicDirEntry(1, 0x7FFF, 0, "0298765432", "Hotel Roma")
      .PublicDirEntry(0, 0x7FFF, 0, "0612345678", "Bank");
  return b.Items();
}

std::string ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

template <class Records>
std::vector<const void*> Order(const Records& records) {
  std::vector<const void*> order;
  for (const auto& r : records) order.push_back(&*r);
  return order;
}

class DocumentCommandTest : public testsupport::ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(tempDir_.path());
    InstallCommandHandlers();
    theApp().ProfileLevel = 1;
  }
  void TearDown() override {
    QDir::setCurrent(previousDir_);
    ConfigFixture::TearDown();
  }
  // Answers the section dialog: the sections, then the extension row (-1:
  // none chosen), then OK.
  void AnswerDialog(std::uint8_t sections, int extensionRow) {
    platform::Dialog::SetModalHook<CSelPrnDt>([=](CSelPrnDt& d) {
      const int boxes[] = {CSelPrnDt::kExtensionsBox, CSelPrnDt::kGroupsBox, CSelPrnDt::kTrunkNumbersBox,
                           CSelPrnDt::kRoutesBox, CSelPrnDt::kNumberingPlanBox, CSelPrnDt::kPublicDirectoryBox,
                           CSelPrnDt::kKeysBox};
      for (int i = 0; i < 7; ++i) {
        const bool tick = (sections >> i) & 1;
        if ((d.IsButtonChecked(boxes[i]) == platform::BST_CHECKED) != tick) d.PressButton(boxes[i]);
      }
      if (extensionRow >= 0) d.ComboSetCurSel(CSelPrnDt::kExtensionCombo, extensionRow);
      d.PressButton(platform::IDOK);
      if (d.result() == 0) d.PressButton(platform::IDCANCEL);
      return d.result();
    });
  }
  QString DocumentPath() const { return QDir(tempDir_.path()).filePath("Studio_Bellini.txt"); }

  RecordingStarter starter_;
  QString previousDir_;
};

TEST_F(DocumentCommandTest, WholeDocumentOfASmallOffice) {
  testsupport::LoadItems(SmallOffice());
  AnswerDialog(0x7F, 0);  // every section, keys of all extensions
  ASSERT_TRUE(OnCommand(kCmdDocumentConfiguration));

  QFile expectedFile(QString::fromUtf8(testsupport::SourceTree()) + "/tests/document/data/StudioBellini.txt");
  ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly));
  const QByteArray expected = expectedFile.readAll();
  EXPECT_EQ(ReadFile(DocumentPath()), std::string(expected.constData(), static_cast<std::size_t>(expected.size())));

  // The print program of the program's own folder, the path as one argument.
  ASSERT_EQ(starter_.programs.size(), 1u);
  EXPECT_EQ(starter_.programs[0], QDir(QCoreApplication::applicationDirPath()).filePath("Tavorel").toStdString());
  EXPECT_EQ(starter_.arguments[0], std::vector<std::string>{DocumentPath().toStdString()});
  EXPECT_TRUE(Prompts().Shown().empty());
  // The choice is kept.
  EXPECT_EQ(theApp().PrintSections, 0x7F);
  EXPECT_EQ(theApp().PrintExtension, 0);
  EXPECT_EQ(theApp().ProgramKey.ReadDword(kPabxPrintValue), std::optional<std::uint32_t>(0x7F));
}

TEST_F(DocumentCommandTest, TablesKeepTheirOwnOrder) {
  testsupport::LoadItems(SmallOffice());
  CConfigImage& image = TheConfigImage();
  const auto extensions = Order(image.extensions.Records());
  const auto groups = Order(image.groups.Records());
  const auto trunkNumbers = Order(image.trunkNumbers.Records());
  const auto routes = Order(image.routes.Records());
  const auto directory = Order(image.publicDir.Records());
  std::vector<std::uint16_t> services;
  // A numbering plan not in its default order.
  image.numberingPlan.SortRecords([](auto& entries) { std::reverse(entries.begin(), entries.end()); });
  for (const auto& e : image.numberingPlan.View()) services.push_back(e->code);

  AnswerDialog(0x7F, 0);
  ASSERT_TRUE(OnCommand(kCmdDocumentConfiguration));
  EXPECT_EQ(Order(image.extensions.Records()), extensions);
  EXPECT_EQ(Order(image.groups.Records()), groups);
  EXPECT_EQ(Order(image.trunkNumbers.Records()), trunkNumbers);
  EXPECT_EQ(Order(image.routes.Records()), routes);
  EXPECT_EQ(Order(image.publicDir.Records()), directory);
  std::vector<std::uint16_t> after;
  for (const auto& e : image.numberingPlan.View()) after.push_back(e->code);
  EXPECT_EQ(after, services);
}

TEST_F(DocumentCommandTest, AMissingPrintProgramIsToldWithThePath) {
  testsupport::LoadItems(SmallOffice());
  starter_.result = platform::StartResult::Missing;
  Prompts().Expect(platform::IDOK, "Tavorel.exe\nin the same directory as the configurator!\n\n" +
                                       DocumentPath().toStdString());
  AnswerDialog(document::kSectionGroups, -1);
  ASSERT_TRUE(OnCommand(kCmdDocumentConfiguration));
  EXPECT_TRUE(Prompts().AllAnswered());
  // Only Groups: line 2 is 1, the title after an empty line.
  EXPECT_EQ(ReadFile(DocumentPath()).rfind("9\r\n1\r\n\r\n.Groups\r\n-Number", 0), 0u);

  // Another start failure is not reported.
  starter_.result = platform::StartResult::Failed;
  ASSERT_TRUE(OnCommand(kCmdDocumentConfiguration));
  EXPECT_EQ(Prompts().Shown().size(), 1u);
}

TEST_F(DocumentCommandTest, CancelWritesNothing) {
  testsupport::LoadItems(SmallOffice());
  platform::Dialog::SetModalHook<CSelPrnDt>([](CSelPrnDt& d) {
    d.PressButton(platform::IDCANCEL);
    return d.result();
  });
  ASSERT_TRUE(OnCommand(kCmdDocumentConfiguration));
  EXPECT_FALSE(QFile::exists(DocumentPath()));
  EXPECT_TRUE(starter_.programs.empty());
}

TEST_F(DocumentCommandTest, KeysOfOneExtensionNeedAChoiceInTheDialog) {
  testsupport::LoadItems(SmallOffice());
  // Keys ticked and no row chosen: 933 and the dialog stays open; then the
  // row of 202 (after "All", 200 and 202 come before 203).
  Prompts().Expect(platform::IDOK, "Select an extension!");
  std::vector<std::string> rows;
  platform::Dialog::SetModalHook<CSelPrnDt>([&](CSelPrnDt& d) {
    if (d.IsButtonChecked(CSelPrnDt::kKeysBox) == platform::BST_CHECKED) d.PressButton(CSelPrnDt::kKeysBox);
    EXPECT_FALSE(d.IsControlEnabled(CSelPrnDt::kExtensionCombo));
    d.PressButton(CSelPrnDt::kKeysBox);
    EXPECT_TRUE(d.IsControlEnabled(CSelPrnDt::kExtensionCombo));
    auto* combo = d.ControlAs<QComboBox>(CSelPrnDt::kExtensionCombo);
    for (int i = 0; i < combo->count(); ++i) rows.push_back(combo->itemText(i).toStdString());
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.result(), 0);
    d.ComboSetCurSel(CSelPrnDt::kExtensionCombo, 2);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  theApp().PrintSections = document::kSectionProgrammableKeys;
  ASSERT_TRUE(OnCommand(kCmdDocumentConfiguration));
  EXPECT_TRUE(Prompts().AllAnswered());
  // Extensions with programmable keys only, ordered by number; not 201.
  EXPECT_EQ(rows, (std::vector<std::string>{"All", "200-Reception", "202-Manager", "203-Lab"}));
  EXPECT_EQ(theApp().PrintExtension, 0x8002);
  const std::string text = ReadFile(DocumentPath());
  EXPECT_NE(text.find("\r\n-Ext. 202-Manager (Snom 320)"), std::string::npos);
  EXPECT_EQ(text.find("Ext. 200"), std::string::npos);
  EXPECT_EQ(text.find("Ext. 203"), std::string::npos);
}

TEST_F(DocumentCommandTest, TheFileGoesToTheDocumentsFolderWhenTheCurrentOneIsReadOnly) {
  QDir(tempDir_.path()).mkdir("ro");
  const QString readOnly = QDir(tempDir_.path()).filePath("ro");
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QDir::setCurrent(readOnly);
  if (QFileInfo(readOnly).isWritable()) GTEST_SKIP() << "the folder stays writable for this user";
  EXPECT_NE(DocumentFolder(), readOnly.toStdString());
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
