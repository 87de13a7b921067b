#pragma once
// The application object: the one place that holds the program-wide state
// (language, profile, modified and reset flags, PBX generation, ...). Every part
// of the program reaches it through theApp().
#include <cstdint>
#include <string>
#include <vector>

class CNexaloApp {
 public:
  // Flags and values shared by the whole program.
  int ModifiedOffline = 0;   // a parameter was written or deleted while not connected
  int ResetPending = 0;      // a change needs a PBX restart
  std::vector<std::uint16_t> PhoneResetList;
  std::vector<std::string> ProblemList;
  std::string ConfigFilePath;
  int KeepConfigOnDisconnect = 0;
  int EquipmentShown = 1;
  int DiagnosticMode = 0;
  int SelectedTableKind = 0;
  int TableFamily = 0;
  int ProfileLevel = 0;      // 0 User, 1 Installer, 2 Administrator, 3 service
  int IntercallEnabled = 0;
  unsigned PbxGeneration = 0;
  int CurrentCompany = 0;
  int PbxDayIndex = 0;

  // UiLanguage lives in the text layer (platform/Texts.h) so that the text
  // loader needs nothing of the application; these forward to it.
  unsigned UiLanguage() const;
  void SetUiLanguage(unsigned language);

  // Back to the state of a program just started (used by tests).
  void ResetState();
};

CNexaloApp& theApp();
