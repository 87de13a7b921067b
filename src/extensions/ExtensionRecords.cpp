/*
 * Keeps the extension records in step with the stored configuration items. ApplyItem and
 * ForgetItem route an item by its token class to the record of its id, and DeriveExtension then
 * refreshes the fields that follow from port, model and key layout. Operations that change
 * extensions write or delete items instead of setting record fields. As a write can alter or
 * remove records, they look the record up again by key before relying on it, and they return false
 * at the first failure, leaving earlier writes in place.
 */
#include "extensions/ExtensionRecords.h"

#include <algorithm>
#include <cstdio>

#include "extensions/ExtensionDiversions.h"
#include "extensions/ExtensionKeyClears.h"
#include "groups/CompanyRecords.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "system/PortTypes.h"
#include "ui_helpers/LangTexts.h"
#include "extensions/ExtensionTokens.h"
#include "extensions/KeyLayout.h"
#include "store/RecordText.h"

namespace {
constexpr std::uint32_t kSvcOptDontDisturb = 0x10;
constexpr std::uint32_t kOptRoomBits = 0x10 | 0x8;                 // Room, Room alarm
constexpr std::uint32_t kSvcOptRoomBits = 0x4 | 0x8 | 0x100;       // Check in, Room not ready, Show room status
constexpr std::uint32_t kSvcFlagHtmlCall = 0x400;
constexpr std::uint16_t kDefaultRouteKey = 0x300;
}  // namespace

// These ranges have to match the branches of ApplyItem: an item of a range listed here without a
// branch there would be dropped silently.
std::vector<TokenRange> CExtensionRecords::TokenRanges() const {
  return {TokenClassRange(0x01), TokenClassRange(0x03), TokenClassRange(0x04), {0x0800, 0x0FFF},
          TokenClassRange(0x29), TokenClassRange(0x30)};
}

// Bit 15 of the id tells the two owners apart in class 0x29: id 0x8005 is taken here, id 0x0005 is
// not. In the other classes the id does not matter.
bool CExtensionRecords::TakesItem(std::uint16_t token, std::uint16_t id) const {
  // Class 0x29 holds the ACD numbers of extensions and of groups.
  return ClassOfToken(token) != 0x29 || (id & 0x8000) != 0;
}

namespace {
// The items whose value the record's derived fields follow.
bool FeedsDerivedFields(std::uint16_t token) {
  // A token added here makes both ApplyItem and ForgetItem derive the fields again, so a new input
  // of DeriveExtension belongs in this list.
  return token == TOKEN_EXT_PORT || token == TOKEN_MODEL || token == TOKEN_EXT_KEY_LAYOUT;
}
}  // namespace

namespace {
// What the record derives from its items and the port list: onBriPort, the
// first key from the model, and the key count from the model when no key
// layout item gives it.
void DeriveExtension(CExtension& ext) {
  // The flag is set for service ports as well as virtual ones; code that wants virtual ports alone
  // has to exclude the service ports itself.
  ext.onBriPort = ext.onServicePort || ext.IsOnVirtualPort() ? 1 : 0;
  // The first key is set before the count, which is computed from it.
  ext.firstKey = ModelFirstKey(ext.model);
  // A count given by a key layout item stays untouched here, whatever the model says.
  if (!ext.firstKeyItem.set) ext.keyCount = ModelKeyCount(ext.model, ext.firstKey);
}
}  // namespace

void CExtensionRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                  std::uint16_t length) {
  const std::uint8_t cls = ClassOfToken(token);
  if (token == TOKEN_EXT_PORT) {
    const auto portCode = static_cast<std::uint16_t>(ParseHexValue(value, length));
    // The port code passed here reaches a new record only; an existing one gets it from the
    // SetPortCode call that follows.
    CExtension& ext = FindOrAdd(id, portCode);
    ext.SetPortCode(portCode);
    DeriveExtension(ext);
    return;
  }
  // The record of the id; a new one derives its fields from no item.
  const auto record = [this, id]() -> CExtension& { return FindOrAdd(id, 0); };
  if (cls == 0x01 || cls == 0x04) {
    CExtension& ext = record();
    // The company is remembered by value because SetItem may overwrite it. Writing the same
    // company again then leaves the stopped settle alone.
    const std::uint8_t company = ext.company;
    ext.SetItem(token, value, length);
    if (ext.company != company) ForgetStoppedSettle(SettledRecord::Extension, id);
    if (FeedsDerivedFields(token)) DeriveExtension(ext);
    return;
  }
  if (cls == 0x03) {
    record().SetDirItem(static_cast<std::uint8_t>(token & 0xFF), value, length);
    return;
  }
  if (token >= 0x0800 && token <= 0x0FFF) {
    // The low eleven bits are the key position, so token 0x0803 is key 3. A position beyond the
    // key array is ignored and creates no record.
    const unsigned k = token & 0x7FF;
    if (k < static_cast<unsigned>(kExtensionKeyWords)) record().SetKeyItem(k, value, length);
    return;
  }
  if (cls == 0x29) {
    // Tested before the record is fetched, or the id of a group would become an extension.
    if (!TakesItem(token, id)) return;  // a group's ACD numbers
    record().SetAcdItem(static_cast<std::uint8_t>(token & 0xFF), value, length);
    return;
  }
  if (cls == 0x30) record().SetUserMsgItem(token, value, length);
}

// Undoes one item in the record. It looks the record up without adding one, so forgetting an item
// of an unknown id does nothing.
void CExtensionRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (!TakesItem(token, id)) return;
  CExtension* ext = FindToLoad(id);
  if (!ext) return;
  if (token == TOKEN_EXT_COMPANY) ForgetStoppedSettle(SettledRecord::Extension, id);
  ext->ForgetItem(token);
  // Derived after the item is forgotten: once the key layout item is gone, for example, the key
  // count comes from the model again.
  if (FeedsDerivedFields(token)) DeriveExtension(*ext);
}

