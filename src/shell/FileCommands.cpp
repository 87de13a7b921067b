#include "shell/FileCommands.h"
#include "store/ConfigImage.h"

#include <QCursor>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "connection/LinkState.h"
#include "platform/Encoding.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "shell/AppViews.h"
#include "shell/ConfigFileChooser.h"
#include "shell/ConsistencyCheck.h"
#include "shell/NexaloApp.h"
#include "store/PathNames.h"
#include "shell/ViewModeMenus.h"
#include "store/ConfigFile.h"
#include "store/DataMem.h"
#include "store/ReplyWait.h"
#include "system/EquipmentModel.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr std::uint16_t kSystemNameToken = 0x2701;  // id ID_SYSTEM
constexpr unsigned kSaveSucceededId = 897;          // File saving peformed with success!
constexpr unsigned kSaveFailedId = 898;             // File saving performed with errors!
constexpr unsigned kReadLosesConfigId = 902;        // Reading a new configuration from file ...
constexpr unsigned kNeedsDisconnectId = 903;        // This operation requires disconnecting ...
constexpr unsigned kNewLosesConfigId = 905;         // Are you sure you want to create a new ...

// The wait cursor for the length of a scope.
class WaitCursor {
 public:
  WaitCursor() {
    if (qGuiApp) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (qGuiApp) QGuiApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

void SetEquipmentCabinet(int cabinet) {
  if (ViewHooks().setEquipmentCabinet) ViewHooks().setEquipmentCabinet(cabinet);
}

// ---- The calls through the hooks, with their defaults ----

void DestroyTables() {
  if (FileCommandHooks().destroyTables) FileCommandHooks().destroyTables();
}

void DefaultResetConfiguration() {
  CEquipmentModel& model = TheConfigImage().equipment.model;
  ClearDataMem(CLEAR_ALL);
  if (!WriteDefaultCardCodes(model, true)) return;  // stops with the image partly reset
  ParseSystemTypeText(model);
  model.portList.clear();
  BuildCardPortList(model);
  theApp().ConfigFilePath.clear();
  theApp().ModifiedOffline = 0;
}

void ResetConfiguration() {
  if (FileCommandHooks().resetConfiguration) {
    FileCommandHooks().resetConfiguration();
  } else {
    DefaultResetConfiguration();
  }
}

void RebuildTree() {
  if (FileCommandHooks().rebuildTree) {
    FileCommandHooks().rebuildTree();
  } else {
    platform::PostMessageTo(ViewHooks().tree, platform::WM_REBUILD_TREE, 1, 0);
  }
}

void DefaultDisconnect(bool leaveViews, bool noRebuild) {
  CNexaloApp& app = theApp();
  SetEquipmentCabinet(0);
  app.DiagnosticMode = 0;
  app.EquipmentShown = 1;
  if (!leaveViews) ShowEquipment();
  app.PingRecords.clear();
  connection::Disconnect();
  if (!leaveViews && !app.KeepConfigOnDisconnect) {
    ClearDataMem(CLEAR_ALL);
    DestroyTables();
    ResetConfiguration();
    if (!noRebuild) RebuildTree();
  }
  app.ResetPending = 0;
}

void Disconnect(bool leaveViews, bool noRebuild) {
  WaitCursor cursor;
  if (FileCommandHooks().disconnect) {
    FileCommandHooks().disconnect(leaveViews, noRebuild);
  } else {
    DefaultDisconnect(leaveViews, noRebuild);
  }
}

std::string SystemName() {
  if (FileCommandHooks().systemName) return FileCommandHooks().systemName();
  const CDataMemRec* rec = DataMem().Lookup(kSystemNameToken, ID_SYSTEM);
  if (!rec) return {};
  std::string_view value = rec->ValueView();
  return std::string(value.substr(0, value.find('\0')));
}

// ---- Read file ----

// The read fails before anything is cleared when the file cannot be opened,
// so an unreadable choice never costs the configuration in memory.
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

void ShowFileProblem(const ConfigFileResult& result) {
  platform::ShowPrompt(DescribeConfigFileResult(result), kAppCaption, platform::MB_OK | platform::MB_ICONWARNING);
}

// Empties the data memory and the image of the kind about to be read.
void ClearFileKind(int kind) {
  ClearDataMem(kind);
  if (kind == CONFIG_FILE_ALL) {
    DestroyTables();
  } else if (FileCommandHooks().clearImagePart) {
    FileCommandHooks().clearImagePart(kind);
  }
}

// Prepares the image of a whole configuration for the records of a file.
bool PrepareWholeLoad() {
  FileCommandHookTable& hooks = FileCommandHooks();
  if (!WriteDefaultCardCodes(TheConfigImage().equipment.model, false)) return false;
  if (hooks.resetBeforeLoad) hooks.resetBeforeLoad();
  if (hooks.resetIpPhoneSettings) hooks.resetIpPhoneSettings();
  if (hooks.resetIpPhoneProvisioning && !hooks.resetIpPhoneProvisioning()) return false;
  return true;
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

FileCommandHookTable& FileCommandHooks() {
  static FileCommandHookTable hooks;
  return hooks;
}

void ResetFileCommandHooks() { FileCommandHooks() = {}; }

std::string DefaultSaveFileName() {
  const std::string& path = theApp().ConfigFilePath;
  if (!path.empty()) return JoinPath(path);
  return SafeFileName(platform::Cp1252ToUtf8(SystemName()));
}

void OnReadFile() {
  if (store::IsWaitingForReply()) return;
  CNexaloApp& app = theApp();
  if (app.ModifiedOffline && !YesNoBoxId(kReadLosesConfigId, true)) return;
  std::string path;
  const int kind = ChooseConfigFile(path, true, {});
  if (kind == 0) return;
  SetEquipmentCabinet(0);
  if (connection::IsConnected()) {
    if (!YesNoBoxId(kNeedsDisconnectId, true)) return;
    Disconnect(false, false);
  }

  ConfigFileResult result;
  if (!CheckReadable(path, result)) {
    ShowFileProblem(result);
    return;
  }
  ClearFileKind(kind);
  // The equipment and the parts of the image that a load does not rewrite
  // belong to the whole configuration; a directory or routing file leaves them.
  if (kind == CONFIG_FILE_ALL && !PrepareWholeLoad()) {
    RebuildTree();  // the tree must not show what was just freed
    return;
  }
  result = ReadConfigFile(path);
  if (!result.Loaded()) {
    if (result.status == ConfigFileStatus::CannotOpen) ShowFileProblem(result);
    RebuildTree();
    return;
  }

  CEquipmentModel& model = TheConfigImage().equipment.model;
  BuildPortNumbering(model);
  BuildCardPortList(model);
  if (FileCommandHooks().recomputePortFlags) FileCommandHooks().recomputePortFlags();
  app.ModifiedOffline = 0;
  RebuildTree();
  if (IsTablesPaneVisible()) MarkExtensionView();
  SetOptionBit4OnType7Ports(model);
  // A damaged file gave the records before the damage: say what was kept.
  if (!result.Ok()) ShowFileProblem(result);
}

void OnSaveFile() {
  if (store::IsWaitingForReply()) return;
  CNexaloApp& app = theApp();
  if (FileCommandHooks().checkConfiguration) {
    FileCommandHooks().checkConfiguration();
  } else {
    app.ProblemList.clear();
  }
  if (!AcceptProblemsFound()) return;
  std::string path;
  const int kind = ChooseConfigFile(path, false, DefaultSaveFileName());
  if (kind == 0) return;
  if (FileCommandHooks().setDefaultExtensionCodes) FileCommandHooks().setDefaultExtensionCodes(app.PbxGeneration);

  const ConfigFileResult result = SaveConfigFile(path, kind);
  if (result.Ok()) {
    app.ConfigFilePath = path;
    // Only a whole configuration on disk makes the one in memory saved.
    if (kind == CONFIG_FILE_ALL) app.ModifiedOffline = 0;
    MessageBoxId(kSaveSucceededId, true);
  } else {
    // The configuration stays marked unsaved, so the later warnings still come.
    platform::ShowPrompt(LoadLangString(kSaveFailedId) + "\n" + DescribeConfigFileResult(result), kAppCaption,
                         platform::MB_OK);
  }
}

void OnNewConfiguration() {
  if (store::IsWaitingForReply()) return;
  SetEquipmentCabinet(0);
  if (connection::IsConnected()) {
    // Disconnecting is the whole command: the clean-up decides what stays shown.
    if (YesNoBoxId(kNeedsDisconnectId, true)) Disconnect(false, false);
    return;
  }
  CNexaloApp& app = theApp();
  if (app.ModifiedOffline && !YesNoBoxId(kNewLosesConfigId, false)) return;
  ClearDataMem(CLEAR_ALL);
  DestroyTables();
  ResetConfiguration();
  app.ModifiedOffline = 0;
  RebuildTree();
}

void InstallFileCommands() {
  RegisterCommandHandler(kCmdReadFile, OnReadFile);
  RegisterCommandHandler(kCmdSaveFile, OnSaveFile);
  RegisterCommandHandler(kCmdNewConfiguration, OnNewConfiguration);
}
