/*
 * Shows the channels of one port as rows of a tree list, with a drawn square for the state. The
 * constructor builds the list and its empty rows once; OnInitDialog fills in the language texts
 * and resets the rows, at each Reinitialise too. After that SetChannelState changes one row at a
 * time, with the channel number serving as the row number. Exit runs through OnCommand to
 * OnCancel, which calls the action given by the window's maker.
 */
#include "equipment/ui/PortPopup.h"

#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/ReportList.h"
#include "kit/ViewHooks.h"
#include "system/PortStates.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kPictureHeaderId = 217;  // a blank
constexpr unsigned kChannelHeaderId = 1122;  // Ch.
constexpr unsigned kTeiHeaderId = 1123;     // TEI
constexpr unsigned kStatusHeaderId = 1124;  // Status
constexpr unsigned kExitId = 136;           // Exit
constexpr int kPictureSize = 12;
// The picture's index is kept beside the icon under this role, because an icon cannot be read back
// as a state; RowImage returns it.
constexpr int kImageRole = Qt::UserRole + 1;

// The picture of a state: a square in the state's colour.
QIcon StateIcon(std::int32_t state, std::int32_t flag) {
  QPixmap pixmap(kPictureSize, kPictureSize);
  // A new pixmap has undefined content, so the margin around the square must be cleared first.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(64, 64, 64));
  painter.setBrush(platform::ColorFromRef(PortStateColor(state, flag)));
  // The outline adds one pixel to the given size: 12 - 3 = 9 draws pixels 1 to 10, leaving a clear
  // pixel on each side.
  painter.drawRect(1, 1, kPictureSize - 3, kPictureSize - 3);
  return QIcon(pixmap);
}

}  // namespace

CPortPopup::CPortPopup(int rows, bool channelNames, QWidget* parent)
    : platform::Dialog(parent), rows_(rows), channelNames_(channelNames) {
  setModal(false);
  setWindowFlag(Qt::Tool, true);
  auto* layout = new QVBoxLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QTreeWidget(Body());
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setIconSize(QSize(kPictureSize, kPictureSize));
  list_->setColumnCount(4);
  const int widths[] = {20, 35, 35, 100};
  for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, widths[c]);
  for (int r = 0; r < rows_; ++r) list_->addTopLevelItem(new QTreeWidgetItem(list_));
  RegisterControl(kList, list_);
  layout->addWidget(list_);
  // The button starts without text; OnInitDialog sets it, so that it follows a change of language.
  AddButtonRow({{kExit, std::string()}}, kExit);
}

void CPortPopup::OnInitDialog() {
  list_->setHeaderLabels({QString::fromStdString(LoadLangString(kPictureHeaderId)),
                          QString::fromStdString(LoadLangString(kChannelHeaderId)),
                          QString::fromStdString(LoadLangString(kTeiHeaderId)),
                          QString::fromStdString(LoadLangString(kStatusHeaderId))});
  SetItemText(kExit, LoadLangString(kExitId));
  ResetRows();
}

void CPortPopup::SetRowImage(int row, std::int32_t state, std::int32_t flag) {
  QTreeWidgetItem* item = list_->topLevelItem(row);
  item->setIcon(kPictureColumn, StateIcon(state, flag));
  item->setData(kPictureColumn, kImageRole, PortStateImageIndex(state, flag));
}

// Row 0 is named "B1" when the rows have fixed names; otherwise the channel cell stays empty until
// SetChannelState reports that channel.
void CPortPopup::ResetRows() {
  for (int r = 0; r < rows_; ++r) {
    SetRowImage(r, 0, 0);
    QTreeWidgetItem* item = list_->topLevelItem(r);
    item->setText(kChannelColumn, channelNames_ ? QStringLiteral("B%1").arg(r + 1) : QString());
    item->setText(kTeiColumn, QString());
    item->setText(kStatusColumn, QString());
  }
}

void CPortPopup::SetChannelState(int channel, std::int32_t state, std::int32_t flag, std::uint16_t destination,
                                 int tei) {
  // Channels count from 0, so with two rows only 0 and 1 are accepted; this also keeps the item
  // pointer below from being null.
  if (channel < 0 || channel >= rows_) return;
  SetRowImage(channel, state, flag);
  QTreeWidgetItem* item = list_->topLevelItem(channel);
  // kNoTei and kNoDestinationKey mean "none" and give an empty cell, which also wipes the text of
  // an earlier call.
  item->setText(kTeiColumn, tei == kNoTei ? QString() : QString::number(tei));
  item->setText(kStatusColumn, destination == kNoDestinationKey
                                   ? QString()
                                   : QString::fromStdString(FormatDestinationCode(destination).ToUi()));
  // The number is shown as reported, from 0, while the fixed names count from 1.
  if (!channelNames_) item->setText(kChannelColumn, QString::number(channel));
}

int CPortPopup::RowCount() const { return list_->topLevelItemCount(); }

// A row outside the list gives an empty text, the same as an empty cell.
std::string CPortPopup::CellText(int row, int column) const {
  const QTreeWidgetItem* item = list_->topLevelItem(row);
  return item ? item->text(column).toStdString() : std::string();
}

// -1 means there is no such row.
int CPortPopup::RowImage(int row) const {
  const QTreeWidgetItem* item = list_->topLevelItem(row);
  return item ? item->data(kPictureColumn, kImageRole).toInt() : -1;
}

void CPortPopup::OnCommand(int id, platform::Notice notice) {
  if (id == kExit && notice == platform::Notice::Clicked) {
    OnCancel();
    return;
  }
  platform::Dialog::OnCommand(id, notice);
}

// Exit: the port is no longer watched, the view redraws it, the window hides.
void CPortPopup::OnCancel() {
  // The action comes before the redraw is posted, so the view finds the port no longer watched.
  // The hide at the end also covers a window that was given no action.
  if (exitAction_) exitAction_();
  PostEquipmentRedraw();
  hide();
}
