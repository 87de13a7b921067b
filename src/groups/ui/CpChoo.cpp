/*
 * Lets the user pick the current company from a combo box. The combo is filled in list order, so
 * its positions double as company list indexes, both for the preselection and when OK reads the
 * choice back.
 */
#include "groups/ui/CpChoo.h"

#include <QFormLayout>
#include <QLabel>

#include "platform/ui/Controls.h"

#include "kit/ModuleHost.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kTitleId = 1996;       // Select the company
constexpr unsigned kOkId = 1128;          // OK
constexpr unsigned kCompanyLabelId = 1987;  // Company
constexpr unsigned kUnselectedId = 1990;  // Company unselected!
}  // namespace

CCpChoo::CCpChoo(QWidget* parent) : platform::Dialog(parent) {
  auto* layout = new QFormLayout(Body());
  layout->addRow(AddLabel(kLabel), AddCombo(kCompanyCombo));
  AddButtonRow({{platform::IDOK, {}}}, platform::IDOK);
}

void CCpChoo::OnInitDialog() {
  SetTitleFromId(this, kTitleId);
  SetItemText(platform::IDOK, LoadLangString(kOkId));
  SetItemText(kLabel, LoadLangString(kCompanyLabelId) + ":");
  ComboReset(kCompanyCombo);
  for (const auto& company : TheConfigImage().companies.Records())
    ComboAdd(kCompanyCombo, company->name.ToUi());
  ComboSetCurSel(kCompanyCombo, theApp().CurrentCompanyIndex());
}

void CCpChoo::OnOK() {
  const CCompany* chosen = TheConfigImage().companies.CompanyAt(ComboGetCurSel(kCompanyCombo));
  if (!chosen) {
    // The dialog stays open here, since EndDialog is not reached.
    MessageBoxOkId(kUnselectedId);
    return;
  }
  // Keeps the number and not the position, because sorting the company table moves positions: in
  // the order 0, 3, 1 the second entry stores 3.
  theApp().CurrentCompanyNumber = chosen->number;
  EndDialog(platform::IDOK);
}

void ChooseCompanyIfSeveral() {
  // With one company or none, the current company stays as it is.
  if (TheConfigImage().companies.Count() <= 1) return;
  CCpChoo dialog(HostWindow());
  dialog.DoModal();
}
