// The configuration file dialog: its filter entries, the entry a default name
// starts on, the kind it returns, the folder it remembers, and safe names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "FileCommandsFixture.h"
#include "platform/Texts.h"
#include "shell/ConfigFileChooser.h"
#include "kit/NexaloApp.h"

namespace {

using filecmdtest::FileCommandsFixture;

class FileCommandsChooserTest : public FileCommandsFixture {};

TEST_F(FileCommandsChooserTest, RemembersTheFolderOfTheLastChoice) {
  std::string path = "untouched";
  // Nothing remembered yet.
  ChooseFile("/data/configs/branch.lcr", 3);
  // The result is the position of the chosen filter entry counted from 1, and *.lcr is the third.
  EXPECT_EQ(ChooseConfigFile(path, true, {}), 3);
  EXPECT_EQ(path, "/data/configs/branch.lcr");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].initialFolder, "");
  // The fallback text tells a value that was never written from one stored empty. What is kept is
  // the path without its file name.
  EXPECT_EQ(theApp().ProgramKey.ReadText(kDirectoryValue).value_or("absent"), "/data/configs");

  // The next dialog starts there; a cancel returns 0 and changes nothing.
  CancelDialog();
  // The path still holds the first choice at this point, so the check below shows that a cancel
  // leaves the caller's string alone.
  EXPECT_EQ(ChooseConfigFile(path, false, "office.mem"), 0);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].initialFolder, "/data/configs");
  EXPECT_EQ(path, "/data/configs/branch.lcr");
  EXPECT_EQ(theApp().ProgramKey.ReadText(kDirectoryValue).value_or("absent"), "/data/configs");

  // A stored folder longer than the program ever kept is not offered.
  theApp().ProgramKey.WriteText(kDirectoryValue, "/" + std::string(300, 'd'));
  CancelDialog();
  ChooseConfigFile(path, true, {});
  // The stored folder has 301 characters. It is dropped as a whole rather than cut, since a
  // shortened path would name another folder.
  EXPECT_EQ(requests_.back().initialFolder, "");
}

TEST_F(FileCommandsChooserTest, TheKindIsTheFilterEntryChosen) {
  // The default name decides the starting entry and the default extension, while the kind follows
  // the chosen entry alone: a.lcr starts on entry 3, but accepting it through entry 1 returns 1.
  // An index outside 1 to 3, such as 0 or 7, counts as 1.
  struct Case {
    const char* name;
    std::string defaultName;
    // A name without the extension of its starting entry gets it appended: a.txt starts on entry 1
    // and is offered as a.txt.mem. An empty name stays empty.
    std::string offered;  // the name the save dialog starts with
    int startIndex;
    const char* defaultExtension;
    std::string chosenPath;
    int chosenIndex;
    int kind;
  };
  const Case cases[] = {
      {"no name", "", "", 1, "mem", "/c/a.mem", 1, 1},
      {"whole configuration", "a.mem", "a.mem", 1, "mem", "/c/a.mem", 1, 1},
      {"directory", "a.dir", "a.dir", 2, "dir", "/c/a.dir", 2, 2},
      {"routing", "a.lcr", "a.lcr", 3, "lcr", "/c/a.lcr", 3, 3},
      {"routing name through the whole entry", "a.lcr", "a.lcr", 3, "lcr", "/c/a.lcr", 1, 1},
      {"whole name through the directory entry", "a.mem", "a.mem", 1, "mem", "/c/a.mem", 2, 2},
      {"other extension", "a.txt", "a.txt.mem", 1, "txt", "/c/a.txt", 1, 1},
      {"text after the first point", "a.b.dir", "a.b.dir.mem", 1, "b.dir", "/c/a.b.dir", 1, 1},
      {"extensions are compared as written", "A.DIR", "A.DIR.mem", 1, "DIR", "/c/A.DIR", 2, 2},
      {"no entry reported", "a.dir", "a.dir", 2, "dir", "/c/a.dir", 0, 1},
      {"entry beyond the list", "a.dir", "a.dir", 2, "dir", "/c/a.dir", 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks below read the first request, so those of earlier cases have to go.
    requests_.clear();
    ChooseFile(c.chosenPath, c.chosenIndex);
    std::string path;
    EXPECT_EQ(ChooseConfigFile(path, false, c.defaultName), c.kind);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].defaultName, c.offered);
    EXPECT_EQ(requests_[0].filterIndex, c.startIndex);
    EXPECT_EQ(requests_[0].defaultExtension, c.defaultExtension);
    // The path comes back as chosen even where its extension disagrees with the kind.
    EXPECT_EQ(path, c.chosenPath);
  }
}