// Appends a text line for each record to the caller's string, which is not cleared first. Records
// are taken in key order, so the output does not depend on the order in which they were loaded.
void CExtensionRecords::DescribeRecords(std::string& out) const {
  for (std::uint16_t key : recordtext::SortedKeys(records_)) {
    const CExtension& e = *FindByKey(key);
    recordtext::Line line(out, "extension", key);
    line.Num("port", e.port.code)
        .Text("number", e.number)
        .Text("name", e.name.Bytes())
        .Text("password", e.password.Bytes())
        .Num("options", e.options)
        .Num("service-flags", e.serviceFlags)
        .Num("service-options", e.serviceOptions)
        .Num("areas", e.areas)
        .Num("default-route", e.defaultRoute)
        .Numbers("routes", e.routes)
        .Numbers("locked-barring", e.lockedBarring)
        .Numbers("trunk-barring", e.trunkBarring)
        .Numbers("extension-barring", e.extensionBarring)
        .Text("message", e.message.Bytes())
        .Text("direct", e.directNumber)
        .Text("phone", e.phoneNumber)
        .Text("incoming", e.incomingNumber)
        .Num("ip", e.ipAddress)
        .Num("ip-port", e.ipPort)
        .Opt("first-key-item", e.firstKeyItem)
        .Num("key-count", e.keyCount)
        .Num("first-key", e.firstKey)
        .Num("on-bri-port", e.onBriPort)
        .Num("notice", e.noticeIndex)
        .Num("ddi", e.ddiTable)
        .Num("language", e.language)
        .Opt("max-queued", e.maxQueuedCalls)
        .Text("hotline", e.hotline)
        .Text("email", e.email.Bytes())
        .Num("private-line", e.privateLine)
        .Text("private-line-text", e.privateLineText.Bytes())
        .Opt("account", e.account)
        .Opt("available-charge", e.availableCharge)
        .Opt("users-group", e.usersGroup)
        .Num("temporary-alarm", e.temporaryAlarm)
        .Num("daily-alarm", e.dailyAlarm)
        .Num("answer-groups", e.answerGroups)
        .Text("mac", e.mac.Bytes())
        .Num("model", e.model)
        .Text("ring", e.ringTone.Bytes())
        .Num("lock-time", e.autoLockTimeout)
        .Num("wrong-dial", e.wrongDialDestination)
        .Num("gain-step", e.gainStep)
        .Num("gain-fine", e.gainFine)
        .Num("sip-port", e.sipPort)
        .Opt("rtp-port", e.rtpPort)
        .Num("option-129", e.phoneOption129)
        .Num("dss", e.dssModule)
        .Num("shared-line", e.option12C)
        .Num("intercall", e.intercallChannel)
        .Num("associated", e.associated)
        .Num("ip-associated", e.ipAssociated)
        .Num("company", e.company)
        .Opt("time-diversion", e.timeDiversionTimeout)
        .Opt("follow-me", e.followMe);
    std::vector<std::int64_t> voiceMail;
    // An unset reference is written as -1 instead of being left out, so that each value keeps its
    // position in the list.
    for (const auto& ref : e.voiceMailRefs) voiceMail.push_back(ref.set ? ref.value : -1);
    line.Numbers("voice-mail", voiceMail);
    for (std::size_t d = 0; d < e.diversions.size(); ++d) {
      const CDiversionEntry& div = e.diversions[d];
      line.Num("div" + std::to_string(d), div.kind).Num("to", div.target).Texts("numbers", div.numbers);
    }
    for (std::size_t n = 0; n < e.sharedLines.size(); ++n) {
      const CSharedLineEntry& shared = e.sharedLines[n];
      // Entries with nothing in them are skipped; the others keep their slot number in the label,
      // so a gap stays visible.
      if (shared.fieldsRead == 0 && shared.first == 0 && shared.second == 0 && shared.third == 0) continue;
      line.Numbers("line" + std::to_string(n),
                   std::vector<int>{shared.fieldsRead, shared.first, shared.second, shared.third});
    }
    // -1 is the word 0xFFFFFFFF of a key that is not set. The label carries the position, as unset
    // keys are left out.
    for (std::size_t k = 0; k < e.keys.size(); ++k)
      if (e.keys[k] != -1) line.Num("key" + recordtext::Hex(k), e.keys[k]);
    for (const CPrivDirEntry* entry : recordtext::ByNumber(e.privateDirectory, &CPrivDirEntry::index))
      line.Num("dir", entry->index).Num("route", entry->selection).Text("n", entry->number).Text("name", entry->name.Bytes());
    for (const NamedEntry* entry : recordtext::ByNumber(e.acdNumbers, &NamedEntry::number)) line.Num("acd", entry->number).Text("n", entry->name);
    for (const CUserMsgEntry* m : recordtext::ByNumber(e.userMessages, &CUserMsgEntry::index))
      line.Num("msg", m->index)
          .Num("caller", m->callerKey)
          .Num("time", m->dateTime)
          .Text("from", m->callerNumber)
          .Text("text", m->message.Bytes());
  }
}

void CExtensionRecords::Clear() { records_.Clear(); }

// The port code matters only when the record is new; for a known key the record is returned with
// the port it has.
CExtension& CExtensionRecords::FindOrAdd(std::uint16_t key, std::uint16_t portCode) {
  if (CExtension* ext = FindToLoad(key)) return *ext;
  // A new record has its derived fields from the start, as a read gives them.
  CExtension& added = records_.FindOrAdd(key, portCode);
  DeriveExtension(added);
  return added;
}

// Adds an empty record on port code 0 before any item of it exists. False means the key is already
// in use, and that record is left as it is.
bool CExtensionRecords::AddForCreation(std::uint16_t key) {
  if (FindByKey(key)) return false;
  FindOrAdd(key, 0);
  return true;
}

// Blanks the record and replays its stored items through ApplyItem, so that fields set without a
// stored item fall back to their initial values. An unknown key is left alone, not created.
void CExtensionRecords::RemakeFromStoredItems(std::uint16_t key) {
  CExtension* ext = FindToLoad(key);
  if (!ext) return;
  *ext = CExtension(key, 0);
  bool anyStored = false;
  for (const sConfigKey stored : DataMem().KeysOfId(key)) {
    const CDataMemRec* rec = DataMem().Lookup(stored);
    if (!rec || !TakesItem(rec->Token(), key)) continue;
    anyStored = true;
    ApplyItem(rec->Token(), key, rec->Value(), rec->ValueLength());
  }
  // A record without a single stored item has nothing to stand on and goes. The pointer from the
  // start of the method must not be used after this.
  if (!anyStored) RemoveRecord(key);
  RecomputePortFlags();
}

