// Operations of the extension table that pages and other tables use.
#include <QComboBox>
#include <QTreeWidget>
#include <algorithm>

#include "extensions/ExtensionDiversions.h"
#include "image/ConfigImage.h"
#include "rules/ExtensionLinks.h"
#include "extensions/ui/ExtensionRows.h"
#include "extensions/ui/ExtensionTable.h"
#include "platform/PbxText.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "store/ParamSetters.h"
#include "system/PortLabel.h"
#include "ui_helpers/LangTexts.h"

namespace {
constexpr std::uint32_t kOptCliBaseNumber = 0x400;
}  // namespace

std::vector<const CExtension*> CExtensionTable::ChooserExtensions(const std::vector<std::uint16_t>& excluded,
                                                                  bool skipServicePorts, bool onlyFreeLocal) const {
  std::vector<const CExtension*> chosen;
  for (const auto& ext : TheConfigImage().extensions.Records()) {
    if (std::find(excluded.begin(), excluded.end(), ext->key) != excluded.end()) continue;
    if (skipServicePorts && ext->onServicePort) continue;
    std::uint16_t associating = 0;
    if (onlyFreeLocal && (ext->IsRemote() || TheConfigImage().extensions.FindAssociatingExtension(ext->key, associating))) continue;
    chosen.push_back(ext);
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const CExtension* a, const CExtension* b) {
    return ExtensionNumberValue(*a) < ExtensionNumberValue(*b);
  });
  return chosen;
}

void CExtensionTable::FillChooser(QComboBox* combo, QTreeWidget* list, const std::vector<std::uint16_t>& excluded,
                                  bool skipServicePorts, bool onlyFreeLocal) const {
  for (const CExtension* ext : ChooserExtensions(excluded, skipServicePorts, onlyFreeLocal)) {
    const QString label = QString::fromStdString(ext->GetLabel().ToUi());
    if (combo) {
      combo->addItem(label, static_cast<unsigned>(ext->key));
    } else if (list) {
      auto* item = new QTreeWidgetItem(list);
      item->setText(0, label);
      item->setData(0, Qt::UserRole, static_cast<unsigned>(ext->key));
    }
  }
}

std::string CExtensionTable::SheetTitle() const {
  const std::vector<const CExtension*> selected = SelectedRecords();
  if (selected.size() == 1)
    return platform::LoadText(405) + " " + selected.front()->GetLabel().ToUi();  // Ext.
  std::string numbers;
  for (const CExtension* ext : selected) {
    if (!numbers.empty()) numbers += ',';
    numbers += ext->number;
  }
  return platform::LoadText(404) + " " + PbxText::Held(numbers).ToUi();  // Extensions
}

bool CExtensionTable::ConfirmCliBaseN() {
  const std::vector<const CExtension*> selected = SelectedRecords();
  if (selected.empty()) return true;
  const CExtension& first = *selected.front();
  const CExtensionRecords& records = TheConfigImage().extensions;
  std::vector<std::uint16_t> others;
  for (const CExtension* ext : records.Records())
    if (ext != &first && OnSamePort(*ext, first) && (ext->options & kOptCliBaseNumber)) others.push_back(ext->key);
  for (std::uint16_t key : others) {
    const CExtension* ext = records.FindByKey(key);
    if (!ext) continue;
    const std::string text =
        platform::LoadText(453) + " " + ext->GetLabel().ToUi() + ".\n" + platform::LoadText(195);
    if (!YesNoBox(text, true)) return false;
  }
  // Each option word is built from the record found again and written; the
  // record takes it from its item.
  for (std::uint16_t key : others) {
    const CExtension* ext = records.FindByKey(key);
    if (ext && !SetNumberParam(TOKEN_EXT_OPTIONS, key, ext->options & ~kOptCliBaseNumber)) return false;
  }
  return true;
}

bool CExtensionTable::CheckDiversionLoop(bool byKey, std::uint16_t target) const {
  for (const CExtension* ext : SelectedRecords()) {
    std::uint16_t associating = 0;
    if (!TheConfigImage().extensions.FindAssociatingExtension(ext->key, associating)) continue;
    if (byKey ? associating == target : TheConfigImage().groups.HasMember(target, associating)) return false;
  }
  return true;
}

bool CExtensionTable::CheckAssociated(std::string_view text) const {
  const std::uint16_t named = TheConfigImage().extensions.KeyFromText(text);
  for (const CExtension* ext : SelectedRecords()) {
    std::uint16_t associating = 0;
    if (TheConfigImage().extensions.FindAssociatingExtension(ext->key, associating) && associating == named) return false;
  }
  return true;
}

