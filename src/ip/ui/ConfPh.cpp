/*
 * Offers the firmware versions of one vendor's IP phones, one list per phone group, and stores the
 * choices as PBX items. Opening the page loads the provisioning data from the servers in use, then
 * the vendor's CSV tables; their entries go into groups_ and their labels into the lists, where a
 * row's item data is the index of its entry. OnCommand flags changed lists, Validate checks them,
 * and Save writes the flagged groups and then calls NotifyProvisioningPages. If the provisioning
 * data cannot be loaded, the stored choices show in disabled lists.
 */
#include "ip/ui/ConfPh.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "image/ConfigImage.h"
#include "ip/ProvisioningGroups.h"
#include "ip/VendorFirmware.h"
#include "kit/RecordSheet.h"
#include "ip/ui/PhoneResets.h"
#include "ip/ui/ProvisioningLoad.h"
#include "platform/PbxText.h"
#include "platform/ui/TypedTexts.h"
#include "platform/Texts.h"
#include "platform/ui/Controls.h"
#include "platform/Prompts.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "ip/IpTokens.h"

namespace {

constexpr unsigned kNoneId = 145;
constexpr unsigned kVersionCaptionId = 1374;  // Firmware file version
constexpr unsigned kUnselectedId = 1375;      // Unselected version!
constexpr unsigned kValueTooLongId = 64800;   // the firmware location is too long
// Item data of rows without a table entry, such as the "none" row. Being negative, it fails the
// entry >= 0 tests in Validate and SaveGroup, so it is never used as an index there.
constexpr std::intptr_t kNoEntry = -1;

// What differs between the seven pages.
struct VendorPageInfo {
  unsigned captionId;
  std::span<const char* const> files;  // one, or one per group (Thomson)
  unsigned formatErrorId;
};

// The order is that of the groups: LoadVersions reads file g for group g, so there must be a file
// for each group. The vendors below have one file for all their groups.
constexpr const char* kThomsonFiles[] = {"ThomsonST2022.csv", "ThomsonST2030.csv", "ThomsonST2030DSS.csv"};
constexpr const char* kGrandstreamFile[] = {"GS.csv"};
constexpr const char* kCiscoFile[] = {"Linksys.csv"};
constexpr const char* kSnomFile[] = {"snom.csv"};
constexpr const char* kYealinkFile[] = {"Yealink.csv"};
constexpr const char* kPolycomFile[] = {"Polycom.csv"};
constexpr const char* kAastraFile[] = {"Aastra.csv"};

// The infos are static, so the returned reference stays valid. A value outside the enumeration
// gets the Grandstream info.
const VendorPageInfo& VendorInfoOf(ProvisioningFamily family) {
  static const VendorPageInfo kThomson{1263, kThomsonFiles, 1271};
  static const VendorPageInfo kCisco{1372, kCiscoFile, 1373};
  static const VendorPageInfo kGrandstream{1354, kGrandstreamFile, 1377};
  static const VendorPageInfo kSnom{1403, kSnomFile, 1404};
  static const VendorPageInfo kYealink{1417, kYealinkFile, 1416};
  static const VendorPageInfo kPolycom{934, kPolycomFile, 1436};
  static const VendorPageInfo kAastra{1731, kAastraFile, 1732};
  switch (family) {
    case ProvisioningFamily::Thomson: return kThomson;
    case ProvisioningFamily::CiscoLinksys: return kCisco;
    case ProvisioningFamily::Grandstream: return kGrandstream;
    case ProvisioningFamily::Snom: return kSnom;
    case ProvisioningFamily::Yealink: return kYealink;
    case ProvisioningFamily::Polycom: return kPolycom;
    case ProvisioningFamily::Aastra: return kAastra;
  }
  return kGrandstream;
}

// The column of a group's label in the vendor file.
std::size_t GroupFirstColumn(ProvisioningFamily family, int g) {
  // Groups lie side by side in a table. Group 2 begins at column 6 with layout B2 and at column 4
  // with the default; with B3 each group starts at column 0.
  switch (VendorEntryLayout(family)) {
    case EntryLayout::B2: return static_cast<std::size_t>(3 * g);
    case EntryLayout::B3: return 0;
    default: return static_cast<std::size_t>(2 * g);
  }
}

// One object shared by all vendor pages and handed to each load and download, so what it records
// carries over from one page to the next.
DownloadLimits& PageLimits() {
  static DownloadLimits limits;
  return limits;
}

const ProvisioningBlock& ProvisioningOf() { return TheConfigImage().provisioning.Records(); }

// The servers the vendor pages load from: those the sheet's LAN page has in
// use (a server chosen there and not saved yet), else the stored ones.
std::pair<PbxText, PbxText> ServersInUse(const platform::PropertySheet* sheet,
                                         const CConfPhPage::LanServers& lanServers) {
  // The callback may be empty, and it may also return nothing; both cases fall back to the stored
  // servers.
  if (lanServers)
    if (auto servers = lanServers(sheet)) return *servers;
  return {ProvisioningOf().versionsListAddress, ProvisioningOf().localServerAddress};
}

}  // namespace

