// The configuration document from the program's main window: after the
// export the table list shows the extensions again, in their default view
// and with that view marked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "../shell/LinkFixture.h"
#include "document/DocumentWriter.h"
#include "document/ui/SelPrnDt.h"
#include "extensions/ui/ExtensionViews.h"
#include "platform/Messages.h"
#include "platform/Programs.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "kit/TableModule.h"
#include "shell/Tree.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"

namespace {

// Takes the place of the program starter while it lives, so the export runs to its end without
// launching anything.
class NoProgram : public platform::ProgramStarter {
 public:
  // The earlier starter is read before this object is installed; the other way round, the
  // destructor would put back this object.
  NoProgram() : previous_(platform::CurrentProgramStarter()) { platform::SetProgramStarter(this); }
  ~NoProgram() override { platform::SetProgramStarter(previous_); }
  platform::StartResult StartDetached(const std::string&, const std::vector<std::string>&) override {
    return platform::StartResult::Started;
  }

 private:
  platform::ProgramStarter* previous_;
};

class DocumentFrameTest : public linktest::LinkFixture {
 protected:
  void SetUp() override {
    LinkFixture::SetUp();
    InstallCommandHandlers();
    WireMainWindow(frame_.get());
    previousDir_ = QDir::currentPath();
    // The export writes to the current folder when it can, so its file lands in the temporary one.
    QDir::setCurrent(tempDir_.path());
  }
  void TearDown() override {
    QDir::setCurrent(previousDir_);
    // The frame is unwired before the base tear-down, in the reverse order of SetUp.
    WireMainWindow(nullptr);
    LinkFixture::TearDown();
  }
  NoProgram program_;
  QString previousDir_;
};

TEST_F(DocumentFrameTest, TheExtensionListReturnsToItsDefaultView) {
  constexpr unsigned kNumbersView = 32785;  // another view of the extensions
  LoadOffice();
  ASSERT_TRUE(Command(kCmdTables));
  // Starting from another view is what makes the return to the default one visible.
  TheTree()->OnCommand(kNumbersView, 0);
  platform::DrainPostedMessages();
  ASSERT_EQ(TheTree()->extensions.CurrentView(), kNumbersView);

  // The dialog is accepted as it opens; its sections come from PrintSections, set below before the
  // command runs.
  platform::Dialog::SetModalHook<CSelPrnDt>([](CSelPrnDt& d) {
    d.PressButton(platform::IDOK);
    return d.result();
  });
  theApp().PrintSections = document::kSectionGroups;
  // Moved off the extensions as well, so the family found afterwards must have been set by the
  // export.
  theApp().TableFamily = TK_GROUPS;
  ASSERT_TRUE(Command(kCmdDocumentConfiguration));
  platform::DrainPostedMessages();

  EXPECT_EQ(TheTree()->extensions.CurrentView(), kViewDefault);
  EXPECT_EQ(theApp().TableFamily, TK_EXTENSIONS);
  EXPECT_TRUE(IsViewModeItemChecked(kExtensionFamily, kViewDefault));
  EXPECT_FALSE(IsViewModeItemChecked(kExtensionFamily, kNumbersView));
  // Shows that the export did write its file and did not end early.
  EXPECT_TRUE(QFile::exists(QDir(tempDir_.path()).filePath(QString::fromStdString(
      document::DocumentFileName(TheConfigImage().system.Record().name.Bytes())))));
}

}  // namespace
