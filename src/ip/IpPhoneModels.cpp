/*
 * Holds the fixed catalogue of IP phone models by vendor and answers questions about a phone's
 * type code. A vendor has either a list of models or a single device code, and the lookups scan
 * these tables in order, so a type code must appear in one place only. The vendor table is indexed
 * by block number, which ties its order to the VENDOR_ constants. Separate tables name the codes
 * that are no single model and list the codes of each provisioning page. A model's ring tones are
 * one packed text, which ParseRingTones turns into label and value pairs.
 */
#include "ip/IpPhoneModels.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "extensions/Extension.h"

namespace {

// Ring-tone lists: labels shown, then the values stored, in the same order.
constexpr const char* kRingG = "Nessuna,Esterna;,Esterna";
// The comma before the semicolon makes an empty seventh label, which ParseRingTones drops; six
// labels then face six values. The values begin with a comma because the first label, "Nessuna",
// stores an empty text.
constexpr const char* kRingP =
    "Nessuna,Bellcore-r1,Bellcore-r2,Bellcore-r3,Bellcore-r4,Bellcore-r5,;"
    ",Bellcore-r1,Bellcore-r2,Bellcore-r3,Bellcore-r4,Bellcore-r5";
// Eleven labels face eleven values. An entry added on one side only would shift or empty the
// values of the labels after it.
constexpr const char* kRingS =
    "Nessuna,Ringer1,Ringer2,Ringer3,Ringer4,Ringer5,Ringer6,Ringer7,Ringer8,Ringer9,Ringer10;"
    ",Ringer1,Ringer2,Ringer3,Ringer4,Ringer5,Ringer6,Ringer7,Ringer8,Ringer9,Ringer10";

// The order of the letters doesn't matter, their case does, and a letter that no caller asks for
// is silently ignored. "RBH" sets three of the options and leaves the blind transfer off.
constexpr bool Has(std::string_view options, char option) { return options.find(option) != std::string_view::npos; }

// One model in the order of the catalogue's columns. Options: R personal ring
// tone for trunk calls, B "No BLF event list", H hide missed calls, T default
// blind transfer.
constexpr IpPhoneModelInfo M(int code, const char* name, unsigned typeNameId, int keys, int lines, int keyCount,
                             int first, int firstMin, int firstMax, int moduleChoices, int module1Keys,
                             const char* module1Name, int module2Keys, const char* module2Name, int keyPages,
                             int sideKeys, std::string_view options, const char* ringTones) {
  IpPhoneModelInfo m;
  m.typeNameId = typeNameId;
  m.personalRingTone = Has(options, 'R');
  m.noBlfEventList = Has(options, 'B');
  m.hideMissedCalls = Has(options, 'H');
  m.defaultBlindTransfer = Has(options, 'T');
  m.typeCode = code;
  m.name = name;
  // The keys and lines columns are yes/no answers, apart from the key count: the row of code 16
  // has a keyCount of 6 but keys 0, so ModelHasKeys is false for it.
  m.hasProgrammableKeys = keys != 0;
  m.keysIncludeLines = lines != 0;
  m.keyCount = keyCount;
  // In the rows below the default lies within the minimum and maximum, as in 3 within 2 to 4 for
  // code 41; equal limits leave no choice. Nothing checks this when a row is added.
  m.firstKeyDefault = first;
  m.firstKeyMin = firstMin;
  m.firstKeyMax = firstMax;
  m.moduleChoiceCount = moduleChoices;
  m.module1Keys = module1Keys;
  m.module1Name = module1Name;
  m.module2Keys = module2Keys;
  m.module2Name = module2Name;
  m.keyPages = keyPages;
  m.sideKeyCount = sideKeys;
  m.ringTones = ringTones;
  return m;
}

// A model without keys, modules or ring tones.
constexpr IpPhoneModelInfo Plain(int code, const char* name, unsigned typeNameId, std::string_view options,
                                 const char* ringTones = "") {
  // With keys and lines both 0, such a model has no programmable keys, yet IsModelWithKeyLayout is
  // true for it, because that test only asks that lines be 0. The page count is still 1.
  return M(code, name, typeNameId, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, "", 1, 0, options, ringTones);
}

// The array sizes below are written by hand: a row too many doesn't compile, but a row too few
// leaves a default entry at the end that the lookups would also visit.
const std::array<IpPhoneModelInfo, 1> k2N = {Plain(18, "Helios", 1408, "")};
const std::array<IpPhoneModelInfo, 1> kAscom = {Plain(54, "Dect", 1934, "")};
const std::array<IpPhoneModelInfo, 2> kAastra = {
    M(26, "6731I", 1729, 1, 0, 2, 1, 1, 1, 1, 0, "", 0, "", 1, 0, "RH", ""),
    M(27, "6755I", 1730, 1, 0, 20, 1, 1, 1, 7, 36, "36", 60, "60", 2, 4, "RH", ""),
};
// Rows don't follow the order of their codes (41, 14, 15 and so on), so a lookup has to scan them
// all.
const std::array<IpPhoneModelInfo, 11> kCiscoLinksys = {
    M(41, "SPA303", 1763, 1, 1, 3, 3, 2, 4, 1, 0, "", 0, "", 1, 3, "RBH", ""),
    M(14, "SPA504G", 1394, 1, 1, 4, 3, 3, 5, 3, 32, "", 0, "", 1, 4, "RBH", ""),
    M(15, "SPA508G", 1400, 1, 1, 8, 3, 3, 9, 3, 32, "", 0, "", 1, 8, "RBH", ""),
    M(33, "SPA509G", 1752, 1, 1, 12, 3, 3, 13, 3, 32, "", 0, "", 1, 12, "RBH", ""),
    Plain(68, "CP-7811", 1999, "RBH"),
    M(67, "CP-7861", 1993, 1, 1, 16, 3, 3, 17, 1, 0, "", 0, "", 1, 0, "RBH", ""),
    Plain(6, "SPA901", 1343, "BH"),
    Plain(57, "SPA921", 1956, "BH"),
    Plain(9, "SPA922", 1370, "BH"),
    M(5, "SPA942", 1308, 1, 1, 4, 3, 2, 5, 1, 0, "", 0, "", 1, 4, "BH", ""),
    M(4, "SPA962", 1307, 1, 1, 6, 3, 2, 7, 3, 32, "", 0, "", 1, 6, "BH", ""),
};
const std::array<IpPhoneModelInfo, 4> kGigaset = {
    Plain(34, "DE310 Ip Pro", 1756, ""),
    M(35, "DE410 Ip Pro", 1757, 1, 1, 7, 3, 3, 8, 3, 14, "", 0, "", 1, 0, "", ""),
    M(36, "DE700 Ip Pro", 1758, 1, 1, 14, 3, 3, 15, 4, 14, "", 0, "", 2, 0, "", ""),
    M(37, "DE900 Ip Pro", 1759, 1, 1, 14, 3, 3, 15, 4, 14, "", 0, "", 2, 0, "", ""),
};
const std::array<IpPhoneModelInfo, 19> kGrandstream = {
    M(30, "GXP110X", 1748, 1, 0, 4, 1, 1, 1, 1, 0, "", 0, "", 1, 0, "RBHT", kRingG),
    Plain(42, "GXP116X", 1822, "RBHT", kRingG),
    Plain(13, "GXP1200", 1388, "RBHT", kRingG),
    Plain(39, "GXP140X", 1761, "RBHT", kRingG),
    Plain(55, "GXP1610/20/25", 1951, "RBHT", kRingG),
    M(64, "GXP1628/30", 1975, 1, 0, 8, 1, 1, 1, 1, 0, "", 0, "", 1, 0, "RBHT", kRingG),
    Plain(40, "GXP1450", 1762, "RBHT", kRingG),
    M(31, "GXP2000", 1750, 1, 0, 7, 1, 1, 1, 3, 56, "", 0, "", 1, 0, "RBHT", kRingG),
    M(7, "GXP2010", 1344, 1, 0, 18, 1, 1, 1, 3, 56, "", 0, "", 2, 0, "RBHT", kRingG),
    M(8, "GXP2020", 1345, 1, 0, 7, 1, 1, 1, 3, 56, "", 0, "", 1, 0, "RBHT", kRingG),
    M(32, "GXP2100", 1751, 1, 0, 7, 1, 1, 1, 1, 0, "", 0, "", 1, 0, "RBHT", kRingG),
    M(11, "GXP2110", 1386, 1, 0, 18, 1, 1, 1, 3, 56, "", 0, "", 2, 0, "RBHT", kRingG),
    M(12, "GXP2120", 1387, 1, 0, 7, 1, 1, 1, 3, 56, "", 0, "", 1, 0, "RBHT", kRingG),
    M(43, "GXP2124", 1837, 1, 1, 32, 5, 3, 5, 1, 0, "", 0, "", 2, 8, "RBHT", kRingG),
    M(47, "GXP2130", 1883, 1, 1, 11, 4, 3, 4, 1, 0, "", 0, "", 2, 3, "RBHT", kRingG),
    M(51, "GXP2140", 1913, 1, 1, 4, 5, 3, 5, 5, 40, "", 0, "", 2, 4, "RBHT", kRingG),
    M(46, "GXP2160", 1871, 1, 1, 30, 7, 3, 7, 1, 0, "", 0, "", 2, 6, "RBHT", kRingG),
    Plain(10, "GXV3140", 281, "RB", kRingG),
    Plain(38, "GXV3175", 1760, "RB", kRingG),
};
// The one row with programmable keys whose first-key columns are 0, so code reading the table
// can't take firstKeyDefault to be at least 1 whenever there are keys.
const std::array<IpPhoneModelInfo, 1> kPanasonic = {
    M(65, "KX-HDV230", 1978, 1, 0, 24, 0, 0, 0, 0, 0, "", 0, "", 2, 0, "RB", kRingP),
};
const std::array<IpPhoneModelInfo, 3> kPolycom = {
    Plain(24, "SPIP 335", 1434, ""),
    M(23, "SPIP 450", 1433, 1, 1, 3, 3, 2, 3, 1, 0, "", 0, "", 1, 3, "", ""),
    M(25, "SPIP 670", 1435, 1, 1, 6, 3, 2, 3, 3, 14, "", 0, "", 1, 6, "", ""),
};
const std::array<IpPhoneModelInfo, 16> kSnom = {
    M(16, "300", 1401, 0, 1, 6, 3, 3, 6, 1, 0, "", 0, "", 1, 0, "RBH", kRingS),
    M(45, "320", 1855, 1, 1, 12, 3, 3, 7, 2, 42, "", 0, "", 2, 0, "RBH", kRingS),
    M(58, "370", 1957, 1, 1, 12, 3, 3, 7, 2, 42, "", 0, "", 2, 0, "RBH", kRingS),
    M(60, "D375", 1959, 1, 1, 12, 3, 3, 7, 2, 42, "", 0, "", 2, 0, "RBH", kRingS),
    M(66, "710", 1979, 1, 1, 5, 3, 3, 6, 4, 18, "", 0, "", 1, 0, "RBH", kRingS),
    M(53, "D715", 1931, 1, 1, 5, 3, 3, 6, 4, 18, "", 0, "", 1, 0, "RBH", kRingS),
    M(49, "720", 1914, 1, 1, 18, 3, 3, 7, 4, 18, "", 0, "", 1, 0, "RBH", kRingS),
    M(61, "D725", 1960, 1, 1, 18, 3, 3, 7, 4, 18, "", 0, "", 1, 0, "RBH", kRingS),
    M(50, "760", 1915, 1, 1, 16, 5, 3, 7, 4, 18, "", 0, "", 1, 0, "RBH", kRingS),
    M(62, "D765", 1961, 1, 1, 16, 5, 3, 7, 4, 18, "", 0, "", 1, 0, "RBH", kRingS),
    M(63, "820", 1962, 1, 1, 12, 5, 3, 5, 1, 0, "", 0, "", 1, 2, "RBH", kRingS),
    M(44, "821", 1841, 1, 1, 12, 5, 3, 5, 1, 0, "", 0, "", 1, 2, "RBH", kRingS),
    M(59, "870", 1958, 1, 1, 15, 3, 3, 5, 1, 0, "", 0, "", 1, 0, "RBH", kRingS),
    M(69, "D785", 2001, 1, 1, 24, 7, 3, 7, 7, 18, "D7", 48, "D7C", 1, 0, "RBH", kRingS),
    M(70, "D717", 2002, 1, 1, 3, 3, 3, 3, 7, 18, "D7", 48, "D7C", 1, 0, "RBH", kRingS),
    M(52, "Vision", 1918, 1, 0, 48, 1, 1, 1, 1, 0, "", 0, "", 6, 0, "", ""),
};
const std::array<IpPhoneModelInfo, 2> kThomson = {
    M(2, "ST2022", 1232, 1, 1, 5, 3, 3, 6, 1, 0, "", 0, "", 1, 0, "RH", ""),
    M(1, "ST2030", 1260, 1, 1, 10, 3, 3, 11, 3, 28, "", 0, "", 2, 0, "RBH", ""),
};
// Code 71 is the only row here whose keys include the lines, which is why IsModelWithKeyLayout
// treats it apart.
const std::array<IpPhoneModelInfo, 7> kYealink = {
    Plain(19, "T20P", 1418, "RBHT"),
    Plain(28, "T22P", 1741, "RBHT"),
    M(20, "T26P", 1419, 1, 0, 10, 1, 1, 1, 5, 38, "EXP38", 38, "EXP39", 1, 0, "RBHT", ""),
    M(21, "T28P", 1420, 1, 0, 10, 1, 1, 1, 5, 38, "EXP38", 38, "EXP39", 1, 0, "RBHT", ""),
    M(22, "T38G", 1421, 1, 0, 10, 1, 1, 1, 5, 38, "EXP38", 38, "EXP39", 1, 0, "RBHT", ""),
    Plain(29, "T18P", 1742, "RBHT"),
    M(71, "T43U", 2003, 1, 1, 21, 3, 3, 22, 3, 60, "EXP43", 0, "", 1, 21, "RBHT", ""),
};

// An entry's position is its block number, so inserting or moving one without changing the VENDOR_
// constants makes the vendor tests answer for the wrong vendor. The second number is compared only
// when the model list is empty; the 0 of vendors with models therefore doesn't clash with code 0
// of the first entry.
const std::array<IpPhoneVendor, kIpPhoneVendorCount> kVendors = {{
    {1231, 0, {}},               // Generic
    {1405, 17, {}},              // Gateway int.
    {1890, 48, {}},              // Ext Pabx
    {575, 3, {}},                // Wi-Fi
    {1944, 0, k2N},              // 2N
    {1954, 56, {}},              // Farfisa
    {1943, 0, kAscom},           // Ascom
    {1935, 0, kAastra},          // Aastra
    {1936, 0, kCiscoLinksys},    // Cisco/Linksys
    {1937, 0, kGigaset},         // Gigaset
    {1938, 0, kGrandstream},     // Grandstream
    {1977, 0, kPanasonic},       // Panasonic
    {1939, 0, kPolycom},         // Polycom
    {1940, 0, kSnom},            // Snom
    {1941, 0, kThomson},         // Thomson
    {1942, 0, kYealink},         // Yealink
}};

// Names of the type codes that stand for a whole vendor, and of the model
// groups of the provisioning pages (codes 72..76).
struct CodeName {
  int code;
  unsigned nameId;
};
// The first five pairs repeat the code and name of the vendors without models in kVendors and have
// to agree with them. The last five are group codes that no model row carries, so FindIpPhoneModel
// returns null for them.
constexpr std::array<CodeName, 10> kOtherTypeNames = {{
    {0, 1231},    // Generic
    {3, 575},     // Wi-Fi
    {17, 1405},   // Gateway int.
    {48, 1890},   // Ext Pabx
    {56, 1954},   // Farfisa
    {72, 282},    // Grandstream GXP20XX/1200
    {73, 1389},   // Grandstream GXP2100/2110/2120
    {74, 1402},   // Cisco SPA50X / SPA30X
    {75, 1976},   // Grandstream GXP16XX
    {76, 2000},   // Cisco CP-78XX
}};

constexpr std::array<int, 3> kThomsonPage = {2, 1, 1};
// Group codes 74 and 76 stand in for single models: 14, 15, 33, 41, 67 and 68 are in the catalogue
// but not on this page.
constexpr std::array<int, 7> kCiscoPage = {6, 9, 5, 4, 74, 57, 76};
// Codes 72, 73 and 75 are groups here; the nine models they cover, such as 13, 32 and 64, aren't
// listed themselves.
constexpr std::array<int, 13> kGrandstreamPage = {72, 10, 73, 30, 38, 39, 40, 42, 43, 46, 47, 51, 75};
// Holds the code of every Snom row in the catalogue. Nothing links the two, so a new model needs
// both a row there and a code here.
constexpr std::array<int, 16> kSnomPage = {16, 45, 44, 49, 50, 52, 53, 58, 59, 60, 61, 62, 63, 66, 69, 70};
constexpr std::array<int, 7> kYealinkPage = {19, 20, 21, 22, 28, 29, 71};
constexpr std::array<int, 3> kPolycomPage = {23, 24, 25};
constexpr std::array<int, 2> kAastraPage = {26, 27};

}  // namespace