// Control ids are built from the group number, kFirstCaption + g and kFirstList + g, and OnCommand
// subtracts kFirstList to get the group back. Ids for further controls must therefore stay outside
// these ranges.
CConfPhPage::CConfPhPage(ProvisioningFamily family, LanServers lanServers, QWidget* parent)
    : CRecordPage({}, parent), family_(family), lanServers_(std::move(lanServers)), groups_(VendorPageModelList(family).size()) {
  SetPageCaptionId(this, VendorInfoOf(family).captionId);
  auto* grid = new QGridLayout(Body());
  // More than eight groups are laid out in two columns: with nine, group 5 lands in row 2, column
  // 1.
  const int columns = GroupCount() > 8 ? 2 : 1;
  QGroupBox* box = nullptr;
  for (int g = 0; g < GroupCount(); ++g) {
    // The third Thomson group shares the box of the second.
    if (!(family == ProvisioningFamily::Thomson && g == 2)) {
      // The pointer outlives the pass, so that a group without a box of its own joins the one made
      // before. Group 0 makes a box in every family, so it is set before its first use.
      box = new QGroupBox(QString::fromStdString(platform::LoadText(IpPhoneTypeNameId(VendorPageModelList(family)[static_cast<std::size_t>(g)]))));
      grid->addWidget(box, g / columns, g % columns);
      new QVBoxLayout(box);
    }
    box->layout()->addWidget(AddLabel(kFirstCaption + g));
    box->layout()->addWidget(AddCombo(kFirstList + g));
  }
  if (family == ProvisioningFamily::Yealink) {
    auto* custom = new QGroupBox(QString::fromStdString(LoadLangString(1744)));  // Custom
    auto* layout = new QVBoxLayout(custom);
    layout->addWidget(AddLabel(kCustomCaption, "Directory:"));
    layout->addWidget(AddCombo(kCustomList));
    // The row number GroupCount() lies below the groups in both the one-column and the two-column
    // layout.
    grid->addWidget(custom, GroupCount(), 0);
  }
  // The empty row after the last one takes the spare height and keeps the boxes at the top.
  grid->setRowStretch(grid->rowCount(), 1);
}


// The name used in refusal messages. The third Thomson group gets a fixed name, not that of its
// model entry.
std::string CConfPhPage::GroupName(int g) const {
  if (family_ == ProvisioningFamily::Thomson && g == 2) return "Thomson ST2030";
  return platform::LoadText(IpPhoneTypeNameId(VendorPageModelList(family_)[static_cast<std::size_t>(g)]));
}