// Numbers are searched in a full pass before names: "200" finds the extension with that number
// even when an earlier record has "200" as its name. 0 means no match.
std::uint16_t CExtensionRecords::KeyFromText(std::string_view text) const {
  for (const auto& ext : Records())
    if (ext->number == text) return ext->key;
  for (const auto& ext : Records())
    if (ext->name.Bytes() == text) return ext->key;
  return 0;
}

// The first record in table order wins. On false the output parameter keeps the value the caller
// gave it.
bool CExtensionRecords::FindAssociatingExtension(std::uint16_t key, std::uint16_t& associating) const {
  for (const auto& ext : Records()) {
    if (ext->associated == key) {
      associating = ext->key;
      return true;
    }
  }
  return false;
}

std::vector<std::uint16_t> CExtensionRecords::LocalKeysOnPort(std::uint16_t portCode) const {
  // The high byte is the card and the low byte the port: code 0x0203 is port 3 on card 2.
  const unsigned card = portCode >> 8u, port = portCode & 0xFFu;
  std::vector<std::uint16_t> keys;
  // Another node's extensions sit on that node's ports, whatever their codes.
  for (const auto& ext : Records())
    if (!ext->IsRemote() && IsSamePort(ext->port.GetCard(), ext->port.GetPort(), card, port)) keys.push_back(ext->key);
  return keys;
}

std::string CExtensionRecords::ListOnPort(std::uint16_t portCode) const {
  std::vector<const CExtension*> on;
  for (std::uint16_t key : LocalKeysOnPort(portCode)) on.push_back(FindByKey(key));
  // Sorted by number as shown to the user, not by key; the stable sort keeps table order for equal
  // numbers, such as several empty ones.
  std::stable_sort(on.begin(), on.end(),
                   [](const CExtension* a, const CExtension* b) { return NumberSortsBefore(a->number, b->number); });
  std::string text;
  for (const CExtension* ext : on) {
    if (!text.empty()) text += ',';
    text += ext->number.empty() ? std::string(ext->name.Bytes()) : ext->number;
  }
  return text;
}

// Compares leading digits by value without converting them, so long numbers cannot overflow. With
// leading zeros dropped, the shorter run is the smaller: "9" comes before "10". "0201" and "201"
// tie at 201, and the whole text puts "0201" first. Text without leading digits, such as "*1", has
// an empty run and precedes all numbers.
bool NumberSortsBefore(std::string_view a, std::string_view b) {
  const auto digits = [](std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string_view value = text.substr(0, end);
    while (value.size() > 1 && value.front() == '0') value.remove_prefix(1);
    return value;
  };
  const std::string_view x = digits(a), y = digits(b);
  if (x.size() != y.size()) return x.size() < y.size();
  if (x != y) return x < y;
  return a < b;
}

// Writes the items of the two service extensions one after the other. A failure ends the method at
// once, and what was written until then stays.
bool CExtensionRecords::CreateServiceExtensions() {
  struct Service {
    std::uint16_t key;
    std::uint16_t port;
    const char* number;
  };
  static constexpr Service kServices[] = {{kServiceExtHdlcKey, PORT_CODE_HDLC, "4999"},
                                          {kServiceExtPppoeKey, PORT_CODE_PPPOE, "4998"}};
  // Each record comes with its port item, and takes the rest from theirs.
  for (const Service& s : kServices) {
    // A 16-bit code takes at most four hex digits and the terminator, so the buffer suffices.
    char port[8];
    std::snprintf(port, sizeof port, "%x", static_cast<unsigned>(s.port));
    if (!SetTextParam(TOKEN_EXT_PORT, s.key, PbxText::Stored(port))) return false;
    if (!SetTextParam(TOKEN_EXT_NUMBER, s.key, PbxText::Stored(s.number))) return false;
    // Route 0 usable in every working mode of the first company, and the
    // default route.
    const int modes = companies_ ? companies_->ModeCount(0) : 0;
    // Each mode has its own route item, with the mode in the low bits of the token; the value 1
    // sets bit 0, which stands for route 0. Without a company table there are no modes, and just
    // the default route is written.
    for (int m = 0; m < modes; ++m)
      if (!SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_ROUTES | m), s.key, 1)) return false;
    if (!SetNumberParam(TOKEN_EXT_DEFAULT_ROUTE, s.key, kDefaultRouteKey)) return false;
  }
  return true;
}

