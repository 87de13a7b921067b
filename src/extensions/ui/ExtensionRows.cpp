/*
 * Turns an extension record into the cell texts of the extension views and decides which records a
 * view lists and how many columns it has. ExtensionCellText rejects columns outside
 * ExtensionViewColumnCount, then hands the record to the cell function of the view. Profile level,
 * company, mode count and default password come in through ExtensionRowContext, while names of
 * other records are looked up in the configuration image. A new column needs both the count and
 * the cell function changed, or it stays blank.
 */
#include "extensions/ui/ExtensionRows.h"
#include "image/ConfigImage.h"

#include <algorithm>

#include "extensions/ExtensionDiversions.h"
#include "rules/DiversionTexts.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionViews.h"
#include "ip/IpPhoneModels.h"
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
// Marks an alarm that is not set. The filter of the alarm view and its cells both test for it, so
// a listed record can still have one of the two cells empty.
constexpr std::uint16_t kNoTime = 0x7FFF;
constexpr std::uint16_t kNoRoute = 0x7FFF;

// A field the PBX holds that the record keeps as bytes (numbers, dial
// strings) or another part's text, as it is shown.
std::string FromPbx(const std::string& text) { return PbxText::Held(text).ToUi(); }
std::string Text(unsigned id) { return platform::LoadText(id); }
std::string YesNo(std::uint32_t word, std::uint32_t mask) { return Text(YesNoStringId(word, mask)); }
// An unset pair gives an empty cell, which keeps it apart from a value of 0, shown as "0".
template <typename T>
std::string PairText(const CPair<T>& pair) {
  return pair.set ? std::to_string(pair.value) : std::string();
}

// The numbers (decimal) of the set bits of `mask` whose record exists in
// `records` (the routes or the barring tables of the image).
template <typename Records>
std::string JoinExisting(std::uint32_t mask, std::uint16_t base, const Records& records) {
  std::vector<std::string> numbers;
  // Bit n stands for the record with key base | n: a mask of 0x5 looks up base | 0 and base | 2.
  // This needs the low five bits of the base to be clear. Bits without a record are left out of
  // the list.
  for (unsigned n = 0; n < 32; ++n)
    if (mask >> n & 1u)
      if (auto label = records.Label(static_cast<std::uint16_t>(base | n))) numbers.push_back(std::move(*label));
  return JoinList(numbers, false);
}

// An extension without a password of its own gets the length of the default one. The length is
// counted in stored bytes, so four bytes give "****".
std::string MaskedPassword(const CExtension& ext, const ExtensionRowContext& ctx) {
  const std::size_t length = (ext.password.empty() ? ctx.defaultPassword : ext.password).Bytes().size();
  return std::string(length, '*');
}

// An unknown language value gives an empty cell rather than a wrong name.
std::string LanguageText(std::uint8_t language) {
  switch (language) {
    case 0: return Text(1094);
    case 1: return Text(529);  // Italian
    case 2: return Text(530);  // English
    default: return {};
  }
}

// An empty result means that the key has no record. Callers choose how to show that: the
// associated extension stays blank, the wrong-dial destination becomes "?".
std::string OtherExtensionLabel(std::uint16_t key) {
  const CExtension* other = TheConfigImage().extensions.FindByKey(key);
  return other ? other->GetLabel().ToUi() : std::string();
}

std::string DefaultCell(const CExtension& ext, int column) {
  switch (column) {
    case 1: return std::to_string(ext.GetNode());
    case 2: return std::to_string(ext.GetId());
    case 3: return FormatPortLabel(ext.port.GetCard(), ext.port.GetPort());
    case 4: return FromPbx(ext.number);
    // A record without a name is shown by the "Ext." text and its number, so the name cell is not
    // left blank.
    case 5: return ext.name.empty() ? Text(405) + " " + FromPbx(ext.number) : ext.name.ToUi();
    case 6: return TheConfigImage().companies.CompanyName(ext.company).ToUi();
    case 7: return ExtensionKindText(ext);
    default: return {};
  }
}

