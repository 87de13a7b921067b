#pragma once
// Configuration files: the items of the data memory written back to back as
// stored, without header. Three kinds: the whole configuration (".mem"), the
// public directory alone (".dir", class 0x2D) and least-cost routing alone
// (".lcr", classes 0x31 and 0x34). Reading a file is the same process as
// receiving the items from the PBX: each item is stored in the data memory and
// applied to the configuration image.
#include <cstdint>
#include <filesystem>

#include "store/ConfigFileResult.h"

// File kinds, as the file dialog returns them; the same numbers as the kinds
// of ClearDataMem.
enum ConfigFileKind {
  CONFIG_FILE_ALL = 1,        // ".mem"
  CONFIG_FILE_DIRECTORY = 2,  // ".dir"
  CONFIG_FILE_LCR = 3,        // ".lcr"
};

// Supervisor of company 0, and the operator of working mode 1 of company 0
// from which files of older programs take it.
constexpr std::uint16_t TOKEN_COMPANY_SUPERVISOR = 0x2AE0;
constexpr std::uint16_t TOKEN_COMPANY_MODE1_OPERATOR = 0x2AF1;
constexpr std::uint16_t ID_COMPANY0_MODES = 0x0600;

// True when a record of `token` belongs in a file of `kind` (any kind other
// than the directory and least-cost routing takes every record).
bool TokenInConfigFileKind(std::uint16_t token, int kind);

// Writes the file of `kind` at `path`. First stores the PBX generation
// (PbxGeneration) as item (0x2718, 0x0500) without sending it; a whole
// configuration file holds that item first, the other kinds leave it out.
// The file is written beside the target and renamed over it only when every
// byte is on disk: on any failure the old file is untouched and the result
// says why (CannotOpen, WriteFailed with errno, or Stopped).
// Leaves ConfigFilePath and ModifiedOffline to the caller.
ConfigFileResult SaveConfigFile(const std::filesystem::path& path, int kind);

// Reads the file at `path`, of `kind` as the user chose it: stores each record
// of that kind (TokenInConfigFileKind; the records of other kinds are
// skipped) in the data memory (replacing the item under the same key), hands
// it to the image (ApplyStoredItem) and marks its part unsent. The caller has
// cleared the kind from the data memory and the image before
// (DestroyConfiguration, ClearConfigurationPart) and rebuilds the tree
// afterwards.
// - CannotOpen: nothing changed.
// - Otherwise a whole configuration's file read whole becomes ConfigFilePath;
//   a damaged file keeps every whole record before the damage and reports it
//   (Damaged or ReadFailed, offset, records kept); what it gave is no file's
//   content: ConfigFilePath is emptied and ModifiedOffline set.
// - Then a file that gives the operator of working mode 1 of company 0 but no
//   supervisor gets one: (0x2AE0, 0x0600) takes a copy of (0x2AF1, 0x0600),
//   stored (and sent while connected) and applied, as every setter applies
//   what it stored; Stopped
//   when the user chose to be disconnected over that write.
// - A whole configuration read whole (Ok()) is the saved one: ModifiedOffline
//   is cleared. A directory or routing file replaces
//   only its part; the rest of the configuration, edits and all, stays as it
//   was, and so does the path. The configuration in memory then matches no
//   whole file: ModifiedOffline is set.
// - What the file gave is unsent: its parts are marked whole
//   (UnsentFileParts). The views are not told of each item: the caller
//   rebuilds them whole once the file is read.
ConfigFileResult ReadConfigFile(const std::filesystem::path& path, int kind = CONFIG_FILE_ALL);
