#include "extensions/ui/ExtensionRows.h"
#include "store/ConfigImage.h"

#include <algorithm>

#include "extensions/ExtensionDiversions.h"
#include "extensions/ExtensionLinks.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "ip/IpPhoneModels.h"
#include "platform/Encoding.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "system/PortLabel.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/TimeFormat.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"

namespace {

constexpr std::uint32_t kOptQueueExtensionCalls = 0x2000000;
constexpr std::uint32_t kOptQueueTrunkCalls = 0x200;
constexpr std::uint32_t kSvcMobility = 0x1000000;
constexpr std::uint16_t kNoTime = 0x7FFF;
constexpr std::uint16_t kNoRoute = 0x7FFF;

std::string Pbx(const std::string& text) { return platform::Cp1252ToUtf8(text); }
std::string Text(unsigned id) { return platform::LoadText(id); }
std::string YesNo(std::uint32_t word, std::uint32_t mask) { return Text(YesNoStringId(word, mask)); }
template <typename T>
std::string PairText(const CPair<T>& pair) {
  return pair.set ? std::to_string(pair.value) : std::string();
}

// The numbers (decimal) of the set bits of `mask` whose record exists in
// `records` (the routes or the barring tables of the image).
template <typename Records>
std::string JoinExisting(std::uint32_t mask, std::uint16_t base, const Records& records) {
  std::vector<std::string> numbers;
  for (unsigned n = 0; n < 32; ++n)
    if (mask >> n & 1u)
      if (auto label = records.Label(static_cast<std::uint16_t>(base | n))) numbers.push_back(std::move(*label));
  return JoinList(numbers, false);
}

std::string MaskedPassword(const CExtension& ext, const ExtensionRowContext& ctx) {
  const std::size_t length = ext.password.empty() ? ctx.defaultPassword.size() : ext.password.size();
  return std::string(length, '*');
}

std::string LanguageText(std::uint8_t language) {
  switch (language) {
    case 0: return Text(1094);
    case 1: return Text(529);  // Italian
    case 2: return Text(530);  // English
    default: return {};
  }
}

std::string OtherExtensionLabel(std::uint16_t key) {
  const CExtension* other = TheConfigImage().extensions.FindByKey(key);
  return other ? Pbx(other->GetLabel()) : std::string();
}

void FillDefault(const CExtension& ext, std::vector<std::string>& c) {
  c[1] = std::to_string(ext.GetNode());
  c[2] = std::to_string(ext.GetId());
  c[3] = FormatPortLabel(ext.port.GetCard(), ext.port.GetPort());
  c[4] = Pbx(ext.number);
  c[5] = ext.name.empty() ? Text(405) + " " + Pbx(ext.number) : Pbx(ext.name);
  c[6] = Pbx(TheConfigImage().companies.CompanyName(ext.company));
  c[7] = ExtensionKindText(ext);
}

void FillParameters(const CExtension& ext, const ExtensionRowContext& ctx, std::vector<std::string>& c) {
  c[2] = MaskedPassword(ext, ctx);
  c[3] = PairText(ext.maxQueuedCalls);
  c[4] = PairText(ext.usersGroup);
  c[5] = PairText(ext.account);
  c[6] = PairText(ext.availableCharge);
  c[7] = Pbx(ext.hotline);
  c[8] = Pbx(ext.email);
  c[9] = LanguageText(ext.language);
  if (ext.associated != 0x7FFF) c[10] = OtherExtensionLabel(ext.associated);
  if (ext.privateLine == -1)
    c[11] = Text(145);  // None
  else
    c[11] = Pbx(FormatTrunkLineName(static_cast<DestKey>(ext.privateLine))) + " " + Pbx(ext.privateLineText);
}

void FillIpPhone(const CExtension& ext, const ExtensionRowContext& ctx, std::vector<std::string>& c) {
  const std::uint32_t f = ext.serviceFlags;
  const IpPhoneModelInfo* model = FindIpPhoneModel(ext.model);
  c[1] = std::to_string(ext.GetId());
  if (ext.HasIpPhone() || ext.IsPreRegistered()) {
    c[3] = FormatIpText(ext.ipAddress);
    c[4] = std::to_string(ext.ipPort);
  }
  if (ext.HasIpPhone()) {
    const unsigned typeId = model ? model->typeNameId : IpPhoneTypeNameId(ext.model);
    if (typeId) c[5] = Text(typeId);
    c[6] = Pbx(ext.mac);
    c[9] = std::to_string(ext.sipPort);
    c[10] = PairText(ext.rtpPort);
  }
  c[8] = std::to_string(IpPhoneGainDb(ext));
  c[11] = YesNo(f, 0x800);
  c[13] = YesNo(f, 0x200);
  c[14] = YesNo(f, 0x80000000u);
  if (model) {
    if (model->hideMissedCalls) c[12] = YesNo(f, 0x80);
    if (model->personalRingTone) c[7] = Pbx(ext.ringTone);
    if (model->defaultBlindTransfer) c[15] = YesNo(f, 0x4000);
    if (model->noBlfEventList && ctx.profileLevel > 2 && c.size() > 16) c[16] = YesNo(f, 0x20000000);
  }
}

void FillMobility(const CExtension& ext, std::vector<std::string>& c) {
  const std::uint32_t f = ext.serviceFlags;
  c[2] = Pbx(ext.incomingNumber);
  c[3] = YesNo(f, 0x100000);
  c[4] = Text(f & 0x20000 ? 212 : 211);  // contactable while the bit is clear
  c[5] = YesNo(f, 0x10000);
  c[6] = YesNo(f, 0x80000);
  c[7] = Pbx(ext.phoneNumber);
  c[8] = YesNo(f, 0x40000);
  c[9] = Pbx(ext.message);
  c[10] = YesNo(f, 0x8000);
  c[11] = Pbx(ext.directNumber);
}

void FillDdi(const CExtension& ext, std::vector<std::string>& c) {
  c[2] = NoticeListText(ext.noticeIndex);
  if (ext.ddiTable != -1)
    if (auto label = TheConfigImage().ddiTables.Label(static_cast<std::uint16_t>(ext.ddiTable))) c[3] = Pbx(*label);
  const std::uint16_t wrong = ext.wrongDialDestination;
  if (wrong == 0) {
    c[4] = Text(145);  // None
  } else if (wrong & 0x8000) {
    const std::string label = OtherExtensionLabel(wrong);
    c[4] = label.empty() ? "?" : label;
  } else if (wrong & 0x2000) {
    c[4] = Pbx(TheConfigImage().groups.Label(wrong).value_or("?"));
  } else {
    c[4] = "?";
  }
}

void FillDiversions(const CExtension& ext, std::vector<std::string>& c) {
  if (ext.followMe.set) {
    const CExtension* target = TheConfigImage().extensions.FindByKey(ext.followMe.value);
    if (target) c[4] = Text(1186) + Pbx(target->NumberOrName());  // E.
  } else {
    c[2] = ExtensionDiversionText(ext, kDivExtensionCalls);
    c[3] = ExtensionDiversionText(ext, kDivTrunkCalls);
  }
  c[5] = PairText(ext.timeDiversionTimeout);
}

}  // namespace

