#include "kit/MyPSheet.h"

#include "ui_helpers/LangTexts.h"

CMyPSheet::CMyPSheet(const std::string& caption, QWidget* parent, int firstPage)
    : platform::PropertySheet(caption, parent), firstPage_(firstPage) {}

void CMyPSheet::OnInitDialog() {
  SetActivePage(firstPage_);  // before the sheet runs: the page it opens on
  platform::PropertySheet::OnInitDialog();
  SetItemText(platform::ID_APPLY_NOW, LoadLangString(1157));  // Apply
  SetItemText(platform::IDCANCEL, LoadLangString(384));       // Cancel
}