std::string ParametersCell(const CExtension& ext, int column, const ExtensionRowContext& ctx) {
  switch (column) {
    case 2: return MaskedPassword(ext, ctx);
    case 3: return PairText(ext.maxQueuedCalls);
    case 4: return PairText(ext.usersGroup);
    case 5: return PairText(ext.account);
    case 6: return PairText(AsUnsigned(ext.availableCharge));
    case 7: return FromPbx(ext.hotline);
    case 8: return ext.email.ToUi();
    case 9: return LanguageText(ext.language);
    case 10: return ext.associated != 0x7FFF ? OtherExtensionLabel(ext.associated) : std::string();
    case 11:
      // -1 stands for no private line and has to be tested before the cast, which would turn it
      // into an ordinary looking key.
      if (ext.privateLine == -1) return Text(145);  // None
      return FromPbx(FormatTrunkLineName(static_cast<DestKey>(ext.privateLine))) + " " + ext.privateLineText.ToUi();
    default: return {};
  }
}

std::string IpPhoneCell(const CExtension& ext, int column, const ExtensionRowContext& ctx) {
  const std::uint32_t f = ext.serviceFlags;
  const bool phone = ext.HasIpPhone();
  // Some columns are shown only for the models that have the feature.
  const auto byModel = [&](bool IpPhoneModelInfo::*feature, std::uint32_t mask) {
    const IpPhoneModelInfo* model = FindIpPhoneModel(ext.model);
    return model && model->*feature ? YesNo(f, mask) : std::string();
  };
  switch (column) {
    case 1: return std::to_string(ext.GetId());
    case 2: return FromPbx(ext.number);
    // Address and port are shown for a pre-registered phone as well, whereas type, MAC and the SIP
    // and RTP ports need HasIpPhone.
    case 3: return phone || ext.IsPreRegistered() ? FormatIpText(ext.ipAddress) : std::string();
    case 4: return phone || ext.IsPreRegistered() ? std::to_string(ext.ipPort) : std::string();
    case 5: {
      if (!phone) return {};
      const IpPhoneModelInfo* model = FindIpPhoneModel(ext.model);
      // A model without a description can still have a type name of its own; an id of 0 means
      // there is none, and the cell stays empty.
      const unsigned typeId = model ? model->typeNameId : IpPhoneTypeNameId(ext.model);
      return typeId ? Text(typeId) : std::string();
    }
    case 6: return phone ? ext.mac.ToUi() : std::string();
    case 7: {
      const IpPhoneModelInfo* model = FindIpPhoneModel(ext.model);
      return model && model->personalRingTone ? ext.ringTone.ToUi() : std::string();
    }
    case 8: return std::to_string(IpPhoneGainDb(ext));
    case 9: return phone ? std::to_string(ext.sipPort) : std::string();
    case 10: return phone ? PairText(ext.rtpPort) : std::string();
    case 11: return YesNo(f, 0x800);
    case 12: return byModel(&IpPhoneModelInfo::hideMissedCalls, 0x80);
    case 13: return YesNo(f, 0x200);
    case 14: return YesNo(f, 0x80000000u);
    case 15: return byModel(&IpPhoneModelInfo::defaultBlindTransfer, 0x4000);
    // Matches ExtensionViewColumnCount, which offers column 16 only above profile level 2.
    case 16: return ctx.profileLevel > 2 ? byModel(&IpPhoneModelInfo::noBlfEventList, 0x20000000) : std::string();
    default: return {};
  }
}

std::string MobilityCell(const CExtension& ext, int column) {
  const std::uint32_t f = ext.serviceFlags;
  switch (column) {
    case 2: return FromPbx(ext.incomingNumber);
    case 3: return YesNo(f, 0x100000);
    case 4: return Text(f & 0x20000 ? 212 : 211);  // contactable while the bit is clear
    case 5: return YesNo(f, 0x10000);
    case 6: return YesNo(f, 0x80000);
    case 7: return FromPbx(ext.phoneNumber);
    case 8: return YesNo(f, 0x40000);
    case 9: return ext.message.ToUi();
    case 10: return YesNo(f, 0x8000);
    case 11: return FromPbx(ext.directNumber);
    default: return {};
  }
}