// There are three outcomes. With the data loaded and a firmware directory known, the lists are
// filled and the stored choice is selected. With the data loaded but no directory, the lists stay
// empty though enabled. If the load fails, they are disabled and show the stored choice.
void CConfPhPage::OnInitDialog() {
  initialising_ = 1;
  const auto [versionsList, localServer] = ServersInUse(Sheet(), lanServers_);
  const bool loaded = LoadIpPhoneProvisioning(versionsList, localServer, PageLimits());
  for (int g = 0; g < GroupCount(); ++g) {
    std::string caption = LoadLangString(kVersionCaptionId);
    if (family_ == ProvisioningFamily::Thomson && g > 0)
      caption += " (" + LoadLangString(g == 1 ? 1380 : 1381) + ")";  // no DSS, with DSS
    SetItemText(kFirstCaption + g, caption + ":");
    EnableControl(kFirstList + g, loaded);
  }
  if (family_ == ProvisioningFamily::Yealink) EnableControl(kCustomList, loaded);
  // Fetched after the load, so that a directory changed by it is the one used.
  const PbxText& directory = ProvisioningOf().firmwareDirectory[static_cast<std::size_t>(VendorDirectoryIndex(family_))];
  if (loaded) {
    for (int g = 0; g < GroupCount(); ++g) ComboReset(kFirstList + g);
    if (family_ == ProvisioningFamily::Yealink) ComboReset(kCustomList);
    if (!directory.empty()) LoadVersions(directory);
  }
  // Without a filled list there are no rows to compare with the stored label.
  ShowStored(loaded && !directory.empty());
  if (!loaded) {
    // Without the versions list the stored choices show alone, unchangeable.
    for (int g = 0; g < GroupCount(); ++g) {
      ComboReset(kFirstList + g);
      const ProvisioningSelection* s = TheConfigImage().provisioning.Selection(family_, g);
      // A group with no stored selection shows an empty row.
      ComboAdd(kFirstList + g, s ? s->versionLabel.ToUi() : std::string(), kNoEntry);
      ComboSetCurSel(kFirstList + g, 0);
    }
    if (family_ == ProvisioningFamily::Yealink) {
      ComboReset(kCustomList);
      ComboAdd(kCustomList, LoadLangString(kNoneId), kNoEntry);
      ComboAdd(kCustomList, ProvisioningOf().yealinkCustomisation.ToUi(), kNoEntry);
      // Row 1 is the stored customisation, after the "none" row.
      ComboSetCurSel(kCustomList, 1);
    }
  }
  // Selecting rows above may have set flags; cleared here, they leave Save with just the user's
  // own choices.
  for (Group& group : groups_) group.changed = 0;
  customChanged_ = 0;
  initialising_ = 0;
}

void CConfPhPage::ShowStored(bool listed) {
  if (!listed) return;
  for (int g = 0; g < GroupCount(); ++g) {
    const ProvisioningSelection* s = TheConfigImage().provisioning.Selection(family_, g);
    // For these two families a stored firmware file without a label still counts as a choice; for
    // the others the label alone decides. A group without a stored choice shows row 0, "none".
    const bool both = family_ == ProvisioningFamily::Aastra || family_ == ProvisioningFamily::Grandstream;
    if (!s || (s->versionLabel.empty() && (!both || s->firmwareFile.empty()))) {
      ComboSetCurSel(kFirstList + g, 0);
      continue;
    }
    // The first offered entry whose label the stored one names (" Beta" labels
    // match the entries that begin with their version).
    const int label = TextsOf(VendorEntryLayout(family_)).label;
    // Stays -1 if the stored version is no longer offered, and the list then shows no selection.
    // As the group is not flagged, Validate and Save pass over it and its stored items remain.
    int chosen = -1;
    auto* combo = ControlAs<platform::ComboBox>(kFirstList + g);
    // Starts at row 1 because row 0 is the "none" row, whose item data is no index into the
    // entries.
    for (int row = 1; combo && row < combo->GetCount() && chosen < 0; ++row) {
      const auto& entry = groups_[static_cast<std::size_t>(g)].entries.Entry(static_cast<int>(combo->GetItemData(row)));
      if (IsSamePhoneModel(entry.text[static_cast<std::size_t>(label)].c_str(), s->versionLabel.Bytes().c_str()))
        chosen = row;
    }
    ComboSetCurSel(kFirstList + g, chosen);
  }
}

