#pragma once
// "Programmable keys", the page of the extension sheet that lists the keys of
// the selected extensions, lets the user choose the expansion (DSS) modules
// of the phone and its first key number, and opens "Keys programming" for
// the keys selected in the list.
//
// Per extension it writes item 0x11F (first key number and number of keys),
// item 0x12A (the module choice; deleted for none) and deletes the key items
// beyond the number of keys. The key count is kept within 0..1000 wherever
// it is read, and a count typed by the user is checked before any list is
// built from it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ip/IpPhoneModels.h"
#include "extensions/ui/ExtensionPage.h"
#include "kit/BitmapButtons.h"

class QToolButton;
namespace platform {
class ReportList;
}

class CExtKeys : public CExtensionPage {
 public:
  static constexpr unsigned kCommand = 32800;  // the page's menu command
  // Control ids.
  static constexpr int kKeyList = 1020;
  static constexpr int kModify = 1556;
  static constexpr int kDssCombo = 1318;
  static constexpr int kDssLabel = 1586;
  static constexpr int kFirstKeyEdit = 1587;
  static constexpr int kFirstKeyLabel = 1589;
  static constexpr int kKeyCountEdit = 1319;
  static constexpr int kKeyCountLabel = 1588;
  // Columns of the key list.
  enum Column { kColKey = 0, kColDss, kColCol, kColAssigned, kColName };

  // The page for the extensions of these keys, in selection order.
  explicit CExtKeys(std::vector<std::uint16_t> extensionKeys, QWidget* parent = nullptr);
  ~CExtKeys() override;

  // Empties the list and fills one row per key of the selected extensions
  // (as many as the smallest key count), numbered from f; selects the rows.
  void BuildKeyList(const std::vector<int>& rowsToSelect, int f);
  // The rows after a change of module choice or first key: as many as the
  // choice gives from key f, the new ones free.
  void RelabelRows();
  // Writes the page's values for every selected extension; false at the
  // first failed write.
  [[nodiscard]] bool SaveKeys();
  // The Modify button: "Keys programming" for the selected rows.
  void OnModify();
  // Fills the page again from the records, so that it shows what another
  // page of the sheet has just saved. Edits not saved yet (module choice,
  // first key, key count) stay on the page and are saved with the same OK
  // or Apply.
  void RefreshKeepingEdits();

  platform::ReportList* KeyList() const { return list_; }
  int RowCount() const { return rowCount_; }
  bool IsChanged() const { return changed_ != 0; }

  bool WroteResetSetting() const override { return wroteResetSetting_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  bool OnKillActive() override;
  bool OnApply() override;

 private:
  // Checks the two edits as a save takes them; false (with the message and
  // the focus on the edit) when one is refused.
  bool Validate();
  // The count typed in the key-count edit: -1 when the edit is empty or
  // shows the differs mark; false (with the message) for a count outside
  // 1..1000.
  bool TypedKeyCount(int& count);
  // The count the page's module choice and first key give the extension:
  // its own first key while the edit shows none, and the last key of its own
  // module choice while the choices differ and none is chosen.
  int LayoutKeyCount(const CExtension& ext) const;
  // The extension's number of keys as the page stands: a checked count in
  // the count edit, else its layout's count once the module choice or the
  // first key changed, else its stored count.
  int KeyCountOf(const CExtension& ext) const;
  std::vector<int> SelectedRows() const;
  void SelectRows(const std::vector<int>& rows);
  void SetRowPosition(int row);
  void EnableModify();
  int DssChoice() const;

  int pageModel_ = 0;
  const IpPhoneModelInfo* model_ = nullptr;
  int f_ = 1;
  int rowCount_ = 0;
  int changed_ = 0;
  int resetNoted_ = 0;
  // A save while connected to a PBX below generation 5: it applies the keys
  // only after a restart.
  bool wroteResetSetting_ = false;
  int initialising_ = 0;
  // Several extensions whose module choices differ: the combo shows no
  // choice, and only one the user makes is written.
  bool dssChoicesDiffer_ = false;
  // The module choice or the first key was changed on the page: each
  // extension's count follows them (LayoutKeyCount).
  bool layoutEdited_ = false;
  // What the user changed on the page: only those are written, every other
  // value keeps what is stored at the save (another user may have changed it
  // while the page stood open).
  bool firstTyped_ = false;  // a first key typed
  bool countTyped_ = false;  // a key count typed
  bool dssChosen_ = false;   // a module choice made
  // A key count typed before a key was modified, not saved yet: it stands
  // for every extension's own count until the save writes it (or the page
  // is filled again).
  std::optional<int> modifiedKeyCount_;
  platform::ReportList* list_ = nullptr;
  std::array<BitmapButtonSpec, 1> buttons_{{{kModify, 115, {"PASTEU", "PASTED", "PASTEF", "PASTEX"}}}};
};

// The keys page while it is initialised and alive; null otherwise. Pages that
// change what its list shows initialise it again.
CExtKeys* ActiveKeysPage();
