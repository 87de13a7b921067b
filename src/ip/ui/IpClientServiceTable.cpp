/*
 * Shows a fixed set of service leaves and opens one modal dialog for each. The leaf index is the
 * only link between the parts: it picks the row of kServiceLeaves, serves as the leaf's key and
 * selects the case in OpenIpClientServiceDialog, so table and switch must keep the same order.
 */
#include "ip/ui/IpClientServiceTable.h"

#include <array>

#include "ip/ui/Dorvikuc.h"
#include "ip/ui/MailServ.h"
#include "ip/ui/SmsServ.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

struct ServiceLeaf {
  unsigned textId;
  int image;
};
constexpr std::array<ServiceLeaf, 4> kServiceLeaves{{
    {928, 13},   // SMS services
    {930, 29},   // Mail services
    {1733, 30},  // CTI services
    {1963, 38},  // DorvikUC app: only above the Administrator profile
}};

const ServiceLeaf* LeafAt(int leaf, int count) {
  return leaf >= 0 && leaf < count ? &kServiceLeaves[static_cast<std::size_t>(leaf)] : nullptr;
}

}  // namespace

CIpClientServiceTable::CIpClientServiceTable()
    : CTableModule(TK_IP_CLIENT_SERVICES, TableKindInfo{.rootTextId = 927,  // IP client services
                                                        .hasList = false,
                                                        .hasMenus = false}) {}

// The restricted row has to stay last, because the count cuts the table from its end: with 3,
// index 3 gets an empty text, image 0 and no dialog.
int CIpClientServiceTable::LeafCount() const { return IsProfileAboveAdministrator() ? 4 : 3; }

std::uint32_t CIpClientServiceTable::LeafKey(int leaf) const { return static_cast<std::uint32_t>(leaf); }

std::string CIpClientServiceTable::LeafText(int leaf) const {
  const ServiceLeaf* row = LeafAt(leaf, LeafCount());
  return row ? LoadLangString(row->textId) : std::string();
}

int CIpClientServiceTable::LeafImage(int leaf) const {
  const ServiceLeaf* row = LeafAt(leaf, LeafCount());
  return row ? row->image : 0;
}

void CIpClientServiceTable::OnOpenItem(int leafIndex) {
  // A negative index passes this test but reaches the default case of the switch.
  if (leafIndex < LeafCount()) OpenIpClientServiceDialog(leafIndex);
}

void OpenIpClientServiceDialog(int leafIndex) {
  switch (leafIndex) {
    case 0: CSmsServ(CSmsServ::Service::Sms).DoModal(); break;
    case 1: CMailServ().DoModal(); break;
    case 2: CSmsServ(CSmsServ::Service::Cti).DoModal(); break;
    case 3: CDorvikuc().DoModal(); break;
    default: break;
  }
}
