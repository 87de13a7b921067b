#pragma once
// The IP-phone models an extension can have: their vendor families, type
// names and the features that depend on the model.
//
// The catalogue is constant: 16 vendor blocks, each listing its models, or
// standing as a whole for one device type code when it lists none. A type
// code (0..71) is what the configuration stores for an extension's phone.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CExtension;

// True for a model of a family the system does not manage (external PBX,
// gateway, generic, Wi-Fi, 2N, Farfisa, Polycom): such phones are never reset
// by the program.
bool IsUnmanagedPhoneModel(int model);
// The string id of the model's type name; 0 for an unknown model. Codes 72 to
// 76 name model groups of the vendor provisioning pages.
unsigned IpPhoneTypeNameId(int model);

// What the lists show of a model: the features that only some models have,
// and its keys and expansion modules.
struct IpPhoneModelInfo {
  unsigned typeNameId = 0;
  bool personalRingTone = false;      // personal ring tone for trunk calls
  bool hideMissedCalls = false;
  bool noBlfEventList = false;        // the "No BLF event list" option exists
  bool defaultBlindTransfer = false;

  int typeCode = 0;
  const char* name = "";              // short name of the model combo
  bool hasProgrammableKeys = false;
  bool keysIncludeLines = false;      // keys 1..keyCount, lines below the first key
  int keyCount = 0;
  int firstKeyDefault = 0;
  int firstKeyMin = 0;
  int firstKeyMax = 0;
  int moduleChoiceCount = 0;          // choice 0 is no module
  int module1Keys = 0;
  const char* module1Name = "";       // empty: one kind of module only
  const char* module2Name = "";
  int module2Keys = 0;
  int keyPages = 1;
  int sideKeyCount = 0;
  const char* ringTones = "";         // "labels;values", each comma-separated
};
// The model's record, or null for a code without one.
const IpPhoneModelInfo* FindIpPhoneModel(int model);

// One entry of a model's ring-tone list: the label shown and the value stored.
struct RingToneEntry {
  std::string label;
  std::string value;
  bool operator==(const RingToneEntry&) const = default;
};
// The entries of a ring-tone list "labels;values" (each comma-separated, in
// the same order; a value list that begins with a comma gives the first
// label the empty value). A comma that ends the labels adds no entry.
std::vector<RingToneEntry> ParseRingTones(std::string_view ringTones);
// The entry to select for a ring-tone value: the last whose value equals it;
// -1 when none does.
int FindRingTone(const std::vector<RingToneEntry>& entries, std::string_view value);

// Whether the extension's phone has programmable keys.
bool HasProgrammableKeys(const CExtension& ext);

// ---- Vendor blocks ----

struct IpPhoneVendor {
  unsigned nameId = 0;     // vendor name (string id)
  int deviceCode = 0;      // the type code of the whole vendor when it lists no models
  std::span<const IpPhoneModelInfo> models;
};
inline constexpr int kIpPhoneVendorCount = 16;

// Block numbers of the vendors.
enum IpPhoneVendorBlock : int {
  VENDOR_GENERIC = 0,
  VENDOR_GATEWAY = 1,
  VENDOR_EXT_PABX = 2,
  VENDOR_WIFI = 3,
  VENDOR_2N = 4,
  VENDOR_FARFISA = 5,
  VENDOR_ASCOM = 6,
  VENDOR_AASTRA = 7,
  VENDOR_CISCO_LINKSYS = 8,
  VENDOR_GIGASET = 9,
  VENDOR_GRANDSTREAM = 10,
  VENDOR_PANASONIC = 11,
  VENDOR_POLYCOM = 12,
  VENDOR_SNOM = 13,
  VENDOR_THOMSON = 14,
  VENDOR_YEALINK = 15,
};

// The 16 vendor blocks.
std::span<const IpPhoneVendor> GetIpPhoneModelTable();

// Whether the code belongs to block `block`: one of its models has the code,
// or, for a block without models, the code is its device code. False for a
// block of 16 or more.
bool IsModelOfVendor(int model, int block);
bool IsGenericModel(int model);
bool IsGatewayModel(int model);
bool IsExtPabxModel(int model);
bool IsFarfisaModel(int model);
bool IsAastraModel(int model);
bool IsGrandstreamModel(int model);
bool IsPanasonicModel(int model);
bool IsSnomModel(int model);
bool IsThomsonModel(int model);
bool IsYealinkModel(int model);
// Codes 49, 50, 53, 61, 62, 66, 69, 70.
bool IsSnomGroupModel(int model);
// Whether the model's keys start at key 1: a Yealink model other than 71, an
// Aastra or Panasonic model, a code without a record, or a model whose keys
// do not include the line keys.
bool IsModelWithKeyLayout(int model);
// Whether a phone of that model has programmable keys: not one of the device
// families, a record exists and it has keys.
bool ModelHasKeys(int model);

// ---- Provisioning pages ----

// The vendor families with a provisioning page, in the order of the pages'
// model-group lists.
enum class ProvisioningFamily : int { Thomson, CiscoLinksys, Grandstream, Snom, Yealink, Polycom, Aastra };
inline constexpr int kProvisioningFamilyCount = 7;

// The model codes whose positions name the page's model groups (3, 7, 13, 16,
// 7, 3 and 2 codes in the order of the enumeration).
std::span<const int> VendorPageModelList(ProvisioningFamily family);
// The vendor block of a family.
int VendorBlockOf(ProvisioningFamily family);