// Fills the lists from the CSV files in the given directory. Entries and rows are cleared
// together, since the rows refer to entries by index. The "none" row goes in before any download,
// so it is there even if a file cannot be read.
void CConfPhPage::LoadVersions(const PbxText& directory) {
  const VendorPageInfo& info = VendorInfoOf(family_);
  for (int g = 0; g < GroupCount(); ++g) {
    groups_[static_cast<std::size_t>(g)].entries.Clear();
    ComboReset(kFirstList + g);
    ComboAdd(kFirstList + g, LoadLangString(kNoneId), kNoEntry);
  }
  const EntryLayout layout = VendorEntryLayout(family_);
  // The files' texts are in the PBX's code page, as the items they go to.
  auto fill = [&](int g, const CsvColumns& columns) {
    Group& group = groups_[static_cast<std::size_t>(g)];
    // AppendGroupEntries adds the group's entries to its table and returns the label and index of
    // each version to offer.
    for (const VersionChoice& choice : AppendGroupEntries(columns, GroupFirstColumn(family_, g), layout, group.entries))
      ComboAdd(kFirstList + g, PbxText::Held(choice.label).ToUi(), choice.entry);
  };
  // With several files each group has its own table, and a failed one leaves the other groups
  // filled. With a single file all groups are cut from the same table, each at its own first
  // column, and a failed read leaves them all with "none".
  if (info.files.size() > 1) {
    for (int g = 0; g < GroupCount(); ++g) {
      CsvColumns columns;
      const bool read = DownloadCsvTable(directory.Bytes(), info.files[static_cast<std::size_t>(g)], info.formatErrorId,
                                         columns, PageLimits());
      SetModified(true);
      if (read) fill(g, columns);
    }
  } else {
    CsvColumns columns;
    const bool read = DownloadCsvTable(directory.Bytes(), info.files[0], info.formatErrorId, columns, PageLimits());
    SetModified(true);
    if (read)
      for (int g = 0; g < GroupCount(); ++g) fill(g, columns);
  }
  if (family_ != ProvisioningFamily::Yealink) return;
  ComboReset(kCustomList);
  ComboAdd(kCustomList, LoadLangString(kNoneId), kNoEntry);
  CsvColumns names;
  const bool read = DownloadCsvTable(directory.Bytes(), "YealinkCust.csv", info.formatErrorId, names, PageLimits());
  SetModified(true);
  // After a failed read the list has its "none" row but none is selected here.
  if (!read) return;
  ComboSetCurSel(kCustomList, 0);
  for (const std::string& name : names[0]) {
    // Left out of the list, so that SaveCustomisation, which takes its name from the chosen row,
    // is not offered such a name.
    if (name.empty() || HasControlByte(name)) continue;
    const int row = ComboAdd(kCustomList, PbxText::Held(name).ToUi(), kNoEntry);
    // Compared as bytes in the PBX's code page, not as the text shown. An empty stored name
    // matches nothing, as empty names were skipped, and "none" stays selected.
    if (name == ProvisioningOf().yealinkCustomisation.Bytes()) ComboSetCurSel(kCustomList, row);
  }
}

void CConfPhPage::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::SelChange) {
    // The upper bound keeps ids beyond the last list from indexing past groups_.
    if (id >= kFirstList && id < kFirstList + GroupCount())
      return MarkPageModified(this, groups_[static_cast<std::size_t>(id - kFirstList)].changed, initialising_);
    if (id == kCustomList) return MarkPageModified(this, customChanged_, initialising_);
  }
  CRecordPage::OnCommand(id, notice);
}

bool CConfPhPage::OnKillActive() { return Validate(); }

