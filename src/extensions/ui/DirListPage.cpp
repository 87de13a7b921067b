#include "extensions/ui/DirListPage.h"

CDirListPage::CDirListPage(std::vector<platform::ColumnDesc> columns, QWidget* parent)
    : platform::PropertyPage(parent), list_(*this, *this, std::move(columns)) {}
