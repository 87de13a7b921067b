#include "image/ConfigImage.h"

#include <optional>

#include "image/RecordDispatcher.h"
#include "platform/ListViewStates.h"
#include "platform/Texts.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ImageHooks.h"
#include "system/EquipmentDerive.h"
#include "system/PortInfo.h"
#include "store/UnsentItems.h"

// The order of registration is the order in which a new configuration's
// records are written: holidays, the "OPERATOR" group, company 0, the service
// extensions, the system timers, the feature codes, the IP phones'
// provisioning defaults and the system record, the default barring tables,
// the Intercall events. Items go to the first registered table that takes
// them: the provisioning table takes its items of class 0x27 before the
// system record.
CConfigImage::CConfigImage() {
  Register(holidays);
  Register(groups);
  Register(companies);
  Register(extensions);
  Register(trunkLines);
  Register(trunkNumbers);
  Register(timeouts);
  Register(numberingPlan);
  Register(provisioning);
  Register(system);
  Register(equipment);
  Register(publicDir);
  Register(lcr);  // writes nothing: a new configuration has no least-cost routing
  Register(routes);
  Register(barringTables);
  Register(ddiTables);
  Register(intercall);
  Register(expansions);
  Register(phoneBoxes);
  Register(auxCharges);  // writes nothing: a new configuration has no service
  Register(networkNodes);
  Register(errorMessages);
  Register(ipClientServices);
  Register(webRelays);
  // The tables that read another one get it from here, never through the image.
  groups.UseVoiceMailPorts(voiceMailPorts_);
  extensions.UseCompanies(companies);
  trunkNumbers.UseTables(companies, extensions);
  intercall.UseExtensions(extensions);
  system.UseNetworkNodes(networkNodes);
  // Items stored from the PBX or from a file reach the tables from now on.
  InstallImageHooks({&ApplyConfigRecord, &ForgetConfigRecord, &GetConfiguredSlotKind});
}

void CConfigImage::Register(CConfigTable& table) {
  tables_.push_back(&table);
  for (const TokenRange& range : table.TokenRanges())
    for (unsigned cls = range.first >> 8; cls <= static_cast<unsigned>(range.last >> 8); ++cls)
      byClass_[cls].push_back({range, &table});
}

CConfigTable* CConfigImage::TableOfItem(std::uint16_t token, std::uint16_t id) const {
  for (const Route& route : byClass_[ClassOfToken(token)])
    if (token >= route.range.first && token <= route.range.last && route.table->TakesItem(token, id))
      return route.table;
  return nullptr;
}

void CConfigImage::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
  static const std::uint8_t kEmpty = 0;
  if (!value) {
    value = &kEmpty;
    length = 0;
  }
  if (CConfigTable* table = TableOfItem(token, id)) table->ApplyItem(token, id, value, length);
  DeriveAfterItem(token, id);
}

void CConfigImage::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (CConfigTable* table = TableOfItem(token, id)) table->ForgetItem(token, id);
  DeriveAfterItem(token, id);
}

void CConfigImage::DeriveAfterItem(std::uint16_t token, std::uint16_t id) {
  std::vector<std::uint16_t> sideChanges;
  if (DerivesEquipment(token))
    sideChanges = DeriveEquipment(equipment.ModelToLoad());
  else if (ClassOfToken(token) == 0x33)
    sideChanges = DerivePort(equipment.ModelToLoad(), id);
  // The extensions on a port that changed sides know it (their basic-rate
  // port flag).
  for (std::uint16_t code : sideChanges) extensions.RecomputePortFlagsOn(code);
}

std::string CConfigImage::DescribeRecords() const {
  std::string out;
  for (const CConfigTable* table : tables_) table->DescribeRecords(out);
  return out;
}

void CConfigImage::Clear() {
  for (CConfigTable* table : tables_) table->Clear();
  ForgetVoiceMailPorts();
}

void CConfigImage::Empty() {
  Clear();  // the system record as no item feeds it, too
  // The equipment as an empty data memory gives it: each position as an
  // absent card code leaves it (a CPU card first in each unit) and the ports
  // of those cards; the definitions stay.
  equipment.ModelToLoad().ClearEquipment();
  static_cast<void>(WriteDefaultCardCodes(equipment.ModelToLoad(), false));  // in memory only: nothing is written
  DeriveEquipment(equipment.ModelToLoad());
}

void CConfigImage::Destroy(NextConfiguration next) {
  ClearDataMem(CLEAR_ALL);
  Empty();
  CConfigState& state = TheConfigState();
  state.ConfigFilePath.clear();
  ForgetUnsentMarks();
  state.StoppedSettles.clear();
  if (next == NextConfiguration::New) ListViewStates().Clear();
}

