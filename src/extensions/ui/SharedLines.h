#pragma once
// "Shared lines": the nine shared lines of the first selected extension and
// the choice of its selected shared line. Modify (or a double click) opens
// the shared-line dialog (CModSharedL) for the selected row; the selected
// line is written when the user leaves the page or the sheet is applied.
#include <array>
#include <cstdint>

#include "extensions/ui/FirstSelectedExtension.h"
#include "platform/ui/PropertySheet.h"
#include "kit/BitmapButtons.h"

class CExtension;
namespace platform {
class ReportList;
}

class CSharedLines : public platform::PropertyPage {
  Q_OBJECT
 public:
  static constexpr unsigned kCaptionId = 1804;  // Shared lines
  static constexpr int kList = 1020;
  static constexpr int kSelectedLabel = 1761;
  static constexpr int kSelectedCombo = 1759;
  static constexpr int kModifyButton = 1556;

  explicit CSharedLines(QWidget* parent = nullptr);

  platform::ReportList* List() const { return list_; }

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  CExtension* Owner() const;
  // Row r shows slot r + 1.
  void FillRow(int row);
  void OnModify();
  void UpdateButton();
  bool SaveSelectedLine();

  platform::ReportList* list_;
  std::array<BitmapButtonSpec, 1> buttons_;
  CFirstSelectedExtension owner_;
  int changed_ = 0;
  int initialising_ = 0;
};
