/*
 * Hands the page to its list as both host and owner.
 */
#include "extensions/ui/DirListPage.h"

CDirListPage::CDirListPage(std::vector<platform::ColumnDesc> columns, QWidget* parent)
    : CRecordPage({}, parent), list_(*this, *this, std::move(columns)) {}
