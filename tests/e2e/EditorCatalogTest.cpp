// The editor catalog is the code's: every dialog and page class the sources
// declare is an editor the walk opens (the catalog names it with the part of
// the walk that must open it), or it is named below with a reason this test
// checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "EditorCatalog.h"
#include "EditorClassScan.h"
#include "support/SourceTree.h"

namespace linktest {
namespace {

// What makes a window class no editor, as this test checks it.
enum class Check {
  // A base of other windows, never opened itself: a class of the sources
  // derives from it.
  Base,
  // A window that edits no configuration: its files include nothing of the
  // configuration's image, records, store or rules.
  NoConfiguration,
  // A step of the link's own commands (read, save on the PBX, reset): its
  // files are the store's, and only the store, the kit's link control and
  // the shell's commands name it, no editor.
  LinkCommand,
  // A question of a creation after it has written: only the file `opener`
  // names it.
  AskedAfterAWrite,
};

struct NotAnEditor {
  const char* className;
  Check check;
  const char* reason;
  const char* opener = nullptr;
};

const std::vector<NotAnEditor>& NotEditors() {
  using enum Check;
  static const std::vector<NotAnEditor> table = {
      {"platform::Dialog", Base, "every dialog's base"},
      {"platform::PropertyPage", Base, "every page's base"},
      {"platform::PropertySheet", Base, "the sheets' base"},
      {"CMyPSheet", Base, "the record sheet's base"},
      {"CRecordDialog", Base, "the record dialogs' base"},
      {"CRecordPage", Base, "the record pages' base"},
      {"CRecordPageOf", Base, "the base of the pages of one table's records"},
      {"CExtensionPage", Base, "the extension pages' base"},
      {"CGroupPage", Base, "the group pages' base"},
      {"CTrunkNumberPage", Base, "the trunk-number pages' base"},
      {"CTkNModePage", Base, "the base of the trunk-number pages by mode"},
      {"CTkNDestPage", Base, "the trunk-number destination pages' base"},
      {"CConfPhPage", Base, "the vendor pages' base"},
      {"CDirListPage", Base, "the base of the pages that list directory entries"},
      {"CAcdNumbersPage", Base, "the ACD numbers page's base"},
      {"CAddressRowsPage", Base, "the base of the pages of address rows"},
      {"CDirEntryDlg", Base, "the directory entry dialogs' base"},
      {"CPortPopup", Base, "the base of the port state popups"},
      {"store::CProgressDlg", Base, "the base of the link's progress dialogs"},
      {"CAboutDlg", NoConfiguration, "shows the program's version"},
      {"(anonymous namespace)::ConfigFileDialog", NoConfiguration, "chooses a configuration file"},
      {"CConnDlg", NoConfiguration, "chooses the PBX to connect to from the connection book"},
      {"CConnEdit", NoConfiguration, "an entry of the connection book"},
      {"CConnsetDlg", NoConfiguration, "the connection settings"},
      {"CAskIp", NoConfiguration, "asks the address the ping monitor pings"},
      {"CPopPing", NoConfiguration, "the ping monitor"},
      {"CPopupS0", NoConfiguration, "the state of an S0 port, live from the PBX"},
      {"CPopupT0", NoConfiguration, "the state of an ISDN port, live from the PBX"},
      {"CPhoneResetProgress", NoConfiguration, "the progress of the IP phones' reset"},
      {"store::CReload", LinkCommand, "reads the whole configuration again"},
      {"store::CLoad", LinkCommand, "reads the configuration when the link opens"},
      {"store::CDownload", LinkCommand, "sends the configuration to the PBX (Save on PBX)"},
      {"store::CSaveMode", LinkCommand, "chooses what Save on PBX sends"},
      {"store::CResetMode", LinkCommand, "resets the PBX"},
      {"CBaseNum", AskedAfterAWrite,
       "the first numbers of a new plug-in's extensions, asked once the card's plug-in is written; closed, it takes "
       "its proposal, and the ports are created",
       "src/equipment/ui/PlugInPortCreation.cpp"},
  };
  return table;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Unqualified(const std::string& name) {
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

class EditorCatalogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = testsupport::SourceTree();
    all_ = ScanClassesWithBases(root_);
    windows_ = DerivedFrom(all_, {"QDialog", "QFileDialog"});
  }
  static const ScannedClass* Window(const std::string& name) {
    const auto it =
        std::find_if(windows_.begin(), windows_.end(), [&](const ScannedClass& c) { return c.name == name; });
    return it == windows_.end() ? nullptr : &*it;
  }
  static inline std::string root_;
  static inline std::vector<ScannedClass> all_, windows_;
};

TEST_F(EditorCatalogTest, EveryWindowClassIsAnEditorOfTheWalkOrNamedWithItsReason) {
  // The scan finds what the program is made of (a broken scan finds nothing).
  ASSERT_NE(Window("CRecordSheet"), nullptr);
  ASSERT_NE(Window("store::CResetTab"), nullptr);
  std::set<std::string> named;
  for (const NotAnEditor& n : NotEditors()) {
    EXPECT_TRUE(named.insert(n.className).second) << n.className << " is named twice";
    EXPECT_FALSE(InEditorCatalog(n.className)) << n.className << " is in the catalog and named as no editor";
  }
  std::vector<std::string> missing;
  for (const ScannedClass& c : windows_)
    if (!InEditorCatalog(c.name) && !named.count(c.name)) missing.push_back(c.name + " (" + c.file + ")");
  for (const std::string& m : missing)
    ADD_FAILURE() << m << ": a window class the walk does not open; open it in the walk and add it to the "
                  << "catalog, or name it here with its reason";
  for (const std::string& c : EditorClasses())
    EXPECT_NE(Window(c), nullptr) << c << " is in the catalog and no window class of the sources";
  std::printf("%zu window classes in the sources: %zu editors the walk opens, %zu named as no editor\n",
              windows_.size(), EditorClasses().size(), NotEditors().size());
}

TEST_F(EditorCatalogTest, EveryReasonHolds) {
  std::set<std::string> bases;
  for (const ScannedClass& c : windows_) bases.insert(c.bases.begin(), c.bases.end());
  for (const NotAnEditor& n : NotEditors()) {
    SCOPED_TRACE(std::string(n.className) + ": " + n.reason);
    const ScannedClass* c = Window(n.className);
    if (!c) {
      ADD_FAILURE() << "no window class of the sources";
      continue;
    }
    switch (n.check) {
      case Check::Base:
        EXPECT_TRUE(bases.count(Unqualified(c->name))) << "no class derives from it";
        break;
      case Check::NoConfiguration:
        for (const std::string& include : IncludesOf(root_, *c))
          EXPECT_FALSE(StartsWith(include, "image/") || StartsWith(include, "store/") ||
                       StartsWith(include, "rules/") || EndsWith(include, "Records.h"))
              << "its files include " << include;
        break;
      case Check::AskedAfterAWrite:
        EXPECT_EQ(FilesNaming(root_, *c), std::vector<std::string>{n.opener});
        break;
      case Check::LinkCommand:
        EXPECT_TRUE(StartsWith(c->file, "src/store/ui/")) << c->file;
        for (const std::string& file : FilesNaming(root_, *c))
          EXPECT_TRUE(StartsWith(file, "src/store/") || file == "src/kit/LinkControl.cpp" ||
                      StartsWith(file, "src/shell/"))
              << "named by " << file;
        break;
    }
  }
}

// Each part of the walk opens its share of the catalog; a class is opened
// by one part, which checks it.
TEST_F(EditorCatalogTest, EveryEditorIsOpenedByOnePartOfTheWalk) {
  std::map<std::string, int> parts;
  using enum EditorWalk;
  for (EditorWalk walk :
       {TableMenus, MainMenu, TreeLeaves, Drawing, OffLineHighestProfile, ExpansionUnit, AskedAtCreate})
    for (const std::string& c : EditorsOpenedBy(walk)) ++parts[c];
  for (const std::string& c : EditorClasses()) EXPECT_EQ(parts[c], 1) << c;
}

}  // namespace
}  // namespace linktest