// Shared by leaving the page and by OnApply. Only flagged groups are checked, so an unchanged
// choice that is no longer offered does not block the page. The first problem ends the check.
bool CConfPhPage::Validate() {
  const PbxText& local = ProvisioningOf().localDirectory[static_cast<std::size_t>(VendorDirectoryIndex(family_))];
  for (int g = 0; g < GroupCount(); ++g) {
    if (!groups_[static_cast<std::size_t>(g)].changed) continue;
    const int row = ComboGetCurSel(kFirstList + g);
    // Names the group in the message and puts the focus on its list; the false it returns is
    // Validate's own result.
    auto refuse = [&](unsigned id) {
      platform::ShowPrompt(LoadLangString(id) + " (" + GroupName(g) + ")", kAppCaption,
                           platform::MB_OK);
      FocusControl(kFirstList + g);
      return false;
    };
    if (row < 0) return refuse(kUnselectedId);
    const std::intptr_t entry = ComboGetItemData(kFirstList + g, row);
    // Measures the very value that SaveGroup would write, directory included; a length of exactly
    // kFirmwareValueMax passes. Without a local directory SaveGroup deletes the items, so there is
    // nothing to measure.
    if (row > 0 && entry >= 0 && !local.empty() &&
        FirmwareItemValue(family_, local, groups_[static_cast<std::size_t>(g)].entries.Entry(static_cast<int>(entry)))
                .Bytes()
                .size() > kFirmwareValueMax)
      return refuse(kValueTooLongId);
  }
  // Looks at the current rows, flagged or not, because a conflict can lie between a new choice and
  // an old one.
  if (family_ == ProvisioningFamily::Snom && !CheckVisionCompatibility()) return false;
  if (family_ == ProvisioningFamily::Yealink && customChanged_ && ComboGetCurSel(kCustomList) < 0) {
    MessageBoxOkId(1743);  // Customization not selected!
    FocusControl(kCustomList);
    return false;
  }
  return true;
}

// Refuses a combination of selected rows that clashes with the phones configured. It works by
// group and row numbers, so it depends on the order of Snom's model list and of the versions in
// the vendor file.
bool CConfPhPage::CheckVisionCompatibility() {
  constexpr int kVisionGroup = 5, k821Group = 2, k720Group = 3, k760Group = 4;
  // Just row 2 of this group can clash, and only if some extension has model 52.
  if (ComboGetCurSel(kFirstList + kVisionGroup) != 2) return true;
  const auto& extensions = TheConfigImage().extensions.Records();
  if (std::none_of(extensions.begin(), extensions.end(), [](const auto& e) { return e->model == 52; })) return true;
  bool with720 = false, with760 = false, with821 = false;
  for (const auto& e : extensions) {
    // Such an extension does not count for the three flags, though it did count in the search for
    // model 52.
    if (e->ipAssociated == 0x7FFF) continue;
    with720 = with720 || e->model == 49 || e->model == 61;
    with760 = with760 || e->model == 50 || e->model == 62;
    with821 = with821 || e->model == 44 || e->model == 63;
  }
  std::string lines;
  // With an extension of model 49 counted and row 1 chosen in group 3, text 1914 is added and the
  // page is refused. All clashes are gathered first, so that one message shows them together.
  if (with720 && ComboGetCurSel(kFirstList + k720Group) == 1) lines += LoadLangString(1914) + "\n";
  if (with760 && ComboGetCurSel(kFirstList + k760Group) == 1) lines += LoadLangString(1915) + "\n";
  const int row821 = ComboGetCurSel(kFirstList + k821Group);
  // This group clashes at two rows, the two above at one.
  if (with821 && (row821 == 1 || row821 == 2)) lines += LoadLangString(1841) + "\n";
  if (lines.empty()) return true;
  platform::ShowPrompt(LoadLangString(1922) + ":\n" + lines, kAppCaption, platform::MB_OK);
  return false;
}

bool CConfPhPage::OnApply() {
  // A refused choice keeps the sheet on the page, so that nothing chosen is lost.
  if (!Validate()) return false;
  return Save();
}

