// The PBX's texts cross into the program and back through PbxText alone
// (PbxText::FromUi and PbxText::ToUi). The code-page conversions beneath it,
// platform::Utf8ToCp1252 and platform::Cp1252ToUtf8, are called in src/ only
// by the platform layer and by the files listed here: those that read or
// write a file format of their own in Windows-1252, whose texts are not the
// PBX's. A second list names the files that still convert PBX texts by hand;
// it only shrinks. A call in any other file fails, and so does an entry of
// either list whose file no longer calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "../../support/SourceTree.h"

namespace fs = std::filesystem;

namespace {

// Files that convert the texts of a file format of their own, kept in
// Windows-1252, that never reach the PBX.
const std::set<std::string> kFileFormats = {
    // The configuration document: the program's words into its Windows-1252
    // file (the PBX's texts go in as they are held).
    "document/DocumentWriter.cpp",
    "document/DocumentRows.cpp",
    // The connection book: its file holds the names and numbers of the
    // book's entries in Windows-1252; the dialogs show and take them, the
    // dial-up command gets a number.
    "connection/ui/ConnDlg.cpp",
    "connection/ui/ConnEdit.cpp",
    "connection/ui/RasDial.cpp",
};

// NOT CONVERTED YET: files that still convert PBX texts by hand instead of
// through PbxText. Each goes once its texts are PbxText; none is added.
const std::set<std::string> kNotConvertedYet = {
    "ddi_lcr/ui/AutoDDI.cpp",
    "ddi_lcr/ui/DDITable.cpp",
    "ddi_lcr/ui/DdiFieldChecks.cpp",
    "ddi_lcr/ui/DdiTableList.cpp",
    "ddi_lcr/ui/Gratis.cpp",
    "ddi_lcr/ui/ICTbDest.cpp",
    "ddi_lcr/ui/ICTbEvt.cpp",
    "ddi_lcr/ui/LcrPref.cpp",
    "ddi_lcr/ui/LcrTable.cpp",
    "ddi_lcr/ui/LcrTarif.cpp",
    "ddi_lcr/ui/ModDDIE.cpp",
    "ddi_lcr/ui/ModDDITb.cpp",
    "ddi_lcr/ui/ModPref.cpp",
    "ddi_lcr/ui/ModTarif.cpp",
    "ddi_lcr/ui/NewCarr.cpp",
    "ddi_lcr/ui/NewDDI.cpp",
    "ddi_lcr/ui/NewICD.cpp",
    "ddi_lcr/ui/NewICE.cpp",
    "ddi_lcr/ui/RinumSuf.cpp",
    "extensions/ExtensionRecords.cpp",
    "extensions/ui/AcdNumberRows.cpp",
    "extensions/ui/DirEntryDlg.cpp",
    "extensions/ui/ExtDiv.cpp",
    "extensions/ui/ExtKeys.cpp",
    "extensions/ui/ExtMobil.cpp",
    "extensions/ui/ExtParam.cpp",
    "extensions/ui/ExtensionDirLists.cpp",
    "extensions/ui/ExtensionRows.cpp",
    "extensions/ui/ExtensionTable.cpp",
    "extensions/ui/ExtensionTableOps.cpp",
    "extensions/ui/IpPhoneResend.cpp",
    "extensions/ui/ModInt.cpp",
    "extensions/ui/ModKey.cpp",
    "extensions/ui/ModSpeed.cpp",
    "extensions/ui/NewACD.cpp",
    "extensions/ui/NewInt.cpp",
    "extensions/ui/RinumExt.cpp",
    "extensions/ui/SharedLines.cpp",
    "extensions/ui/SpeedDial.cpp",
    "extensions/ui/Telbox.cpp",
    "groups/WorkingModes.cpp",
    "groups/ui/CompanySheet.cpp",
    "groups/ui/CompanyTable.cpp",
    "groups/ui/CpChoo.cpp",
    "groups/ui/GroupErase.cpp",
    "groups/ui/GroupMemberRows.cpp",
    "groups/ui/GroupSheet.cpp",
    "groups/ui/GroupTable.cpp",
    "groups/ui/GroupViews.cpp",
    "groups/ui/GrpDiv.cpp",
    "groups/ui/MFList.cpp",
    "groups/ui/ModComp.cpp",
    "groups/ui/ModGrp.cpp",
    "groups/ui/ModMode.cpp",
    "groups/ui/ModeComm.cpp",
    "groups/ui/NewGrp.cpp",
    "groups/ui/UserAnn.cpp",
    "ip/ProvisioningDownload.cpp",
    "ip/ui/ConfEth1.cpp",
    "ip/ui/ConfPh.cpp",
    "ip/ui/Dorvikuc.cpp",
    "ip/ui/IpPhone.cpp",
    "ip/ui/MailServ.cpp",
    "ip/ui/ModVPN.cpp",
    "ip/ui/NNSet.cpp",
    "ip/ui/Network.cpp",
    "ip/ui/NewRelay.cpp",
    "ip/ui/PhoneResets.cpp",
    "ip/ui/ServiceServerFields.cpp",
    "ip/ui/SmsServ.cpp",
    "ip/ui/VpnNodeTable.cpp",
    "ip/ui/WebRelayTable.cpp",
    "rules/ConsistencyRules.cpp",
    "rules/DiversionTexts.cpp",
    "rules/IntercallModes.cpp",
    "rules/RecordTexts.cpp",
    "rules/TrunkNumberRules.cpp",
    "shell/FileCommands.cpp",
    "shell/StatusPanes.cpp",
    "system/ui/AddAuxil.cpp",
    "system/ui/AutoSel.cpp",
    "system/ui/ErrorMsg.cpp",
    "system/ui/ExpansionTable.cpp",
    "system/ui/ModAdAux.cpp",
    "system/ui/ModAutoD.cpp",
    "system/ui/Music.cpp",
    "system/ui/PublicDirTable.cpp",
    "system/ui/RemAcc.cpp",
    "system/ui/RinumNpl.cpp",
    "system/ui/SystemId.cpp",
    "system/ui/VMConfig.cpp",
    "system/ui/VMParams.cpp",
    "trunks/ui/BarringTableList.cpp",
    "trunks/ui/ModRestr.cpp",
    "trunks/ui/ModRoute.cpp",
    "trunks/ui/ModTkN.cpp",
    "trunks/ui/NewTkN.cpp",
    "trunks/ui/RouteTable.cpp",
    "trunks/ui/RouteTkL.cpp",
    "trunks/ui/TkListTk.cpp",
    "trunks/ui/TrunkLineTable.cpp",
    "trunks/ui/TrunkNumberTable.cpp",
    "trunks/ui/TrunkNumberViews.cpp",
};

// The files below src/ (outside src/platform/) that call a code-page
// conversion, each with the line of its first call. Comments are left out.
std::map<std::string, int> ScanFiles() {
  static const std::regex call(R"(\b(Utf8ToCp1252|Cp1252ToUtf8)\s*\()");
  std::map<std::string, int> files;
  const fs::path src = fs::path(testsupport::SourceTree()) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    if (file.rfind("platform/", 0) == 0) continue;
    std::ifstream in(entry.path());
    std::string line;
    bool inBlockComment = false;
    for (int number = 1; std::getline(in, line); ++number) {
      // Most lines neither call nor open or close a comment.
      if (line.find("Cp1252") == std::string::npos && line.find("/*") == std::string::npos &&
          line.find("*/") == std::string::npos)
        continue;
      std::string code;
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (inBlockComment) {
          if (line.compare(i, 2, "*/") == 0) {
            inBlockComment = false;
            ++i;
          }
          continue;
        }
        if (line.compare(i, 2, "//") == 0) break;
        if (line.compare(i, 2, "/*") == 0) {
          inBlockComment = true;
          ++i;
          continue;
        }
        code.push_back(line[i]);
      }
      if (std::regex_search(code, call)) {
        files.emplace(file, number);
        break;
      }
    }
  }
  return files;
}

const std::map<std::string, int>& FilesThatConvert() {
  static const std::map<std::string, int> files = ScanFiles();
  return files;
}

TEST(TextConversionCallersTest, OnlyPbxTextAndTheListedFileFormatsConvertTexts) {
  const std::map<std::string, int>& files = FilesThatConvert();
  // The file formats call them: a scan that finds nothing read no source.
  ASSERT_FALSE(files.empty()) << "no source read under " << testsupport::SourceTree();
  for (const auto& [file, line] : files)
    if (!kFileFormats.count(file) && !kNotConvertedYet.count(file))
      ADD_FAILURE() << "src/" << file << ":" << line
                    << " converts a text by hand: a PBX text goes through PbxText (FromUi, ToUi)";
}

TEST(TextConversionCallersTest, EveryListedFileStillConverts) {
  const std::map<std::string, int>& files = FilesThatConvert();
  for (const auto* list : {&kFileFormats, &kNotConvertedYet})
    for (const std::string& file : *list)
      if (!files.count(file))
        ADD_FAILURE() << "src/" << file << " no longer converts texts by hand: take it off the list";
}

}  // namespace
