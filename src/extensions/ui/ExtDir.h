#pragma once
// "Private directory": the private-directory entries of the first selected
// extension, with Add, Erase and Modify. Add and Modify open the entry dialog
// (CModPDir); after it, and after an erase, the ACD page of the sheet (when
// it has been shown) fills itself again, since its rows name directory
// entries.
#include <cstdint>

#include "extensions/ui/DirListPage.h"

class CExtension;

class CExtDir : public CDirListPage {
  Q_OBJECT
 public:
  static constexpr unsigned kCaptionId = 121;  // Private directory
  static constexpr unsigned kEraseQuestion = 560;

  explicit CExtDir(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnNew() override;
  void OnModify() override;
  void OnErase() override;
  void OnColumnClick(int column) override;

 private:
  CExtension* Owner() const;
  void RefreshAcdPage();

  std::uint16_t ownerKey_ = 0;
  bool hasOwner_ = false;
};