// Stops at the first write that fails and then sends no notification. SaveGroup clears a group's
// flag, so the groups saved are listed in written for use after the loop.
bool CConfPhPage::Save() {
  std::vector<int> written;
  bool ok = true;
  for (int g = 0; g < GroupCount() && ok; ++g) {
    if (!groups_[static_cast<std::size_t>(g)].changed) continue;
    ok = SaveGroup(g);
    if (ok) written.push_back(g);
  }
  // Set before the write, but a failed write returns below, so the notification sees it true only
  // for a customisation that was written.
  const bool customWritten = ok && family_ == ProvisioningFamily::Yealink && customChanged_;
  if (customWritten) ok = SaveCustomisation();
  if (!ok) return false;
  // The phones of the groups now written load their firmware anew; a new
  // customisation reaches the phones of every group with a version chosen.
  std::vector<int> chosenRows(groups_.size());
  std::vector<int> changed(groups_.size());
  for (int g = 0; g < GroupCount(); ++g) {
    // The rows of all groups are collected, not just of those written, because a new customisation
    // concerns the others too.
    chosenRows[static_cast<std::size_t>(g)] = ComboGetCurSel(kFirstList + g);
    changed[static_cast<std::size_t>(g)] = std::find(written.begin(), written.end(), g) != written.end();
  }
  NotifyProvisioningPages(ProvisioningGroups(family_), chosenRows, changed, customWritten);
  return true;
}

// Either writes both items of the group or deletes both. They are deleted for the "none" row, for
// a row without an entry, and also when no local directory is known, as the firmware value cannot
// be built without it.
bool CConfPhPage::SaveGroup(int g) {
  Group& group = groups_[static_cast<std::size_t>(g)];
  // The group's firmware and version items (id 0x0500).
  const ProvisioningGroup& items = ProvisioningGroups(family_)[static_cast<std::size_t>(g)];
  // A copy, so the directory stays the same through the writes, which update the provisioning
  // data.
  const PbxText local = ProvisioningOf().localDirectory[static_cast<std::size_t>(VendorDirectoryIndex(family_))];
  const int row = ComboGetCurSel(kFirstList + g);
  const std::intptr_t entry = row > 0 ? ComboGetItemData(kFirstList + g, row) : kNoEntry;
  // The group's selection takes what its items hold once they are written.
  if (!local.empty() && entry >= 0 && entry < group.entries.Count()) {
    const IpPhoneTemplateEntry& chosen = group.entries.Entry(static_cast<int>(entry));
    const SelectionTexts texts = SelectionTextsOf(family_, chosen);
    // The file shown is what the loader reads back from the item written.
    if (!Write(SetTextParam(items.firmwareToken, ID_SYSTEM, FirmwareItemValue(family_, local, chosen)))) return false;
    // If this second write fails, the group's flag is still set, and the next Apply writes both
    // items again.
    if (!Write(SetTextParam(items.versionToken, ID_SYSTEM, texts.versionLabel))) return false;
  } else {
    if (!Write(DeleteParam(items.firmwareToken, ID_SYSTEM))) return false;
    if (!Write(DeleteParam(items.versionToken, ID_SYSTEM))) return false;
  }
  group.changed = 0;
  return true;
}

// Row 0, no selection or a missing local directory deletes the item; any other row stores its
// name.
bool CConfPhPage::SaveCustomisation() {
  const PbxText& local = ProvisioningOf().localDirectory[4];
  const int row = ComboGetCurSel(kCustomList);
  if (!local.empty() && row > 0) {
    // The rows show names the server gave in the PBX's code page.
    const PbxText::Typed name = PbxText::FromUi(ControlAs<platform::ComboBox>(kCustomList)->GetRowText(row));
    // A character the PBX's code page cannot hold ends the save before anything is written for the
    // customisation, and its flag stays set.
    if (!name) return platform::ShowUnstorableCharacter(name.RefusedAt()), false;
    // The directory, the field separator, the name.
    const PbxText value = local + PbxText::Stored(std::string(1, FIELD_SEP)) + *name;
    if (!Write(SetTextParam(TOKEN_YEALINK_CUSTOMISATION, ID_SYSTEM, value)))
      return false;
  } else if (!Write(DeleteParam(TOKEN_YEALINK_CUSTOMISATION, ID_SYSTEM))) {
    return false;
  }
  customChanged_ = 0;
  return true;
}
