/*
 * Builds and runs the three-page sheet of one company. The row table pairs a command with a page
 * factory, and the company number travels in the page context's keys to each page's constructor.
 */
#include "groups/ui/CompanySheet.h"

#include <array>

#include "groups/CompanyRecords.h"
#include "groups/ui/Operat.h"
#include "groups/ui/Superv.h"
#include "groups/ui/UserAnn.h"
#include "groups/ui/CompanyCommands.h"
#include "kit/RecordSheet.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kSheetCompanyText = 1987;  // Company

template <class Page>
platform::PropertyPage* ForCompany(const PageContext& context) {
  // Just the first key is used; an empty context falls back to company 0.
  return new Page(context.keys.empty() ? std::uint16_t{0} : context.keys.front());
}

constexpr std::array<RecordPageRow, 3> kCompanyPages{{
    {kCmdCompanyOperator, ForCompany<COperat>, nullptr, false},
    {kCmdCompanyOperator, ForCompany<CSuperv>, nullptr, false},
    {kCmdCompanyOperator, ForCompany<CUserAnn>, nullptr, false},
}};

}  // namespace

RecordPageTable CompanySheetPages() { return kCompanyPages; }

void RunCompanySheet(std::uint16_t number, unsigned command) {
  const CCompany* company = FindCompanyRecord(number);
  // An unknown number opens no sheet, since the title needs the record.
  if (!company) return;
  const std::string title = LoadLangString(kSheetCompanyText) + " '" + company->name.ToUi() + "'";
  RunRecordSheet(title, CompanySheetPages(), CurrentPageContext({number}), command);
}