ExtensionRowContext CurrentRowContext() {
  const CNexaloApp& app = theApp();
  ExtensionRowContext ctx;
  ctx.profileLevel = app.ProfileLevel;
  ctx.intercallEnabled = app.IntercallEnabled;
  ctx.currentCompany = app.CurrentCompany;
  ctx.modeCount = TheConfigImage().companies.ModeCount(app.CurrentCompany);
  ctx.defaultPassword = DefaultExtensionPassword(app.PbxGeneration);
  return ctx;
}

bool IsExtensionShown(const CExtension& ext, int profileLevel, int intercallEnabled) {
  if (ext.onServicePort) return profileLevel > 1;
  if (ext.IsIntercall()) return intercallEnabled != 0;
  return true;
}

bool QueuesCalls(const CExtension& ext, int kind) {
  return (ext.options & (kind == kDivExtensionCalls ? kOptQueueExtensionCalls : kOptQueueTrunkCalls)) != 0;
}

bool ViewShowsExtension(const CExtension& ext, int view, const ExtensionRowContext& ctx) {
  bool passes = true;
  switch (view) {
    case EV_ALARMS:
      passes = ext.temporaryAlarm != kNoTime || ext.dailyAlarm != kNoTime;
      break;
    case EV_ROUTES:
    case EV_BARRING:
      passes = TheConfigImage().companies.FindCompanyIndex(ext.company) == ctx.currentCompany;
      break;
    case EV_ANSWER_GROUPS:
      passes = ext.answerGroups != 0;
      break;
    case EV_DIVERSIONS:
      passes = ext.followMe.set || ext.timeDiversionTimeout.set || QueuesCalls(ext, kDivExtensionCalls) ||
               QueuesCalls(ext, kDivTrunkCalls) || HasAnyDiversion(ext.diversions);
      break;
    case EV_IP_PHONES:
      passes = ext.HasIpPhone();
      break;
    case EV_MOBILITY:
      passes = (ext.serviceFlags & kSvcMobility) != 0;
      break;
    case EV_DDI:
      passes = ext.ddiTable != -1;
      break;
    case EV_GROUPS:
      passes = !TheConfigImage().groups.GroupsWithMember(ext.key).empty();
      break;
    default:
      break;
  }
  return passes && IsExtensionShown(ext, ctx.profileLevel, ctx.intercallEnabled);
}

