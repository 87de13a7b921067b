/*
 * Supplies the private directory of one extension to the shared directory entry dialog. The base
 * class works through these overrides to read, save, move and delete entries, while the owner is
 * taken once at construction and fetched again through Owner() for each operation. When the owner
 * is missing, reading, saving and deleting report failure.
 */
#include "extensions/ui/ModPDir.h"

#include "extensions/KeyInfo.h"
#include "extensions/KeyReferences.h"
#include "extensions/PrivateDirFormat.h"
#include "image/ConfigImage.h"
#include "extensions/ui/ExtensionPage.h"
#include "kit/TableModule.h"

CModPDir::CModPDir(bool creation, std::optional<unsigned> edited, RecordRefresh refresh, QWidget* parent)
    : CDirEntryDlg(creation, false, std::move(refresh), parent) {
  owner_.Take();
  // An index passed in creation mode is ignored, so EditedIndex stays empty.
  if (!creation) edited_ = edited;
}

const CExtension* CModPDir::Owner() const {
  return owner_.Get();
}

std::string CModPDir::Prefix() const { return PrivateDirPrefix(); }
int CModPDir::DigitCount() const { return kPrivateDirDigits; }

bool CModPDir::ReadEntries(std::vector<Entry>& entries) const {
  const CExtension* ext = Owner();
  if (!ext) return false;
  // The trailing 0 fills the area field, which private entries do not carry; SaveEntry ignores its
  // area for the same reason.
  for (const CPrivDirEntry& e : ext->privateDirectory) entries.push_back({e.index, e.number, e.name, e.selection, 0});
  return true;
}

std::optional<unsigned> CModPDir::EditedIndex() const { return edited_; }

bool CModPDir::SaveEntry(unsigned index, const PbxText& number, const PbxText& name, std::uint16_t selection,
                         int /*area*/) {
  const CExtension* ext = Owner();
  // The range test comes before the cast to eight bits, which would otherwise wrap 256 to entry 0.
  return ext && index <= kHighestEntry &&
         TheConfigImage().extensions.WritePrivDirEntry(ext->key, static_cast<std::uint8_t>(index), selection, number,
                                                       name);
}

bool CModPDir::EntryMoved(unsigned from, unsigned to, std::vector<MovedKey>& moved) {
  // The owner's keys that called the entry follow it to its new number.
  const CExtension* ext = Owner();
  // Without an owner there are no keys to move, so this counts as success.
  return !ext || MoveOwnKeysPointingTo(TheConfigImage().extensions, ext->key, KEY_TYPE_PRIVATE_DIR,
                                       static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), &moved);
}

bool CModPDir::DeleteEntry(unsigned index) {
  const CExtension* ext = Owner();
  return ext && TheConfigImage().extensions.DeletePrivDirEntry(ext->key, static_cast<std::uint8_t>(index));
}

void CModPDir::InitExtra() {
  if (const CTableModule* table = ExtensionModule())
    SetItemText(kOwnerGroup, ExtensionSheetTitle(table->SelectedKeys()));
}
