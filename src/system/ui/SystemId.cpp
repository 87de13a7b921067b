/*
 * Fills the page from the system record and the configuration state, and writes back only the
 * fields the user touched. OnCommand ties each editable control to a changed flag, Save reads
 * those flags to decide what to write, and OnApply clears them afterwards. The version and
 * language radios are translated to and from an option bit and a language number. After a
 * successful save the status bar panes for name and type are refreshed if their values were marked
 * as changed.
 */
#include "system/ui/SystemId.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "connection/LinkState.h"
#include "kit/NexaloApp.h"
#include "platform/PbxText.h"
#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "store/ConfigState.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxRequests.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/SystemTokens.h"

namespace {

constexpr std::uint32_t kHotelBit = 0x0008;  // options word A
constexpr int kItalian = 1;
constexpr int kEnglish = 2;
constexpr std::size_t kIdentificationSize = 256;
constexpr unsigned kSpaceRefusedId = 1382;  // The character ' ' is no allowed!
// Information panes of the status bar.
constexpr int kSystemTypePane = 3;
constexpr int kSystemNamePane = 4;

// One row of label and edit. A limit of 0 means that no length limit is set, and digits restricts
// the edit to digits.
struct IdField {
  int label;
  unsigned textId;
  int edit;
  int limit;
  bool digits;
};
constexpr IdField kIdFields[] = {
    {1010, 1174, CSystemId::IDC_IDENTIFIER, 0, false},      // Identifier
    {1011, 629, CSystemId::IDC_CONFIG_VERSION, 0, false},   // Configuration version
    {1012, 1945, CSystemId::IDC_CODE_VERSION, 0, false},    // Code version
    {1013, 630, CSystemId::IDC_NAME, static_cast<int>(CSystemRecord::kNameMax), false},          // System name
    {1014, 518, CSystemId::IDC_PASSWORD, 5, true},          // Password
    {1015, 1379, CSystemId::IDC_CTI_CALLER, static_cast<int>(CSystemRecord::kCtiCallerMax), false},  // Caller CTI
    {1016, 1859, CSystemId::IDC_COUNTRY, static_cast<int>(CSystemRecord::kCountryMax), true},   // Country Id
};
constexpr int IDC_VERSION_GROUP = 1204;
constexpr int IDC_LANGUAGE_GROUP = 1205;

}  // namespace

// Values 7 and 12 give "007.012". If only the first part was received, the second counts as 0 and
// the text is "007.000".
std::string CodeVersionText() {
  const auto& version = TheConfigState().PbxCodeVersion;
  if (!version[0].present) return {};
  return FormatPaddedNumber(version[0].value, 3, "0") + "." +
         FormatPaddedNumber(version[1].present ? version[1].value : 0, 3, "0");
}

CSystemId::CSystemId(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  auto* grid = new QGridLayout;
  int row = 0;
  for (const IdField& field : kIdFields) {
    grid->addWidget(AddLabel(field.label), row, 0);
    platform::Edit* edit = AddEdit(field.edit);
    if (field.limit) edit->SetLimitText(field.limit);
    if (field.digits) edit->SetDigitsOnly();
    grid->addWidget(edit, row++, 1);
  }
  ControlAs<platform::Edit>(IDC_IDENTIFIER)->setReadOnly(true);
  layout->addLayout(grid);
  // Qt makes radio buttons with the same parent exclude one another. Each pair therefore gets its
  // own group box as parent, so that choosing a language does not uncheck the business or hotel
  // radio.
  auto addGroup = [&](int groupId, int first, int second) {
    auto* group = new QGroupBox(Body());
    RegisterControl(groupId, group);
    auto* groupLayout = new QVBoxLayout(group);
    for (int id : {first, second}) {
      QRadioButton* radio = AddRadio(id);
      radio->setParent(group);
      groupLayout->addWidget(radio);
    }
    layout->addWidget(group);
  };
  addGroup(IDC_VERSION_GROUP, IDC_BUSINESS, IDC_HOTEL);
  addGroup(IDC_LANGUAGE_GROUP, IDC_ITALIAN, IDC_ENGLISH);
  layout->addStretch(1);
}