std::string DdiCell(const CExtension& ext, int column) {
  switch (column) {
    case 2: return NoticeListText(ext.noticeIndex);
    case 3:
      // -1 means no table. A table number whose record no longer exists ends in the same empty
      // cell.
      if (ext.ddiTable != -1)
        if (auto label = TheConfigImage().ddiTables.Label(static_cast<std::uint16_t>(ext.ddiTable)))
          return FromPbx(*label);
      return {};
    case 4: {
      // The value 0 is no destination, and the bits tell the kind of the others: 0x8005 is looked
      // up as an extension, 0x2003 as a group. The extension bit is tested first, so it decides
      // when both are set. A missing record or another kind shows "?".
      const std::uint16_t wrong = ext.wrongDialDestination;
      if (wrong == 0) return Text(145);  // None
      if (wrong & 0x8000) {
        const std::string label = OtherExtensionLabel(wrong);
        return label.empty() ? "?" : label;
      }
      if (wrong & 0x2000) return FromPbx(TheConfigImage().groups.Label(wrong).value_or("?"));
      return "?";
    }
    default: return {};
  }
}

std::string DiversionsCell(const CExtension& ext, int column) {
  switch (column) {
    // While follow-me is set, both diversion columns are blank and column 4 names the target
    // instead.
    case 2: return ext.followMe.set ? std::string() : ExtensionDiversionText(ext, kDivExtensionCalls);
    case 3: return ext.followMe.set ? std::string() : ExtensionDiversionText(ext, kDivTrunkCalls);
    case 4:
      if (ext.followMe.set)
        if (const CExtension* target = TheConfigImage().extensions.FindByKey(ext.followMe.value))
          return Text(1186) + target->NumberOrName().ToUi();  // E.
      return {};
    case 5: return PairText(ext.timeDiversionTimeout);
    default: return {};
  }
}

std::string BarringCell(const CExtension& ext, int column, int modes) {
  // The test for modes comes first because the divisions below would fail with 0. The upper bound
  // keeps the group within 0 to 2.
  if (modes <= 0 || column < 2 || column >= 2 + 3 * modes) return {};
  // The columns run through all modes of one group before the next group starts. With 3 modes,
  // column 7 gives (7 - 2) / 3 = group 1 and (7 - 2) % 3 = mode 2.
  const int group = (column - 2) / modes;
  const auto mode = static_cast<std::size_t>((column - 2) % modes);
  const auto& masks = group == BG_TRUNK ? ext.trunkBarring : group == BG_EXTENSION ? ext.extensionBarring : ext.lockedBarring;
  return JoinExisting(masks[mode], kBarringKeyBase, TheConfigImage().barringTables);
}

std::string AnswerGroupsText(const CExtension& ext) {
  std::vector<std::string> groups;
  // Groups count from 1 and bits from 0, so answerGroups 0x5 lists groups 1 and 3.
  for (unsigned i = 1; i <= 32; ++i)
    if (ext.answerGroups >> (i - 1) & 1u) groups.push_back(Text(398) + " " + std::to_string(i));
  return JoinList(groups, true);
}

}  // namespace

// Takes the settings from the application and the image once, so that filter, column count and
// cells can work from the same values for a whole table.
ExtensionRowContext CurrentRowContext() {
  const CNexaloApp& app = theApp();
  ExtensionRowContext ctx;
  ctx.profileLevel = app.ProfileLevel;
  ctx.intercallEnabled = app.IntercallEnabled;
  ctx.currentCompany = app.CurrentCompany();
  ctx.modeCount = static_cast<int>(TheConfigImage().companies.ModeColumnNames(app.CurrentCompanyIndex()).size());
  ctx.defaultPassword = DefaultExtensionPassword(app.PbxGeneration);
  return ctx;
}

// The service port is tested first, so for an extension on one the profile level alone decides,
// whatever the Intercall setting.
bool IsExtensionShown(const CExtension& ext, int profileLevel, int intercallEnabled) {
  if (ext.onServicePort) return profileLevel > 1;
  if (ext.IsIntercall()) return intercallEnabled != 0;
  return true;
}

// A kind other than kDivExtensionCalls is taken as trunk calls.
bool QueuesCalls(const CExtension& ext, int kind) {
  return (ext.options & (kind == kDivExtensionCalls ? kOptQueueExtensionCalls : kOptQueueTrunkCalls)) != 0;
}

// A record must pass the view's own condition and also IsExtensionShown. Views without a case here
// have no condition of their own.
bool ViewShowsExtension(const CExtension& ext, int view, const ExtensionRowContext& ctx) {
  bool passes = true;
  switch (view) {
    case EV_ALARMS:
      passes = ext.temporaryAlarm != kNoTime || ext.dailyAlarm != kNoTime;
      break;
    case EV_ROUTES:
    case EV_BARRING:
      // The mode columns of these two views are counted from the current company's modes, so only
      // its extensions fit under them.
      passes = ext.company == ctx.currentCompany;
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
      // Membership is kept with the groups, so they are searched for the extension's key.
      passes = !TheConfigImage().groups.GroupsWithMember(ext.key).empty();
      break;
    default:
      break;
  }
  return passes && IsExtensionShown(ext, ctx.profileLevel, ctx.intercallEnabled);
}

