#include "shell/FileCommands.h"

#include "extensions/DefaultPasswords.h"
#include "image/ConfigImage.h"
#include "image/WholeLoad.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "connection/LinkState.h"
#include "platform/PbxText.h"
#include "platform/IdleWork.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/ConfigFileChooser.h"
#include "kit/ConfigLifecycle.h"
#include "shell/ConsistencyCheck.h"
#include "shell/LinkSupervision.h"
#include "kit/NexaloApp.h"
#include "store/PathNames.h"
#include "kit/ViewModeMenus.h"
#include "store/ConfigFile.h"
#include "store/ConfigFileScan.h"
#include "store/DataMem.h"
#include "system/EquipmentModel.h"
#include "ui_helpers/LangTexts.h"
#include "system/SystemRecords.h"

namespace {

constexpr unsigned kSaveSucceededId = 897;          // File saving performed with success!
constexpr unsigned kSaveFailedId = 898;             // File saving performed with errors!
constexpr unsigned kReadLosesConfigId = 902;        // Reading a new configuration from file ...
constexpr unsigned kNeedsDisconnectId = 903;        // This operation requires disconnecting ...
constexpr unsigned kNewLosesConfigId = 905;         // Are you sure you want to create a new ...
constexpr unsigned kNoRecordOfKindId = 66152;       // The file holds no record of the kind chosen ...

// The system name of the configuration.
const PbxText& SystemName() { return TheConfigImage().system.Record().name; }

// ---- Read file ----

// The read fails before anything is cleared, and before the link ends, when
// the file cannot be opened, so an unreadable choice never costs the
// configuration in memory or the link.
bool CheckReadable(const std::string& path, ConfigFileResult& result) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    result.status = ConfigFileStatus::CannotOpen;
    result.errorNumber = EISDIR;
    return false;
  }
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    result.status = ConfigFileStatus::CannotOpen;
    result.errorNumber = errno;
    return false;
  }
  std::fclose(file);
  return true;
}

// A file with no record of the kind chosen (a text file, an empty file, a
// file of another kind) is refused before anything is cleared (or the link
// ends), like a file that cannot be opened: the user is told, with the
// damage found if any.
bool CheckHoldsKind(const std::string& path, int kind) {
  std::size_t records = 0;
  const ConfigFileResult scan = ScanConfigFile(path, [&records, kind](const ConfigFileRecord& record) {
    if (TokenInConfigFileKind(record.token, kind)) ++records;
  });
  if (records > 0) return true;
  std::string text = LoadLangString(kNoRecordOfKindId);
  if (!scan.Ok()) text += "\n" + DescribeConfigFileResult(scan);
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONWARNING);
  return false;
}

void ShowFileProblem(const ConfigFileResult& result) {
  platform::ShowPrompt(DescribeConfigFileResult(result), kAppCaption, platform::MB_OK | platform::MB_ICONWARNING);
}

// Empties the data memory and the image of the kind about to be read.
void ClearFileKind(int kind) {
  if (kind == CONFIG_FILE_ALL) {
    DestroyConfiguration(NextConfiguration::New);
  } else {
    ClearConfigurationPart(kind);
  }
}

// Read file and New configuration while connected: question 903, then the
// one about changes the PBX never received (unless their loss was accepted
// already), then the reset questions as Disconnect asks them; true once the
// link has ended.
bool DisconnectFirst(bool lossAccepted) {
  if (!YesNoBoxId(kNeedsDisconnectId, true) || !(lossAccepted || AskToDropUnsentChanges())) return false;
  EndLinkAfterResetQuestions();
  return true;
}

// A question about the file alone: a lost link leaves it open.
bool AskAboutTheFile(unsigned questionId) {
  const platform::LinkFreeWindowScope file;
  return YesNoBoxId(questionId, true);
}

// Marks the current view of the extensions as the one a rebuilt tree shows.
void MarkExtensionView() {
  UncheckTableMenus(true);
  CNexaloApp& app = theApp();
  const int family = app.TableFamily;
  app.TableFamily = kExtensionFamily;
  CheckFamilyMenuItem();
  app.TableFamily = family;
}

}  // namespace