void CConfigImage::DestroyPart(int kind) {
  for (const sConfigKey key : DataMem().Keys()) {
    const std::uint16_t token = TokenOfKey(key);
    if (!ClassInClearKind(ClassOfToken(token), kind)) continue;
    DataMem().Remove(key);
    ForgetItem(token, IdOfKey(key));
  }
  DropUnsentParts(PartsOfClearKind(kind));
}

namespace {

// The equipment of an empty data memory, with the definitions parsed in a
// language: it is the same each time, and every fixture and fuzz input resets
// to it, so it is made once per language and copied. It is kept only while
// no extra texts are in force (they may rename what the definitions name).
struct EmptyMemoryEquipment {
  int language = 0;
  std::optional<CEquipmentModel> model;
};

EmptyMemoryEquipment& KeptEmptyMemoryEquipment() {
  static EmptyMemoryEquipment kept;
  return kept;
}

}  // namespace

void CConfigImage::ResetState() {
  // As the program starts: the definitions parsed anew (in the language in
  // force), no view state, and the image an empty data memory gives.
  EmptyMemoryEquipment& kept = KeptEmptyMemoryEquipment();
  const int language = platform::UiLanguage();
  const bool keepable = DataMem().Empty() && !platform::ExtraTextsSet();
  if (keepable && kept.model && kept.language == language) {
    ListViewStates().Clear();
    Clear();
    equipment.ModelToLoad() = *kept.model;
    return;
  }
  equipment.ModelToLoad() = CEquipmentModel();
  ParseSystemTypeText(equipment.ModelToLoad());
  ListViewStates().Clear();
  Empty();
  if (keepable) {
    kept.language = language;
    kept.model = equipment.ModelToLoad();
  }
}

bool CConfigImage::ResetToNew() {
  for (CConfigTable* table : tables_)
    if (!table->ResetToNew()) return false;
  return true;
}

bool CConfigImage::DeleteReferencesTo(std::uint16_t key) {
  for (CConfigTable* table : tables_)
    if (!table->DeleteReferencesTo(key)) return false;
  return true;
}

bool CConfigImage::DeleteWorkingModeReferences(std::uint8_t company, int mode) {
  for (CConfigTable* table : tables_)
    if (!table->DeleteWorkingModeReferences(company, mode)) return false;
  return true;
}

bool CConfigImage::DeleteCompanyReferences(std::uint8_t company) {
  for (CConfigTable* table : tables_)
    if (!table->DeleteCompanyReferences(company)) return false;
  return true;
}

bool CConfigImage::ResetConfiguration() {
  Destroy(NextConfiguration::New);
  CEquipmentModel& eq = equipment.ModelToLoad();
  if (!WriteDefaultCardCodes(eq, true)) return false;
  ParseSystemTypeText(eq);
  FreePortList(eq);
  DeriveEquipment(eq);
  // The tables write the records of a new configuration, in the order of
  // their registration.
  if (!ResetToNew()) return false;
  ResetVoiceMailPortsToNew();
  // A new configuration holds no change of the user's: what its records
  // wrote off line is nothing to save or send.
  ForgetUnsentMarks();
  return true;
}

void CConfigImage::ResetVoiceMailPortsToNew() {
  voiceMailPorts_.clear();
  AppendDefaultVoiceMailEntry(voiceMailPorts_);
}

void CConfigImage::ResetBeforeLoad() {
  // (The system record and the companies are back to their defaults since
  // Clear.) The Ethernet port of the CPU card: its options are rewritten by the load.
  CEquipmentModel& eq = equipment.ModelToLoad();
  const int slot = GetEthernetSlot(eq);
  if (slot >= 0 && slot < kCardPositions && eq.cardType[static_cast<std::size_t>(slot)] == CARD_CPU)
    if (CPortInfo* port = FindPortToLoad(eq.portList, static_cast<unsigned>(slot), 0)) port->options = 0;
}

void CConfigImage::ResetIpPhoneProvisioning() {
  CConfigState& state = TheConfigState();
  state.PbxGeneration = 6;
  for (auto& part : state.PbxCodeVersion) part.present = 0;
  provisioning.ResetBlock();
}

void CConfigImage::FinishLoad() {
  DeriveEquipment(equipment.ModelToLoad());
  extensions.RecomputePortFlags();
}

CConfigImage& TheConfigImage() {
  static CConfigImage image;
  return image;
}

// Routes an item by its class to the table of the configuration image that
// registered the class; the table finds or creates the record. Classes no
// table loads stay in the data memory only, and are saved and uploaded like
// any other.
void ApplyConfigRecord(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
  TheConfigImage().ApplyItem(token, id, value, length);
}

void ForgetConfigRecord(std::uint16_t token, std::uint16_t id) { TheConfigImage().ForgetItem(token, id); }
