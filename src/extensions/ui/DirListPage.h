#pragma once
// The common frame of the private-directory and ACD pages: a record page
// that hosts a record list (CRecordListBody) with the picture buttons "Add",
// "Erase" and "Modify". The page answers the list's questions
// (CRecordListOwner): its rows, their sort, and what the buttons do.
#include <cstdint>
#include <vector>

#include "kit/RecordListBody.h"
#include "kit/RecordListOwner.h"
#include "kit/RecordPage.h"

class CDirListPage : public CRecordPage, protected CRecordListOwner {
 public:
  static constexpr int kList = CRecordListBody::kList;
  static constexpr int kNewButton = CRecordListBody::kAddButton;
  static constexpr int kEraseButton = CRecordListBody::kEraseButton;
  static constexpr int kModifyButton = CRecordListBody::kModifyButton;

  platform::ReportList* List() const { return list_.List(); }

 protected:
  CDirListPage(std::vector<platform::ColumnDesc> columns, QWidget* parent = nullptr);

  CRecordListBody& RecordList() { return list_; }

 private:
  CRecordListBody list_;
};
