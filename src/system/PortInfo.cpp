/*
 * Keeps one record per port, filled from configuration items that arrive one at a time and in no
 * assumed order. ApplyPortParam finds or appends the record by the item's id (card in the high
 * byte, port in the low) and SetParam decodes the value into it; ForgetPortParam puts the fields
 * of a removed item back to what Init gives. SetPortType settles the type afterwards, since it
 * needs the loaded options, and then rebuilds the CO settings from the stored item. The lists own
 * their records through pointers, so sorting or inserting does not move a record in memory.
 */
#include "system/PortInfo.h"

#include <algorithm>

#include "platform/Texts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "store/RecordText.h"
#include "system/SystemRecords.h"

namespace {

// Reads the NUL-separated hexadecimal fields of a value one after the other,
// never past its length. A value of no bytes has no field.
class FieldReader {
 public:
  // The length is capped at 0xFFFF because positions are kept in 16 bits.
  FieldReader(const std::uint8_t* value, std::size_t length)
      : value_(value), length_(static_cast<std::uint16_t>(std::min<std::size_t>(length, 0xFFFF))) {}

  // The next field as a number; false when there is no further field.
  bool Next(std::uint32_t& number) {
    if (!value_ || length_ == 0) return false;
    // The first call reads at position 0; only later calls step to the next string, so started_
    // tells the two apart.
    if (started_ && !NextPayloadString(value_, pos_, length_)) return false;
    started_ = true;
    number = ParseHexValue(value_ + pos_, length_ - pos_);
    return true;
  }

 private:
  const std::uint8_t* value_;
  std::uint16_t length_;
  std::uint16_t pos_ = 0;
  bool started_ = false;
};

// A value without fields gives 0, so a single-number item with an empty value sets its field to 0
// instead of leaving it as it was.
std::uint32_t FirstNumber(const std::uint8_t* value, std::size_t length) {
  std::uint32_t n = 0;
  FieldReader(value, length).Next(n);
  return n;
}

constexpr std::uint8_t kCoCoefficient9Default = 2;
constexpr std::uint8_t kCoCoefficient9Alternative = 15;
constexpr std::uint8_t kCoCoefficient10Default = 0xC2;

}  // namespace

void CPortInfo::Init(std::uint16_t newCode, bool alternativeCoefficient, const CPortList& list) {
  // The type is decided first: this record may itself be the listed one.
  eKPortType newType = type;
  // A port already in the list passes on its type; otherwise a primary-rate code sets it, and
  // failing both the record keeps its own. The result is held in newType because the reset below
  // clears every member.
  if (const CPortInfo* listed = FindPortInfo(list, newCode >> 8, newCode & 0xFF))
    newType = listed->type;
  else if (UnmadePortType(newCode) == PORT_PRI)
    newType = PORT_PRI;
  *this = CPortInfo{};
  card = static_cast<std::uint8_t>(newCode >> 8);
  port = static_cast<std::uint8_t>(newCode & 0xFF);
  code = newCode;
  type = newType;
  coFilterCoeff.fill(0);
  // Indexes 8 and 9 are the ninth and tenth coefficients. These two alone have a default other
  // than 0, and the ninth is 15 for a 2CO-FAX port and 2 for others.
  coFilterCoeff[8] = alternativeCoefficient ? kCoCoefficient9Alternative : kCoCoefficient9Default;
  coFilterCoeff[9] = kCoCoefficient10Default;
}