std::span<const IpPhoneVendor> GetIpPhoneModelTable() { return kVendors; }

// The result points into the constant table, so the caller neither owns nor frees it. Null means
// the code names no single model, which covers unknown codes, vendor codes such as 17 and group
// codes such as 74.
const IpPhoneModelInfo* FindIpPhoneModel(int model) {
  for (const IpPhoneVendor& vendor : kVendors) {
    for (const IpPhoneModelInfo& m : vendor.models)
      if (m.typeCode == model) return &m;
  }
  return nullptr;
}

// The catalogue is asked first, then the other names: 14 gives 1394 from its row, 74 gives 1402
// from kOtherTypeNames, and 99 gives 0, meaning no name.
unsigned IpPhoneTypeNameId(int model) {
  if (const IpPhoneModelInfo* m = FindIpPhoneModel(model)) return m->typeNameId;
  for (const CodeName& c : kOtherTypeNames)
    if (c.code == model) return c.nameId;
  return 0;
}

bool IsModelOfVendor(int model, int block) {
  // Keeps the index below within the table and also turns away the -1 that VendorBlockOf can
  // return.
  if (block < 0 || block >= kIpPhoneVendorCount) return false;
  const IpPhoneVendor& vendor = kVendors[static_cast<std::size_t>(block)];
  // A vendor without models is recognised by its device code alone, such as 17 for the gateway
  // entry. For other vendors that code is ignored and only the rows count.
  if (vendor.models.empty()) return model == vendor.deviceCode;
  return std::any_of(vendor.models.begin(), vendor.models.end(),
                     [model](const IpPhoneModelInfo& m) { return m.typeCode == model; });
}

