/*
 * Feeds a Qt table view from a borrowed rows object: each request for data is checked against the
 * present row and column counts and then passed on to that object. The headings are the one thing
 * stored here, written through setHeaderData and read back through headerData. Replacing the rows
 * or the column count resets the model, while PatchRows announces single rows. The rows object
 * must stay alive until SetRows replaces it.
 */
#include "kit/TabModel.h"

#include <QSize>

#include "platform/ui/ReportHeader.h"

CTabModel::CTabModel(QObject* parent) : QAbstractTableModel(parent) {}

void CTabModel::SetRows(const CTableRows* rows) {
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

// Qt reads each number against the rows left by the steps before it, so the order within the patch
// matters: removing 5 then 2 takes out the old rows 5 and 2, but 2 then 5 would take out the old 2
// and 6. Updated rows come last and use the final numbering.
void CTabModel::PatchRows(const CLeafPatch& patch) {
  // The rows object holds the new rows already; the views follow the same
  // steps the leaves took.
  for (int row : patch.removed) {
    beginRemoveRows(QModelIndex(), row, row);
    endRemoveRows();
  }
  for (int row : patch.inserted) {
    beginInsertRows(QModelIndex(), row, row);
    endInsertRows();
  }
  const int last = ColumnCount() - 1;
  // Without columns there is no valid index to put into dataChanged.
  if (last < 0) return;
  for (int row : patch.updated) emit dataChanged(index(row, 0), index(row, last));
}

void CTabModel::SetColumnCount(int count) {
  beginResetModel();
  // A negative count gives no columns. Texts, icons and arrows are lost here, so the headings must
  // be set again afterwards.
  headings_.assign(static_cast<std::size_t>(std::max(count, 0)), Heading{});
  endResetModel();
}

// Null rows count as 0, so every bounds check against this also keeps rows_ from being used while
// null.
int CTabModel::RowCount() const { return rows_ ? std::max(rows_->RowCount(), 0) : 0; }

std::string CTabModel::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
  return rows_->CellText(row, column);
}

int CTabModel::RowImage(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  const int image = rows_->RowImage(row);
  return image < 0 ? -1 : image;
}

Qt::Alignment CTabModel::HeadingAlignment(int column) const {
  if (column < 0 || column >= ColumnCount()) return Qt::AlignLeft | Qt::AlignVCenter;
  return headings_[static_cast<std::size_t>(column)].alignment;
}

int CTabModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int CTabModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant CTabModel::data(const QModelIndex& index, int role) const {
  // A valid index has no negative row or column, so the upper bounds are enough.
  if (!index.isValid() || index.row() >= RowCount() || index.column() >= ColumnCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return QString::fromStdString(rows_->CellText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(HeadingAlignment(index.column()));
    case Qt::SizeHintRole:
      // Column 0 alone carries the row height; the other columns give no size.
      if (index.column() == 0) return QSize(0, rowHeight_);
      return {};
    case kRowImageRole:
      return index.column() == 0 ? QVariant(RowImage(index.row())) : QVariant();
    default:
      return {};
  }
}

Qt::ItemFlags CTabModel::flags(const QModelIndex& index) const {
  // Shown only: no row is ever selected, current or edited.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QVariant CTabModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount()) return {};
  const Heading& heading = headings_[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return heading.text;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(heading.alignment);
    case Qt::DecorationRole:
      return heading.icon;
    case platform::kHeaderArrowRole:
      return heading.arrow;
    default:
      return {};
  }
}

bool CTabModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount()) return false;
  Heading& heading = headings_[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole:
    // EditRole is the default role of this call, so a text set without a role lands here.
    case Qt::EditRole:
      heading.text = value.toString();
      break;
    case Qt::TextAlignmentRole:
      // The value may be a Qt::Alignment or a plain number; the number 2 becomes Qt::AlignRight.
      heading.alignment = value.metaType() == QMetaType::fromType<Qt::Alignment>()
                              ? value.value<Qt::Alignment>()
                              : Qt::Alignment::fromInt(value.toInt());
      break;
    case Qt::DecorationRole:
      heading.icon = value;
      break;
    case platform::kHeaderArrowRole:
      heading.arrow = value;
      break;
    default:
      // An unknown role changes nothing and sends no signal.
      return false;
  }
  emit headerDataChanged(orientation, section, section);
  return true;
}
