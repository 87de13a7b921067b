#include "LinkFixture.h"

#include "shell/NexaloView.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <fstream>

#include "connection/ConnBookSettings.h"
#include "connection/ui/ConnDlg.h"
#include "connection/LinkState.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppViews.h"
#include "shell/AppWiring.h"
#include "shell/FileCommands.h"
#include "shell/LinkSupervision.h"
#include "shell/MainWindow.h"
#include "kit/NexaloApp.h"
#include "shell/PbxCommands.h"
#include "shell/SplitterFrame.h"
#include "shell/Tree.h"
#include "store/DataMem.h"
#include "store/PbxLinkWindow.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/PbxStatus.h"
#include "store/ui/PbxResetDlg.h"
#include "store/ProgrammingLink.h"
#include "store/ui/ReloadDlg.h"
#include "store/ReplyWait.h"
#include "support/ClassName.h"
#include "store/ui/ReplyWaitLoop.h"
#include "store/ui/SaveSelDlg.h"
#include "store/ui/UploadDlg.h"
#include "support/TreeDriving.h"
#include "support/LinkStateReset.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace linktest {
namespace {

using testsupport::ConfigBuilder;

// Runs a dialog's own event loop until it closes (the progress dialogs work
// on their first timer tick).
int RunUntilClosed(platform::Dialog& dialog) {
  if (!dialog.isVisible()) return dialog.result();
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  loop.exec();
  return dialog.result();
}

}  // namespace

std::vector<testsupport::ConfigItem> OfficeConfiguration() {
  using namespace office;
  ConfigBuilder b;
  b.Number(TOKEN_PBX_GENERATION, ID_SYSTEM, 6)
      .Text(0x2701, ID_SYSTEM, "Studio Rossi")
      .Number(0x2710, ID_SYSTEM, kSystemType)
      .Text(0x2762, ID_SYSTEM, "6.70");  // the firmware chosen for the desk's phone group
  // A CPU card and a plug-in carrier beside it.
  b.Card(0, 2, 1, 1, 1, 1).Card(1, 3, 2, 1, 1, 1);
  b.Extension(kReception, 0x0100, "200", "Reception");
  b.Extension(kDesk, 0x0101, "201", "Desk").Text(0x011D, kDesk, "c0a80015\x7f" "13c4").Number(0x0118, kDesk, 20);
  b.Extension(kLoopPhone, 0x0102, "202", "Loop").Text(0x011D, kLoopPhone, "7f000001\x7f" "13c4");
  // The operator group with the reception as its member.
  b.Text(0x2401, 0x2000, "690").Text(0x2402, 0x2000, "OPERATOR").Number(0x2404, 0x2000, kReception);
  // Company 0 with the operator group as the operator of both its modes.
  b.Text(0x7001, 0, "Rossi").Number(0x2AF0, 0x0600, 0x2000).Number(0x2AF1, 0x0600, 0x2000);
  b.Number(0x2D10, 0, 2)
      .PublicDirEntry(0, 0x7FFF, 0, "0612345678", "Bank")
      .PublicDirEntry(1, 0x7FFF, 0, "112", "Emergency");
  b.DialCode(0x0A00, "Mobile", "3,34").Carrier(0x0B01, "Carrier A", "1055", 1);
  return b.Items();
}

int RecordingTarget::Count(unsigned message, platform::WPARAM wParam) const {
  int n = 0;
  for (const auto& [m, w] : received) n += m == message && w == wParam;
  return n;
}

void LinkFixture::SetUp() {
  ConfigFixture::SetUp();
  testsupport::ResetLinkState();
  theApp().ProfileLevel = 2;

  InstallFileCommands();
  InstallViewCommands();
  InstallPbxCommands();

  MakeMainWindow();
  // Polls only when a test drives the timer.
  LinkTimings& timings = TheLinkTimings();
  timings.keepAliveMs = 300;
  timings.endOfSaveMs = 400;
  timings.pingMs = 300;
  timings.firstPollMs = 600000;
  timings.pollMs = 600000;
  timings.phoneResetPauseMs = 20;

  for (const auto& item : OfficeConfiguration())
    fake_.SetItem(item.token, item.id, Bytes(item.value.begin(), item.value.end()));
  // The cards the PBX reports agree with the configured ones.
  fake_.SetEquipment({{office::kSystemType, 0, 0, 0, 0}, {3, 2, 1, 1, 1}});

  const std::string book = TempPath("book.csv").toStdString();
  std::ofstream(book, std::ios::binary) << "Office;127.0.0.1;" << (fake_.Port() - 1) << ";;0;;;1\r\n";
  WriteConnSetting(kSettingFile, book);
  WriteConnSetting(kSettingLastName, "Office");

  platform::Dialog::SetModalHook<CConnDlg>([this](CConnDlg& d) {
    if (connectAnswer_) {
      connectAnswer_(d);
    } else {
      d.PressButton(platform::IDOK);
    }
    return d.result();
  });
  platform::Dialog::SetModalHook<store::CLoad>([this](store::CLoad& d) {
    loadTitle_ = d.windowTitle().toStdString();
    loadText_ = d.GetItemText(1184);
    return RunUntilClosed(d);
  });
  platform::Dialog::SetModalHook<store::CReload>([](store::CReload& d) { return RunUntilClosed(d); });
  platform::Dialog::SetModalHook<store::CDownload>([](store::CDownload& d) { return RunUntilClosed(d); });
}