// Fields are assigned as they are read, so a value that ends early has already changed the fields
// before its end. What the missing ones hold depends on the item: routes and local nets keep their
// earlier numbers, while CO settings fall back to defaults.
void CPortInfo::SetParam(std::uint16_t token, const std::uint8_t* value, std::size_t length) {
  if (token >= TOKEN_PORT_STATIC_ROUTE && token <= TOKEN_PORT_STATIC_ROUTE + 0x0F) {
    // The low four bits pick the route, 0 to 15, which equals the offset from the first token only
    // while that token's own low four bits are 0.
    const int i = token & 0x0F;
    FieldReader fields(value, length);
    std::uint32_t n;
    if (!fields.Next(n)) return;
    routeDest[i] = n;
    if (!fields.Next(n)) return;
    routeGateway[i] = n;
    if (!fields.Next(n)) return;
    routeMask[i] = n;
    // A route without its last field has no WAN address.
    routeWan[i] = {};
    if (!fields.Next(n)) return;
    // The 1 marks the address as present, so a stored address of 0 differs from a route that has
    // none.
    routeWan[i] = {1, n};
    return;
  }
  if (token >= TOKEN_PORT_LOCAL_NET && token <= TOKEN_PORT_LOCAL_NET + 7) {
    const int i = token & 0x07;
    FieldReader fields(value, length);
    std::uint32_t n;
    if (!fields.Next(n)) return;
    localNetAddr[i] = n;
    if (!fields.Next(n)) return;
    localNetMask[i] = n;
    return;
  }
  if (token == TOKEN_PORT_CO_SETTINGS) {
    // The item replaces the settings: the fields it lacks keep their defaults.
    CPortInfo defaults;
    // The empty list keeps Init from looking up a type, which is not needed here: only the four CO
    // members are taken from this record, and they depend on the flag alone.
    defaults.Init(static_cast<std::uint16_t>(code), type == PORT_CO_FAX, CPortList{});
    teletaxFilter = defaults.teletaxFilter;
    coTxGain = defaults.coTxGain;
    coRxGain = defaults.coRxGain;
    coFilterCoeff = defaults.coFilterCoeff;
    FieldReader fields(value, length);
    std::uint32_t n;
    if (!fields.Next(n)) return;
    // Only the two low bits count: a field of 6 gives 2.
    teletaxFilter = static_cast<std::int32_t>(n & 3);
    if (!fields.Next(n)) return;
    coTxGain = static_cast<std::uint8_t>(n);
    if (!fields.Next(n)) return;
    coRxGain = static_cast<std::uint8_t>(n);
    // The coefficients begin at the fourth field. An item of five fields sets the first two and
    // leaves the others at their defaults.
    for (auto& coefficient : coFilterCoeff) {
      if (!fields.Next(n)) return;
      coefficient = static_cast<std::uint8_t>(n);
    }
    return;
  }

  // The remaining tokens carry one number. The casts keep its low bits, so 0x1FF stored in an
  // 8-bit member becomes 0xFF.
  const std::uint32_t n = FirstNumber(value, length);
  switch (token) {
    case TOKEN_PORT_OPTIONS: options = n; break;
    case TOKEN_PORT_SYNC_PRIORITY: syncPriority = static_cast<std::uint8_t>(n); break;
    case TOKEN_PORT_GAIN_TX: gainTx = static_cast<std::int32_t>(n); break;
    case TOKEN_PORT_IP_ADDRESS: ipAddress = n; break;
    case TOKEN_PORT_REGISTER_SERVER: registerServer = n; break;
    case TOKEN_PORT_SUBNET_MASK: subnetMask = n; break;
    case TOKEN_PORT_GATEWAY: gateway = n; break;
    case TOKEN_PORT_GAIN_RX: gainRx = static_cast<std::int32_t>(n); break;
    case TOKEN_PORT_IMPEDANCE: impedanceTable = static_cast<std::uint8_t>(n); break;
    case TOKEN_PORT_LINE_TYPE: bcaLineType = n; break;
    case TOKEN_PORT_MAX_RETRANSMIT: maxRetransmit = static_cast<std::uint8_t>(n); break;
    case TOKEN_PORT_BASE_PORT: basePort = static_cast<std::uint16_t>(n); break;
    case TOKEN_PORT_FLASH_MAX: flashMaxMs = static_cast<std::uint16_t>(n); break;
    // The flag is raised together with the number in these four cases, which lets a stored 0 be
    // told from an absent item.
    case TOKEN_PORT_X25_DEST: x25DestSet = 1; x25Dest = n; break;
    case TOKEN_PORT_REGISTER_PORT: registerPortSet = 1; registerPort = n; break;
    case TOKEN_PORT_SIP_PORT: sipPortSet = 1; sipPort = n; break;
    case TOKEN_PORT_RTP_BASE: rtpBasePortSet = 1; rtpBasePort = n; break;
    default: break;  // 0x3303, 0x3305, 0x3313, 0x3314 and unknown tokens
  }
}

