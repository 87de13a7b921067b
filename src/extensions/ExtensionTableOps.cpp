// Operations of the extension table that pages and other tables use.
#include <QComboBox>
#include <QTreeWidget>
#include <algorithm>

#include "extensions/ExtensionDiversions.h"
#include "extensions/ExtensionLinks.h"
#include "extensions/ExtensionRows.h"
#include "extensions/ExtensionTable.h"
#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr std::uint16_t TOKEN_EXT_MESSAGE = 0x110;
constexpr std::uint16_t TOKEN_EXT_OPTIONS = 0x111;
constexpr std::uint16_t TOKEN_EXT_SERVICE_OPTIONS = 0x112;
constexpr std::uint32_t kOptCliBaseNumber = 0x400;
constexpr std::uint32_t kSvcOptDontDisturb = 0x10;
constexpr std::uint32_t kOptRoomBits = 0x10 | 0x8;                 // Room, Room alarm
constexpr std::uint32_t kSvcOptRoomBits = 0x4 | 0x8 | 0x100;       // Check in, Room not ready, Show room status
constexpr std::uint32_t kSvcFlagHtmlCall = 0x400;

bool OnSamePort(const CExtension& a, const CExtension& b) {
  return IsSamePort(a.port.GetCard(), a.port.GetPort(), b.port.GetCard(), b.port.GetPort());
}
}  // namespace

// Collects the eligible records, sorts them, then fills one widget: the combo when given, else the
// list. Each entry carries the extension key as its data, so a caller can read the choice without
// parsing the label.
void CExtensionTable::FillChooser(QComboBox* combo, QTreeWidget* list, const std::vector<std::uint16_t>& excluded,
                                  bool skipServicePorts, bool onlyFreeLocal) const {
  std::vector<const CExtension*> chosen;
  for (const auto& ext : records_) {
    if (std::find(excluded.begin(), excluded.end(), ext->key) != excluded.end()) continue;
    if (skipServicePorts && ext->onServicePort) continue;
    std::uint16_t associating = 0;
    // Free means that no record names this one as its associated extension. That lookup scans the
    // table, so the cheaper remote test stands before it.
    if (onlyFreeLocal && (ext->IsRemote() || FindAssociatingExtension(ext->key, associating))) continue;
    chosen.push_back(ext.get());
  }
  // The stable sort keeps table order among extensions with equal number values.
  std::stable_sort(chosen.begin(), chosen.end(), [](const CExtension* a, const CExtension* b) {
    return ExtensionNumberValue(*a) < ExtensionNumberValue(*b);
  });
  for (const CExtension* ext : chosen) {
    const QString label = QString::fromStdString(platform::Cp1252ToUtf8(ext->GetLabel()));
    if (combo) {
      combo->addItem(label, static_cast<unsigned>(ext->key));
    } else if (list) {
      // Passing the list as parent appends the item and gives the list ownership of it.
      auto* item = new QTreeWidgetItem(list);
      item->setText(0, label);
      item->setData(0, Qt::UserRole, static_cast<unsigned>(ext->key));
    }
  }
}

std::string CExtensionTable::SheetTitle() const {
  const std::vector<CExtension*> selected = SelectedRecords();
  if (selected.size() == 1)
    return platform::LoadText(405) + " " + platform::Cp1252ToUtf8(selected.front()->GetLabel());  // Ext.
  // An empty selection also comes here and gives the plural title without numbers.
  std::string numbers;
  for (const CExtension* ext : selected) {
    if (!numbers.empty()) numbers += ',';
    numbers += ext->number;
  }
  return platform::LoadText(404) + " " + platform::Cp1252ToUtf8(numbers);  // Extensions
}

// Clears the CLI base number option on the other extensions that share the port of the first
// selected one. False means either that the user refused or that a write failed.
bool CExtensionTable::ConfirmCliBaseN() {
  const std::vector<CExtension*> selected = SelectedRecords();
  if (selected.empty()) return true;
  const CExtension& first = *selected.front();
  std::vector<CExtension*> others;
  for (const auto& ext : records_)
    if (ext.get() != &first && OnSamePort(*ext, first) && (ext->options & kOptCliBaseNumber)) others.push_back(ext.get());
  // All questions come before the first change, so a refusal at any of them leaves every record as
  // it was.
  for (const CExtension* ext : others) {
    const std::string text =
        platform::LoadText(453) + " " + platform::Cp1252ToUtf8(ext->GetLabel()) + ".\n" + platform::LoadText(195);
    if (!YesNoBox(text, true)) return false;
  }
  for (CExtension* ext : others) {
    ext->options &= ~kOptCliBaseNumber;
    if (!SetNumberParam(TOKEN_EXT_OPTIONS, ext->key, ext->options)) return false;
  }
  return true;
}

