// Operations of the extension table that pages and other tables use.
#include <QComboBox>
#include <QTreeWidget>
#include <algorithm>

#include "extensions/ExtensionDiversions.h"
#include "image/ConfigImage.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionRows.h"
#include "extensions/ui/ExtensionTable.h"
#include "system/PortLabel.h"

// Picks the extensions to offer for a choice, orders them by number value and puts them into a
// combo box or a tree list. FillChooser() takes its rows from ChooserExtensions(), so both kinds
// of control show the same filtered selection. Each row carries the extension key as its data,
// which identifies the extension whatever its label or position. The pointers returned belong to
// the configuration image's records, not to the caller.
std::vector<const CExtension*> CExtensionTable::ChooserExtensions(const std::vector<std::uint16_t>& excluded,
                                                                  bool skipServicePorts, bool onlyFreeLocal) const {
  std::vector<const CExtension*> chosen;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (std::find(excluded.begin(), excluded.end(), ext->key) != excluded.end()) continue;
    if (skipServicePorts && ext->onServicePort) continue;
    std::uint16_t associating = 0;
    // The association lookup runs only for local extensions and only when free ones are wanted;
    // the key it writes to `associating` is not used, just its result.
    if (onlyFreeLocal && (ext->IsRemote() || TheConfigImage().extensions.FindAssociatingExtension(ext->key, associating))) continue;
    chosen.push_back(ext);
  }
  // Stable, so extensions whose number values compare equal stay in record order.
  std::stable_sort(chosen.begin(), chosen.end(), [](const CExtension* a, const CExtension* b) {
    return ExtensionNumberValue(*a) < ExtensionNumberValue(*b);
  });
  return chosen;
}

void CExtensionTable::FillChooser(QComboBox* combo, QTreeWidget* list, const std::vector<std::uint16_t>& excluded,
                                  bool skipServicePorts, bool onlyFreeLocal) const {
  for (const CExtension* ext : ChooserExtensions(excluded, skipServicePorts, onlyFreeLocal)) {
    const QString label = QString::fromStdString(ext->GetLabel().ToUi());
    // The combo box wins when both controls are given; with neither, nothing is filled.
    if (combo) {
      combo->addItem(label, static_cast<unsigned>(ext->key));
    } else if (list) {
      auto* item = new QTreeWidgetItem(list);
      item->setText(0, label);
      item->setData(0, Qt::UserRole, static_cast<unsigned>(ext->key));
    }
  }
}

std::string CExtensionTable::SheetTitle() const { return ExtensionSheetTitle(SelectedKeys()); }
