#include "store/ConfigFile.h"

#include <cstdio>

#include "store/ConfigState.h"
#include "store/ConfigFileScan.h"
#include "store/ConfigFileWriter.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxLink.h"
#include "store/ImageHooks.h"
#include "store/UnsentItems.h"

bool TokenInConfigFileKind(std::uint16_t token, int kind) {
  if (kind == CONFIG_FILE_DIRECTORY || kind == CONFIG_FILE_LCR) return ClassInClearKind(ClassOfToken(token), kind);
  return true;
}

ConfigFileResult SaveConfigFile(const std::filesystem::path& path, int kind) {
  ConfigFileResult result;
  if (!WriteNumberParam(TOKEN_PBX_GENERATION, ID_SYSTEM, TheConfigState().PbxGeneration, false)) {
    result.status = ConfigFileStatus::Stopped;
    return result;
  }

  ConfigFileWriter writer;
  if (!writer.Open(path)) {
    result.status = ConfigFileStatus::CannotOpen;
    result.errorNumber = writer.Error();
    return result;
  }
  const sConfigKey generationKey = MakeConfigKey(TOKEN_PBX_GENERATION, ID_SYSTEM);
  const DataMemory& mem = DataMem();
  bool ok = true;
  auto write = [&](const CDataMemRec& rec) {
    ok = writer.Write(rec.Bytes(), rec.Size());
    if (ok) ++result.records;
  };
  // A whole configuration starts with the generation, so a reader knows it
  // before any item whose meaning depends on it.
  if (TokenInConfigFileKind(TOKEN_PBX_GENERATION, kind)) {
    if (const CDataMemRec* rec = mem.Lookup(generationKey)) write(*rec);
  }
  DataMemWalk walk;
  while (ok) {
    const CDataMemRec* rec = mem.Next(walk);
    if (!rec) break;
    if (rec->Key() == generationKey || !TokenInConfigFileKind(rec->Token(), kind)) continue;
    write(*rec);
  }
  if (!ok || !writer.Commit()) {
    writer.Abandon();
    result.status = ConfigFileStatus::WriteFailed;
    result.errorNumber = writer.Error();
  }
  return result;
}

namespace {

// Older files keep the supervisor of company 0 only as the operator of its
// first working mode: give the company its supervisor item.
[[nodiscard]] bool MigrateSupervisor() {
  const DataMemory& mem = DataMem();
  if (mem.Lookup(TOKEN_COMPANY_SUPERVISOR, ID_COMPANY0_MODES)) return true;
  const CDataMemRec* oper = mem.Lookup(TOKEN_COMPANY_MODE1_OPERATOR, ID_COMPANY0_MODES);
  if (!oper) return true;
  // Copy the value first: the write may reorganise the data memory.
  std::string value(oper->ValueView());
  return WriteParam(TOKEN_COMPANY_SUPERVISOR, ID_COMPANY0_MODES, value.data(), value.size(),
                    PbxLink().IsConnected());
}

}  // namespace

ConfigFileResult ReadConfigFile(const std::filesystem::path& path, int kind) {
  DataMemory& mem = DataMem();
  // The kind chosen decides what is read: a whole configuration's file read
  // as a public directory gives the directory alone. What is read reached
  // no PBX: its parts are unsent, marked whole rather than item by item.
  // What shows the configuration is rebuilt whole after a file is read
  // (FinishConfigurationLoad), so it need not follow each item.
  unsigned parts = 0;
  const StoredItemListenerPause viewsRebuiltAfter;
  ConfigFileResult result = ScanConfigFile(path, [&mem, &parts, kind](const ConfigFileRecord& record) {
    if (!TokenInConfigFileKind(record.token, kind)) return;
    mem.Store(CDataMemRec::FromBytes(record.bytes, record.size));
    ApplyStoredItem(record.token, record.id, record.value, record.valueLength);
    parts |= PartOfToken(record.token);
  });
  NoteUnsentFileParts(parts);
  if (result.status == ConfigFileStatus::CannotOpen) return result;
  // Only a whole configuration read whole is the file Save overwrites and the
  // saved configuration. What a damaged file gave is no file's content: it
  // has no file and is unsaved, as a part that no whole file holds.
  const bool whole = kind == CONFIG_FILE_ALL && result.Ok();
  if (whole) {
    TheConfigState().ConfigFilePath = path.string();
  } else {
    if (kind == CONFIG_FILE_ALL) TheConfigState().ConfigFilePath.clear();
    TheConfigState().ModifiedOffline = 1;
  }
  if (!MigrateSupervisor()) {
    result.status = ConfigFileStatus::Stopped;
    return result;
  }
  if (whole) TheConfigState().ModifiedOffline = 0;
  return result;
}