// The defaults come from a freshly initialised record, so they are stated in one place. A field
// newly read in SetParam needs its counterpart here, or it would keep its old number after its
// item is deleted.
void CPortInfo::ForgetParam(std::uint16_t token) {
  CPortInfo absent;
  absent.Init(static_cast<std::uint16_t>(code), type == PORT_CO_FAX, CPortList{});
  if (token >= TOKEN_PORT_STATIC_ROUTE && token <= TOKEN_PORT_STATIC_ROUTE + 0x0F) {
    const int i = token & 0x0F;
    routeDest[i] = absent.routeDest[i];
    routeGateway[i] = absent.routeGateway[i];
    routeMask[i] = absent.routeMask[i];
    routeWan[i] = absent.routeWan[i];
    return;
  }
  if (token >= TOKEN_PORT_LOCAL_NET && token <= TOKEN_PORT_LOCAL_NET + 7) {
    const int i = token & 0x07;
    localNetAddr[i] = absent.localNetAddr[i];
    localNetMask[i] = absent.localNetMask[i];
    return;
  }
  switch (token) {
    case TOKEN_PORT_CO_SETTINGS:
      teletaxFilter = absent.teletaxFilter;
      coTxGain = absent.coTxGain;
      coRxGain = absent.coRxGain;
      coFilterCoeff = absent.coFilterCoeff;
      break;
    case TOKEN_PORT_OPTIONS: options = absent.options; break;
    case TOKEN_PORT_SYNC_PRIORITY: syncPriority = absent.syncPriority; break;
    case TOKEN_PORT_GAIN_TX: gainTx = absent.gainTx; break;
    case TOKEN_PORT_IP_ADDRESS: ipAddress = absent.ipAddress; break;
    case TOKEN_PORT_REGISTER_SERVER: registerServer = absent.registerServer; break;
    case TOKEN_PORT_SUBNET_MASK: subnetMask = absent.subnetMask; break;
    case TOKEN_PORT_GATEWAY: gateway = absent.gateway; break;
    case TOKEN_PORT_GAIN_RX: gainRx = absent.gainRx; break;
    case TOKEN_PORT_IMPEDANCE: impedanceTable = absent.impedanceTable; break;
    case TOKEN_PORT_LINE_TYPE: bcaLineType = absent.bcaLineType; break;
    case TOKEN_PORT_MAX_RETRANSMIT: maxRetransmit = absent.maxRetransmit; break;
    case TOKEN_PORT_BASE_PORT: basePort = absent.basePort; break;
    case TOKEN_PORT_FLASH_MAX: flashMaxMs = absent.flashMaxMs; break;
    // The flag goes back with the number, otherwise the port would still count as having the
    // setting.
    case TOKEN_PORT_X25_DEST: x25DestSet = absent.x25DestSet; x25Dest = absent.x25Dest; break;
    case TOKEN_PORT_REGISTER_PORT: registerPortSet = absent.registerPortSet; registerPort = absent.registerPort; break;
    case TOKEN_PORT_SIP_PORT: sipPortSet = absent.sipPortSet; sipPort = absent.sipPort; break;
    case TOKEN_PORT_RTP_BASE: rtpBasePortSet = absent.rtpBasePortSet; rtpBasePort = absent.rtpBasePort; break;
    default: break;
  }
}

// Appends the whole record to the text in a fixed order. Names such as "coeff", "route" and "mask"
// repeat, so a number in those groups is identified by its position and not by its name alone.
void CPortInfo::Describe(std::string& out) const {
  recordtext::Line line(out, "port", code);
  line.Num("type", static_cast<int>(type)).Num("options", options).Num("sync", syncPriority);
  line.Num("x25", x25DestSet).Num("x25dest", x25Dest).Num("gainTx", gainTx).Num("gainRx", gainRx);
  line.Num("ip", ipAddress).Num("mask", subnetMask).Num("gateway", gateway);
  line.Num("register", registerServer).Num("registerPortSet", registerPortSet).Num("registerPort", registerPort);
  line.Num("sipSet", sipPortSet).Num("sip", sipPort).Num("rtpSet", rtpBasePortSet).Num("rtp", rtpBasePort);
  line.Num("base", basePort).Num("teletax", teletaxFilter).Num("coTx", coTxGain).Num("coRx", coRxGain);
  for (std::uint8_t c : coFilterCoeff) line.Num("coeff", c);
  line.Num("retransmit", maxRetransmit).Num("lineType", bcaLineType).Num("impedance", impedanceTable);
  line.Num("flash", flashMaxMs).Num("dns1", dnsPrimary).Num("dns2", dnsSecondary);
  for (int i = 0; i < kStaticRouteCount; ++i)
    line.Num("route", routeDest[i]).Num("via", routeGateway[i]).Num("mask", routeMask[i])
        .Num("wanSet", routeWan[i].set).Num("wan", routeWan[i].value);
  for (int i = 0; i < kLocalNetCount; ++i) line.Num("net", localNetAddr[i]).Num("mask", localNetMask[i]);
}

bool CPortInfo::DeleteParams() const { return DeletePortParams(static_cast<std::uint16_t>(code)); }

// The waiting and greeting music settings are dealt with before the port's own items of class
// 0x33. A failure in either returns at once, with none of those items deleted yet.
bool DeletePortParams(std::uint16_t portCode) {
  if (!ClearMusicSourceOfPort(TOKEN_WAIT_MUSIC, portCode)) return false;
  if (!ClearMusicSourceOfPort(TOKEN_GREETING_MUSIC, portCode)) return false;
  return DeleteParamsOfIds(&portCode, 1, 0x3300, 0xFF00);
}

