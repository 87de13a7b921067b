#pragma once
// The configuration image's lifecycle as the commands run it: the image's own
// operations (image/ConfigImage.h) together with the view state of every
// table module of the tree (reached through kit/ModuleHost.h, which the
// program's tree is from start-up to exit).
//
// What a configuration carries beside its items is decided here and in
// CConfigImage::Destroy, never by a command: starting a new configuration
// clears all of it (items, records, file path, unsent marks, modified mark,
// list sorts); loading the same configuration again keeps its sorts, and the
// copy put back after a failed read keeps its path and marks too; every load
// ends with the views showing what was loaded (FinishConfigurationLoad).
#include <cstdint>
#include <string>
#include <vector>

#include "image/ConfigImage.h"
#include "store/DataMem.h"

// The one way the whole configuration goes: the data memory and the records
// of every table together (CConfigImage::Destroy), and the modules' view
// state. A read or a load follows, of a new configuration or of the same
// one, or ResetConfiguration.
void DestroyConfiguration(NextConfiguration next = NextConfiguration::New);
// Destroys the configuration and builds a new one; false when a step failed.
[[nodiscard]] bool ResetConfiguration();
// One part goes the same way: 2 the public directory, 3 least-cost routing
// (a kind of ClearDataMem): its items, the records they fed and its
// module's view state.
void ClearConfigurationPart(int kind);
// The end of every load (a read, a file, a copy put back): what the items
// derive, then the views rebuilt to show the configuration loaded.
void FinishConfigurationLoad();

// A copy of the configuration, or of one part of it (a kind of
// ClearDataMem), taken before a read that replaces it and put back when the
// read fails: the same configuration, loaded as a read loads it, with the
// file path, unsent marks and modified mark it had (a part: that part's
// unsent marks and the modified mark), its list sorts kept.
class ConfigurationCopy {
 public:
  explicit ConfigurationCopy(int kind = CLEAR_ALL);
  void Restore() const;

 private:
  struct Item {
    std::uint16_t token;
    std::uint16_t id;
    std::string value;
  };
  int kind_;
  std::vector<Item> items_;
  std::string path_;
  unsigned unsent_;
  std::vector<std::uint32_t> unsentItems_;
  unsigned unsentFileParts_ = 0;
  int modified_;
};
