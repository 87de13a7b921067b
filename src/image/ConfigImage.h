#pragma once
// The configuration image: every table of the configuration as records, built
// from the items of the data memory. The tree, the list view and the
// equipment view show it; none of them owns it. One image exists, reached
// through TheConfigImage().
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ddi_lcr/LcrRecords.h"
#include "ddi_lcr/DdiRecords.h"
#include "ddi_lcr/IntercallRecords.h"
#include "extensions/ExtensionRecords.h"
#include "groups/GroupRecords.h"
#include "groups/CompanyRecords.h"
#include "groups/HolidayRecords.h"
#include "ip/IpClientServiceRecords.h"
#include "ip/NetworkNodeRecords.h"
#include "ip/WebRelayRecords.h"
#include "ip/ProvisioningRecords.h"
#include "store/ConfigTable.h"
#include "system/AuxChargeRecords.h"
#include "system/EquipmentRecords.h"
#include "system/ErrorMessageRecords.h"
#include "system/ExpansionRecords.h"
#include "system/PublicDirRecords.h"
#include "system/NumberingPlanRecords.h"
#include "system/SystemRecords.h"
#include "system/SysTimeoutRecords.h"
#include "extensions/PhoneBoxRecords.h"
#include "system/VoiceMailPorts.h"
#include "trunks/TrunkLineRecords.h"
#include "trunks/TrunkNumberRecords.h"
#include "trunks/BarringRecords.h"
#include "trunks/RouteRecords.h"

// What follows a configuration destroyed: a new configuration (New, a
// connection's read, a whole file, a Disconnect or lost link that frees it),
// or the same one loaded again (Refresh, the read back after Save on Pabx,
// the copy put back when that read fails).
enum class NextConfiguration { New, Same };

class CConfigImage {
 public:
  CConfigImage();
  CConfigImage(const CConfigImage&) = delete;
  CConfigImage& operator=(const CConfigImage&) = delete;

  CHolidayRecords holidays;
  CGroupRecords groups;
  CCompanyRecords companies;
  CExtensionRecords extensions;
  CTrunkLineRecords trunkLines;
  CTrunkNumberRecords trunkNumbers;
  CSysTimeoutRecords timeouts;
  CNumberingPlanRecords numberingPlan;
  CProvisioningRecords provisioning;  // the IP phones' firmware selections
  CSystemRecords& system = ConfigSystemRecords();  // the one the equipment reads
  CEquipmentRecords equipment;
  CPublicDirRecords publicDir;
  CLcrRecords lcr;  // least-cost routing: carriers, dialling codes, scales
  CRouteRecords routes;
  CBarringTableRecords barringTables;
  CDdiTableRecords ddiTables;
  CIntercallRecords intercall;
  CExpansionRecords expansions;  // expansion cabinets (class 0x3C)
  CPhoneBoxRecords phoneBoxes;
  CAuxChargeRecords auxCharges;  // the charge documentation's auxiliary services
  CNetworkNodeRecords networkNodes;
  CErrorMessageRecords errorMessages;  // the PBX's error messages (class 0x50)
  CIpClientServiceRecords ipClientServices;  // the SMTP, SMS and CTI servers, the UC app (class 0x2B)
  CWebRelayRecords webRelays;  // web relays and their pulse durations (class 0x3D)

  // Every table, in the order the image was built.
  const std::vector<CConfigTable*>& Tables() const { return tables_; }
  // The table that loads the item, or null.
  CConfigTable* TableOfItem(std::uint16_t token, std::uint16_t id) const;

  // ---- Lifecycle ----
  // The image of a new configuration: destroyed (Destroy), then the default
  // equipment and its ports, the records every table starts with (the two
  // service extensions ...), generation 6 and nothing modified. Stops at a
  // step that fails; false then.
  [[nodiscard]] bool ResetConfiguration();
  // Resets what a load does not rewrite beyond the tables' own Clear: the
  // options of the CPU card's Ethernet port.
  void ResetBeforeLoad();
  // The provisioning defaults before a whole load: PBX generation 6, no code
  // version known, the provisioning table emptied (the maker's versions-list
  // address).
  void ResetIpPhoneProvisioning();
  // After the items of a whole configuration were loaded: what the equipment
  // derives (DeriveEquipment), and the extensions' port flags.
  void FinishLoad();

  // Hands an item just stored in the data memory to the table of its class.
  // Items of a class no table loads stay in the data memory only.
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length);
  // Tells the table of the item's class that the item is no longer stored.
  void ForgetItem(std::uint16_t token, std::uint16_t id);
  // Every table's records as their items feed them (CConfigTable::DescribeRecords).
  std::string DescribeRecords() const;
  // Frees the records of every table and the small lists; the equipment
  // definitions stay.
  void Clear();
  // The image of an empty data memory: no records, the system record and the
  // cards as no item feeds them, those cards' ports; the definitions stay.
  void Empty();
  // The data memory and the image emptied together, so that no record stays
  // that no item feeds. What the configuration carries beside its items goes
  // with them: it is no file's (ConfigFilePath emptied), has nothing unsent
  // and nothing modified (whatever loads next sets the marks it brings).
  // The lists' sorts go too when a new configuration follows; they stay when
  // the same one is loaded again (a read of the same PBX, a copy put back).
  void Destroy(NextConfiguration next);
  // One part of a kind of ClearDataMem (the public directory, least-cost
  // routing) removed from the data memory, each item forgotten by its
  // table as any removed item is; the part has nothing left unsent.
  void DestroyPart(int kind);
  // Back to the image of a program just started: the definitions parsed
  // anew, no view state, the image an empty data memory gives.
  void ResetState();
  // The records of a new configuration, table by table; false at the first
  // table whose writes failed.
  [[nodiscard]] bool ResetToNew();
  // Every table removes its references to the key of a deleted record; false
  // at the first failure.
  [[nodiscard]] bool DeleteReferencesTo(std::uint16_t key);
  // Every table removes its settings of a deleted working mode; false at the
  // first failure.
  [[nodiscard]] bool DeleteWorkingModeReferences(std::uint8_t company, int mode);
  // Every table moves its records of an erased company to company 0; false at
  // the first failure.
  [[nodiscard]] bool DeleteCompanyReferences(std::uint8_t company);

  // ---- The voice-mail port list ----
  // Image state that no item feeds; pages and rules only look it up.
  const VoiceMailPortList& VoiceMailPorts() const { return voiceMailPorts_; }
  // The list of a new configuration: its one default entry, whatever it
  // held before.
  void ResetVoiceMailPortsToNew();
  // No voice mail known, as a clear or a load leaves the list.
  void ForgetVoiceMailPorts() { voiceMailPorts_.clear(); }

 private:
  // What the equipment derives follows an item just applied or forgotten.
  void DeriveAfterItem(std::uint16_t token, std::uint16_t id);
  // Registers a table for the classes it names.
  void Register(CConfigTable& table);

  struct Route {
    TokenRange range;
    CConfigTable* table;
  };
  std::vector<CConfigTable*> tables_;
  VoiceMailPortList voiceMailPorts_;
  std::array<std::vector<Route>, 256> byClass_{};
};

CConfigImage& TheConfigImage();

// The state block of the image's equipment (diagnostic mode of the open
// link), and the label lists of its CPU card.
CDiagnosticState& TheDiagnosticState();
EquipmentLabelLists& TheEquipmentLabels();

// The card type of a card position in the image's equipment (0..63).
int GetConfiguredSlotKind(int position);
