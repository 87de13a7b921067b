#pragma once
// "Keys programming": gives one function to the keys selected on the
// programmable-keys page, on every extension selected in the extension
// table. A key becomes unused, a custom key, or points at an extension, call
// group, trunk line, trunk number, route, service, speed dial, public short
// number or private-directory entry; several keys take consecutive rows of
// the chosen list. Each key is one item (0x800 + key position, id = the
// extension key), written on OK (a record dialog in modification mode).
//
// Every row of the list carries the target it programs; a target is never
// read back from a row's text.
#include <cstdint>
#include <vector>

#include "rules/KeyProgramming.h"
#include "kit/RecordDialog.h"

class CModKey : public CRecordDialog {
 public:
  // Control ids.
  static constexpr int kUnused = 1307;
  static constexpr int kExtension = 1238;
  static constexpr int kCallGroup = 1317;
  static constexpr int kTrunkLine = 1309;
  static constexpr int kTrunkNumber = 1311;  // hidden
  static constexpr int kRoute = 1312;        // hidden
  static constexpr int kService = 1313;
  static constexpr int kSpeedDial = 1314;    // hidden
  static constexpr int kShortNumber = 1315;
  static constexpr int kPrivateDirectory = 1316;
  static constexpr int kCustom = 1318;
  static constexpr int kTargetList = 1308;
  static constexpr int kKeyNumbers = 1095;

  // `extensionKeys`: the selected extensions in selection order;
  // `positions`: the selected key positions (rows of the page's key list) in
  // list order; `firstKeyNumber`: the F-number of position 0; `keyCount`:
  // the keys of each extension (kept within 0..1000).
  CModKey(std::vector<std::uint16_t> extensionKeys, std::vector<int> positions, int firstKeyNumber, int keyCount,
          QWidget* parent = nullptr);

  // The radio of a function and back (0 for None).
  static int RadioOf(KeyFunction function);
  static KeyFunction FunctionOfRadio(int id);

  // Test seam: the function the dialog's choice shows.
  KeyFunction CurrentFunction() const { return current_; }
  bool IsChanged() const { return changed_; }
  const KeyExclusions& Exclusions() const { return excluded_; }
  // The rows of the list as filled (their targets).
  const std::vector<KeyTargetRow>& Rows() const { return rows_; }
  // The rows a function would offer now.
  std::vector<KeyTargetRow> RowsOf(KeyFunction function) const;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return changed_; }
  // Plans the programming; a plan refused is told and writes nothing.
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  std::vector<const CExtension*> Selected() const;
  // The service rows for the company of `first`, sorted by label.
  std::vector<KeyTargetRow> ServiceRows(const CExtension* first) const;
  // Fills the list with the function's rows; selects the row of `target`
  // (or the first row when `selectFirst`), or none.
  void FillList(KeyFunction function, bool selectFirst, int target);
  void OnRadio(KeyFunction function);

  std::vector<std::uint16_t> keys_;
  std::vector<int> positions_;
  int firstKeyNumber_;
  int keyCount_;
  bool operators_ = true;
  bool changed_ = false;
  KeyFunction current_ = KeyFunction::None;
  KeyExclusions excluded_;
  std::vector<KeyTargetRow> rows_;
  KeyPlan plan_;  // made by Validate, written by Write
  std::vector<std::uint16_t> plannedKeys_;  // the extension of each entry of the plan
};