void LinkFixture::TearDown() {
  ExpectRecordsFollowStoredItems();
  connection::Disconnect();
  platform::DrainPostedMessages();
  WireMainWindow(nullptr);
  frame_.reset();
  testsupport::ResetLinkState();
  ConfigFixture::TearDown();
}

void LinkFixture::MakeMainWindow() {
  // The window before goes first: its panes and commands are the program's
  // only ones.
  WireMainWindow(nullptr);
  frame_.reset();
  frame_ = AssembleMainWindow().frame;
  WireMainWindow(frame_.get());  // as start-up wires the main window and its tree
  // The redraw requests are counted; the real view is reached directly.
  ViewHooks().equipmentView = &view_;
}

bool LinkFixture::Command(unsigned id) { return OnCommand(id); }

bool LinkFixture::SaveOnPbx(unsigned parts) {
  platform::Dialog::SetModalHook<store::CSaveMode>([parts](store::CSaveMode& d) {
    const std::pair<int, unsigned> boxes[] = {{1061, 1}, {1062, 2}, {1212, 4}};
    for (auto [control, part] : boxes)
      d.CheckButton(control, (parts & part) ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    d.PressButton(platform::IDOK);
    return d.result();
  });
  return Command(kCmdSaveOnPbx);
}

bool LinkFixture::ChooseFromMenu(unsigned id) {
  frame_->UpdateCommandUi();
  QAction* action = frame_->CommandAction(id);
  if (!action || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

void LinkFixture::ConnectAndRead() {
  ASSERT_TRUE(Command(kCmdConnect));
  ASSERT_TRUE(connection::IsConnected());
  platform::DrainPostedMessages();
  if (statusAfterConnect_) {
    // The poll timer's ticks, which the fixture's timings put off, up to the
    // one that carries the keep-alive.
    for (int tick = 0; tick < CSplitterFrame::kPollTicksPerKeepAlive && store::ThePbxStatusBlock().IsEmpty(); ++tick)
      PollTick();
    ASSERT_FALSE(store::ThePbxStatusBlock().IsEmpty());
  }
  fake_.ClearRequests();
  Prompts().ClearShown();
}

std::vector<std::uint16_t> LinkFixture::Codes() const {
  std::vector<std::uint16_t> codes;
  for (const auto& r : fake_.Requests()) codes.push_back(r.code);
  return codes;
}

bool LinkFixture::Pump(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The loop sleeps until an event comes, as the program's own loop does:
  // turning without a pause it burnt the processor for as long as the
  // condition took. The tick wakes it for what changes without an event
  // (the fake PBX's threads).
  QTimer tick;
  tick.start(2);
  for (;;) {
    platform::DrainPostedMessages();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
}

void LinkFixture::PumpEvents(std::chrono::milliseconds duration) { Pump([] { return false; }, duration); }

void LinkFixture::Settle() {
  for (int round = 0; round < 3; ++round) {
    platform::DrainPostedMessages();
    QCoreApplication::processEvents();
  }
}

void LinkFixture::LoadOffice() {
  testsupport::LoadItems(OfficeConfiguration());
  platform::DrainPostedMessages();
}

void LinkFixture::PollTick() {
  frame_->OnTimer(CSplitterFrame::kPollTimer);
  platform::DrainPostedMessages();
}

std::string LinkFixture::Stored(std::uint16_t token, std::uint16_t id) const {
  const CDataMemRec* rec = DataMem().Lookup(token, id);
  return rec ? std::string(rec->ValueView()) : std::string("<none>");
}

std::vector<std::string> LinkFixture::TreeLeafTexts(int kind) { return testsupport::LeafTexts(*TheTree(), kind); }

void LinkFixture::WireAsMain(std::vector<std::string>& log) {
  InstallCommandHandlers();
  WireMainWindow(frame_.get());
  frame_->show();
  platform::Dialog::SetFallbackModalHook([&log](platform::Dialog& d) {
    log.push_back(testsupport::ClassName(d));
    return platform::IDCANCEL;
  });
}

bool LinkFixture::TreeMenuCommand(int kind, unsigned command) {
  return testsupport::RunTreeMenuCommand(*TheTree(), kind, command);
}

bool LinkFixture::HasText(const std::string& part) const {
  for (const std::string& text : prompts_->Texts())
    if (text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace linktest