void CSystemId::OnInitDialog() {
  // Setting texts and buttons below can raise the same notices as a user's edits. OnCommand passes
  // this flag on to MarkPageModified so that the two can be told apart.
  initialising_ = 1;
  for (const IdField& field : kIdFields) SetCtrlTextFromId(Control(field.label), field.textId, true);
  SetWindowTextFromId(Control(IDC_VERSION_GROUP), 631);   // Version
  SetWindowTextFromId(Control(IDC_LANGUAGE_GROUP), 634);  // Language
  SetItemText(IDC_BUSINESS, LoadLangString(632));
  SetItemText(IDC_HOTEL, LoadLangString(633));
  SetItemText(IDC_ITALIAN, LoadLangString(529));
  SetItemText(IDC_ENGLISH, LoadLangString(530));
  const CSystemRecord& record = TheConfigImage().system.Record();
  SetItemText(IDC_CONFIG_VERSION, std::to_string(TheConfigState().PbxGeneration));
  EnableControl(IDC_CONFIG_VERSION, false);
  SetItemText(IDC_CODE_VERSION, CodeVersionText());
  EnableControl(IDC_CODE_VERSION, false);
  SetItemPbxText(IDC_NAME, record.name);
  // A missing password shows as an empty field, which differs from a stored 0, shown as "0". As
  // the value is a number, leading zeros do not come back: 00123 is shown as 123.
  SetItemText(IDC_PASSWORD, record.password.present ? std::to_string(record.password.value) : std::string());
  SetItemPbxText(IDC_CTI_CALLER, record.ctiCaller);
  SetItemPbxText(IDC_COUNTRY, record.country);
  // Only this one bit of the options word decides the version, and the other bits are ignored
  // here.
  const bool hotel = (record.options2 & kHotelBit) != 0;
  CheckButton(IDC_HOTEL, hotel ? 1 : 0);
  CheckButton(IDC_BUSINESS, hotel ? 0 : 1);
  // Any stored language other than kEnglish checks the Italian radio, so one of the two is checked
  // whatever the record holds.
  const bool english = record.language == kEnglish;
  CheckButton(IDC_ENGLISH, english ? 1 : 0);
  CheckButton(IDC_ITALIAN, english ? 0 : 1);
  std::string identification;
  // Off line there is no PBX to ask, so the string stays empty and the identifier field is blank.
  if (connection::IsConnected()) store::ReadPbxIdentification(identification, kIdentificationSize);
  SetItemPbxText(IDC_IDENTIFIER, PbxText::Held(identification));
  // Cleared after the controls are filled, so the page starts with nothing to save.
  nameChanged_ = passwordChanged_ = versionChanged_ = languageChanged_ = ctiChanged_ = countryChanged_ = 0;
  initialising_ = 0;
}

