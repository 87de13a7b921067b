#pragma once
// The model behind the table list: the headings of the shown columns and
// the rows of one CTableRows, asked on demand. It copies no cell text; a
// view draws and a screen reader reads only the rows they show.
#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "kit/ModuleHost.h"
#include "kit/TableRows.h"

class CTabModel : public QAbstractTableModel {
 public:
  // Model data of a row (column 0): the picture the row was given, -1 none.
  static constexpr int kRowImageRole = Qt::UserRole + 1;

  explicit CTabModel(QObject* parent = nullptr);

  // The rows shown (a model reset); null for none. The model never owns them.
  void SetRows(const CTableRows* rows);
  const CTableRows* Rows() const { return rows_; }
  // The shown rows object changed as the patch says: the views hear of
  // those rows only, and keep the rest (and their scroll position) as it is.
  void PatchRows(const CLeafPatch& patch);

  // The headings: `count` empty ones replace the present ones (a reset of
  // the columns); their texts, alignment and arrow come by setHeaderData.
  void SetColumnCount(int count);

  int RowCount() const;
  int ColumnCount() const { return static_cast<int>(headings_.size()); }
  // The text of a shown cell (UTF-8); empty outside the rows and columns.
  std::string CellText(int row, int column) const;
  int RowImage(int row) const;
  Qt::Alignment HeadingAlignment(int column) const;
  // The height of every row.
  void SetRowHeight(int height) { rowHeight_ = height; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role = Qt::EditRole) override;

 private:
  struct Heading {
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QVariant arrow;  // the picture of the arrow slot; invalid: no slot
    QVariant icon;
  };

  const CTableRows* rows_ = nullptr;
  std::vector<Heading> headings_;
  int rowHeight_ = 18;
};
