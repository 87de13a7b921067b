// Every editor of the catalog is held to the merge sweep: a class has a case
// of the sweep's tables that drives it (a page: a case that saves its sheet
// with that page's fields changed), or a reason why no case can show a save
// merging onto what is stored.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EditorCatalog.h"
#include "RefusedWriteSweep.h"

namespace linktest {
namespace mergecatalog {

// Cross-checks a hand-kept table of editor classes against two lists held elsewhere: the editor
// catalog and the merge sweep's cases. Coverages() supplies the rows, and the one test walks them
// twice over. It first goes from row to catalog and sweep, so a row can't name an unknown class or
// case, and then from catalog to rows, so no class is left out. No dialog is opened and no PBX is
// driven here: everything is matched by name, so renaming a class or a case elsewhere means
// changing its row too.
struct Coverage {
  // Matched as text with the catalog's names, so it must be spelled exactly as there, qualifier
  // included: "store::CDateTime" would not be found as "CDateTime".
  const char* className;
  // One case may serve several classes, as "TableEditors/LcrScales" does for CLcrTarif and
  // CModTarif, and one class may need several. Only the existence of the name is checked here, so
  // whoever adds a row must see that the case really drives the class.
  std::vector<std::string> cases;  // "Suite/Case" of the sweep's tables
  // Left out of a row that has cases, which makes it null. A row without cases must still write
  // the empty braces before its reason, since the members are filled in order.
  const char* reason = nullptr;    // when no case: why none is needed
};

// For dialogs that only make new records, such as CNewHol. A creation dialog that does have a
// merge case, such as CNewGrp, lists that case instead, because a row can't carry both.
constexpr const char* kCreationOnly = "a creation only: the creation sweep's";
// Given only where no case is listed: CDelete and CExtDir name erase cases of the sweep and so
// take no reason.
constexpr const char* kEraseOnly = "erases only: nothing is left to merge onto";
// Checked by SystemTypePage.IsOfferedOnlyOffLine.
constexpr const char* kOffLineOnly = "offered only off line: saves into the image, with no PBX beside it";

// The table is built on the first call and is the same object on every later one. The order of the
// rows has no effect on the test, so a new row can go anywhere, but a class may have only one:
// further cases go into the list of its existing row.
const std::vector<Coverage>& Coverages() {
  static const std::vector<Coverage> table = {
      {"CConfCO", {"FurtherEditors/CoPortMultiFrequency"}},
      {"CConfPhAs", {"ExtensionEditors/VendorPageAastra"}},
      {"CConfPhGs", {"ExtensionEditors/VendorPage"}},
      {"CConfPhLk", {"ExtensionEditors/VendorPageCisco"}},
      {"CConfPhPo", {"ExtensionEditors/VendorPagePolycom"}},
      {"CConfPhSn", {"ExtensionEditors/VendorPageSnom"}},
      {"CConfPhTh", {"ExtensionEditors/VendorPageThomson"}},
      {"CConfT0", {"FurtherEditors/IsdnPortPointToPoint"}},
      {"CDorvikuc", {"TableEditors/UcApp", "FurtherEditors/UcAppStored"}},
      {"CExpConf", {"FurtherEditors/ExpansionUnitPage"}},
      {"CModEchoD", {"MoreEditors/EchoSuppression", "MoreEditors/EchoSuppressionStored"}},
      {"CModListN", {"FurtherEditors/DiversionNumberList"}},
      {"CModPBox", {"FurtherEditors/PhoneBoxModify"}},
      {"CModeComm", {"FurtherEditors/SwitchingTimes"}},
      {"CNNSet", {"FurtherEditors/NetworkNodeSettings"}},
      {"CNetNodes", {"FurtherEditors/NetworkNodeErase"}},
      {"CNumVPN", {"FurtherEditors/NewVpnExtensions"}},
      {"CRinumSuf", {"TableEditors/DdiSuffixRenumbering"}},
      {"CSysType", {}, kOffLineOnly},
      {"CTelIpPre", {"ExtensionEditors/NewPreRegisteredIpPhones"}},
      {"CTkIpConf", {"FurtherEditors/TrunkNumberIpLine"}},
      {"CVMParams", {"PageEditors/VoiceMailCard"}},
      {"CACD", {"ExtensionEditors/AcdNumbersErase"}},
      {"CCpChoo", {}, "chooses the company a table view shows; writes nothing to the PBX"},
      {"CDDITable", {"TableEditors/DdiTableEntries", "TableEditors/DdiAutoGeneration", "TableEditors/DdiSuffixRenumbering"}},
      {"CDelete", {"Editors/EraseGroup", "Editors/EraseCompany", "ExtensionEditors/ExtensionErase"}},
      {"CErrorMsg", {}, kEraseOnly},
      {"CExtAlarm", {"ExtensionEditors/ExtensionAlarmsPage"}},
      {"CExtAnsGp", {"ExtensionEditors/ExtensionAnswerGroupsPage"}},
      {"CExtDir", {"ExtensionEditors/PrivateDirectoryErase", "MovingEditors/PrivateDirectoryEntryMoved"}},
      {"CExtDiv", {"Editors/ExtensionDiversionsPage"}},
      {"CExtKeys", {"ExtensionEditors/ExtensionKeysPage", "ExtensionEditors/ExtensionKeysPageWithoutLayout"}},
      {"CExtMobil", {"ExtensionEditors/ExtensionMobilityPage"}},
      {"CExtOpt", {"ExtensionEditors/ExtensionOptionsPage"}},
      {"CExtParam", {"ExtensionEditors/ExtensionParametersPage"}},
      {"CExtRestr", {"ExtensionEditors/ExtensionBarringPage"}},
      {"CExtRoute", {"ExtensionEditors/ExtensionRoutesPage"}},
      {"CExtTim", {"ExtensionEditors/ExtensionTimeoutsPage"}},
      {"CGrpDiv", {"Editors/GroupDiversionsPage"}},
      {"CGrpListE", {"Editors/NewGroupWithMembers", "MoreEditors/GroupMembersPage"}},
      {"CICTbDest", {"TableEditors/IntercallDestinations"}},
      {"CIpPhone", {"ExtensionEditors/IpPhonePage"}},
      {"CLanguage", {}, "the program's language: writes nothing to the PBX"},
      {"CLcrPref", {"TableEditors/DiallingCodeErase"}},
      {"CLcrTarif", {"TableEditors/LcrScales"}},
      {"CMFList", {"Editors/NewWorkingMode", "CompanyMoves/EraseWorkingModeWithRecords"}},
      {"CMailServ", {"TableEditors/MailServices"}},
      {"CModDDIE", {"TableEditors/DdiTableEntries"}},
      {"CModDDITb", {"TableEditors/DdiTablesModify"}},
      {"CModDir", {"MovingEditors/PublicDirectoryEntryMoved"}},
      {"CModInt", {"Editors/ExtensionModify", "CompanyMoves/MoveExtensionToCompany"}},
      {"CModKey", {"ExtensionEditors/KeyProgramming"}},
      {"CModMode", {"Editors/NewWorkingMode"}},
      {"CModNumP", {"TableEditors/ServiceModify"}},
      {"CModPDir", {"MovingEditors/PrivateDirectoryEntryMoved"}},
      {"CModPref", {"Editors/NewDiallingCode"}},
      {"CModRelayT", {"TableEditors/RelayDurations"}},
      {"CModRestr", {"Editors/BarringTable"}},
      {"CModTarif", {"TableEditors/LcrScales"}},
      {"CModTim", {"TableEditors/TimerModify"}},
      {"CModTkN", {"CompanyMoves/MoveTrunkNumberToCompany"}},
      {"CModVPN", {"Editors/NewVpnNode"}},
      {"CMusic", {"Editors/SystemSheet", "Editors/SystemMusicPage"}},
      {"CNewCarr", {"Editors/NewCarrier", "TableEditors/CarrierModify"}},
      {"CNewDDI", {"Editors/NewDdiTable"}},
      {"CNewGrp", {"Editors/NewGroupWithMembers"}},
      {"CNewICD", {"TableEditors/IntercallDestinations"}},
      {"CNewRelay", {"TableEditors/NewRelay", "TableEditors/RelayRenumbered"}},
      {"CNewRoute", {"TableEditors/NewRouteWithLines"}},
      {"CNewTkL", {"TableEditors/NewTrunkLines"}},
      {"CNewTkN", {"Editors/NewTrunkNumber"}},
      {"CConfPhYe", {"ExtensionEditors/VendorPageYealink"}},
      {"CConfPlug", {"MovingEditors/PlugInModulePlaced"}},
      {"CRecordSheet", {}, "the frame of the record sheets: acts through the cases of its pages"},
      {"CRelayTab", {"TableEditors/RelayDurations"}},
      {"CRemAcc", {"Editors/SystemRemoteAccessPage", "MoreEditors/RemoteAccessPoolEnd"}},
      {"CRinumExt", {"Editors/ExtensionRenumbering"}},
      {"CRouteTkL", {"TableEditors/NewRouteWithLines"}},
      {"CSelPrnDt", {}, "chooses what the printed document holds: writes nothing to the PBX"},
      {"CSystemId", {"Editors/SystemSheet"}},
      {"CTelbox", {"ExtensionEditors/PhoneBoxesErase"}},
      {"CTkNDest1", {"Editors/TrunkNumberDestinationsPage"}},
      {"CUserMsg", {"ExtensionEditors/UserMessagesErase"}},
      {"CUserProf", {}, "chooses the program's user profile: writes nothing to the PBX"},
      {"CConfEth1", {"PageEditors/LanPage"}},
      {"CGrpOpt", {"PageEditors/GroupOptions"}},
      {"CHolTab", {"PageEditors/HolidayErase"}},
      {"CModComp", {"PageEditors/CompanyModify"}},
      {"CModGrp", {"PageEditors/GroupModify"}},
      {"CModRoute", {"PageEditors/RouteModify"}},
      {"COperat", {"PageEditors/CompanyOperator"}},
      {"CRinumNpl", {"PageEditors/NumberingPlanRenumbering"}},
      {"CSuperv", {"PageEditors/CompanySupervisor"}},
      {"CTkLOpt", {"PageEditors/TrunkLineOptions"}},
      {"CTkNOpt", {"PageEditors/TrunkNumberOptions"}},
      {"CTrunkMsg", {"PageEditors/TrunkNumberGreetings"}},
      {"CUserAnn", {"PageEditors/CompanyUserAnnouncement"}},
      {"CVMConfig", {"PageEditors/VoiceMailCard"}},
      {"CAddAuxil", {"SystemEditors/ChargeServiceModify"}},
      {"CAutoSel", {"SystemEditors/AutoSelectionModify"}},
      {"CConfEth2", {"SystemEditors/WanPage"}},
      {"CDhcpSrv", {"SystemEditors/DhcpServer"}},
      {"CDisables", {"SystemEditors/TestIsdn"}},
      {"CDocAdd", {"SystemEditors/ChargesOptions"}},
      {"CICTbEvt", {"SystemEditors/IntercallEventModify"}},
      {"CModAdAux", {"SystemEditors/ChargeServiceModify"}},
      {"CModAutoD", {"SystemEditors/AutoSelectionModify"}},
      {"CModSpeed", {"SystemEditors/SpeedDialModify"}},
      {"CNetwork", {"SystemEditors/NetworkPage"}},
      {"CNewACD", {"SystemEditors/AcdNumberModify"}},
      {"CNewICE", {"SystemEditors/IntercallEventModify"}},
      {"COptConf", {"SystemEditors/ConfigurationOptions"}},
      {"COptVOIP", {"SystemEditors/VoipOptions"}},
      {"CSmsServ", {"SystemEditors/SmsServices"}},
      {"CSpeedDial", {"SystemEditors/SpeedDialModify"}},
      {"CNewHol", {}, kCreationOnly},
      {"CNewInt", {"ExtensionEditors/NewExtension"}},
      {"CNewPBox", {}, kCreationOnly},
      {"CNewRestr", {}, kCreationOnly},
      {"CNewExp", {}, kCreationOnly},
      {"CAutoDDI", {}, kCreationOnly},
      {"CTkListTk", {"Editors/NewTrunkNumber"}},
      {"CAnnPred", {"MoreEditors/ParametersNotices"}},
      {"CConfBCA", {"MoreEditors/AnaloguePort"}},
      {"CConfEthL2", {"MoreEditors/SecondaryLan"}},
      {"CConfEthS", {"MoreEditors/SipPage"}},
      {"CDirIdLen", {"MoreEditors/PublicDirectoryDigits"}},
      {"CGratis", {"MoreEditors/FreeCalls"}},
      {"CGrpExtEx", {"MoreEditors/GroupExclusions", "MoreEditors/GroupExclusionsAdded"}},
      {"CModTkL", {"MoreEditors/TrunkLinePort"}},
      {"CTkNDest2", {"MoreEditors/TrunkNumberDataDestinations"}},
      {"CTkNDestND", {"MoreEditors/TrunkNumberNdDestinations"}},
      {"CTkNTim", {"MoreEditors/TrunkNumberTimeouts"}},
      {"CDocPrint", {"MoreEditors/ChargesPrintOutput"}},
      {"CExtPoa", {"MoreEditors/ExtensionDdiPage"}},
      {"CLocalNets", {"MoreEditors/LocalNetwork"}},
      {"CStcRoute", {"MoreEditors/StaticRoute"}},
      {"CEchoDel", {"MoreEditors/EchoSuppression", "MoreEditors/EchoSuppressionStored"}},
      {"CModSharedL", {"MoreEditors/SharedLine"}},
      {"CSharedLines", {"MoreEditors/SharedLine"}},
      {"CConfCard", {"MoreEditors/CardRemoved"}},
      {"store::CDateTime", {}, "sets the PBX's clock by command: no stored item to merge onto"},
      {"store::CResetTab", {}, "empties whole tables by command: no stored item to merge onto"},
  };
  // Returned by reference to the static table, so the addresses the test takes of its rows stay
  // valid until the program ends.
  return table;
}

// The checks don't stop at the first failure, so a single run names every row and class to put
// right.
TEST(MergeSweepCatalogTest, EveryEditorHasAMergeCaseOrAReason) {
  // Filled by the first loop and consulted by the second, which therefore has to come after it:
  // run earlier, it would report classes whose rows had not been read yet.
  std::map<std::string, const Coverage*> byClass;
  // Taken by reference because the map keeps the address of the row; a copy made for each turn of
  // the loop would leave it dangling.
  for (const Coverage& c : Coverages()) {
    // emplace leaves an existing key alone and returns false in `second`, so a repeated class is
    // reported while its first row stays in the map.
    EXPECT_TRUE(byClass.emplace(c.className, &c).second) << c.className << " is listed twice";
    // Catches a row left behind when its class is renamed or leaves the catalog, which the second
    // loop can't see because it starts from the catalog.
    EXPECT_TRUE(InEditorCatalog(c.className)) << c.className << " is not in the editor catalog";
    // The two sides must differ. CSysType has no case and a reason: true against false, which
    // passes. CConfCO has a case and no reason: false against true, which passes too. A row with
    // both gives false twice and a row with neither gives true twice, and both fail.
    EXPECT_NE(c.cases.empty(), c.reason == nullptr) << c.className << ": a case or a reason, one of them";
    // A row with a reason has an empty list, so this loop does nothing for it.
    for (const std::string& name : c.cases)
      EXPECT_NE(FindEditorCase(name), nullptr) << c.className << ": no case " << name << " in the sweep's tables";
  }
  // The opposite direction: an editor newly added to the catalog fails here until it gets a row. A
  // row with only a reason counts as well, as the check above has already judged what the row
  // holds.
  for (const std::string& className : EditorClasses())
    if (!byClass.count(className)) ADD_FAILURE() << className << " has no merge case and no reason";
}

}  // namespace mergecatalog
}  // namespace linktest
