#pragma once
// The IP client services (kind 14 of the navigation tree): no list and no
// menus, one leaf per service, each opening its dialog: "SMS services",
// "Mail services", "CTI services" and, above the Administrator profile,
// "DorvikUC app". The record is the configuration image's
// (ip/IpClientServiceRecords.h).
#include <cstdint>
#include <string>

#include "kit/TableModule.h"

class CIpClientServiceTable : public CTableModule {
 public:
  CIpClientServiceTable();

  int LeafCount() const override;
  std::uint32_t LeafKey(int leaf) const override;
  std::string LeafText(int leaf) const override;
  int LeafImage(int leaf) const override;
  // Opens the service's dialog.
  void OnOpenItem(int leafIndex) override;
};

// Opens the dialog of a leaf: 0 SMS, 1 mail, 2 CTI, 3 the UC app; other
// indexes open nothing.
void OpenIpClientServiceDialog(int leafIndex);
