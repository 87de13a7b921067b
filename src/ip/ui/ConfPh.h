#pragma once
// The IP-phone vendor firmware pages: one page per vendor whose phones the
// configuration uses, each listing the vendor's model groups with the
// firmware versions its provisioning file offers. One class serves the seven
// vendors, driven by a per-vendor description (file, caption, messages,
// entry layout; the groups with their items come from the provisioning
// selections). A page has no key: it edits system items.
//
// The pages are the last pages of the Ethernet card sheet; its LAN page fills
// the open ones again after the provisioning server changed.
//
// Filling the page downloads "IpPhones.csv" and the vendor's file(s) anew;
// a group's list holds "None" and the versions offered, each row carrying
// the index of its entry. Saving writes, for each group the user changed,
// the firmware item and the version item (or deletes both for "None"), and
// keeps the chosen texts in the group's selection only once both items were
// written; while connected, the phones of the groups written then go on the
// reset list (NotifyProvisioningPages).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ip/IpPhoneModels.h"
#include "ip/ProvisioningCsv.h"
#include "ip/ProvisioningDownload.h"
#include "kit/RecordPage.h"
#include "platform/PbxText.h"

class QGroupBox;

class CConfPhPage : public CRecordPage {
 public:
  static constexpr int kFirstList = 1000;       // the list of group g: kFirstList + g
  static constexpr int kFirstCaption = 1100;    // its caption
  static constexpr int kCustomList = 1200;      // Yealink: the customisation
  static constexpr int kCustomCaption = 1201;

  // The servers (versions list, local server) that the sheet's LAN page has
  // in use, a server chosen there and not saved yet, given the sheet;
  // nothing without such a page, and the page then loads from the stored ones.
  using LanServers = std::function<std::optional<std::pair<PbxText, PbxText>>(const platform::PropertySheet*)>;

  explicit CConfPhPage(ProvisioningFamily family, LanServers lanServers = {}, QWidget* parent = nullptr);

  ProvisioningFamily Family() const { return family_; }
  int GroupCount() const { return static_cast<int>(groups_.size()); }

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  struct Group {
    IpPhoneTemplateList entries;
    int changed = 0;
  };
  // Downloads the vendor's file(s) and fills the lists.
  void LoadVersions(const PbxText& directory);
  void ShowStored(bool loaded);
  bool Validate();
  bool Save();
  [[nodiscard]] bool SaveGroup(int g);
  [[nodiscard]] bool SaveCustomisation();
  // The Snom warning: false (shown) when a paired phone needs a newer version.
  bool CheckVisionCompatibility();
  std::string GroupName(int g) const;

  ProvisioningFamily family_;
  LanServers lanServers_;
  std::vector<Group> groups_;
  int customChanged_ = 0;
  int initialising_ = 0;
};

// The seven members, by the names the program's other parts know them.
class CConfPhTh : public CConfPhPage {
 public:
  explicit CConfPhTh(LanServers lanServers = {}, QWidget* parent = nullptr)
      : CConfPhPage(ProvisioningFamily::Thomson, std::move(lanServers), parent) {}
};
class CConfPhGs : public CConfPhPage {
 public:
  explicit CConfPhGs(LanServers lanServers = {}, QWidget* parent = nullptr)
      : CConfPhPage(ProvisioningFamily::Grandstream, std::move(lanServers), parent) {}
};
class CConfPhLk : public CConfPhPage {
 public:
  explicit CConfPhLk(LanServers lanServers = {}, QWidget* parent = nullptr)
      : CConfPhPage(ProvisioningFamily::CiscoLinksys, std::move(lanServers), parent) {}
};
class CConfPhSn : public CConfPhPage {
 public:
  explicit CConfPhSn(LanServers lanServers = {}, QWidget* parent = nullptr)
      : CConfPhPage(ProvisioningFamily::Snom, std::move(lanServers), parent) {}
};
class CConfPhYe : public CConfPhPage {
 public:
  explicit CConfPhYe(LanServers lanServers = {}, QWidget* parent = nullptr)
      : CConfPhPage(ProvisioningFamily::Yealink, std::move(lanServers), parent) {}
};
class CConfPhPo : public CConfPhPage {
 public:
  explicit CConfPhPo(LanServers lanServers = {}, QWidget* parent = nullptr)
      : CConfPhPage(ProvisioningFamily::Polycom, std::move(lanServers), parent) {}
};
class CConfPhAs : public CConfPhPage {
 public:
  explicit CConfPhAs(LanServers lanServers = {}, QWidget* parent = nullptr)
      : CConfPhPage(ProvisioningFamily::Aastra, std::move(lanServers), parent) {}
};