bool IsGenericModel(int model) { return IsModelOfVendor(model, VENDOR_GENERIC); }
bool IsGatewayModel(int model) { return IsModelOfVendor(model, VENDOR_GATEWAY); }
bool IsExtPabxModel(int model) { return IsModelOfVendor(model, VENDOR_EXT_PABX); }
bool IsFarfisaModel(int model) { return IsModelOfVendor(model, VENDOR_FARFISA); }
bool IsAastraModel(int model) { return IsModelOfVendor(model, VENDOR_AASTRA); }
bool IsGrandstreamModel(int model) { return IsModelOfVendor(model, VENDOR_GRANDSTREAM); }
bool IsPanasonicModel(int model) { return IsModelOfVendor(model, VENDOR_PANASONIC); }
bool IsSnomModel(int model) { return IsModelOfVendor(model, VENDOR_SNOM); }
bool IsThomsonModel(int model) { return IsModelOfVendor(model, VENDOR_THOMSON); }
bool IsYealinkModel(int model) { return IsModelOfVendor(model, VENDOR_YEALINK); }

bool IsSnomGroupModel(int model) {
  switch (model) {
    // These are the Snom rows whose first module has 18 keys, but the list is kept by hand: a new
    // row of that kind isn't picked up by itself.
    case 49: case 50: case 53: case 61: case 62: case 66: case 69: case 70: return true;
    default: return false;
  }
}

