#include "kit/ConfigLifecycle.h"

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "image/WholeLoad.h"
#include "platform/IdleWork.h"
#include "store/ConfigState.h"
#include "store/ImageHooks.h"

namespace {

CTableModule& ModuleOf(int kind) { return *HostedModule(kind); }

// Every module forgets the view state it keeps of the records.
void RemoveModuleViews() {
  for (int kind = 0; kind < kTableKindCount; ++kind) ModuleOf(kind).RemoveAll();
}

}  // namespace

// The three below free records: only when the program is idle, or inside the
// freeing operation's own progress window (platform/IdleWork.h); anywhere
// else they note a fault.

void DestroyConfiguration(NextConfiguration next) {
  platform::CheckFreeingAllowed("DestroyConfiguration");
  RemoveModuleViews();
  // Nothing of the configuration stays shown: the cards and the system
  // record go back to what an empty data memory gives, as the records do.
  TheConfigImage().Destroy(next);
}

bool ResetConfiguration() {
  platform::CheckFreeingAllowed("ResetConfiguration");
  RemoveModuleViews();
  return TheConfigImage().ResetConfiguration();
}

void ClearConfigurationPart(int kind) {
  platform::CheckFreeingAllowed("ClearConfigurationPart");
  if (kind == 2) ModuleOf(TK_PUBLIC_DIRECTORY).RemoveAll();
  if (kind == 3) ModuleOf(TK_LEAST_COST_ROUTING).RemoveAll();
  TheConfigImage().DestroyPart(kind);
}

void FinishConfigurationLoad() {
  TheConfigImage().FinishLoad();
  PostTreeRebuildMessage(1);
}

ConfigurationCopy::ConfigurationCopy(int kind)
    : kind_(kind),
      path_(TheConfigState().ConfigFilePath),
      unsent_(TheConfigState().UnsentParts),
      modified_(TheConfigState().ModifiedOffline) {
  DataMem().ForEach([this](const CDataMemRec& rec) {
    if (ClassInClearKind(ClassOfToken(rec.Token()), kind_))
      items_.push_back({rec.Token(), rec.Id(), std::string(rec.ValueView())});
  });
  const unsigned parts = PartsOfClearKind(kind_);
  for (const std::uint32_t key : TheConfigState().UnsentItems)
    if (PartOfToken(TokenOfKey(key)) & parts) unsentItems_.push_back(key);
  unsentFileParts_ = TheConfigState().UnsentFileParts & parts;
}

void ConfigurationCopy::Restore() const {
  CConfigState& state = TheConfigState();
  if (kind_ == CLEAR_ALL) {
    DestroyConfiguration(NextConfiguration::Same);
    PrepareWholeLoad(TheConfigImage(), WholeLoadSource::Pbx);
  } else {
    ClearConfigurationPart(kind_);
  }
  for (const Item& item : items_) {
    const CDataMemRec& rec = DataMem().Store(item.token, item.id, item.value.data(), item.value.size());
    ApplyStoredItem(item.token, item.id, rec.Value(), rec.ValueLength());
  }
  FinishConfigurationLoad();
  const unsigned parts = PartsOfClearKind(kind_);
  state.UnsentParts = (state.UnsentParts & ~parts) | (unsent_ & parts);
  state.UnsentItems.insert(unsentItems_.begin(), unsentItems_.end());
  state.UnsentFileParts = (state.UnsentFileParts & ~parts) | unsentFileParts_;
  state.ModifiedOffline = modified_;
  if (kind_ == CLEAR_ALL) state.ConfigFilePath = path_;
}