// False when a selected extension would be diverted to the extension that names it as associated,
// or to a group with that one as a member. If record 9 has associated 5 and 5 is selected, target
// 9 by key gives false.
bool CExtensionTable::CheckDiversionLoop(bool byKey, std::uint16_t target) const {
  for (const CExtension* ext : SelectedRecords()) {
    std::uint16_t associating = 0;
    if (!FindAssociatingExtension(ext->key, associating)) continue;
    if (byKey ? associating == target : GroupHasMember(target, associating)) return false;
  }
  return true;
}

// Refuses a text that names the extension already associating a selected one, which would tie the
// two to each other.
bool CExtensionTable::CheckAssociated(std::string_view text) const {
  const std::uint16_t named = KeyFromText(text);
  for (const CExtension* ext : SelectedRecords()) {
    std::uint16_t associating = 0;
    if (FindAssociatingExtension(ext->key, associating) && associating == named) return false;
  }
  return true;
}

bool CExtensionTable::RemoveDiversionsTo(std::uint16_t key) {
  for (const auto& ext : records_) {
    for (int kind : {kDivExtensionCalls, kDivTrunkCalls})
      if (!ClearDiversionsTo(DiversionTable(*ext, kind), key, ext->key, kDivTargetTokens[kind])) return false;
    // An unset Follow me is left alone whatever its value holds.
    if (ext->followMe.set && ext->followMe.value == key) {
      ext->followMe = {};
      if (!DeleteParam(TOKEN_FOLLOW_ME, ext->key)) return false;
    }
  }
  return true;
}

bool CExtensionTable::ClearDndAndMessage(const std::vector<std::uint16_t>& keys) {
  for (std::uint16_t key : keys) {
    CExtension* ext = FindByKey(key);
    if (!ext) continue;
    // The stored item goes first: if the delete fails, the record still has its message.
    if (!DeleteParam(TOKEN_EXT_MESSAGE, key)) return false;
    ext->message.clear();
    ext->serviceOptions &= ~kSvcOptDontDisturb;
    if (!SetNumberParamOrDelete(TOKEN_EXT_SERVICE_OPTIONS, key, ext->serviceOptions)) return false;
  }
  return true;
}

bool CExtensionTable::ClearOptionBits() {
  for (const auto& ext : records_) {
    // The masks clear only their own bits: options 0x418 becomes 0x400, and service options 0x11C
    // becomes 0x10. A failed write ends the loop with the earlier records already changed.
    ext->options &= ~kOptRoomBits;
    ext->serviceOptions &= ~kSvcOptRoomBits;
    if (!SetNumberParam(TOKEN_EXT_OPTIONS, ext->key, ext->options)) return false;
    if (!SetNumberParam(TOKEN_EXT_SERVICE_OPTIONS, ext->key, ext->serviceOptions)) return false;
  }
  return true;
}

void CExtensionTable::KeysLinkedTo(std::uint16_t key, std::vector<std::uint16_t>& keys) const {
  for (const auto& ext : records_) {
    const auto& first = ext->voiceMailRefs[0];
    // Only the first voice mail reference counts, and its value is narrowed to 16 bits to compare
    // with a key.
    if (!ext->onServicePort && first.set && static_cast<std::uint16_t>(first.value) == key) keys.push_back(ext->key);
  }
}

void CExtensionTable::RecomputePortFlags() {
  // The || binds tighter than the ?:, so a service port or a virtual port gives 1.
  // CountOnVirtualPorts reads this stored flag, so its count is only as current as the last run of
  // this method.
  for (const auto& ext : records_) ext->onBriPort = ext->onServicePort || ext->IsOnVirtualPort() ? 1 : 0;
}

int CExtensionTable::CountOnVirtualPorts() const {
  // onBriPort is also set for service ports, so these are taken out again.
  return static_cast<int>(
      std::count_if(records_.begin(), records_.end(), [](const auto& e) { return e->onBriPort && !e->onServicePort; }));
}

bool CExtensionTable::AnyFlag400() const {
  return std::any_of(records_.begin(), records_.end(),
                     [](const auto& e) { return (e->serviceFlags & kSvcFlagHtmlCall) != 0; });
}

bool CExtensionTable::CanProgramOver(std::uint16_t keyA, std::uint16_t keyB, bool report) const {
  const CExtension* a = FindByKey(keyA);
  const CExtension* b = FindByKey(keyB);
  if (!a || !b) return false;
  // Identity is tested first, so an extension on an IP port still matches itself, while two
  // different ones sharing an IP port do not.
  const bool result = a == b || (OnSamePort(*a, *b) && a->port.type != PORT_IP);
  if (result && report) {
    const std::string text = platform::LoadText(191) + " " + platform::Cp1252ToUtf8(b->GetLabel()) + " " +
                             platform::LoadText(1250);  // The extension ... cannot be programmed over itself!
    platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
  }
  return result;
}