// False only means that none of these vendors has the code, so an unknown code gives false as
// well. Polycom counts here although VendorPageModelList has a page for it.
bool IsUnmanagedPhoneModel(int model) {
  for (int block : {VENDOR_GENERIC, VENDOR_GATEWAY, VENDOR_EXT_PABX, VENDOR_WIFI, VENDOR_2N, VENDOR_FARFISA,
                    VENDOR_POLYCOM}) {
    if (IsModelOfVendor(model, block)) return true;
  }
  return false;
}

bool IsModelWithKeyLayout(int model) {
  if (IsYealinkModel(model) && model != 71) return true;
  if (IsAastraModel(model) || IsPanasonicModel(model)) return true;
  const IpPhoneModelInfo* m = FindIpPhoneModel(model);
  // A code without a row counts as having a key layout, so callers can't take true as proof that
  // the model exists. Code 64 gives true because its lines column is 0, code 43 gives false, and
  // code 17 gives true for want of a row.
  return !m || !m->keysIncludeLines;
}

bool ModelHasKeys(int model) {
  if (IsExtPabxModel(model) || IsModelOfVendor(model, VENDOR_WIFI) || IsGenericModel(model) ||
      IsGatewayModel(model) || IsFarfisaModel(model)) {
    return false;
  }
  // Group codes and unknown codes have no row and so count as having no keys.
  const IpPhoneModelInfo* m = FindIpPhoneModel(model);
  return m && m->hasProgrammableKeys;
}

