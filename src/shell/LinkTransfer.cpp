#include "shell/LinkTransfer.h"

#include "image/ConfigImage.h"
#include "kit/ConfigLifecycle.h"
#include "system/SystemRecords.h"

#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "platform/IdleWork.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "shell/FileCommands.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"
#include "shell/PollStep.h"
#include "store/DataMem.h"
#include "store/ImageHooks.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/PbxStatus.h"
#include "store/ui/ReloadDlg.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "store/ui/UploadDlg.h"
#include "extensions/DefaultPasswords.h"
#include "system/EquipmentModel.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kSaveHangUpId = 916;         // Connection to Pabx hang up!\nSaving not performed!
constexpr unsigned kIncompatibleId = 917;       // Error: incompatible equipment. ...
constexpr unsigned kEquipmentVersionId = 918;   // the version text after an equipment check
constexpr unsigned kSaveErasedId = 919;         // ... The configuration on Pabx has been erased!
constexpr unsigned kSaveDoneId = 920;           // Saving performed without errors!

// Common start of a read and a write.
void BeginTransfer() {
  store::ThePbxStatusBlock().Clear();
  theApp().PbxDayIndex = 0;
  theApp().PingPopupPort = -1;
}

// Common end of a successful read or write.
// (The read started its configuration with no file, nothing unsent and
// nothing modified; what the PBX did not take since is marked so.)
bool SucceedTransfer() {
  CNexaloApp& app = theApp();
  app.ResetPending = 0;
  app.PhoneResetList.clear();
  TheConfigImage().extensions.RecomputePortFlags();
  app.PingPopupPort = -1;
  return true;
}

// A save that failed once the PBX was asked to save: the link ends, but the
// configuration in memory stays (it may exist nowhere else now); the failing
// step has told the user why.
bool FailSave() {
  Disconnect(true, false);
  RefreshStatus();
  return false;
}

bool ReadAfterConnect() {
  BeginTransfer();
  StartPolling();
  store::CLoad dialog(store::WaitMainWindow());
  dialog.DoModal();
  if (dialog.Result() != 1) {
    StopPolling(false);
    return false;
  }
  return SucceedTransfer();
}

// The equipment check before a save: 1 agrees, 2 differs, 0 no answer.
int CheckEquipment(std::string& difference) {
  if (!store::RequestPhysicalEquipment()) return 0;
  return store::BuildSystemTypeReport(kCardPositions, ConfiguredSystemType(),
                                      store::PbxReportedEquipment().systemType, difference)
             ? 1
             : 2;
}

[[nodiscard]] bool UploadPart(unsigned part) {
  if (!store::StartPbxSave(part)) {
    MessageBoxOkId(kSaveHangUpId);  // the upload reports its own failures, the announcement not
    return false;
  }
  // PBXs up to generation 4 need a password on every extension.
  if (part == store::SAVE_CONFIGURATION &&
      !WriteDefaultExtensionCodes(TheConfigImage().extensions, theApp().PbxGeneration))
    return false;
  return store::DownloadToPbx(part);
}

bool WriteToPbx(unsigned mask) {
  CNexaloApp& app = theApp();
  BeginTransfer();
  unsigned generation = 0;
  const bool online = store::CheckConfigVersion(generation);
  app.PbxGeneration = generation;
  if (!online) {
    // Nothing was sent: the configuration stays for off-line work.
    Disconnect(true, false);
    store::ShowGenerationError(generation);
    // Off line the setters only store: no write is refused.
    // (The equipment is derived as each item is applied.)
    static_cast<void>(SetOptionBit4OnType7Ports(ConfigEquipment()));
    PostTreeRebuildMessage(1);
    return false;
  }
  WarnConfigVersion(generation);

  if (mask & store::SAVE_CONFIGURATION) {
    std::string difference;
    const int result = CheckEquipment(difference);
    if (result != 1) {
      Disconnect(true, false);
      if (result == 0) {
        MessageBoxOkId(kSaveHangUpId);
      } else {
        platform::ShowPrompt(LoadLangString(kIncompatibleId) + "\n" + difference, kAppCaption, platform::MB_OK);
      }
      if (!store::IsOnlineGeneration(app.PbxGeneration))
        store::ShowGenerationError(app.PbxGeneration, kEquipmentVersionId);
      return false;
    }
    if (!UploadPart(store::SAVE_CONFIGURATION)) return FailSave();
  }
  for (unsigned part : {store::SAVE_PUBLIC_DIRECTORY, store::SAVE_LEAST_COST_ROUTING})
    if ((mask & part) && !UploadPart(part)) return FailSave();
  if (!SendEndOfSave()) return FailSave();

  // The PBX holds the configuration now: read it back as a connection reads
  // it, into the same configuration destroyed first, so that nothing the PBX
  // does not hold stays in memory or on screen. A read back that fails puts
  // the configuration back as it was (of the same file, with the same marks),
  // so the one in memory is never left half read.
  const ConfigurationCopy before;
  store::PrepareWholeRead(NextConfiguration::Same);
  const bool read = store::ReadPbxConfiguration(0);
  if (read)
    FinishConfigurationLoad();
  else
    before.Restore();
  if (!read) return FailSave();
  StartPolling();
  return SucceedTransfer();
}

}  // namespace

bool TransferConfiguration(bool save, unsigned partMask) {
  return save ? WriteToPbx(partMask) : ReadAfterConnect();
}

bool SendEndOfSave() {
  if (!connection::ProgrammingSocket() || theApp().LinkLock.IsAcquired()) return false;
  store::PbxReplyFlags& flags = store::ReplyFlags();
  int ended = 0;
  if (!store::RequestAndWait(0, store::CMD_END_OF_SAVE, TheLinkTimings().endOfSaveMs, ended, flags.SaveEndReplied,
                             LoadLangString(kSaveErasedId)))
    return false;
  MessageBoxId(kSaveDoneId, true);
  return true;
}
