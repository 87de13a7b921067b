#pragma once
// The ids of the commands of the menus, the main toolbar and the
// accelerators.

// File menu
inline constexpr unsigned kCmdLanguage = 32866;
inline constexpr unsigned kCmdPrint = 57607;
inline constexpr unsigned kCmdPrintPreview = 57609;
inline constexpr unsigned kCmdPrintSetup = 57606;
inline constexpr unsigned kCmdReadFile = 32776;
inline constexpr unsigned kCmdSaveFile = 32777;
inline constexpr unsigned kCmdNewConfiguration = 32778;
inline constexpr unsigned kCmdExit = 57665;
// Pabx menu
inline constexpr unsigned kCmdConnect = 32772;
inline constexpr unsigned kCmdDisconnect = 32773;
inline constexpr unsigned kCmdRefresh = 32853;
inline constexpr unsigned kCmdReset = 32774;
inline constexpr unsigned kCmdSaveOnPbx = 32775;
inline constexpr unsigned kCmdUserProfile = 32779;
inline constexpr unsigned kCmdCheckConfiguration = 32780;
inline constexpr unsigned kCmdTableReset = 32781;
inline constexpr unsigned kCmdDateTime = 32782;
// View menu
inline constexpr unsigned kCmdToolBar = 59392;
inline constexpr unsigned kCmdStatusBar = 59393;
inline constexpr unsigned kCmdConfigOnDisconnect = 32868;
inline constexpr unsigned kCmdEquipment = 32829;
inline constexpr unsigned kCmdTables = 32831;
inline constexpr unsigned kCmdDiagnostic = 32838;
inline constexpr unsigned kCmdDocumentConfiguration = 32861;
// Help menu
inline constexpr unsigned kCmdAbout = 57664;
// The single button of the reset toolbar
inline constexpr unsigned kCmdResetPending = 32864;
