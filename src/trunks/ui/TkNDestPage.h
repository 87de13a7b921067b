#pragma once
// The per-mode destination pages of the trunk-number sheet: the working
// modes of the first selected number's company in a list, and beside it one
// or more destination groups (trunks/TrunkDestGroup.h), each a group box
// with its kind radios and the list of the chosen kind's candidates. The
// three pages ("Destinations", "Data destinations", "Destination for ND
// calls") are configurations of this one page.
//
// A page opened for numbers of a company that does not exist has no modes
// and writes nothing.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/TrunkDestGroup.h"
#include "trunks/ui/TkNModePage.h"

// Who fills a group's list for a kind.
enum class TrunkDestCandidates {
  Extensions,        // every extension; virtual ports above the Installer profile
  DataExtensions,    // extensions of extension-side ISDN ports; HDLC and PPPoE above Installer
  DataExtensionsAll, // the same with HDLC and PPPoE always
  PoaExtensions,     // extensions with an automatic operator's notice
  Groups,
  DdiTables,
};

struct TrunkDestGroupLayout {
  int column;
  TrunkDestGroupType type;
  int box;           // the group box (its label)
  unsigned boxText;  // string id of its title
  std::array<int, 3> radios;           // kind 1, kind 2, kind 0 (0: none)
  std::array<unsigned, 3> radioTexts;  // their string ids
  int combo;
  std::array<TrunkDestCandidates, 2> candidates;  // of kinds 1 and 2
  std::array<bool, 2> greyWhenEmpty;  // a kind radio is grey when its table is empty
  unsigned refusalId;                 // a changed mode with a kind but no row
};

struct TrunkDestPageLayout {
  unsigned captionId;
  std::span<const TrunkDestGroupLayout> groups;  // in the order of validation
  unsigned refreshView;                        // the view refreshed after a save; 0 none
  bool writeUnsetDestinations;                 // modes whose destination is unset everywhere are written as 0
};

class CTkNDestPage : public CTkNModePage {
 protected:
  CTkNDestPage(std::vector<std::uint16_t> keys, const TrunkDestPageLayout& layout, QWidget* parent = nullptr);

  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  void ShowMode(int m) override;
  void ShowGroup(std::size_t g);
  // Fills the group's list with the candidates of a kind; the row of `key`
  // chosen, or none with -2.
  void FillCandidates(std::size_t g, int kind, int key);
  bool OnGroupCommand(std::size_t g, int id, platform::Notice notice);

  const TrunkDestPageLayout& layout_;
  std::vector<TrunkDestGroup> groups_;
  bool aboveInstaller_ = false;
  int changed_ = 0;
};

// "Destinations": destination, DDI/POA, missed answer and busy.
class CTkNDest1 : public CTkNDestPage {
 public:
  static constexpr int kDestExt = 1238, kDestGroup = 1317, kDestCombo = 1308;
  static constexpr int kMissedExt = 1239, kMissedGroup = 1318, kMissedNone = 1088, kMissedCombo = 1310;
  static constexpr int kBusyExt = 1240, kBusyGroup = 1319, kBusyNone = 1089, kBusyCombo = 1311;
  static constexpr int kPoaExt = 1403, kDdiTable = 1125, kDdiPoaNone = 1087, kDdiPoaCombo = 1309;
  explicit CTkNDest1(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);
};

// "Data destinations": fax G4, data 64K and fax/modem.
class CTkNDest2 : public CTkNDestPage {
 public:
  static constexpr int kFaxG4Ext = 1537, kFaxG4Group = 1538, kFaxG4None = 1089, kFaxG4Combo = 1539;
  static constexpr int kDataExt = 1540, kDataGroup = 1541, kDataNone = 1542, kDataCombo = 1543;
  static constexpr int kFaxModemExt = 1239, kFaxModemGroup = 1318, kFaxModemNone = 1088, kFaxModemCombo = 1310;
  explicit CTkNDest2(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);
};

// "Destination for ND calls": its own item per mode; "Standard" deletes it.
class CTkNDestND : public CTkNDestPage {
 public:
  static constexpr int kNdExt = 1238, kNdGroup = 1317, kNdStandard = 1661, kNdCombo = 1308;
  explicit CTkNDestND(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);
};