std::string CPortInfo::Label() const { return FormatPortLabel(GetCard(), GetPort()); }

// ---- The port list ----

const CPortInfo* FindPortInfo(const CPortList& list, unsigned card, unsigned port) {
  // The search is linear because the list may be out of order while items are being loaded.
  for (const auto& rec : list)
    if (IsSamePort(rec->card, rec->port, card, port)) return rec.get();
  return nullptr;
}

CPortInfo* FindPortToLoad(CPortList& list, unsigned card, unsigned port) {
  for (const auto& rec : list)
    if (IsSamePort(rec->card, rec->port, card, port)) return rec.get();
  return nullptr;
}

// Finds the port or makes it, then settles its type in both cases, so a call for an existing port
// may change its type and CO settings.
CPortInfo& FindOrCreatePortInfo(CPortList& list, unsigned card, unsigned port, int type, bool sorted) {
  CPortInfo* rec = FindPortToLoad(list, card, port);
  if (!rec) {
    auto created = std::make_unique<CPortInfo>();
    created->Init(MakePortCode(card, port), type == PORT_CO_FAX, list);
    auto at = list.end();
    // The new record goes before the first larger code: 0x0103 lands between 0x0102 and 0x0201.
    // This keeps the order only if the list is already sorted; without the flag it goes to the
    // end.
    if (sorted)
      at = std::find_if(list.begin(), list.end(),
                        [&](const auto& other) { return other->code > created->code; });
    rec = list.insert(at, std::move(created))->get();
  }
  SetPortType(*rec, type);
  return *rec;
}

// The options must be loaded before this call, as they take part in choosing the effective type.
// Setting them later does not choose it again.
void SetPortType(CPortInfo& rec, int type) {
  rec.type = static_cast<eKPortType>(EffectivePortType(type, rec.options));
  // The CO settings' defaults depend on the type (a 2CO-FAX port's ninth
  // coefficient), which a read learns only after the port's items: they are
  // made again for the type, under what the stored item holds.
  const CDataMemRec* stored = DataMem().Lookup(TOKEN_PORT_CO_SETTINGS, static_cast<std::uint16_t>(rec.code));
  // Both branches start from the defaults of the type just set. On a 2CO-FAX port the ninth
  // coefficient is the twelfth field, so it becomes 15 when no item is stored or the stored one
  // has fewer than twelve fields.
  if (stored)
    rec.SetParam(TOKEN_PORT_CO_SETTINGS, stored->Value(), stored->ValueLength());
  else
    rec.ForgetParam(TOKEN_PORT_CO_SETTINGS);
}

// The high byte must be 0: 0x0003 is port 3 of card 0 and gives PORT_PRI, while 0x0103 on card 1
// gives PORT_NONE.
eKPortType UnmadePortType(std::uint16_t code) {
  // The primary-rate ports of the system's CPU card.
  return code >= 0x0002 && code <= 0x0005 ? PORT_PRI : PORT_NONE;
}

// Puts the list in code order after loading, which appends. Being stable, it leaves records of
// equal code in their order, so a search still meets the same one first.
void SortPortList(CPortList& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->code < b->code; });
}

void ApplyPortParam(CPortList& list, std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                    std::size_t length) {
  CPortInfo* rec = FindPortToLoad(list, id >> 8, id & 0xFF);
  if (!rec) {
    auto created = std::make_unique<CPortInfo>();
    // The type is not known from an item, so the ninth coefficient starts at the ordinary default
    // until SetPortType makes it again.
    created->Init(id, false, list);
    list.push_back(std::move(created));
    rec = list.back().get();
  }
  rec->SetParam(token, value, length);
}

// A port that is not listed is left unmade, and a listed one stays in the list even when its last
// item is forgotten.
void ForgetPortParam(CPortList& list, std::uint16_t token, std::uint16_t id) {
  if (CPortInfo* rec = FindPortToLoad(list, id >> 8, id & 0xFF)) rec->ForgetParam(token);
}

// The DNS addresses are kept on port 0 of the given slot. That record is made even when the value
// has no field, and a value with one field leaves the secondary address as it was.
void SetPortDnsParam(CPortList& list, unsigned ethernetSlot, const std::uint8_t* value, std::size_t length) {
  CPortInfo* rec = FindPortToLoad(list, ethernetSlot, 0);
  if (!rec) {
    auto created = std::make_unique<CPortInfo>();
    created->Init(MakePortCode(ethernetSlot, 0), false, list);
    list.push_back(std::move(created));
    rec = list.back().get();
  }
  FieldReader fields(value, length);
  std::uint32_t n;
  if (!fields.Next(n)) return;
  rec->dnsPrimary = n;
  if (!fields.Next(n)) return;
  rec->dnsSecondary = n;
}
