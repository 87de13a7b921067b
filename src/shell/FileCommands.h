#pragma once
// The commands of the File menu that work on the whole configuration: Read
// file, Save file and New configuration.
//
// They reach the configuration image, the disconnection clean-up, the
// consistency check and a few table defaults through the hooks below, which
// their owners install; each unset hook has a safe default.
#include <functional>
#include <string>

struct FileCommandHookTable {
  // Frees the records of every table of the image (the data memory is not
  // touched). Default: nothing.
  std::function<void()> destroyTables;
  // Puts the image into the state of a new configuration, writing its default
  // items. Default: the equipment part (data memory cleared, default card
  // codes written, definitions parsed, port list rebuilt, no file name,
  // ModifiedOffline cleared).
  std::function<void()> resetConfiguration;
  // Resets the parts of the image that a load does not fully rewrite.
  // Default: nothing.
  std::function<void()> resetBeforeLoad;
  // Empties the image's tables of a partial file kind: 2 the public
  // directory, 3 the least-cost-routing carriers, scales and dialling codes.
  // Default: nothing.
  std::function<void(int kind)> clearImagePart;
  // Asks the tree to rebuild itself and select the extensions. Default: posts
  // 0x8004 (1) to the tree of ViewHooks().
  std::function<void()> rebuildTree;
  // Resets the image's IP-phone settings block. Default: nothing.
  std::function<void()> resetIpPhoneSettings;
  // Resets the IP-phone provisioning settings of the system record; false
  // when a write failed. Default: true.
  std::function<bool()> resetIpPhoneProvisioning;
  // Recomputes the extensions' flags that depend on their port. Default: nothing.
  std::function<void()> recomputePortFlags;
  // Runs the consistency check, filling theApp().ProblemList. Default: no
  // check, the list is emptied.
  std::function<void()> checkConfiguration;
  // Fills the extensions' default codes for that PBX generation without
  // sending them. Default: nothing.
  std::function<void(unsigned generation)> setDefaultExtensionCodes;
  // The disconnection clean-up (leave-views flag, no-rebuild flag). Default:
  // the links end, the equipment view shows, and unless KeepConfigOnDisconnect
  // the configuration becomes a new one.
  std::function<void(bool leaveViews, bool noRebuild)> disconnect;
  // The system name of the configuration (single-byte PBX text). Default: the
  // stored item (0x2701, 0x0500) up to its first NUL.
  std::function<std::string()> systemName;
};

// The hooks in use; ResetFileCommandHooks empties every member.
FileCommandHookTable& FileCommandHooks();
void ResetFileCommandHooks();

// The three commands (each does nothing while a PBX reply is awaited).
void OnReadFile();
void OnSaveFile();
void OnNewConfiguration();

// Registers the three commands in the command dispatcher.
void InstallFileCommands();

// The name Save file offers: the file name of ConfigFilePath, or without
// one the system name made safe for a file name (UTF-8).
std::string DefaultSaveFileName();