void CSystemId::OnCommand(int id, platform::Notice notice) {
  // Stays null for controls the page does not save, such as the version fields, and their notices
  // go on to the base class.
  int* flag = nullptr;
  if (notice == platform::Notice::EditChange) {
    switch (id) {
      case IDC_NAME: flag = &nameChanged_; break;
      case IDC_PASSWORD: flag = &passwordChanged_; break;
      case IDC_CTI_CALLER: flag = &ctiChanged_; break;
      case IDC_COUNTRY: flag = &countryChanged_; break;
      default: break;
    }
  } else if (notice == platform::Notice::Clicked) {
    if (id == IDC_BUSINESS || id == IDC_HOTEL) flag = &versionChanged_;
    if (id == IDC_ITALIAN || id == IDC_ENGLISH) flag = &languageChanged_;
  }
  if (flag) {
    MarkPageModified(this, *flag, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

// Only the CTI caller is checked for spaces. OnApply calls this method too, so the rule also holds
// when the page is applied without being left.
bool CSystemId::OnKillActive() {
  if (GetItemText(IDC_CTI_CALLER).find(' ') != std::string::npos)
    return RefuseControl(*this, kSpaceRefusedId, IDC_CTI_CALLER);
  return true;
}

bool CSystemId::OnApply() {
  if (!OnKillActive()) return false;
  // Save does not report which fields it wrote and the flags are cleared right after it, so the
  // two needed for the panes are copied first.
  const bool nameChanged = nameChanged_ != 0;
  const bool versionChanged = versionChanged_ != 0;
  const bool saved = Save();
  nameChanged_ = passwordChanged_ = versionChanged_ = languageChanged_ = ctiChanged_ = countryChanged_ = 0;
  if (!saved) return false;
  // The frame may be absent and its refresh callback unset, and the save counts as successful
  // either way.
  if (CAppFrame* frame = theApp().Frame; frame && frame->refreshPane) {
    if (nameChanged) frame->refreshPane(kSystemNamePane);
    if (versionChanged) frame->refreshPane(kSystemTypePane);
  }
  return true;
}

// Writes the flagged fields one after another and returns false at the first write that fails. The
// fields after it are then not written, while those before it already have been.
bool CSystemId::Save() {
  CConfigImage& image = TheConfigImage();
  const CSystemRecord& record = image.system.Record();
  // Each value is written; its loader sets the record once the PBX took it.
  if (nameChanged_) {
    const PbxText name = GetItemPbxText(IDC_NAME).Cut(CSystemRecord::kNameMax);
    if (!Write(SetTextParamOrDelete(TOKEN_SYSTEM_NAME, ID_SYSTEM, name))) return false;
  }
  if (passwordChanged_) {
    const std::string text = GetItemText(IDC_PASSWORD);
    // An empty field deletes the parameter. This branch also keeps std::stoul from throwing on an
    // empty string. The edit takes digits only and at most 5 of them, so the largest value, 99999,
    // fits the 32-bit number.
    if (text.empty()) {
      if (!Write(DeleteParam(TOKEN_PASSWORD, ID_SYSTEM))) return false;
    } else {
      const auto password = static_cast<std::uint32_t>(std::stoul(text));
      if (!Write(SetNumberParam(TOKEN_PASSWORD, ID_SYSTEM, password))) return false;
    }
  }
  if (ctiChanged_) {
    const PbxText caller = GetItemPbxText(IDC_CTI_CALLER).Cut(CSystemRecord::kCtiCallerMax);
    if (!Write(SetTextParamOrDelete(TOKEN_CTI_CALLER, ID_SYSTEM, caller))) return false;
  }
  if (countryChanged_) {
    const PbxText country = GetItemPbxText(IDC_COUNTRY).Cut(CSystemRecord::kCountryMax);
    if (!Write(SetTextParamOrDelete(TOKEN_COUNTRY, ID_SYSTEM, country))) return false;
  }
  if (languageChanged_) {
    // The two radios exclude each other, so testing one is enough, and anything but a checked
    // English radio is written as Italian.
    const int language = IsButtonChecked(IDC_ENGLISH) == 1 ? kEnglish : kItalian;
    if (!Write(SetNumberParam(TOKEN_LANGUAGE, ID_SYSTEM, static_cast<std::uint32_t>(language)))) return false;
  }
  if (versionChanged_) {
    const bool business = IsButtonChecked(IDC_BUSINESS) == 1;
    // Starts from the stored word so that the other options survive: 0x0011 becomes 0x0019 for
    // hotel, and 0x0019 goes back to 0x0011 for business.
    std::uint32_t word = record.options2;
    SetOrClearFlag(word, kHotelBit, !business);
    if (!Write(SetNumberParamOrDelete(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, word))) return false;
    // Runs only for business and only after the options word was written. A change to hotel leaves
    // the extensions' option bits alone.
    if (business && !Write(image.extensions.ClearOptionBits())) return false;
  }
  return true;
}