bool CExtensionRecords::RemoveRecord(std::uint16_t key) { return records_.RemoveRecord(key); }

bool CExtensionRecords::DeleteDiversionsTo(std::uint16_t key) {
  const auto snapshot = records_.ByKey();  // the keys as they are now
  // The loop runs over copied keys because each delete below may change the records. An extension
  // that disappears in the meantime is skipped and does not count as a failure.
  for (const std::uint16_t extKey : snapshot.Keys()) {
    for (int kind : {kDivExtensionCalls, kDivTrunkCalls}) {
      const CExtension* ext = FindByKey(extKey);
      if (ext && !ClearDiversionsTo(DiversionTable(*ext, kind), key, extKey, kDivTargetTokens[kind])) return false;
    }
    // Follow me: the item first, then the extension, found again by key.
    const CExtension* ext = FindByKey(extKey);
    if (!ext || !ext->followMe.set || ext->followMe.value != key) continue;
    if (!DeleteParam(TOKEN_FOLLOW_ME, extKey)) return false;
  }
  return true;
}

bool CExtensionRecords::ClearDndAndMessage(const std::vector<std::uint16_t>& keys) {
  for (std::uint16_t key : keys) {
    const CExtension* ext = FindByKey(key);
    if (!ext) continue;
    if (!DeleteParam(TOKEN_EXT_MESSAGE, key)) return false;
    // The record takes the words from their items once written.
    ext = FindByKey(key);
    if (!ext) continue;
    // Just the do-not-disturb bit is taken out of the word: 0x14 becomes 0x4.
    if (!SetNumberParamOrDelete(TOKEN_EXT_SERVICE_OPTIONS, key, ext->serviceOptions & ~kSvcOptDontDisturb)) return false;
  }
  return true;
}

bool CExtensionRecords::ClearOptionBits() {
  for (const CExtension& ext : records_.ByKey()) {
    // Each word is written first; the record takes it from its item. The
    // service word is taken after the first write waited, so that a word
    // the PBX announced meanwhile keeps its other bits.
    const std::uint16_t key = ext.key;
    if (!SetNumberParam(TOKEN_EXT_OPTIONS, key, ext.options & ~kOptRoomBits)) return false;
    // The record is fetched anew by the copied key, as the write above may have removed it. Of a
    // service word 0x11D, the mask 0x10C leaves 0x11.
    const CExtension* again = FindByKey(key);
    if (!again) continue;
    if (!SetNumberParam(TOKEN_EXT_SERVICE_OPTIONS, key, again->serviceOptions & ~kSvcOptRoomBits)) return false;
  }
  return true;
}

void CExtensionRecords::RecomputePortFlags() {
  for (const auto& ext : records_.Records()) DeriveExtension(*ext);
}

// Compares the full port code, so records on other ports keep their derived fields as they are.
void CExtensionRecords::RecomputePortFlagsOn(std::uint16_t portCode) {
  for (const auto& ext : records_.Records())
    if (ext->port.code == portCode) DeriveExtension(*ext);
}

int CExtensionRecords::CountOnVirtualPorts() const {
  // DeriveExtension sets onBriPort for service and virtual ports alike, so leaving out the service
  // ports counts just the virtual ones. The count is right only while the derived fields are up to
  // date.
  return static_cast<int>(
      std::count_if(Records().begin(), Records().end(), [](const auto& e) { return e->onBriPort && !e->onServicePort; }));
}

