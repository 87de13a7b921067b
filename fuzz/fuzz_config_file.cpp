// The configuration-file reader: any bytes as a file, read into a fresh data
// memory and image through the record dispatcher; then, for each file kind, a
// save of what was read reads back to the same items.
#include <cstddef>
#include <cstdint>
#include <set>

#include "FuzzSupport.h"
#include "store/ConfigFile.h"
#include "store/ConfigFileScan.h"
#include "store/DataMem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  static const auto input = TempPath("input.mem");
  static const auto saved = TempPath("saved.mem");

  // What the scanner finds in the bytes: the keys of the whole records.
  std::set<std::uint32_t> scannedKeys;
  const ConfigFileResult scanned = ScanConfigBytes(
      data, size, [&](const ConfigFileRecord& r) {
        FUZZ_CHECK(r.size == static_cast<std::size_t>(r.valueLength) + kRecordHeaderSize);
        FUZZ_CHECK(r.bytes >= data && r.bytes + r.size <= data + size);
        FUZZ_CHECK(r.value == r.bytes + kRecordHeaderSize);
        scannedKeys.insert(MakeConfigKey(r.token, r.id));
      });
  FUZZ_CHECK(scanned.Loaded());
  FUZZ_CHECK(scanned.records <= size / kRecordHeaderSize);
  FUZZ_CHECK(scanned.Ok() == (scanned.damage == ConfigFileDamage::None));

  ResetProgramState();
  WriteFile(input, data, size);
  const ConfigFileResult read = ReadConfigFile(input);
  FUZZ_CHECK(read.status == scanned.status);
  FUZZ_CHECK(read.damage == scanned.damage);
  FUZZ_CHECK(read.offset == scanned.offset);
  FUZZ_CHECK(read.records == scanned.records);
  CheckDataMemory();
  CheckImageBounds();
  // Every whole record is in the data memory; the only item added is the
  // supervisor an older file lacks.
  for (std::uint32_t key : scannedKeys) FUZZ_CHECK(DataMem().Lookup(key) != nullptr);
  const sConfigKey supervisor = MakeConfigKey(TOKEN_COMPANY_SUPERVISOR, ID_COMPANY0_MODES);
  if (DataMem().Lookup(TOKEN_COMPANY_MODE1_OPERATOR, ID_COMPANY0_MODES))
    FUZZ_CHECK(DataMem().Lookup(supervisor) != nullptr);
  FUZZ_CHECK(DataMem().Size() == scannedKeys.size() + (scannedKeys.count(supervisor) || !DataMem().Lookup(supervisor) ? 0 : 1));

  const auto afterRead = DataMemItems();
  for (int kind : {CONFIG_FILE_ALL, CONFIG_FILE_DIRECTORY, CONFIG_FILE_LCR}) {
    // Back to what the file gave (a save stores the generation item).
    DataMem().Clear();
    for (const auto& [key, bytes] : afterRead)
      DataMem().Store(CDataMemRec::FromBytes(bytes.data(), bytes.size()));

    const ConfigFileResult save = SaveConfigFile(saved, kind);
    FUZZ_CHECK(save.Ok());
    auto expected = DataMemItems();
    std::erase_if(expected, [kind](const auto& item) { return !TokenInConfigFileKind(TokenOfKey(item.first), kind); });
    FUZZ_CHECK(save.records == expected.size());

    ResetProgramState();
    const ConfigFileResult back = ReadConfigFile(saved);
    FUZZ_CHECK(back.Ok());
    FUZZ_CHECK(back.records == expected.size());
    CheckDataMemory();
    CheckImageBounds();
    FUZZ_CHECK(DataMemItems() == expected);

    // Clearing the kind leaves none of its items.
    ClearDataMem(kind);
    CheckDataMemory();
    if (kind != CONFIG_FILE_ALL)
      DataMem().ForEach([kind](const CDataMemRec& rec) { FUZZ_CHECK(!TokenInConfigFileKind(rec.Token(), kind)); });
    else
      FUZZ_CHECK(DataMem().Empty());
  }
  return 0;
}
