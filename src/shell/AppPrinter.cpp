/*
 * Keeps one high-resolution printer object and turns its page on request.
 */
#include "shell/AppPrinter.h"

#include <QPageLayout>
#include <QPrinter>

QPrinter& AppPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

int SetPrinterOrientation(bool landscape) {
  QPrinter& printer = AppPrinter();
  QPageLayout::Orientation wanted = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
  // Landscape asked while already landscape gives 0 and leaves the settings untouched.
  if (printer.pageLayout().orientation() == wanted) return 0;
  return printer.setPageOrientation(wanted) ? 1 : 0;
}