// True means that both keys lead to the same extension, or to two on one port that is not an IP
// port; that is also the case in which the prompt appears, if asked for. An unknown key gives
// false without a prompt.
bool CExtensionRecords::CanProgramOver(std::uint16_t keyA, std::uint16_t keyB, bool report) const {
  const CExtension* a = FindByKey(keyA);
  const CExtension* b = FindByKey(keyB);
  if (!a || !b) return false;
  const bool result = a == b || (OnSamePort(*a, *b) && a->port.type != PORT_IP);
  if (result && report) {
    const std::string text = platform::LoadText(191) + " " + b->GetLabel().ToUi() + " " +
                             platform::LoadText(1250);  // The extension ... cannot be programmed over itself!
    platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
  }
  return result;
}

bool CExtensionRecords::DeleteWorkingModeReferences(std::uint8_t company, int mode) {
  static constexpr std::uint16_t kModeTokens[] = {0x01C0, 0x01D0, 0x01E0, 0x01F0};
  // A mode outside the slots is nothing to do, and counts as success. Let through, -1 would turn
  // the tokens below into others and make ClearModeSwitchKeys clear the keys of every mode.
  if (mode < 0 || mode >= kWorkingModeSlots) return true;
  for (const CExtension& ext : ByKey()) {
    if (ext.company != company) continue;
    for (std::uint16_t token : kModeTokens)
      if (!DeleteParam(static_cast<std::uint16_t>(token | mode), ext.key)) return false;
    // A service key that switched the company to the mode must not switch
    // to a mode created later with the same number.
    if (!ClearModeSwitchKeys(ext, mode)) return false;
  }
  return true;
}

// Every extension is offered to MoveToFirstCompany, which leaves those of other companies alone.
// For company 0 nothing is moved, as there is no other company to fall back on.
bool CExtensionRecords::DeleteCompanyReferences(std::uint8_t company) {
  for (const CExtension& ext : ByKey())
    if (!MoveToFirstCompany(ext.key, company)) return false;
  return true;
}

bool CExtensionRecords::MoveToFirstCompany(std::uint16_t key, std::uint8_t from) {
  if (from == 0) return true;
  const CExtension* ext = FindByKey(key);
  if (!ext || ext->company != from) return true;
  // Its service keys switched the erased company's modes: in company 0
  // they would switch that company's.
  if (!ClearModeSwitchKeys(*ext, -1)) return false;
  ext = FindByKey(key);
  // An extension that vanished or changed company during the deletes needs no further write and
  // counts as done.
  return !ext || ext->company != from || SetNumberParam(TOKEN_EXT_COMPANY, key, 0);
}

bool CExtensionRecords::ClearKey(std::uint16_t key, int k) {
  // Refused with false, because a position outside the key array would alter other bits of the
  // token and delete a different item.
  if (k < 0 || k >= kExtensionKeyWords) return false;
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_KEY | k), key);
}

bool CExtensionRecords::WritePrivDirEntry(std::uint16_t key, std::uint8_t index, std::uint16_t selection,
                                          const PbxText& number, const PbxText& name) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(selection));
  // The item holds three joined fields: the selection in hex, then the number and the name, each
  // cut to the entry's maximum on its own so that a long number takes no room from the name.
  return SetTextParam(static_cast<std::uint16_t>(TOKEN_EXT_DIRECTORY + index), key,
                      PbxText::Joined({PbxText::Stored(hex), number.Cut(CPrivDirEntry::kTextMax),
                                       name.Cut(CPrivDirEntry::kTextMax)}));
}

bool CExtensionRecords::DeletePrivDirEntry(std::uint16_t key, std::uint8_t index) {
  const CExtension* ext = FindByKey(key);
  // An entry the record does not have counts as deleted, and no delete is sent. The same goes for
  // an unknown extension.
  if (!ext || !ext->FindEntryByIndex(index)) return true;
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_DIRECTORY + index), key);
}

bool CExtensionRecords::DeleteUserMessage(std::uint16_t key, std::uint8_t index) {
  const CExtension* ext = FindByKey(key);
  // As with directory entries, a missing message or extension is success, so false always means
  // that a delete really failed.
  if (!ext || !ext->FindUserMsgByIndex(index)) return true;
  return DeleteParam(static_cast<std::uint16_t>(TOKEN_EXT_USER_MESSAGE + index), key);
}
