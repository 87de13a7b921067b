/*
 * Surrounds the creation and erasing of plug-in ports with the questions the user is asked and the
 * messages the tree gets. For a new plug-in, AskPortBaseNumbers collects the base numbers, has the
 * ports created and hands the outcome to ShowPortCreation. For a removal, ConfirmPlugInRemoval
 * only counts and asks, while ErasePlugInsNotHeld does the erasing once the card code is written.
 */
#include "equipment/ui/PlugInPortCreation.h"

#include <string>

#include "kit/ModuleHost.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"
#include "kit/TableModule.h"
#include "store/ui/ReplyWaitLoop.h"
#include "rules/PlugInPorts.h"
#include "rules/PortUsers.h"
#include "system/EquipmentModel.h"
#include "system/PortLabel.h"
#include "equipment/ui/BaseNum.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kPortsLeftId = 62301;  // These ports were left without their extensions or trunk lines:
constexpr unsigned kRemovesUsersId = 64050;  // This change takes out ports and erases ... on them:
constexpr unsigned kExtensionsId = 64051;    // extensions
constexpr unsigned kTrunkLinesId = 64052;    // trunk lines
constexpr unsigned kConfirmEraseId = 605;    // Do you confirm the erasing?

// The tree's just-created keys of a table, and the refresh that adds them.
void ShowCreated(int kind, const std::vector<std::uint16_t>& keys) {
  // The keys are stored before the refresh is posted, so they are in place when it is handled. The
  // final 1 in the message marks a refresh with created keys; PostTableRefresh sends 0.
  if (CTableModule* module = HostedModule(kind)) module->keysToSelect.assign(keys.begin(), keys.end());
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(kind), 1);
}

int AskBase(CBaseNum::Form form, int reserved) {
  CBaseNum dialog(form, store::WaitMainWindow());
  dialog.SetReservedNumber(reserved);
  dialog.DoModal();
  return dialog.Result();  // the proposal when closed without OK
}

}  // namespace

bool ConfirmPlugInRemoval(int position, const std::array<std::int32_t, kModulesPerCard>& removed) {
  const CEquipmentModel& model = ConfigEquipment();
  int extensions = 0;
  int trunkLines = 0;
  for (int module = 0; module < kModulesPerCard; ++module) {
    // Users are summed over all module places, so the user gets one question for the whole card
    // rather than one per module.
    const PlugInPortUsers users =
        CountPlugInPortUsers(model, position, module, removed[static_cast<std::size_t>(module)]);
    extensions += users.extensions;
    trunkLines += users.trunkLines;
  }
  if (extensions == 0 && trunkLines == 0) return true;
  const std::string text = LoadLangString(kRemovesUsersId) + "\n" + std::to_string(extensions) + " " +
                           LoadLangString(kExtensionsId) + ", " + std::to_string(trunkLines) + " " +
                           LoadLangString(kTrunkLinesId) + "\n" + LoadLangString(kConfirmEraseId);
  return YesNoBox(text, true);
}

PortCreation AskPortBaseNumbers(int position, int module, int plugInType) {
  const CEquipmentModel& model = ConfigEquipment();
  const PortBaseQuestions ask = PortBasesToAsk(model, position, module, plugInType);
  // The defaults stand for a kind that needs no question, since the creation below takes both
  // bases either way.
  int analogueBase = kDefaultAnalogueBase;
  int s0Base = kDefaultS0Base;
  if (ask.analogue) analogueBase = AskBase(CBaseNum::Normal, 0);
  // The analogue base is reserved only if it was just asked for; otherwise 0 is passed, even
  // though analogueBase holds its default.
  if (ask.s0) s0Base = AskBase(CBaseNum::S0, ask.analogue ? analogueBase : 0);
  PortCreation made;
  // A creation that stops says so in `made`.
  static_cast<void>(CreatePlugInPorts(model, position, module, plugInType, analogueBase, s0Base, made));
  ShowPortCreation(made);
  return made;
}

void ShowPortCreation(const PortCreation& made) {
  if (!made.extensions.empty()) ShowCreated(TK_EXTENSIONS, made.extensions);
  // A new operator group is shown as a created leaf. If only operatorExtension is set, the groups
  // get a plain refresh with nothing to select.
  if (made.operatorGroupCreated)
    ShowCreated(TK_GROUPS, {0x2000});
  else if (made.operatorExtension)
    platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_GROUPS, 0);
  if (made.trunkNumberCreated) ShowCreated(TK_TRUNK_NUMBERS, {kFirstTrunkNumberKey});
  if (!made.trunkLines.empty()) ShowCreated(TK_TRUNK_LINES, made.trunkLines);
  // The warning depends on portsLeft alone, not on the stopped flag, so a creation that went on
  // past a port is reported too.
  if (made.portsLeft.empty()) return;
  std::string text;
  if (made.refusalId != 0) text = LoadLangString(made.refusalId) + " (" + made.refusalSubject + ")\n";
  text += LoadLangString(kPortsLeftId);
  // A port code holds the card in its high byte and the port in its low byte: 0x0203 is card 2,
  // port 3.
  std::string labels;
  for (std::uint16_t code : made.portsLeft)
    labels += (labels.empty() ? "" : ", ") + FormatPortLabel(code >> 8, code & 0xFF);
  text += "\n" + labels;
  platform::ShowPrompt(text, kAppCaption, platform::MB_OK | platform::MB_ICONWARNING);
}

void PostTableRefresh(int kind) {
  platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, static_cast<platform::WPARAM>(kind), 0);
}

bool PlugInPlaceChanges(std::int32_t before, std::int32_t after) {
  // Types 0 and 1 both count as empty: 0 to 1 is no change, 1 to 5 is one, 5 to 5 is none.
  return before != after && !(IsZeroOrOne(before) && IsZeroOrOne(after));
}

bool ErasePlugInsNotHeld(int position, int cardType, const std::array<std::int32_t, kModulesPerCard>& before) {
  if (position < 0 || position >= kCardPositions) return true;
  const CEquipmentModel& model = ConfigEquipment();
  const auto pos = static_cast<std::size_t>(position);
  PortUsersRemoved total;
  bool ok = true;
  for (int module = 0; ok && module < kModulesPerCard; ++module) {
    const auto m = static_cast<std::size_t>(module);
    // What the PBX holds is read at each place: the deletions wait for it.
    if (model.cardType[pos] == cardType && !PlugInPlaceChanges(before[m], model.plugInType[pos][m])) continue;
    PortUsersRemoved removed;
    // The counts are added even when the erasing fails, so the refreshes below cover a partial
    // result. If module 0 loses two extensions and module 1 fails after one, the total is 3, the
    // extensions are refreshed and the result is false.
    ok = ErasePlugInPorts(model, position, cardType, module, before[m], &removed);
    total.extensions += removed.extensions;
    total.trunkLines += removed.trunkLines;
  }
  if (total.extensions > 0) PostTableRefresh(TK_EXTENSIONS);
  if (total.trunkLines > 0) PostTableRefresh(TK_TRUNK_LINES);
  return ok;
}
