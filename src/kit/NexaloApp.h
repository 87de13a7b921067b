#pragma once
// The application object: the one place that holds the program-wide state
// (language, profile, modified and reset flags, PBX generation, ...). Every part
// of the program reaches it through theApp(). The header stays free of Qt so the
// pure core (data memory, protocol) can set its flags.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "store/ConfigState.h"
#include "store/ProgramSettings.h"

// Every section of the configuration document.
inline constexpr std::uint8_t kAllPrintSections = 127;

// What the application object and the dialogs need of the main window. The
// main frame fills these in and registers them in theApp().Frame while it
// exists. They are functions rather than virtual members so that the kit
// calls nothing the application defines.
struct CAppFrame {
  // The window timer that refreshes the open date and time dialog.
  static constexpr unsigned kDateTimeTimer = 9;

  // Sets the window title (UTF-8).
  std::function<void(const std::string& title)> setFrameTitle;
  // True while the table-list column of the splitter has no width.
  std::function<bool()> isTableColumnCollapsed;
  // Shows or hides the toolbar with the single "reset the PBX" button.
  std::function<void(bool show)> showResetToolbar;
  // Starts (or restarts) the window timer `id` with the period; returns the
  // id, or 0 for a window without timers.
  std::function<unsigned(unsigned id, int milliseconds)> setTimer;
  // Shows the text of information pane index + 1 again (3: system type,
  // 4: system name); empty for a window without panes.
  std::function<void(int index)> refreshPane;
};

// The program-wide state that only the user interface keeps.
struct CAppState {
  // The main frame while it exists (null before start-up and in most tests).
  CAppFrame* Frame = nullptr;

  int ResetPending = 0;      // a change needs a PBX restart; the reset toolbar shows
  std::vector<std::uint16_t> PhoneResetList;  // extension keys of IP phones to reset
  platform::SettingsKey ProgramKey{kProgramKeyPath};
  std::vector<std::string> ProblemList;       // one text per consistency problem
  int KeepConfigOnDisconnect = 0;
  int EquipmentShown = 1;    // the right-hand column shows the equipment view
  std::string TitleText;     // the last title built by SetTitle (UTF-8)
  int SelectedTableKind = 0;
  int TableFamily = 0;
  unsigned DateTimeTimerId = 0;
  unsigned PollTimerId = 0;  // 0 while polling is not armed
  int PrinterTurned = 0;     // start-up turned the program's printer settings to landscape
  int PingPopupPort = -1;    // card position whose ping monitor the next poll step opens
  int ProfileLevel = 0;      // 0 User, 1 Installer, 2 Administrator, 3 service
  int IntercallEnabled = 0;
  std::array<int, 3> MonitorColumnCounts{};  // ping, S0 and T0 monitor lists
  int KeepAliveFailed = 0;
  int PolledSlot = 0;
  int ClassRegistered = 0;   // start-up holds the single-instance marker
  std::vector<std::string> ProvisioningUrls;
  // The company whose working modes the per-mode views show, by its number:
  // the company list's order changes when it is sorted.
  std::uint8_t CurrentCompanyNumber = 0;
  std::uint8_t PrintSections = kAllPrintSections;
  std::uint16_t PrintExtension = 0;  // 0 = the keys of every extension
};

class CNexaloApp : public CAppState {
 public:
  static constexpr std::uint16_t ItalianLangId = 16;
  static constexpr std::uint16_t EnglishLangId = 9;

  CNexaloApp() = default;
  CNexaloApp(const CNexaloApp&) = delete;
  CNexaloApp& operator=(const CNexaloApp&) = delete;

  // The configuration state lives in the core (store/ConfigState.h); these
  // name its members.
  int& ModifiedOffline = TheConfigState().ModifiedOffline;
  unsigned& UnsentParts = TheConfigState().UnsentParts;
  unsigned& PbxGeneration = TheConfigState().PbxGeneration;
  std::string& ConfigFilePath = TheConfigState().ConfigFilePath;
  CLinkLock& LinkLock = TheConfigState().LinkLock;
  int& DiagnosticMode = TheConfigState().DiagnosticMode;
  std::list<CPingInfo>& PingRecords = TheConfigState().PingRecords;
  CNodeDataReply& NodeDataReply = TheConfigState().NodeDataReply;
  std::uint16_t& StatusReplied = TheConfigState().StatusReplied;
  std::array<CVersionPart, 2>& PbxCodeVersion = TheConfigState().PbxCodeVersion;
  int& PbxDayIndex = TheConfigState().PbxDayIndex;

  // UiLanguage lives in the text layer (platform/Texts.h) so that the text
  // loader needs nothing of the application; these forward to it.
  unsigned UiLanguage() const;
  void SetUiLanguage(unsigned language);
  // The text of a string id in the current language.
  std::string LoadLangString(unsigned id) const;

  // Reads the program's settings, writing the defaults of absent values:
  // "English Version" from the language chosen so far (the locale's choice at
  // start-up), "Pabx print" 127, one provisioning server when none is known.
  void LoadSettings();

  // Sets ProfileLevel and IntercallEnabled from the command-line arguments
  // (without the program name): the first argument may be a profile password;
  // a last argument "i" after at least one other enables the Intercall table.
  void ParseCommandLine(const std::vector<std::string>& arguments);

  // Builds TitleText "<program> [<table> --> <view>]" and shows it on the frame.
  void SetTitle(unsigned tableNameId, unsigned viewNameId);

  // The list index of the current company; company 0's when the current
  // company is gone (0 when the list is empty).
  int CurrentCompanyIndex() const;
  // The number of the company that CurrentCompanyIndex finds.
  std::uint8_t CurrentCompany() const;
  // After the company list changed (new configuration, read, erase): a
  // current company that is gone falls back to company 0.
  void CheckCurrentCompany();

  // Shows the reset toolbar while a reset is pending or IP phones await one.
  void UpdateResetToolbar();

  // Back to the state of a program just started (used by tests).
  void ResetState();
};

CNexaloApp& theApp();

// The passwords of profiles 1, 2 and 3 (a setting; the installer's known
// codes when it is absent). Never log or show them.
std::array<std::string, 3> ProfilePasswords();

// The profile 0..3 whose password equals the whole text (profile 0 has the
// empty password), or -1.
int ProfileFromPassword(const std::string& text);
