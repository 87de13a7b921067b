#pragma once
// The base of the Ethernet card pages that edit numbered rows of addresses
// one row at a time (the local networks, the static routes): a list of the
// row labels ("L.N. 1" ...), a group titled with the chosen row's label, and
// one address control per field of the row. The page keeps, for every row
// and field, the value, whether the control was blank and whether the user
// changed it; showing another row changes none of them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/RecordPage.h"

class CPortInfo;

class CAddressRowsPage : public CRecordPage {
 public:
  static constexpr int IDC_ROWS = 1777;
  static constexpr int IDC_ROW_GROUP = 1095;

  // One address field of a row: its control, its label and the label's text.
  struct Field {
    int control;
    int label;
    unsigned textId;
  };

  // Shows the row (0 up) as if the user chose it in the list.
  void ShowRow(int row);

 protected:
  CAddressRowsPage(std::uint16_t portCode, int rowCount, unsigned rowLabelId, std::span<const Field> fields,
                   QWidget* parent);

  struct Cell {
    std::uint32_t value = 0;
    bool blank = true;
    int changed = 0;
    std::string partial;  // the text typed when it is only part of an address
  };

  // The port's descriptor as the configuration holds it now; null when the
  // port is not listed.
  const CPortInfo* Port() const;
  std::uint16_t Code() const { return portCode_; }

  Cell& At(int row, int field) { return cells_[static_cast<std::size_t>(row * FieldCount() + field)]; }
  const Cell& At(int row, int field) const { return cells_[static_cast<std::size_t>(row * FieldCount() + field)]; }
  // A stored value, 0 counting as blank.
  void Load(int row, int field, std::uint32_t value);
  bool RowChanged(int row) const;
  void ClearChangedFlags();
  int RowCount() const { return rowCount_; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  // The row shown; -1 before the first.
  int ShownRow() const { return shown_; }
  // Chooses the row in the list and shows it (a row found wrong at validation).
  void SelectRow(int row);
  // A field of any row typed as only part of an address is refused (66050):
  // its row is shown with the field in error. False then.
  bool RefusePartialAddresses();

  // Fills the rows from the descriptor and the system record (Load).
  virtual void LoadRows() = 0;

  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  // Validates, saves, and clears the changed flags once the save went through.
  bool OnApply() override;
  virtual bool Save() = 0;

 private:
  // "L.N. 3": the row's label in the list and on the group.
  std::string RowLabel(int row) const;

  std::uint16_t portCode_;
  int rowCount_;
  unsigned rowLabelId_;
  std::span<const Field> fields_;
  std::vector<Cell> cells_;
  int shown_ = -1;
  int initialising_ = 0;
  int showing_ = 0;  // a row is put into the controls: their notices change nothing
};
