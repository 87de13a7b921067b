#pragma once
// The property sheet that hosts the pages of a record: opens on a chosen page
// and gives Apply and Cancel their texts in the language of the moment it is
// shown (OK keeps the sheet's own).
#include <string>

#include "platform/ui/PropertySheet.h"

class CMyPSheet : public platform::PropertySheet {
 public:
  CMyPSheet(const std::string& caption, QWidget* parent = nullptr, int firstPage = 0);

  // The page the sheet opens on (the first when there is no such page).
  void SetFirstPage(int index) { firstPage_ = index; }

 protected:
  void OnInitDialog() override;

 private:
  int firstPage_;
};
