/*
 * Keeps one table that pairs each editor's class name with the part of the walk that must open it,
 * and answers lookups from it. The table is built on first use, and a sorted list of its names is
 * derived from it once and kept. Membership is a binary search in that sorted list, while the
 * classes of one part are filtered from the table anew on each call. A new editor therefore needs
 * only a row in the table, and both views follow.
 */
#include "EditorCatalog.h"

#include <algorithm>

namespace linktest {

namespace {

// One row of the table. The name is compared as text with the names scanned from the sources, so a
// class in a namespace is written with it, as in "store::CDateTime".
struct CatalogEntry {
  const char* className;
  EditorWalk walk;  // the part of the walk that opens it
};

// A function-local static is built at the first call, so code that runs during static
// initialization can use it too, and the reference stays good afterwards. Rows are grouped by walk
// part, not by name, so callers that need order must sort. A class belongs in one row: a second
// one, under the same part or another, would make EditorCatalogTest count it twice.
const std::vector<CatalogEntry>& Entries() {
  using enum EditorWalk;
  static const std::vector<CatalogEntry> entries = {
      // The tables' menus: their dialogs, the sheets' pages, and the
      // editors their lists and buttons open.
      {"CACD", TableMenus}, {"CAutoDDI", TableMenus}, {"CCpChoo", TableMenus}, {"CDDITable", TableMenus},
      {"CDelete", TableMenus}, {"CDirIdLen", TableMenus}, {"CExtAlarm", TableMenus}, {"CExtAnsGp", TableMenus},
      {"CExtDir", TableMenus}, {"CExtDiv", TableMenus}, {"CExtKeys", TableMenus}, {"CExtMobil", TableMenus},
      {"CExtOpt", TableMenus}, {"CExtParam", TableMenus}, {"CExtPoa", TableMenus}, {"CExtRestr", TableMenus},
      {"CExtRoute", TableMenus}, {"CExtTim", TableMenus}, {"CGratis", TableMenus}, {"CGrpDiv", TableMenus},
      {"CGrpExtEx", TableMenus}, {"CGrpListE", TableMenus}, {"CGrpOpt", TableMenus}, {"CHolTab", TableMenus},
      {"CICTbDest", TableMenus}, {"CICTbEvt", TableMenus}, {"CIpPhone", TableMenus}, {"CLcrPref", TableMenus},
      {"CLcrTarif", TableMenus}, {"CMFList", TableMenus}, {"CModComp", TableMenus}, {"CModDDIE", TableMenus},
      {"CModDDITb", TableMenus}, {"CModDir", TableMenus}, {"CModGrp", TableMenus}, {"CModInt", TableMenus},
      {"CModKey", TableMenus}, {"CModMode", TableMenus}, {"CModNumP", TableMenus}, {"CModPDir", TableMenus},
      {"CModPref", TableMenus}, {"CModRelayT", TableMenus}, {"CModRestr", TableMenus}, {"CModRoute", TableMenus},
      {"CModSharedL", TableMenus}, {"CModTarif", TableMenus}, {"CModTim", TableMenus}, {"CModTkL", TableMenus},
      {"CModTkN", TableMenus}, {"CModVPN", TableMenus}, {"CModeComm", TableMenus}, {"CNewACD", TableMenus},
      {"CNewCarr", TableMenus}, {"CNewDDI", TableMenus}, {"CNewGrp", TableMenus}, {"CNewHol", TableMenus},
      {"CNewICD", TableMenus}, {"CNewICE", TableMenus}, {"CNewInt", TableMenus}, {"CNewRelay", TableMenus},
      {"CNewRestr", TableMenus}, {"CNewRoute", TableMenus}, {"CNewTkL", TableMenus}, {"CNewTkN", TableMenus},
      {"COperat", TableMenus}, {"CRecordSheet", TableMenus}, {"CRelayTab", TableMenus}, {"CRinumExt", TableMenus},
      {"CRinumNpl", TableMenus}, {"CRinumSuf", TableMenus}, {"CRouteTkL", TableMenus}, {"CSharedLines", TableMenus},
      {"CSuperv", TableMenus}, {"CTkIpConf", TableMenus}, {"CTkLOpt", TableMenus}, {"CTkListTk", TableMenus},
      {"CTkNDest1", TableMenus}, {"CTkNDest2", TableMenus}, {"CTkNDestND", TableMenus}, {"CTkNOpt", TableMenus},
      {"CTkNTim", TableMenus}, {"CTrunkMsg", TableMenus}, {"CUserAnn", TableMenus}, {"CUserMsg", TableMenus},
      {"CModListN", TableMenus},
      // The main menu.
      {"CLanguage", MainMenu}, {"CSelPrnDt", MainMenu}, {"CUserProf", MainMenu}, {"store::CDateTime", MainMenu},
      {"store::CResetTab", MainMenu},
      // The System node's leaves and the IP client services.
      {"CAddAuxil", TreeLeaves}, {"CAnnPred", TreeLeaves}, {"CAutoSel", TreeLeaves}, {"CConfEth1", TreeLeaves},
      {"CConfEth2", TreeLeaves}, {"CConfEthL2", TreeLeaves}, {"CConfEthS", TreeLeaves}, {"CConfPhYe", TreeLeaves},
      {"CDhcpSrv", TreeLeaves}, {"CDisables", TreeLeaves}, {"CDocAdd", TreeLeaves}, {"CDocPrint", TreeLeaves},
      {"CEchoDel", TreeLeaves}, {"CErrorMsg", TreeLeaves}, {"CLocalNets", TreeLeaves}, {"CMailServ", TreeLeaves},
      {"CModAdAux", TreeLeaves}, {"CModAutoD", TreeLeaves}, {"CModEchoD", TreeLeaves}, {"CModSpeed", TreeLeaves},
      {"CMusic", TreeLeaves}, {"CNNSet", TreeLeaves}, {"CNetNodes", TreeLeaves}, {"CNetwork", TreeLeaves},
      {"CNewPBox", TreeLeaves}, {"COptConf", TreeLeaves}, {"COptVOIP", TreeLeaves}, {"CRemAcc", TreeLeaves},
      {"CSmsServ", TreeLeaves}, {"CSpeedDial", TreeLeaves}, {"CStcRoute", TreeLeaves}, {"CSystemId", TreeLeaves},
      {"CTelbox", TreeLeaves}, {"CModPBox", TreeLeaves}, {"CConfPhAs", TreeLeaves}, {"CConfPhGs", TreeLeaves},
      {"CConfPhLk", TreeLeaves}, {"CConfPhPo", TreeLeaves}, {"CConfPhSn", TreeLeaves}, {"CConfPhTh", TreeLeaves},
      // The equipment drawing.
      {"CConfBCA", Drawing}, {"CConfCard", Drawing}, {"CConfPlug", Drawing}, {"CVMConfig", Drawing},
      {"CVMParams", Drawing}, {"CConfT0", Drawing}, {"CConfCO", Drawing},
      // Off line at the highest profile, and an expansion unit.
      {"CSysType", OffLineHighestProfile}, {"CDorvikuc", OffLineHighestProfile}, {"CNewExp", OffLineHighestProfile},
      {"CExpConf", ExpansionUnit},
      // Asked by "New extension" at Create, before it writes.
      {"CNumVPN", AskedAtCreate}, {"CTelIpPre", AskedAtCreate},
  };
  return entries;
}

}  // namespace

const std::vector<std::string>& EditorClasses() {
  // The lambda runs once, at the first call; later calls return the same vector, so callers may
  // hold the reference and take begin and end from separate calls.
  static const std::vector<std::string> classes = [] {
    std::vector<std::string> c;
    for (const CatalogEntry& e : Entries()) c.push_back(e.className);
    // InEditorCatalog's binary search depends on this order. It compares character codes, so
    // capitals precede small letters: "CModVPN" comes before "CModeComm", and the "store::" names
    // come after those starting with C. Duplicates would be kept.
    std::sort(c.begin(), c.end());
    return c;
  }();
  return classes;
}

bool InEditorCatalog(const std::string& className) {
  // The match is exact and case-sensitive: "store::CResetTab" is found, but "CResetTab" is not. An
  // empty or unknown name gives false.
  return std::binary_search(EditorClasses().begin(), EditorClasses().end(), className);
}

// Returns a fresh vector the caller owns. MainMenu, for example, gives CLanguage, CSelPrnDt,
// CUserProf, store::CDateTime and store::CResetTab, and ExpansionUnit gives CExpConf alone. A part
// without rows would give an empty vector, not an error.
std::vector<std::string> EditorsOpenedBy(EditorWalk walk) {
  std::vector<std::string> classes;
  for (const CatalogEntry& e : Entries())
    if (e.walk == walk) classes.push_back(e.className);
  // The rows come out in table order, which is not alphabetical throughout (CModListN stands last
  // among the TableMenus rows), so the sort is needed to keep the order the header promises.
  std::sort(classes.begin(), classes.end());
  return classes;
}

}  // namespace linktest