bool HasProgrammableKeys(const CExtension& ext) {
  if (ext.onServicePort) return false;
  // An IP phone whose model has no keys doesn't end the search: the software-phone test below can
  // still give true.
  if (ext.HasIpPhone() && ModelHasKeys(ext.model)) return true;
  // A local software phone of the kinds "SU" and "SH".
  std::string tag;
  // GetSoftPhoneTag fills the tag, so it has to come before the comparisons. Bit 0x40 of the
  // service flags rules the extension out even when the tag matches.
  return !ext.IsRemote() && ext.GetSoftPhoneTag(tag) && (tag == "SU" || tag == "SH") &&
         (ext.serviceFlags & 0x40) == 0;
}

// Splits the text at the first semicolon into labels and values and pairs them by position.
// "Nessuna,Esterna;,Esterna" gives "Nessuna" with an empty value and "Esterna" with "Esterna". The
// parts are views into the argument, but the entries hold their own copies and may outlive it.
std::vector<RingToneEntry> ParseRingTones(std::string_view ringTones) {
  auto split = [](std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
      const std::size_t comma = text.find(',');
      // Without another comma the count is npos and the rest of the text is taken, so a text with
      // n commas gives n + 1 parts, empty ones included.
      parts.push_back(text.substr(0, comma));
      if (comma == std::string_view::npos) return parts;
      text.remove_prefix(comma + 1);
    }
  };
  std::vector<RingToneEntry> entries;
  if (ringTones.empty()) return entries;
  const std::size_t semicolon = ringTones.find(';');
  std::vector<std::string_view> labels = split(ringTones.substr(0, semicolon));
  // Drops one empty label left by a trailing comma. The values aren't trimmed, since an empty
  // value is a valid one.
  if (labels.size() > 1 && labels.back().empty()) labels.pop_back();
  const std::vector<std::string_view> values =
      semicolon == std::string_view::npos ? std::vector<std::string_view>() : split(ringTones.substr(semicolon + 1));
  // The labels decide the number of entries: a label without a value gets an empty one, and
  // surplus values are dropped.
  for (std::size_t i = 0; i < labels.size(); ++i)
    entries.push_back({std::string(labels[i]), i < values.size() ? std::string(values[i]) : std::string()});
  return entries;
}

