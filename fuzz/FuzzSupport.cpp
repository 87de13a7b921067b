/*
 * Puts the process-wide stores back to empty between fuzz inputs and tests what an input left in
 * them. A target calls ResetProgramState before it applies its input and the data memory and image
 * checks afterwards. A failed condition ends the process in Check, so the code after a FUZZ_CHECK
 * may rely on its condition.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "extensions/Extension.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/PbxReplies.h"

namespace fuzz {

void Check(bool ok, const char* what, const char* file, int line) {
  if (ok) return;
  std::fprintf(stderr, "\nFUZZ CHECK FAILED: %s (%s:%d)\n", what, file, line);
  std::abort();
}

void ResetProgramState() {
  DataMem().Clear();
  TheConfigImage().ResetState();
  ResetConfigState();
  store::ResetPbxReplies();
}

// The folder is created on the first call, and later calls only append the name. Abort runs no
// exit handlers, so a failed check leaves the folder and its files in place.
std::filesystem::path TempPath(const char* name) {
  // Never destroyed: the folder is removed at exit, after static destructors
  // may have run.
  static const std::filesystem::path* const dir = [] {
    // The process id keeps fuzzers running side by side out of each other's files.
    auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("telvane-fuzz-" + std::to_string(static_cast<long>(getpid()))));
    std::filesystem::create_directories(*d);
    std::atexit([] {
      // With an error code remove_all reports a failed removal instead of throwing; an exception
      // leaving an exit handler would terminate the process.
      std::error_code ignored;
      std::filesystem::remove_all(TempPath(""), ignored);
    });
    return d;
  }();
  return *dir / name;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (size) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a write that fails only then still shows in the check below.
  out.close();
  FUZZ_CHECK(out.good());
}

void CheckDataMemory() {
  const DataMemory& mem = DataMem();
  const std::vector<sConfigKey> keys = mem.Keys();
  FUZZ_CHECK(keys.size() == mem.Size());
  FUZZ_CHECK(mem.Empty() == keys.empty());
  std::size_t walked = 0;
  DataMemWalk walk;
  while (const CDataMemRec* rec = mem.Next(walk)) {
    // Must come before keys[walked] is read: a walk yielding more records than Keys() would index
    // past the end.
    FUZZ_CHECK(walked < keys.size());
    FUZZ_CHECK(rec->Key() == keys[walked]);
    FUZZ_CHECK(rec->Bytes()[0] == kRecordMarker);
    FUZZ_CHECK(rec->Length() >= 4);
    FUZZ_CHECK(rec->Size() == static_cast<std::size_t>(rec->ValueLength()) + kRecordHeaderSize);
    FUZZ_CHECK(mem.Lookup(rec->Key()) == rec);
    ++walked;
  }
  // Catches a walk that stops early, which the checks inside the loop can't see.
  FUZZ_CHECK(walked == mem.Size());
  // Strictly ascending order also rules out duplicates: keys 5, 7, 7 fail at i = 2. Starting at 1
  // lets an empty or single-key list pass.
  for (std::size_t i = 1; i < keys.size(); ++i) FUZZ_CHECK(keys[i - 1] < keys[i]);
}

void CheckImageBounds() {
  const CConfigImage& image = TheConfigImage();
  for (const auto& ext : image.extensions.Records()) {
    FUZZ_CHECK(ext != nullptr);
    FUZZ_CHECK(image.extensions.FindByKey(ext->key) != nullptr);
    FUZZ_CHECK(ext->number.size() <= CExtension::kNumberMax);
    FUZZ_CHECK(ext->name.Bytes().size() <= CExtension::kNameMax);
    FUZZ_CHECK(ext->password.Bytes().size() <= CExtension::kPasswordMax);
    FUZZ_CHECK(ext->email.Bytes().size() <= CExtension::kEmailMax);
    FUZZ_CHECK(ext->keyCount >= 0 && ext->keyCount <= kExtensionKeyWords);
    for (const CPrivDirEntry& e : ext->privateDirectory) {
      FUZZ_CHECK(e.number.size() <= CPrivDirEntry::kTextMax);
      FUZZ_CHECK(e.name.Bytes().size() <= CPrivDirEntry::kTextMax);
    }
    for (const CUserMsgEntry& m : ext->userMessages) {
      FUZZ_CHECK(m.callerNumber.size() <= CUserMsgEntry::kTextMax);
      FUZZ_CHECK(m.message.Bytes().size() <= CUserMsgEntry::kTextMax);
    }
  }
  // Keys are unique: each record is the one its key finds.
  for (const auto& ext : image.extensions.Records()) FUZZ_CHECK(image.extensions.FindByKey(ext->key) == ext);
  FUZZ_CHECK(image.system.Record().name.Bytes().size() <= CSystemRecord::kNameMax);
}

std::map<std::uint32_t, std::vector<std::uint8_t>> DataMemItems() {
  std::map<std::uint32_t, std::vector<std::uint8_t>> items;
  DataMem().ForEach([&](const CDataMemRec& rec) {
    // The bytes are copied, so the result outlives a later Clear() of the data memory and can be
    // stored back or compared.
    items[rec.Key()] = std::vector<std::uint8_t>(rec.Bytes(), rec.Bytes() + rec.Size());
  });
  return items;
}

}  // namespace fuzz