std::string DefaultSaveFileName() {
  const std::string& path = theApp().ConfigFilePath;
  if (!path.empty()) return JoinPath(path);
  return SafeFileName(SystemName().ToUi());
}

void OnReadFile() {
  // Question 902 accepts the loss of every change, those the PBX never
  // received included.
  const bool lossAccepted = theApp().ModifiedOffline != 0;
  if (lossAccepted && !AskAboutTheFile(kReadLosesConfigId)) return;
  std::string path;
  const int kind = ChooseConfigFile(path, true, {});
  if (kind == 0) return;
  SetEquipmentCabinet(0);
  // The file is checked before anything goes, the link included.
  ConfigFileResult result;
  if (!CheckReadable(path, result)) {
    ShowFileProblem(result);
    return;
  }
  if (!CheckHoldsKind(path, kind)) return;
  if (connection::IsConnected() && !DisconnectFirst(lossAccepted)) return;
  ClearFileKind(kind);
  // The equipment and the parts of the image that a load does not rewrite
  // belong to the whole configuration; a directory or routing file leaves them.
  if (kind == CONFIG_FILE_ALL) PrepareWholeLoad(TheConfigImage(), WholeLoadSource::File);
  result = ReadConfigFile(path, kind);
  if (!result.Loaded()) {
    if (result.status == ConfigFileStatus::CannotOpen) ShowFileProblem(result);
    PostTreeRebuildMessage(1);
    return;
  }

  const CEquipmentModel& model = TheConfigImage().equipment.model;
  // (The reader cleared the modified mark when a whole configuration was
  // read whole and set it for a partial kind or a damaged file.)
  FinishConfigurationLoad();
  if (IsTablesPaneVisible()) MarkExtensionView();
  // A file is read off line, where the setters only store: no write is refused.
  static_cast<void>(SetOptionBit4OnType7Ports(model));
  // A damaged file gave the records before the damage: say what was kept.
  if (!result.Ok()) ShowFileProblem(result);
}

void OnSaveFile() {
  CNexaloApp& app = theApp();
  CheckConfiguration();
  {
    const platform::LinkFreeWindowScope file;  // the save needs no link
    if (!AcceptProblemsFound()) return;
  }
  std::string path;
  const int kind = ChooseConfigFile(path, false, DefaultSaveFileName());
  if (kind == 0) return;
  // The file holds a password for every extension of PBXs up to generation 4;
  // the records keep theirs empty.
  StoreDefaultExtensionCodes(TheConfigImage().extensions, app.PbxGeneration);

  const ConfigFileResult result = SaveConfigFile(path, kind);
  if (result.Ok()) {
    // Only a whole configuration on disk is the configuration's file and
    // makes the one in memory saved; a directory or routing file leaves both
    // as they were, as reading one does.
    if (kind == CONFIG_FILE_ALL) {
      app.ConfigFilePath = path;
      app.ModifiedOffline = 0;
    }
    MessageBoxId(kSaveSucceededId, true);
  } else {
    // The configuration stays marked unsaved, so the later warnings still come.
    platform::ShowPrompt(LoadLangString(kSaveFailedId) + "\n" + DescribeConfigFileResult(result), kAppCaption,
                         platform::MB_OK);
  }
}

void OnNewConfiguration() {
  SetEquipmentCabinet(0);
  if (connection::IsConnected()) {
    // Disconnecting is the whole command: the clean-up decides what stays shown.
    DisconnectFirst(false);
    return;
  }
  CNexaloApp& app = theApp();
  if (app.ModifiedOffline && !YesNoBoxId(kNewLosesConfigId, false)) return;
  // Off line the setters only store: no write is refused.
  static_cast<void>(ResetConfiguration());
  PostTreeRebuildMessage(1);
}

void InstallFileCommands() {
  RegisterCommandHandler(kCmdReadFile, OnReadFile);
  RegisterCommandHandler(kCmdSaveFile, OnSaveFile);
  RegisterCommandHandler(kCmdNewConfiguration, OnNewConfiguration);
}
