/*
 * Builds the whole dialog in its constructor from texts loaded by number; OK closes it through
 * accept.
 */
#include "shell/AboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Texts.h"

namespace {
QString Text(unsigned id) { return QString::fromStdString(platform::LoadText(id)); }
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Text(1191));  // Information about Telvane

  // Without an application icon the style's computer icon takes its place.
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
  auto* iconLabel = new QLabel(this);
  int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
  iconLabel->setPixmap(icon.pixmap(side, side));

  versionText_ = new QLabel(Text(1192), this);  // Telvane Version 0.061
  // The object name is the control id, "1184", not the text id 1192, so a lookup by name needs the
  // former.
  versionText_->setObjectName(QString::number(kVersionTextId));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(iconLabel, 0, Qt::AlignTop);
  row->addWidget(versionText_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // The window follows the size its contents ask for; the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
