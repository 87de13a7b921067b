/*
 * Connects the general directory-entry dialog to the public directory in the configuration image.
 * The constructor picks the entry to edit from the table's selection, the overrides read and write
 * records for the base class, and the destructor sends the change notice if a save succeeded.
 */
#include "extensions/ui/ModDir.h"

#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "image/ConfigImage.h"
#include "rules/PublicDirRules.h"
#include "store/PbxRequests.h"

namespace {
CTableModule* PublicDirModule() { return HostedModule(TK_PUBLIC_DIRECTORY); }
}  // namespace

CModDir::CModDir(bool creation, QWidget* parent)
    : CDirEntryDlg(creation, true, TableRefresh(PublicDirModule(), TreeMessageTarget()), parent) {
  // A new entry ignores the selection, so `edited_` stays empty; it also does when the table is
  // not open or nothing is selected.
  if (creation) return;
  if (CTableModule* table = PublicDirModule()) {
    const std::vector<std::uint16_t> selected = table->SelectedKeys();
    if (!selected.empty()) edited_ = selected.front();
  }
}

CModDir::~CModDir() {
  // Sent once when the dialog goes, however many saves it made.
  if (saved_) store::NotifyPbxTableChanged(kPublicDirChangeMask, 0);
}

std::string CModDir::Prefix() const { return TheConfigImage().publicDir.Prefix(); }

int CModDir::DigitCount() const { return TheConfigImage().publicDir.DigitCount(); }

// The highest number that fits the digit count, 10^digits - 1.
unsigned CModDir::FreeSearchLimit() const {
  unsigned limit = 1;
  for (int d = 0; d < DigitCount(); ++d) limit *= 10;
  return limit - 1;  // 999 for three digits
}

bool CModDir::ReadEntries(std::vector<Entry>& entries) const {
  for (const auto& e : TheConfigImage().publicDir.Records())
    entries.push_back({e->index, e->number, e->name, e->routeSelection, e->area});
  return true;
}

bool CModDir::SaveEntry(unsigned index, const PbxText& number, const PbxText& name, std::uint16_t selection,
                        int area) {
  // Checked before the cast to 16 bits, which would turn 65536 into entry 0.
  if (index > kHighestEntry) return false;
  if (!TheConfigImage().publicDir.SaveEntry(static_cast<std::uint16_t>(index), number, name, selection, area))
    return false;
  // Set only after the image accepted the entry, so a refused save alone causes no notice.
  saved_ = true;
  return true;
}

bool CModDir::EntryMoved(unsigned from, unsigned to, std::vector<MovedKey>& moved) {
  return MovePublicDirKeys(static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), &moved);
}

bool CModDir::DeleteEntry(unsigned index) {
  return TheConfigImage().publicDir.DeleteRecord(static_cast<std::uint16_t>(index));
}