// Counts include column 0, for which ExtensionCellText gives no text. With 3 modes the routes view
// has 3 + 3 = 6 columns and the barring view 2 + 3 * 3 = 11.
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

std::string ExtensionCellText(const CExtension& ext, int view, int column, const ExtensionRowContext& ctx) {
  if (column <= 0 || column >= ExtensionViewColumnCount(view, ctx)) return {};
  // Must be the same clamp as in ExtensionViewColumnCount, because the mode index into routes and
  // barring masks is derived from it.
  const int n = std::clamp(ctx.modeCount, 0, kMaxWorkingModes);
  // Column 1 of every view but these two is the number.
  if (column == 1 && view != EV_DEFAULT && view != EV_IP_PHONES) return FromPbx(ext.number);
  switch (view) {
    case EV_DEFAULT: return DefaultCell(ext, column);
    case EV_PARAMETERS: return ParametersCell(ext, column, ctx);
    case EV_ALARMS:
      if (column == 2 && ext.temporaryAlarm != kNoTime) return FormatHourMin(ext.temporaryAlarm);
      if (column == 3 && ext.dailyAlarm != kNoTime) return FormatHourMin(ext.dailyAlarm);
      return {};
    case EV_ROUTES:
      // kNoRoute is tested on the full value before the mask clears bits 0x300; a stored 0x0305 is
      // shown as 5.
      if (column == 2) return ext.defaultRoute == kNoRoute ? Text(138) : std::to_string(ext.defaultRoute & 0xFCFF);
      // Columns 3 and up map to modes 0 and up, so column 5 reads routes[2].
      if (column < 3 + n)
        return JoinExisting(ext.routes[static_cast<std::size_t>(column - 3)], kRouteKeyBase, TheConfigImage().routes);
      return {};
    case EV_BARRING: return BarringCell(ext, column, n);
    case EV_ANSWER_GROUPS: return column == 2 ? AnswerGroupsText(ext) : std::string();
    case EV_DIVERSIONS: return DiversionsCell(ext, column);
    case EV_IP_PHONES: return IpPhoneCell(ext, column, ctx);
    case EV_TIMEOUTS: return column == 2 ? std::to_string(ext.autoLockTimeout) : std::string();
    case EV_MOBILITY: return MobilityCell(ext, column);
    case EV_DDI: return DdiCell(ext, column);
    case EV_GROUPS: return column == 2 ? FromPbx(FormatGroupsWithMember(ext.key)) : std::string();
    default: return {};
  }
}

std::string ExtensionDiversionText(const CExtension& ext, int kind) {
  // The formatted diversions can end in a separator. With queuing it is kept, since it parts the
  // diversions from the word appended next.
  std::string text = FormatDiversions(DiversionTable(ext, kind), ext.voiceMailRefs[0]);
  if (QueuesCalls(ext, kind)) return text + Text(987);  // Queuing
  // Without queuing the final separator goes (only when there is one).
  static const std::string kSeparator = ",   ";
  // The length is compared first, because the unsigned subtraction after it would wrap on a
  // shorter text.
  if (text.size() >= kSeparator.size() && text.compare(text.size() - kSeparator.size(), kSeparator.size(), kSeparator) == 0)
    text.resize(text.size() - kSeparator.size());
  return text;
}

// The coarse step is forced into 0 to 2 to stay inside the table, and the fine part is added as
// stored: step 2 with fine -1 gives 6 - 1 = 5 dB.
int IpPhoneGainDb(const CExtension& ext) {
  static constexpr int kStepDb[3] = {-6, 0, 6};
  const int step = std::clamp(ext.gainStep, 0, 2);
  return kStepDb[step] + ext.gainFine;
}

// Reads the leading digits only: "12*4" gives 12, and an empty number or one starting with another
// character gives 0. Leading zeros are lost, so "012" and "12" have the same value.
long long ExtensionNumberValue(const CExtension& ext) {
  long long value = 0;
  for (char ch : ext.number) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
  }
  return value;
}
