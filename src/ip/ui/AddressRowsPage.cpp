/*
 * Edits a table of addresses one row at a time through a single set of address controls. Opening
 * resets the cells, lets the derived page fill them through LoadRows and shows row 0. From then
 * on, choosing a row copies its cells into the controls, and each edit goes straight back into the
 * shown row's cell, so the check for partial addresses can cover rows that are not on screen. One
 * flag marks the filling of controls and another the opening of the page, which keeps both apart
 * from what the user types.
 */
#include "ip/ui/AddressRowsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "system/PortInfo.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/AddressFields.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

// `fields` is kept as a span and not copied, so the array behind it must outlive the page. The
// cells form one flat block, row after row: with 2 fields, row 3 starts at cell 6.
CAddressRowsPage::CAddressRowsPage(std::uint16_t portCode, int rowCount, unsigned rowLabelId,
                                   std::span<const Field> fields, QWidget* parent)
    : CRecordPage({}, parent),
      portCode_(portCode),
      rowCount_(rowCount),
      rowLabelId_(rowLabelId),
      fields_(fields),
      cells_(static_cast<std::size_t>(rowCount) * fields.size()) {
  auto* layout = new QHBoxLayout(Body());
  platform::ListBox* rows = AddListBox(IDC_ROWS);
  rows->setMaximumWidth(120);  // the row labels are short; the addresses take the rest
  layout->addWidget(rows);
  auto* group = new QGroupBox(Body());
  RegisterControl(IDC_ROW_GROUP, group);
  auto* grid = new QGridLayout(group);
  int line = 0;
  for (const Field& field : fields_) {
    QLabel* label = AddLabel(field.label);
    label->setParent(group);
    grid->addWidget(label, line, 0);
    platform::IpAddressCtrl* address = AddIpAddress(field.control);
    address->setParent(group);
    grid->addWidget(address, line++, 1);
  }
  // The stretch goes to a row below the last field, so that spare height collects there and the
  // fields stay together at the top.
  grid->setRowStretch(line + 1, 1);
  layout->addWidget(group, 1);
}

std::string CAddressRowsPage::RowLabel(int row) const {
  return LoadLangString(rowLabelId_) + " " + std::to_string(row + 1);
}

const CPortInfo* CAddressRowsPage::Port() const { return FindPortInfo(HighByte(portCode_), LowByte(portCode_)); }

// Touches neither the changed flag nor the partial text: OnInitDialog has reset both before it
// calls LoadRows.
void CAddressRowsPage::Load(int row, int field, std::uint32_t value) {
  Cell& cell = At(row, field);
  cell.value = value;
  cell.blank = value == 0;
}

bool CAddressRowsPage::RowChanged(int row) const {
  for (int field = 0; field < FieldCount(); ++field)
    if (At(row, field).changed) return true;
  return false;
}

void CAddressRowsPage::ClearChangedFlags() {
  for (Cell& cell : cells_) cell.changed = 0;
}

void CAddressRowsPage::OnInitDialog() {
  initialising_ = 1;
  for (const Field& field : fields_) SetCtrlTextFromId(Control(field.label), field.textId, true);
  auto* list = ControlAs<platform::ListBox>(IDC_ROWS);
  list->ResetContent();
  for (int row = 0; row < rowCount_; ++row) list->AddString(RowLabel(row));
  // Blank cells first, so that a cell LoadRows does not fill keeps nothing from an earlier
  // opening.
  for (Cell& cell : cells_) cell = Cell{};
  LoadRows();
  SelectRow(0);
  ClearChangedFlags();
  initialising_ = 0;
}

// Calls ShowRow itself and so does not depend on the list sending a selection notice.
void CAddressRowsPage::SelectRow(int row) {
  ControlAs<platform::ListBox>(IDC_ROWS)->SelectOnly(row);
  ShowRow(row);
}

void CAddressRowsPage::ShowRow(int row) {
  // A row outside the table, such as a negative one for no selection, leaves the present row
  // shown.
  if (row < 0 || row >= rowCount_) return;
  shown_ = row;
  showing_ = 1;
  platform::SetWidgetText(Control(IDC_ROW_GROUP), RowLabel(row));
  for (int field = 0; field < FieldCount(); ++field) {
    const Cell& cell = At(row, field);
    auto* address = ControlAs<platform::IpAddressCtrl>(fields_[static_cast<std::size_t>(field)].control);
    if (!cell.partial.empty())
      address->SetText(cell.partial);  // as typed, never with zeros filled in
    else
      address->SetOptionalAddress(cell.blank ? std::nullopt : std::optional<std::uint32_t>(cell.value));
  }
  showing_ = 0;
}

void CAddressRowsPage::OnCommand(int id, platform::Notice notice) {
  if (id == IDC_ROWS && notice == platform::Notice::SelChange) {
    ShowRow(ControlAs<platform::ListBox>(IDC_ROWS)->GetCurSel());
    return;
  }
  if (notice == platform::Notice::EditChange) {
    for (int field = 0; field < FieldCount(); ++field) {
      if (fields_[static_cast<std::size_t>(field)].control != id) continue;
      // Filling the controls raises change notices too; taking them would mark the cells of a row
      // that was merely shown as changed.
      if (showing_ || shown_ < 0) return;
      Cell& cell = At(shown_, field);
      MarkPageModified(this, cell.changed, initialising_);
      const auto* address = ControlAs<platform::IpAddressCtrl>(id);
      cell.value = address->GetAddress();
      cell.blank = address->IsBlank();
      cell.partial = IsPartialAddress(*address) ? address->text().toStdString() : std::string();
      return;
    }
  }
  CRecordPage::OnCommand(id, notice);
}

// Stops at the first partial cell, row by row. The row is selected before the refusal because the
// controls hold one row at a time: the field put in error must show the text that is wrong.
bool CAddressRowsPage::RefusePartialAddresses() {
  for (int row = 0; row < rowCount_; ++row)
    for (int field = 0; field < FieldCount(); ++field) {
      if (At(row, field).partial.empty()) continue;
      SelectRow(row);
      return RefuseControl(*this, kIncompleteAddressId, fields_[static_cast<std::size_t>(field)].control);
    }
  return true;
}

bool CAddressRowsPage::OnApply() {
  // A refusal or a failed save returns before the flags are cleared, so the same cells still count
  // as changed at the next attempt.
  if (!OnKillActive() || !Save()) return false;
  ClearChangedFlags();
  return true;
}
