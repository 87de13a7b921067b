/*
 * Copies the configuration image into a plain consistency::Model, lets consistency::FindProblems
 * judge that copy and keeps the resulting texts in theApp().ProblemList. GetProblemText and
 * AcceptProblemsFound only read this list, so CheckConfiguration must run before them or they
 * answer for an earlier state. The menu command checks and shows the result in one go, while
 * AcceptProblemsFound turns the list into a question for callers that want to continue.
 */
#include "shell/ConsistencyCheck.h"
#include "image/ConfigImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "extensions/Extension.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionTable.h"
#include "ip/IpPhoneModels.h"
#include "ip/ProvisioningRecords.h"
#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "shell/AppCommands.h"
#include "rules/ConsistencyRules.h"
#include "kit/NexaloApp.h"
#include "store/DataMem.h"
#include "system/PortInfo.h"
#include "ui_helpers/LangTexts.h"
#include "rules/NumberingConflictsModel.h"

namespace {

// Counted in bytes of UTF-8, not in characters, so a text with accented letters holds fewer
// characters than this.
constexpr std::size_t kProblemTextMax = 2000;
constexpr unsigned kNoProblemsId = 966;  // No problems detected in the configuration
constexpr unsigned kProblemsFoundId = 896;    // Be careful, the following problems ...
constexpr unsigned kContinueQuestionId = 195;  // Do you want to continue?
constexpr std::size_t kProblemQuestionMax = 5000;

// The companies in the order of the company list, with their modes and the
// operator of each.
void AddCompanies(consistency::Model& model) {
  for (const auto& record : TheConfigImage().companies.Records()) {
    consistency::Company company;
    company.number = record->number;
    company.name = record->name.Bytes();
    // The low four bits of the mode id pick the operator, which keeps the index within 0 to 15: id
    // 0x12 reads operators[2].
    for (const CWorkingMode& mode : record->modes)
      company.modes.push_back({mode.id, mode.name.Bytes(), record->operators[mode.id & 0x0F]});
    model.companies.push_back(std::move(company));
  }
}

void AddPorts(consistency::Model& model) {
  for (const auto& port : ConfigPortList())
    model.ports.push_back({port->card, port->port, static_cast<int>(port->type), port->options});
}

void AddExtensions(consistency::Model& model) {
  for (const auto& record : TheConfigImage().extensions.Records()) {
    const CExtension& ext = *record;
    consistency::Extension e;
    e.key = ext.key;
    e.label = ext.GetLabel().Bytes();
    e.company = ext.company;
    e.defaultRoute = ext.defaultRoute;
    e.routeMasks = ext.routes;
    // The bound is the size of the model's array, so the image's sharedLines must have at least as
    // many entries.
    for (std::size_t n = 0; n < e.sharedLines.size(); ++n) {
      const CSharedLineEntry& line = ext.sharedLines[n];
      e.sharedLines[n] = {line.fieldsRead, line.first, line.second};
    }
    e.phoneModel = ext.model;
    e.hasIpPhone = ext.HasIpPhone();
    model.extensions.push_back(std::move(e));
  }
}

void AddRoutes(consistency::Model& model) {
  for (const auto& route : TheConfigImage().routes.Records())
    model.routes.push_back({route->key, route->trunkLines});
}

// Each trunk number with its label, number text, trunk lines, company and
// its main and DDI destination in every working mode.
void AddTrunkNumbers(consistency::Model& model) {
  for (const auto& record : TheConfigImage().trunkNumbers.Records()) {
    const CTrunkNumber& trunk = *record;
    consistency::TrunkNumber t;
    t.key = trunk.key;
    t.label = trunk.FormatName().Bytes();
    t.numberText = trunk.number;
    t.trunkLines = trunk.lines;
    t.company = trunk.company;
    // Stops at the smaller of the two mode counts, so neither the model's arrays nor the trunk's
    // are indexed past their end. Model slots beyond kTrunkModes keep their initial values.
    for (int mode = 0; mode < consistency::kModeSlots && mode < kTrunkModes; ++mode) {
      t.destinations[static_cast<std::size_t>(mode)] = trunk.dest[TDC_DESTINATION][static_cast<std::size_t>(mode)];
      t.ddiDestinations[static_cast<std::size_t>(mode)] = trunk.dest[TDC_DDI_POA][static_cast<std::size_t>(mode)];
    }
    model.trunkNumbers.push_back(std::move(t));
  }
}

// Each trunk line with its label (without the port kind) and its port.
void AddTrunkLines(consistency::Model& model) {
  for (const auto& record : TheConfigImage().trunkLines.Records())
    model.trunkLines.push_back({record->key, record->FormatName(false), record->port.card, record->port.port});
}

void AddGroups(consistency::Model& model) {
  for (const auto& record : TheConfigImage().groups.Records())
    model.groups.push_back({record->code, record->GetText().Bytes(), record->members});
}

// Each DDI table with its label and its entries' numbers and incoming
// suffixes (empty tables and duplicated suffixes are reported).
void AddDdiTables(consistency::Model& model) {
  for (const auto& table : TheConfigImage().ddiTables.Records()) {
    consistency::DdiTable t;
    t.key = table->key;
    t.label = table->FormatLabel();
    for (const CDdiEntry* entry : table->Entries()) t.entries.push_back({entry->number, entry->incomingSuffix});
    model.ddiTables.push_back(std::move(t));
  }
}

// The display names of the model groups and the version chosen for each in
// the image's provisioning selections.
void AddProvisioning(consistency::Model& model) {
  const CProvisioningRecords& selections = TheConfigImage().provisioning;
  for (int family = 0; family < consistency::kPhoneFamilies; ++family) {
    consistency::ProvisioningFamily& f = model.provisioning[static_cast<std::size_t>(family)];
    // Counts the model groups within one family and restarts at 0 for the next, so the nth group
    // code is paired with the nth selection of its family.
    int slot = 0;
    for (int code : consistency::PhoneFamilyGroupCodes(family)) {
      const unsigned id = IpPhoneTypeNameId(code);
      // A code without a name id still adds an empty name. Both lists grow by one on each pass, so
      // typeNames[i] and versionLabels[i] describe the same group.
      f.typeNames.push_back(id ? LoadLangString(id) : std::string());
      const ProvisioningSelection* selection = selections.Selection(static_cast<::ProvisioningFamily>(family), slot++);
      // A group with no selection gets an empty label instead of being skipped, which would shift
      // the labels after it.
      f.versionLabels.push_back(selection ? selection->versionLabel.Bytes() : std::string());
    }
  }
}

// Checks afresh each time, so the prompt shows the configuration as it is now and not the list
// left by an earlier save.
void OnCheckConfiguration() {
  CheckConfiguration();
  if (theApp().ProblemList.empty()) {
    MessageBoxOkId(kNoProblemsId);
    return;
  }
  platform::ShowPrompt(GetProblemText(), kAppCaption, platform::MB_OK);
}

}  // namespace