TEST_F(FileCommandsChooserTest, OffersTheThreeKindsWithTheTitleInEachLanguage) {
  struct Case {
    unsigned language;
    bool open;
    const char* title;
    const char* firstDescription;
  };
  const Case cases[] = {
      {9, true, "Load", "File *.mem (full configuration)"},
      {9, false, "Save", "File *.mem (full configuration)"},
      {16, true, "Carica", "File *.mem (configurazione completa)"},
      {16, false, "Salva", "File *.mem (configurazione completa)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    platform::SetUiLanguage(c.language);
    requests_.clear();
    CancelDialog();
    std::string path;
    ChooseConfigFile(path, c.open, {});
    ASSERT_EQ(requests_.size(), 1u);
    const ConfigFileDialogRequest& request = requests_[0];
    EXPECT_EQ(request.open, c.open);
    EXPECT_EQ(request.title, c.title);
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, c.firstDescription);
    EXPECT_EQ(request.filters[0].pattern, "*.mem");
    EXPECT_EQ(request.filters[1].pattern, "*.dir");
    EXPECT_EQ(request.filters[2].pattern, "*.lcr");
  }
  // The language set in the loop outlasts it, so English is put back for the tests that follow.
  platform::SetUiLanguage(9);
}

// The program's own file dialog, typed into as a user types: a name holding
// a point gets the chosen entry's extension before the dialog checks it, so
// the overwrite question is about the file really written.
TEST_F(FileCommandsChooserTest, ATypedNameGetsTheEntrysExtensionBeforeTheOverwriteQuestion) {
  SetConfigFileDialogHook({});  // the real dialog
  const QString folder = QString::fromStdString(Path("saved"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // The remembered folder is where the dialog opens, which is how a bare typed name ends up in
  // this test's own directory.
  theApp().ProgramKey.WriteText(kDirectoryValue, folder.toStdString());
  // Runs inside the dialog's modal loop. A failed ASSERT leaves only this lambda, not the test.
  auto typeAndAccept = [](const QString& name) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own checks still run.
    static_cast<QDialog*>(dialog)->accept();  // as its Save button does
  };
  // The 0 after the point in Hotel 2.0 is no known extension, so .mem is added. A name already
  // ending in a point gets only mem, and MEM in capitals is accepted as it is.
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {{"Hotel 2.0", "Hotel 2.0.mem"}, {"Alfa s.r.l.", "Alfa s.r.l.mem"}, {"Office.MEM", "Office.MEM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string path;
    // ChooseConfigFile blocks until the dialog closes, so the typing is queued first and runs once
    // the dialog's event loop turns.
    QTimer::singleShot(0, [&] { typeAndAccept(c.typed); });
    EXPECT_EQ(ChooseConfigFile(path, false, {}), 1);
    EXPECT_EQ(path, (folder + "/" + c.written).toStdString());
  }

  // The file exists: the dialog asks about that name, and No keeps it open.
  QFile existing(folder + "/Hotel 2.0.mem");
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  QString asked;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Accepting the name opens the overwrite question in a further modal loop and blocks there.
    // The answer must therefore be queued before typeAndAccept is called.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      asked = box->text();
      box->button(QMessageBox::No)->click();
    });
    typeAndAccept("Hotel 2.0");
    EXPECT_TRUE(dialog->isVisible());
    // After No the file dialog is still open; without this, ChooseConfigFile would not return.
    dialog->reject();
  });
  std::string path = "untouched";
  EXPECT_EQ(ChooseConfigFile(path, false, {}), 0);
  EXPECT_EQ(path, "untouched");
  EXPECT_TRUE(asked.contains("Hotel 2.0.mem")) << asked.toStdString();
}

TEST(ConfigFileFilterTest, ParsesPairsUpToTheDoubleBar) {
  // A pair counts only with a description, a pattern and the bar that closes it. The first
  // incomplete or empty part ends the list, so in A|*.a||B|*.b| the double bar hides the second
  // pair.
  struct Case {
    const char* text;
    std::vector<std::string> patterns;
  };
  const Case cases[] = {
      {"", {}},
      {"Text|*.a", {}},  // a pattern without its closing bar
      {"Text|", {}},
      {"|*.a|", {}},
      {"A|*.a||B|*.b|", {"*.a"}},
      {"A|*.a|B|*.b||\"\";", {"*.a", "*.b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> patterns;
    for (const ConfigFileFilter& f : ParseFileFilter(c.text)) patterns.push_back(f.pattern);
    EXPECT_EQ(patterns, c.patterns);
  }
}

TEST(ConfigFileFilterTest, SafeFileNames) {
  // Separators and control characters each become an underscore, and outer spaces are trimmed. A
  // name of nothing but points or spaces becomes empty, while ..a is kept because it holds a
  // letter.
  struct Case {
    const char* text;
    const char* safe;
  };
  const Case cases[] = {
      {"Office 1", "Office 1"},
      {"a/b\\c", "a_b_c"},
      {"..", ""},
      {".", ""},
      {"...", ""},
      {"..a", "..a"},
      {"   ", ""},
      {" name ", "name"},
      {"new\nline\x7F", "new_line_"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // letters beyond ASCII stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SafeFileName(c.text), c.safe);
  }
}

}  // namespace
