/*
 * Edits three system values in a dialog: a contact text, a version number and a download path.
 * OnInitDialog fills the fields from the record and clears the changed flags, which OnCommand sets
 * as the user types. Validate and Write act only on changed fields, and Write relies on Validate
 * having kept the version within 16 bits.
 */
#include "ip/ui/Dorvikuc.h"

#include <QGridLayout>
#include <QLabel>

#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kDorvikucTitleId = 1963;   // DorvikUC app
constexpr unsigned kBadVersionId = 187;       // Invalid number!
// The edit field takes five digits, so up to 99999 can be typed; 65535 is accepted and 65536
// refused.
constexpr long long kMaxUcVersion = 0xFFFF;   // the PBX keeps 16 bits
}  // namespace

CDorvikuc::CDorvikuc(QWidget* parent) : CRecordDialog(false, {}, parent) {
  auto* grid = new QGridLayout(Body());
  const struct {
    int label, edit, limit;
  } rows[] = {{kContactLabel, kContactEdit, static_cast<int>(kCommandTextMax)},
              {kVersionLabel, kVersionEdit, 5},
              {kPathLabel, kPathEdit, static_cast<int>(kUcPathMax)}};
  int r = 0;
  for (const auto& row : rows) {
    grid->addWidget(AddLabel(row.label), r, 0);
    AddEdit(row.edit)->SetLimitText(row.limit);
    grid->addWidget(Control(row.edit), r++, 1);
  }
  ControlAs<platform::Edit>(kVersionEdit)->SetDigitsOnly();
}

void CDorvikuc::OnInitDialog() {
  SetTitleFromId(this, kDorvikucTitleId);
  SetCtrlTextFromId(Control(kContactLabel), 1964, true);  // Contact info
  SetCtrlTextFromId(Control(kVersionLabel), 1970, true);  // Software version
  SetCtrlTextFromId(Control(kPathLabel), 1971, true);     // Path download software
  const CIpClientServices& r = TheConfigImage().ipClientServices.Record();
  // Keeps OnCommand from taking the filling of the fields for user edits.
  initialising_ = true;
  SetItemPbxText(kContactEdit, r.ucContact);
  SetItemText(kVersionEdit, std::to_string(r.ucVersion));
  SetItemPbxText(kPathEdit, r.ucPath);
  initialising_ = false;
  contactChanged_ = versionChanged_ = pathChanged_ = false;
}

void CDorvikuc::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange && !initialising_) {
    if (id == kContactEdit) contactChanged_ = true;
    if (id == kVersionEdit) versionChanged_ = true;
    if (id == kPathEdit) pathChanged_ = true;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CDorvikuc::Validate() {
  // An untouched version is not checked, so it cannot block saving the other fields.
  if (versionChanged_ && LeadingDecimal(GetItemText(kVersionEdit)) > kMaxUcVersion)
    return RefuseControl(*this, kBadVersionId, kVersionEdit);
  return true;
}

// Writes contact, path and version in that order and stops at the first failure. The key list
// stays unused because the items belong to ID_SYSTEM.
bool CDorvikuc::Write(std::vector<std::uint32_t>& /*keys*/) {
  // Each field is written; its loader sets the record once the PBX took it.
  std::string written;  // the writer's copy of each text
  if (!WriteTextIfChanged(contactChanged_, written, kCommandTextMax, GetItemPbxText(kContactEdit), TOKEN_IPS_UC_CONTACT,
                          ID_SYSTEM))
    return false;
  if (!WriteTextIfChanged(pathChanged_, written, kUcPathMax, GetItemPbxText(kPathEdit), TOKEN_IPS_UC_PATH, ID_SYSTEM))
    return false;
  if (!versionChanged_) return true;
  // The cast keeps the low 16 bits, so without the limit in Validate 65536 would be written as 0.
  const auto version = static_cast<std::uint16_t>(LeadingDecimal(GetItemText(kVersionEdit)));
  return SetNumberParam(TOKEN_IPS_UC_VERSION, ID_SYSTEM, version);
}
