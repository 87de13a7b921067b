#include "rules/ExtensionCreate.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/ExtensionNumbers.h"
#include "extensions/ExtensionRecords.h"
#include "extensions/ExtensionRenumber.h"
#include "ip/IpPhoneModels.h"
#include "extensions/KeyLayout.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "platform/Prompts.h"
#include "ui_helpers/LangTexts.h"
#include "system/PortInfo.h"
#include "rules/NumberingConflictsModel.h"
#include "ui_helpers/ParamWriters.h"
#include "extensions/ExtensionTokens.h"
#include "ui_helpers/ValueFormat.h"

namespace {


constexpr std::uint32_t kOptPickUp = 0x2;
constexpr std::uint32_t kOptShowNameOverKey = 0x80;
constexpr std::uint32_t kOptCliBaseNumber = 0x400;
constexpr std::uint32_t kOptQueueTrunkCalls = 0x200;
constexpr std::uint32_t kOptInclusion = 0x800;
constexpr std::uint32_t kOptQueueExtensionCalls = 0x2000000;
constexpr std::uint32_t kFlagIpPhone = 0x4;
constexpr std::uint32_t kFlagPreRegistered = 0x10;

constexpr std::uint16_t kOperatorGroup = 0x2000;
constexpr const char* kOperatorGroupNumber = "690";
constexpr unsigned kOperatorNameId = 203;  // OPERATOR
constexpr int kOperatorGroupType = 4;
constexpr std::uint16_t kDefaultRouteKey = 0x300;
constexpr std::uint32_t kLocalhost = 0x7F000001;
constexpr std::uint16_t kDefaultSipPort = 5060;
constexpr unsigned kMaxId = 1023;


// The number of the i-th extension of the run: the first number's value
// plus i at the first number's width; the first keeps its text as given.
std::string NumberOfRun(const std::string& first, int i) {
  if (i == 0 || first.empty()) return first;
  return NumberAfter(first, static_cast<std::size_t>(i));
}

std::string NodeIdText(std::uint16_t key) {
  return std::to_string((key >> 10) & 0x1F) + "-" + std::to_string(key & 0x3FF);
}

}  // namespace

bool CheckCreationRun(const CExtensionRecords& records, const ExtensionCreateRequest& request, unsigned& stringId,
                      std::string& which) {
  const unsigned firstId = request.key & 0x3FF;
  std::vector<std::string> earlier;
  for (int i = 0; i < request.count; ++i) {
    const unsigned id = firstId + static_cast<unsigned>(i);
    const auto key = static_cast<std::uint16_t>((request.key & 0xFC00) | (id & 0x3FF));
    if (id > kMaxId) {
      stringId = 181;  // Invalid Id!
      which = std::to_string((request.key >> 10) & 0x1F) + "-" + std::to_string(id);
      return false;
    }
    if (records.FindByKey(key)) {
      stringId = 180;  // Node-Id couple already used!
      which = NodeIdText(key);
      return false;
    }
    const std::string number = NumberOfRun(request.number, i);
    if (number.empty()) continue;
    if (number.size() > CExtension::kNumberMax) {
      stringId = 187;  // Invalid number!
      which = number;
      return false;
    }
    // Every number as stored now, the first too: the PBX may have given it
    // away while a question of the run waited.
    if (!ValidateExtensionNumber(records, number, true, stringId, 0)) {
      which = number;
      return false;
    }
    for (const std::string& before : earlier) {
      if (before == number) {
        stringId = 188;  // Number already used!
        which = number;
        return false;
      }
      if (HasNumberPrefix(number, before, false)) {
        stringId = 189;  // Invalid number because containing prefix already used!
        which = number;
        return false;
      }
    }
    earlier.push_back(number);
  }
  // Then each further number (and a first one the dialog did not check)
  // against the group numbers and the feature codes, as the dialog checked
  // the first: a question names the number, and No refuses the run before
  // anything is written.
  for (std::size_t i = request.firstNumberChecked ? 1 : 0; i < earlier.size(); ++i) {
    std::vector<std::string> report;
    if (!CheckExtensionNumber(earlier[i], {}, true, true, report)) {
      stringId = 0;  // the question was the message
      which = earlier[i];
      return false;
    }
  }
  return true;
}

