#pragma once
// The application object: the one place that holds the program-wide state
// (language, profile, modified and reset flags, PBX generation, ...). Every part
// of the program reaches it through theApp(). The header stays free of Qt so the
// pure core (data memory, protocol) can set its flags.
#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "platform/Settings.h"

// The program's settings key and the names of its values.
inline constexpr const char* kProgramKeyPath = "Software\\Gavrel Applications\\NexaloSw";
inline constexpr const char* kEnglishVersionValue = "English Version";
inline constexpr const char* kPabxPrintValue = "Pabx print";
inline constexpr const char* kDirectoryValue = "Directory";
inline constexpr const char* kProvisioningUrlsValue = "URL Provisioning Ip Phones";
inline constexpr const char* kLastIpPhoneValue = "Last IP phone";
inline constexpr const char* kProfilePasswordsValue = "Profile Passwords";

// The provisioning server the list starts with when none is known yet
// (a host followed by '/', the form every provisioning address takes).
inline constexpr const char* kDefaultProvisioningUrl = "provisioning.gavrel.example/";

// Every section of the configuration document.
inline constexpr std::uint8_t kAllPrintSections = 127;

// What the application object needs of the main window. The main frame
// implements it and registers itself in theApp().Frame while it exists.
class CAppFrame {
 public:
  virtual ~CAppFrame() = default;
  // Sets the window title (UTF-8).
  virtual void SetFrameTitle(const std::string& title) = 0;
  // True while the table-list column of the splitter has no width.
  virtual bool IsTableColumnCollapsed() const = 0;
  // Shows or hides the toolbar with the single "reset the PBX" button.
  virtual void ShowResetToolbar(bool show) = 0;
};

// The state of one ping of the ping monitor, keyed by the pinged address.
struct CPingInfo {
  std::uint8_t state = 0;     // 1 the request was sent and no reply has come, 0 answered
  std::string replyText;      // payload of the ping reply, at most 103 bytes
  int replyLength = 0;
  std::uint32_t address = 0;  // pinged IPv4 address, host order
};

// The last node-data reply and the node it was asked for.
struct CNodeDataReply {
  std::uint16_t awaitedNode = 0;
  int replied = 0;
  int length = 0;
  std::array<std::uint8_t, 101> data{};
};

// One part (major or minor) of the PBX's code version.
struct CVersionPart {
  int present = 0;
  int value = 0;
};

// The last sort of a record list: column, ascending flag and owner key.
struct CSortState {
  int column = 0;
  int ascending = 0;
  int ownerKey = 0;
};

// Held from the sending of a request until its reply wait ends. Everything runs
// on the user-interface thread, so this is a busy flag: a sender that finds it
// taken refuses its request instead of waiting.
class CLinkLock {
 public:
  bool IsAcquired() const { return acquired_; }
  // False when a request is already in flight.
  bool Acquire() {
    if (acquired_) return false;
    acquired_ = true;
    return true;
  }
  void Release() { acquired_ = false; }

 private:
  bool acquired_ = false;
};

class CNexaloApp {
 public:
  static constexpr std::uint16_t ItalianLangId = 16;
  static constexpr std::uint16_t EnglishLangId = 9;

  // The main frame while it exists (null before start-up and in most tests).
  CAppFrame* Frame = nullptr;

  int ModifiedOffline = 0;   // a parameter was written or deleted while not connected
  int ResetPending = 0;      // a change needs a PBX restart; the reset toolbar shows
  std::vector<std::uint16_t> PhoneResetList;  // extension keys of IP phones to reset
  platform::SettingsKey ProgramKey{kProgramKeyPath};
  std::vector<std::string> ProblemList;       // one text per consistency problem
  std::string ConfigFilePath;                 // file last read or saved
  int KeepConfigOnDisconnect = 0;
  int EquipmentShown = 1;    // the right-hand column shows the equipment view
  int DiagnosticMode = 0;    // the equipment view shows live port states
  std::string TitleText;     // the last title built by SetTitle (UTF-8)
  int SelectedTableKind = 0;
  int TableFamily = 0;
  unsigned DateTimeTimerId = 0;
  unsigned PollTimerId = 0;  // 0 while polling is not armed
  std::list<CPingInfo> PingRecords;  // a list: records keep their address while others are added
  CNodeDataReply NodeDataReply;
  int PrinterTurned = 0;     // start-up turned the program's printer settings to landscape
  int PingPopupPort = -1;    // card position whose ping monitor the next poll step opens
  int ProfileLevel = 0;      // 0 User, 1 Installer, 2 Administrator, 3 service
  int IntercallEnabled = 0;
  std::array<int, 3> MonitorColumnCounts{};  // ping, S0 and T0 monitor lists
  std::uint16_t StatusReplied = 0;
  int KeepAliveFailed = 0;
  int PolledSlot = 0;
  int ClassRegistered = 0;   // start-up holds the single-instance marker
  std::vector<std::string> ProvisioningUrls;
  unsigned PbxGeneration = 0;
  std::array<CVersionPart, 2> PbxCodeVersion{};  // major, minor
  CLinkLock LinkLock;
  CSortState SortState;
  int CurrentCompany = 0;    // index in the company list of the configuration image
  std::uint8_t PrintSections = kAllPrintSections;
  std::uint16_t PrintExtension = 0;  // 0 = the keys of every extension
  int PbxDayIndex = 0;       // 0 Monday .. 6 Sunday, 7 a holiday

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