// Searches from the end, so among equal values the last entry wins: for entries parsed from "A,B",
// which have no values, an empty text gives 1. The result is -1 when nothing matches or the list
// is empty.
int FindRingTone(const std::vector<RingToneEntry>& entries, std::string_view value) {
  for (std::size_t i = entries.size(); i-- > 0;)
    if (entries[i].value == value) return static_cast<int>(i);
  return -1;
}

std::span<const int> VendorPageModelList(ProvisioningFamily family) {
  switch (family) {
    case ProvisioningFamily::Thomson: return kThomsonPage;
    case ProvisioningFamily::CiscoLinksys: return kCiscoPage;
    case ProvisioningFamily::Grandstream: return kGrandstreamPage;
    case ProvisioningFamily::Snom: return kSnomPage;
    case ProvisioningFamily::Yealink: return kYealinkPage;
    case ProvisioningFamily::Polycom: return kPolycomPage;
    case ProvisioningFamily::Aastra: return kAastraPage;
  }
  // Reached only by a value outside the listed families; the caller then gets an empty list.
  return {};
}

int VendorBlockOf(ProvisioningFamily family) {
  switch (family) {
    case ProvisioningFamily::Thomson: return VENDOR_THOMSON;
    case ProvisioningFamily::CiscoLinksys: return VENDOR_CISCO_LINKSYS;
    case ProvisioningFamily::Grandstream: return VENDOR_GRANDSTREAM;
    case ProvisioningFamily::Snom: return VENDOR_SNOM;
    case ProvisioningFamily::Yealink: return VENDOR_YEALINK;
    case ProvisioningFamily::Polycom: return VENDOR_POLYCOM;
    case ProvisioningFamily::Aastra: return VENDOR_AASTRA;
  }
  // No block has this number, and IsModelOfVendor answers false for it.
  return -1;
}