namespace {

// The items the IP-phone settings of a new phone write at its key.
const std::vector<std::uint16_t>& PhoneSettingTokens() {
  static const std::vector<std::uint16_t> tokens = {
      TOKEN_EXT_IP_ADDRESS, TOKEN_MODEL,    TOKEN_MAC,      TOKEN_RING_TONE,  TOKEN_EXT_SERVICE_FLAGS,
      TOKEN_GAIN_STEP,      TOKEN_GAIN_FINE, TOKEN_SIP_PORT, TOKEN_RTP_PORT,   TOKEN_OPTION_129,
      TOKEN_EXT_IP_ASSOCIATED};
  return tokens;
}

// The service flags the new extension's record holds, with `flag` set.
std::uint32_t FlagsWith(const CExtensionRecords& records, std::uint16_t key, std::uint32_t flag) {
  const CExtension* ext = records.FindByKey(key);
  return (ext ? ext->serviceFlags : 0) | flag;
}

// The default items of a new extension, through its creation's writes.
void WriteExtensionDefaults(store::KeyCreation& writes, bool cliBaseNumber, bool notOnBri, bool ipPhone) {
  const CExtensionRecords& records = TheConfigImage().extensions;
  std::uint32_t options = kOptShowNameOverKey | kOptPickUp | (cliBaseNumber ? kOptCliBaseNumber : 0);
  if (notOnBri) options |= kOptQueueExtensionCalls | kOptQueueTrunkCalls | kOptInclusion;
  writes.Number(TOKEN_EXT_OPTIONS, options);
  if (ipPhone) writes.Number(TOKEN_EXT_SERVICE_FLAGS, FlagsWith(records, writes.Key(), kFlagIpPhone));
  writes.Number(TOKEN_EXT_AREAS, 1);
  writes.Number(TOKEN_EXT_COMPANY, 0);
  writes.Number(TOKEN_EXT_DEFAULT_ROUTE, kDefaultRouteKey);
  for (int m : TheConfigImage().companies.ModeNumbers(0)) {
    const auto mode = static_cast<std::uint16_t>(m);
    writes.Number(TOKEN_EXT_ROUTES | mode, 1);
    writes.Number(TOKEN_EXT_LOCKED_BARRING | mode, 1);
  }
}

// The operator group for a new extension not on a BRI port: made when there
// is none, and a group without members gets the extension. A group another
// user made while this one was written (what was written was taken back)
// stays theirs: nothing joins it. False at the first failed write.
bool JoinOperatorGroup(std::uint16_t key, bool& operatorGroupCreated) {
  operatorGroupCreated = false;
  CGroupRecords& groups = TheConfigImage().groups;
  const CCallGroup* group = groups.FindByKey(kOperatorGroup);
  if (!group) {
    const store::Creation made = groups.Create(kOperatorGroup, PbxText::Stored(kOperatorGroupNumber),
                                               PbxText::FromProgramText(platform::LoadText(kOperatorNameId)),
                                               kOperatorGroupType);
    if (made == store::Creation::KeyTaken) return true;
    group = made == store::Creation::Created ? groups.FindByKey(kOperatorGroup) : nullptr;
    if (!group) return false;
    operatorGroupCreated = true;
  }
  if (group->members.empty()) {
    if (!WriteKeyListParam(TOKEN_GROUP_MEMBERS, kOperatorGroup, {key}, false)) return false;
  }
  return true;
}

// Whether the data memory holds an item of the extension table at the key.
bool AnyItemStoredAt(const CExtensionRecords& records, std::uint16_t key) {
  bool found = false;
  DataMem().ForEach([&](const CDataMemRec& rec) {
    found = found || (rec.Id() == key && records.TakesItem(rec.Token(), key));
  });
  return found;
}

}  // namespace