int ExtensionViewColumnCount(int view, const ExtensionRowContext& ctx) {
  const int n = std::clamp(ctx.modeCount, 0, kMaxWorkingModes);
  switch (view) {
    case EV_DEFAULT: return 8;
    case EV_PARAMETERS: return 12;
    case EV_ROUTES: return 3 + n;
    case EV_BARRING: return 2 + 3 * n;
    case EV_DIVERSIONS: return 6;
    case EV_IP_PHONES: return ctx.profileLevel > 2 ? 17 : 16;
    case EV_DDI: return 5;
    case EV_MOBILITY: return 12;
    case EV_ALARMS: return 4;
    default: return 3;
  }
}

std::vector<std::string> ExtensionRowTexts(const CExtension& ext, int view, const ExtensionRowContext& ctx) {
  std::vector<std::string> c(static_cast<std::size_t>(ExtensionViewColumnCount(view, ctx)));
  const int n = std::clamp(ctx.modeCount, 0, kMaxWorkingModes);
  if (view != EV_DEFAULT && view != EV_IP_PHONES) c[1] = Pbx(ext.number);
  switch (view) {
    case EV_DEFAULT:
      FillDefault(ext, c);
      break;
    case EV_PARAMETERS:
      FillParameters(ext, ctx, c);
      break;
    case EV_ALARMS:
      if (ext.temporaryAlarm != kNoTime) c[2] = FormatHourMin(ext.temporaryAlarm);
      if (ext.dailyAlarm != kNoTime) c[3] = FormatHourMin(ext.dailyAlarm);
      break;
    case EV_ROUTES:
      c[2] = ext.defaultRoute == kNoRoute ? Text(138) : std::to_string(ext.defaultRoute & 0xFCFF);
      for (int m = 0; m < n; ++m)
        c[static_cast<std::size_t>(3 + m)] =
            JoinExisting(ext.routes[static_cast<std::size_t>(m)], kRouteKeyBase, TheConfigImage().routes);
      break;
    case EV_BARRING: {
      const CBarringTableRecords& tables = TheConfigImage().barringTables;
      for (int m = 0; m < n; ++m) {
        const auto mode = static_cast<std::size_t>(m);
        c[static_cast<std::size_t>(2 + m)] = JoinExisting(ext.trunkBarring[mode], kBarringKeyBase, tables);
        c[static_cast<std::size_t>(2 + n + m)] = JoinExisting(ext.extensionBarring[mode], kBarringKeyBase, tables);
        c[static_cast<std::size_t>(2 + 2 * n + m)] = JoinExisting(ext.lockedBarring[mode], kBarringKeyBase, tables);
      }
      break;
    }
    case EV_ANSWER_GROUPS: {
      std::vector<std::string> groups;
      for (unsigned i = 1; i <= 32; ++i)
        if (ext.answerGroups >> (i - 1) & 1u) groups.push_back(Text(398) + " " + std::to_string(i));
      c[2] = JoinList(groups, true);
      break;
    }
    case EV_DIVERSIONS:
      FillDiversions(ext, c);
      break;
    case EV_IP_PHONES:
      c[2] = Pbx(ext.number);
      FillIpPhone(ext, ctx, c);
      break;
    case EV_TIMEOUTS:
      c[2] = std::to_string(ext.autoLockTimeout);
      break;
    case EV_MOBILITY:
      FillMobility(ext, c);
      break;
    case EV_DDI:
      FillDdi(ext, c);
      break;
    case EV_GROUPS:
      c[2] = Pbx(FormatGroupsWithMember(ext.key));
      break;
    default:
      break;
  }
  return c;
}

std::string ExtensionDiversionText(const CExtension& ext, int kind) {
  std::string text = FormatDiversions(DiversionTable(ext, kind), ext.voiceMailRefs[0]);
  if (QueuesCalls(ext, kind)) return text + Text(987);  // Queuing
  // Without queuing the final separator goes (only when there is one).
  static const std::string kSeparator = ",   ";
  if (text.size() >= kSeparator.size() && text.compare(text.size() - kSeparator.size(), kSeparator.size(), kSeparator) == 0)
    text.resize(text.size() - kSeparator.size());
  return text;
}

int IpPhoneGainDb(const CExtension& ext) {
  static constexpr int kStepDb[3] = {-6, 0, 6};
  const int step = std::clamp(ext.gainStep, 0, 2);
  return kStepDb[step] + ext.gainFine;
}

long long ExtensionNumberValue(const CExtension& ext) {
  long long value = 0;
  for (char ch : ext.number) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
  }
  return value;
}
