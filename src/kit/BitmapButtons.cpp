/*
 * Gives the tool buttons of a dialog their pictures and tips from a table of rows. The row's
 * button pointer doubles as the mark that it is done: CreateBitmapButtons skips such rows, and
 * DestroyBitmapButtons clears the mark so that the table can serve a new dialog.
 */
#include "kit/BitmapButtons.h"

#include <QBitmap>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include "platform/ui/Dialog.h"
#include "ui_helpers/LangTexts.h"

QPixmap LoadMaskedPixmap(const std::string& name) {
  QPixmap pixmap(QStringLiteral(":/bitmaps/") + QString::fromStdString(name) + QStringLiteral(".png"));
  // A picture that was not found stays null, which CreateBitmapButtons tests to fall back to text.
  if (!pixmap.isNull()) pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
  return pixmap;
}

void CreateBitmapButtons(std::span<BitmapButtonSpec> table, platform::Dialog& dialog) {
  for (BitmapButtonSpec& row : table) {
    if (row.button) continue;
    auto* button = qobject_cast<QToolButton*>(dialog.Control(row.controlId));
    // Null for a missing control and also for one that is not a QToolButton.
    if (!button) continue;
    QIcon icon;
    icon.addPixmap(LoadMaskedPixmap(row.bitmaps[0]), QIcon::Normal);
    icon.addPixmap(LoadMaskedPixmap(row.bitmaps[1]), QIcon::Selected);
    icon.addPixmap(LoadMaskedPixmap(row.bitmaps[2]), QIcon::Active);
    icon.addPixmap(LoadMaskedPixmap(row.bitmaps[3]), QIcon::Disabled);
    const QString tip = QString::fromStdString(LoadLangString(row.tooltipId));
    // A button without a picture names its action instead.
    if (LoadMaskedPixmap(row.bitmaps[0]).isNull())
      button->setText(tip);
    else
      button->setIcon(icon);
    button->setToolTip(tip);
    row.button = button;
    row.tooltipSet = true;
  }
}

void DestroyBitmapButtons(std::span<BitmapButtonSpec> table) {
  for (BitmapButtonSpec& row : table) {
    row.button = nullptr;
    row.tooltipSet = false;
  }
}