int CreateExtensionRecords(CExtensionRecords& records, const ExtensionCreateRequest& request, bool& operatorGroupCreated,
                           bool& writeFailed, std::vector<std::uint16_t>& createdKeys) {
  createdKeys.clear();
  operatorGroupCreated = false;
  writeFailed = true;  // until the run is complete
  std::uint16_t key = request.key;
  std::uint16_t portCode = request.portCode;
  int created = 0;
  bool refused = false;  // an extension of the run was not made: its number or key was taken
  for (int i = 0; i < request.count; ++i) {
    if (i > 0) {
      key = static_cast<std::uint16_t>((key & 0xFC00) | ((key + 1) & 0x3FF));
      if (request.vpn) portCode = static_cast<std::uint16_t>((portCode & 0xFF00) | ((portCode + 1) & 0xFF));
    }
    // The key is taken just before its first write: one the PBX announced
    // while earlier extensions of the run were written is the PBX's own.
    if (records.FindByKey(key)) continue;
    // So is the number, checked as stored now: the PBX may have given it to
    // another extension while earlier writes of the run waited.
    const std::string number = NumberOfRun(request.number, i).substr(0, CExtension::kNumberMax);
    unsigned stringId = 0;
    if (!number.empty() && !ValidateExtensionNumber(records, number, true, stringId, 0)) {
      platform::ShowPrompt(platform::LoadText(stringId) + " (" + number + ")", kAppCaption, platform::MB_OK);
      refused = true;
      continue;
    }
    const std::uint16_t id = key;
    // The record joins the table, with its key only, before its first
    // write, so that what the PBX announces for this key while the writes
    // wait lands in it. Each field takes its value once its item is written;
    // a creation that ends with nothing stored at the key takes the record
    // away again.
    if (!records.AddForCreation(key)) continue;
    const auto forget = [&] {
      if (!AnyItemStoredAt(records, key)) records.RemoveRecord(key);
    };
    store::KeyCreation writes(key);
    if (request.ipPhone && request.phone) {
      IpPhoneDialogResult phone = *request.phone;
      // Only a gateway interface or a device of an outside PBX is reached at
      // a fixed address.
      if (!IsGatewayModel(phone.model) && !IsExtPabxModel(phone.model)) {
        phone.ipAddress = kLocalhost;
        phone.ipPort = kDefaultSipPort;
      }
      writes.Items(PhoneSettingTokens(), [&] { return ApplyIpPhoneSettings(key, NewPhoneSettings(phone)); });
      // The key layout the model gives is stored with the phone, so that a
      // read of the items gives the same keys.
      const std::int32_t first = IsModelWithKeyLayout(phone.model) ? 1 : ModelFirstKey(phone.model);
      const int count = ModelKeyCount(phone.model, ModelFirstKey(phone.model));
      writes.Text(TOKEN_EXT_KEY_LAYOUT, PbxText::Stored(FormatHex(static_cast<std::uint32_t>(first)) + '\x7f' +
                                                        FormatHex(static_cast<std::uint32_t>(count))));
    }
    if (request.preRegistered) {
      const std::string address = FormatHex(request.preRegisteredIp) + '\x7f' + FormatHex(request.preRegisteredPort);
      writes.Text(TOKEN_EXT_IP_ADDRESS, PbxText::Stored(address));
      writes.Number(TOKEN_EXT_SERVICE_FLAGS, FlagsWith(records, key, kFlagPreRegistered));
    }
    writes.Number(TOKEN_EXT_PORT, portCode);
    if (!number.empty()) writes.Text(TOKEN_EXT_NUMBER, PbxText::Stored(number));
    if (!request.name.empty() && !request.preRegistered) writes.Text(TOKEN_EXT_NAME, request.name.Cut(CExtension::kNameMax));
    if (request.intercallChannel >= 0)
      writes.Number(TOKEN_EXT_INTERCALL_CHANNEL, static_cast<std::uint16_t>(request.intercallChannel));
    WriteExtensionDefaults(writes, request.cliBaseNumber, request.notOnBri, request.ipPhone);
    const store::Creation made = writes.Result();
    if (made == store::Creation::Stopped) {
      forget();
      return created;
    }
    if (made == store::Creation::KeyTaken) {
      // Another user's extension took the key meanwhile: what was written
      // was taken back, and the record is what the PBX announced.
      forget();
      refused = true;
      continue;
    }
    if (request.notOnBri) {
      bool groupCreated = false;
      const bool joined = JoinOperatorGroup(key, groupCreated);
      operatorGroupCreated = operatorGroupCreated || groupCreated;
      if (!joined) return created;
    }
    ++created;
    createdKeys.push_back(id);
  }
  writeFailed = false;
  return created == 0 && refused ? -1 : created;
}

IpPhoneSettings NewPhoneSettings(const IpPhoneDialogResult& phone) {
  IpPhoneSettings s;
  s.addressChanged = s.modelChanged = s.macChanged = s.ringToneChanged = s.optionsChanged = true;
  s.gainChanged = s.sipPortChanged = s.rtpPortChanged = s.option129Changed = s.associatedChanged = true;
  s.ipAddress = phone.ipAddress;
  s.portText = std::to_string(phone.ipPort);
  s.model = phone.model;
  s.mac = phone.mac;
  s.ringTone = phone.ringTone;
  s.active = phone.options[0];
  s.hideMissedCalls = phone.options[1];
  s.waitCalls = phone.options[2];
  s.noBlfEventList = phone.options[3];
  s.defaultBlindTransfer = phone.options[4];
  s.dtmfInBand = phone.options[5];
  s.gainSelection = phone.gainIndex;
  s.sipPortText = phone.sipPort;
  s.rtpPortText = phone.rtpPort;
  s.option129 = phone.associatedTrunk;
  // The Snom Vision extension, named by its number; none when it names none.
  const std::uint16_t vision =
      phone.visionNumber.empty() ? 0 : TheConfigImage().extensions.KeyFromText(phone.visionNumber);
  s.associatedKey = vision == 0 ? 0x7FFF : vision;
  return s;
}
