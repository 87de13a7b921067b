#include "EditorCatalog.h"

#include <algorithm>

namespace linktest {

const std::vector<std::string>& EditorClasses() {
  static const std::vector<std::string> classes = [] {
    std::vector<std::string> c = {
        "CACD", "CAddAuxil", "CAnnPred", "CAutoSel", "CConfBCA", "CConfCard", "CConfEth1", "CConfEth2",
        "CConfEthL2", "CConfEthS", "CConfPhYe", "CConfPlug", "CCpChoo", "CDDITable", "CDelete", "CDhcpSrv",
        "CDirIdLen", "CDisables", "CDocAdd", "CDocPrint", "CEchoDel", "CErrorMsg", "CExtAlarm", "CExtAnsGp",
        "CExtDir", "CExtDiv", "CExtKeys", "CExtMobil", "CExtOpt", "CExtParam", "CExtPoa", "CExtRestr",
        "CExtRoute", "CExtTim", "CGratis", "CGrpDiv", "CGrpExtEx", "CGrpListE", "CGrpOpt", "CHolTab",
        "CICTbDest", "CICTbEvt", "CIpPhone", "CLanguage", "CLcrPref", "CLcrTarif", "CLocalNets", "CMFList",
        "CMailServ", "CModAdAux", "CModAutoD", "CModComp", "CModDDIE", "CModDDITb", "CModDir", "CModGrp",
        "CModInt", "CModKey", "CModMode", "CModNumP", "CModPDir", "CModPref", "CModRelayT", "CModRestr",
        "CModRoute", "CModSharedL", "CModSpeed", "CModTarif", "CModTim", "CModTkL", "CModTkN", "CModVPN",
        "CMusic", "CNetwork", "CNewACD", "CNewCarr", "CNewDDI", "CNewGrp", "CNewHol", "CNewICD", "CNewICE",
        "CNewInt", "CNewPBox", "CNewRelay", "CNewRestr", "CNewRoute", "CNewTkL", "CNewTkN", "COperat",
        "COptConf", "COptVOIP", "CRecordSheet", "CRelayTab", "CRemAcc", "CRinumExt", "CRinumNpl", "CRouteTkL",
        "CSelPrnDt", "CSharedLines", "CSmsServ", "CSpeedDial", "CStcRoute", "CSuperv", "CSystemId", "CTelbox",
        "CTkLOpt", "CTkListTk", "CTkNDest1", "CTkNDest2", "CTkNDestND", "CTkNOpt", "CTkNTim", "CTrunkMsg",
        "CUserAnn", "CUserMsg", "CUserProf", "CVMConfig", "store::CDateTime", "store::CResetTab",
    };
    // Reached by a button the walk does not press.
    c.push_back("CNewExp");  // the expansions' list: Add
    c.push_back("CAutoDDI");  // a DDI table's entries: Generate
    std::sort(c.begin(), c.end());
    return c;
  }();
  return classes;
}

bool InEditorCatalog(const std::string& className) {
  return std::binary_search(EditorClasses().begin(), EditorClasses().end(), className);
}

}  // namespace linktest
