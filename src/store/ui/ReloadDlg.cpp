#include "store/ui/ReloadDlg.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "connection/LinkState.h"
#include "kit/ConfigLifecycle.h"
#include "kit/LinkControl.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "image/WholeLoad.h"
#include "kit/ViewHooks.h"
#include "platform/IdleWork.h"
#include "store/DataMem.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "system/EquipmentModel.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace store {
using platform::IDCANCEL;
namespace {

constexpr unsigned kItemCountTextId = 66979;  // Items received: %d

// A read failed: the link ends. What a whole read left is no
// configuration: the image goes back to a new one, which the tree then
// shows. A read of a configuration already in memory (Refresh, or the
// public directory's after its reset) with View > Config on disconnect
// ticked keeps the configuration, as any lost link does, put back as it was
// before the read.
void AbandonFailedRead(const ConfigurationCopy* before = nullptr) {
  DisconnectLink(false, true);
  if (before && theApp().KeepConfigOnDisconnect) {
    before->Restore();
    return;
  }
  // The link is down: the setters only store, no write is refused.
  static_cast<void>(ResetConfiguration());
  PostTreeRebuildMessage(1);
}

}  // namespace

void PrepareWholeRead(NextConfiguration next) {
  DestroyConfiguration(next);
  PrepareWholeLoad(TheConfigImage(), WholeLoadSource::Pbx);
}

// ---- CProgressDlg ----

CProgressDlg::CProgressDlg(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QVBoxLayout(Body());
  layout->addWidget(AddLabel(1184));
  layout->addWidget(AddLabel(1185));
  layout->addWidget(AddLabel(kItemCountLabelId));
  AddButtonRow({{IDCANCEL, LoadLangString(384)}}, IDCANCEL);  // Cancel
  ShowControl(IDCANCEL, false);
  EnableControl(IDCANCEL, false);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, [this] { OnTimer(kProgressTimerId); });
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::OnInitDialog() { timer_->start(kProgressTimerMs); }

void CProgressDlg::Close() { EndDialog(IDCANCEL); }

void CProgressDlg::OnTimer(int id) {
  if (id != kProgressTimerId || !timer_->isActive()) return;
  timer_->stop();
  // The read frees and rebuilds the configuration inside this window, its own.
  platform::FreeingWindowScope freeing;
  if (countsItems_) {
    countStart_ = ReadItemsReceived();
    countTimer_ = std::make_unique<QTimer>();
    countTimer_->setInterval(kItemCountMs);
    connect(countTimer_.get(), &QTimer::timeout, this, [this] { ShowItemCount(); });
    countTimer_->start();
    ShowItemCount();
  }
  DoWork();
  if (countTimer_) {
    countTimer_.reset();
    ShowItemCount();
  }
}

void CProgressDlg::ShowItemCount() {
  const auto count = static_cast<long long>(ReadItemsReceived() - countStart_);
  SetItemText(kItemCountLabelId, FormatTextInts(LoadLangString(kItemCountTextId), {count}));
}

// ---- CLoad ----

CLoad::CLoad(QWidget* parent) : CProgressDlg(parent) { CountReadItems(); }

void CLoad::OnInitDialog() {
  SetTitleFromId(this, 1217);               // Configuration reload
  SetItemText(1184, LoadLangString(1870));  // Configuration is being loaded...
  SetItemText(1185, LoadLangString(1216));  // Please wait.....
  CProgressDlg::OnInitDialog();
}

void CLoad::DoWork() {
  const CEquipmentModel& equipment = ConfigEquipment();
  // The connection's read starts a new configuration.
  PrepareWholeRead(NextConfiguration::New);
  if (!ReadPbxConfiguration(0)) {
    AbandonFailedRead();
    result_ = 0;
    Close();
    return;
  }
  // Outside the generations this program works on line with, the link ends
  // but what was read stays for off-line work (and the user is told).
  const bool online = CheckPbxGenerationOnline();
  if (online) WarnConfigVersion(theApp().PbxGeneration);
  FinishConfigurationLoad();
  const bool written = SetOptionBit4OnType7Ports(equipment);
  result_ = online && written ? 1 : 0;
  Close();
}

// ---- CReload ----

CReload::CReload(int mode, QWidget* parent) : CProgressDlg(parent), mode_(mode) { CountReadItems(); }

void CReload::OnInitDialog() {
  SetTitleFromId(this, 1217);               // Configuration reload
  SetItemText(1184, LoadLangString(1215));  // Configuration is being reloaded...
  SetItemText(1185, LoadLangString(1216));  // Please wait.....
  CProgressDlg::OnInitDialog();
}

void CReload::DoWork() {
  bool read = false;
  // What the read replaces, put back should the link be lost during it.
  std::optional<ConfigurationCopy> before;
  if (mode_ == 1) {
    // The reset of the public directory empties the directory alone; its
    // read brings every item, and each is stored unless the user's change
    // not yet sent stands at its key (so the other parts' unsent changes
    // stay, and what other users changed meanwhile comes in).
    before.emplace(CLEAR_PUBLIC_DIRECTORY);
    ClearConfigurationPart(CLEAR_PUBLIC_DIRECTORY);
    read = ReadPbxConfiguration(1);
  } else {
    // A whole reload reads the same configuration again, as the first read
    // does (the IP-phone provisioning block goes back to its defaults with
    // the tables; the PBX generation comes again with the read): memory then
    // equals the PBX, with nothing unsent or modified.
    before.emplace(CLEAR_ALL);
    PrepareWholeRead(NextConfiguration::Same);
    read = ReadPbxConfiguration(0);
  }
  if (read)
    FinishConfigurationLoad();
  else
    AbandonFailedRead(before ? &*before : nullptr);
  result_ = read ? 1 : 0;
  Close();
}

bool RunReload(int mode) {
  CReload dialog(mode, WaitMainWindow());
  dialog.DoModal();
  return dialog.Result() == 1;
}

void InstallReloadHooks() {
  PbxRequestHooks().runReload = [](int mode) { RunReload(mode); };
}

}  // namespace store