// Starts from an empty model on each call, which the Add functions rely on because they append.
// Each of them fills a member of its own and reads none of the others, so their order does not
// matter.
consistency::Model CurrentConsistencyModel() {
  consistency::Model model;
  model.generation = theApp().PbxGeneration;
  AddCompanies(model);
  AddPorts(model);
  AddExtensions(model);
  AddTrunkNumbers(model);
  AddTrunkLines(model);
  AddGroups(model);
  AddDdiTables(model);
  AddProvisioning(model);
  model.numbering = CurrentNumberingModel();
  AddRoutes(model);
  return model;
}

// The assignment replaces the whole list, so problems solved since the last check disappear from
// it.
void CheckConfiguration() { theApp().ProblemList = consistency::FindProblems(CurrentConsistencyModel()); }

std::string GetProblemText() {
  std::string text;
  for (const std::string& problem : theApp().ProblemList) {
    text += problem;
    text += '\n';
    // Tested after a problem is added, so the text may overshoot before the loop ends: 1990 bytes
    // plus a 30-byte problem and its newline make 2021, which the cut below brings back to 2000.
    // At exactly 2000 the loop goes on.
    if (text.size() > kProblemTextMax) break;
  }
  return platform::CutUtf8(std::move(text), kProblemTextMax);
}

bool AcceptProblemsFound() {
  // Nothing is asked when the list is empty. The list is not refreshed here, so the caller runs
  // CheckConfiguration first, as OnSaveFile does.
  if (theApp().ProblemList.empty()) return true;
  // The closing question comes last and would be the first part lost to the cut. With at most 2000
  // bytes of problems in the middle, it survives as long as the two language texts stay below
  // nearly 3000 bytes together.
  std::string question =
      LoadLangString(kProblemsFoundId) + "\n\n" + GetProblemText() + "\n" + LoadLangString(kContinueQuestionId);
  return YesNoBox(platform::CutUtf8(std::move(question), kProblemQuestionMax), true);
}

void InstallCheckCommands() {
  RegisterCommandHandler(kCmdCheckConfiguration, OnCheckConfiguration);
}
