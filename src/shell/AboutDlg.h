#pragma once
// The about box: the program's icon, its name and version, and OK.
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  static constexpr int kVersionTextId = 1184;  // the control that shows the version
  // Test seam: the version text the user reads.
  QLabel* VersionText() const { return versionText_; }

 private:
  QLabel* versionText_ = nullptr;
};
