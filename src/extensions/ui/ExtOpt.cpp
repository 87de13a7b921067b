#include "extensions/ui/ExtOpt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "extensions/Extension.h"
#include "rules/ExtensionLinks.h"
#include "rules/ExtensionOperator.h"
#include "extensions/ui/CliBaseNumber.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionViews.h"
#include "kit/ModuleHost.h"
#include "kit/TableModule.h"
#include "groups/CompanyRecords.h"
#include "platform/Encoding.h"
#include "platform/Prompts.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "store/PbxRequests.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "extensions/ExtensionTokens.h"

namespace {

struct OptionBox {
  int control;
  unsigned textId;
  std::uint32_t bit;
  bool applicationsFrame;  // lies in the fourth frame
};

constexpr std::uint16_t kRoomBarringTable = 0x801;
constexpr std::uint32_t kRoomBarringBit = 0x2;  // barring table 0x801 in a barring mask
constexpr std::uint32_t kMobilityPageFlag = 0x20000;
constexpr std::uint32_t kHotelSystemFlag = 0x8;  // system options 0x270A
constexpr int kCallRecordingSystemType = 13;
constexpr unsigned kRoomHeadGroupTextId = 410;
constexpr unsigned kUsersHeadGroupTextId = 1969;
constexpr unsigned kPhoneLockedTextId = 440;
constexpr unsigned kApplicationsFrameTextId = 61231;  // Applications
constexpr int kAreaCount = 16;

// Item 0x111.
constexpr OptionBox kOptionBoxes[] = {
    {CExtOpt::IDC_ROOM, 406, 0x10, false},
    {CExtOpt::IDC_ROOM_ALARM, 407, 0x8, false},
    {CExtOpt::IDC_CLI_BASE_NUMBER, 408, 0x400, false},
    {1041, 409, 0x100, false},         // Busy forward
    {1042, kUsersHeadGroupTextId, 0x20, false},  // the text follows the hotel flag
    {1044, 412, 0x200000, false},      // Show time on display
    {1045, 413, 0x400000, false},      // Show charge on display
    {1046, 397, 0x1, false},           // Busy on busy
    {1047, 414, 0x4, false},           // STS
    {1048, 415, 0x4000000, false},     // Trunk-trunk forward
    {1051, 416, 0x40, false},          // LCR disable
    {1053, 417, 0x800, false},         // Inclusion
    {CExtOpt::IDC_PICK_UP, 418, 0x2, false},
    {1055, 396, 0x8000, false},        // Trunk diversion
    {CExtOpt::IDC_SOFT_PHONE_UC, 1716, 0x800000, true},
    {1059, 422, 0x20000000, true},     // TAPI
    {1060, 423, 0x40000, false},       // SMS send
    {CExtOpt::IDC_CONFERENCE, 424, 0x8000000, false},
    {CExtOpt::IDC_CONFERENCE_2_TRUNKS, 425, 0x10000000, false},
    {1063, 426, 0x80000000, false},    // Auxiliary charge services
    {1064, 427, 0x100000, false},      // Queued call protection
    {1065, 428, 0x1000, false},        // Inclusion protection
    {1066, 429, 0x4000, false},        // Pick up protection
    {1067, 430, 0x80000, false},       // Pick up single protection
    {1068, 431, 0x10000, false},       // Charge doc. protection
    {1069, 432, 0x20000, false},       // Single notice protection
    {1070, 433, 0x2000, false},        // General notices protection
    {1105, 1821, 0x80, false},         // Show name over key
};
constexpr int kHeadGroupPosition = 4;

// Item 0x117.
constexpr OptionBox kServiceFlagBoxes[] = {
    {1049, 434, 0x8, false},           // Tk Transfer in selection
    {1050, 435, 0x1, false},           // Calling number mask
    {1052, 436, 0x2, false},           // G729 compression disabled
    {CExtOpt::IDC_SOFT_PHONE_STANDARD, 1717, 0x40, true},
    {CExtOpt::IDC_ENABLE_CALL_RECORDING, 1282, 0x100, false},
    {1010, 1245, 0x200000, true},      // Call Center inbound operator
    {1011, 1247, 0x400000, true},      // Call Center outbound operator
    {CExtOpt::IDC_SOFT_PHONE_HOTEL, 1718, 0x2000000, true},
    {CExtOpt::IDC_MOBILITY, 1053, 0x1000000, true},
    {1652, 295, 0x4000000, false},     // Mob: end selection with #
    {1653, 1319, 0x8000000, true},     // Lost calls management
    {1101, 278, 0x400, true},          // HTML call enable
    {1102, 931, 0x1000, false},        // Fax server connection
    {1104, 1747, 0x2000, false},       // FAX
    {1057, 1955, 0x20, false},         // G711 compression disabled
};

// Item 0x112.
constexpr OptionBox kServiceOptionBoxes[] = {
    {CExtOpt::IDC_SHOW_ROOM_STATUS, 437, 0x100, false},
    {CExtOpt::IDC_CHECK_IN, 438, 0x4, false},
    {CExtOpt::IDC_ROOM_NOT_READY, 439, 0x8, false},
    {CExtOpt::IDC_PHONE_LOCKED, kPhoneLockedTextId, 0x1, false},
    {1075, 441, 0x80, false},          // CLIR (extension)
    {1076, 442, 0x2, false},           // CLIR (trunk line)
    {CExtOpt::IDC_DONT_DISTURB, 443, 0x10, false},
    {1078, 444, 0x200, false},         // Beep menu disable
    {CExtOpt::IDC_CALL_RECORDING, 1283, 0x400, false},
    {CExtOpt::IDC_TEST_MODE, 1361, 0x20, false},
    {1106, 1973, 0x800, false},        // Forced alert
};

constexpr std::uint16_t kWordTokens[CExtOpt::kWordCount] = {TOKEN_EXT_OPTIONS, TOKEN_EXT_SERVICE_FLAGS,
                                                             TOKEN_EXT_SERVICE_OPTIONS, TOKEN_EXT_AREAS};

std::span<const OptionBox> TableOf(int word) {
  switch (word) {
    case CExtOpt::W_OPTIONS: return kOptionBoxes;
    case CExtOpt::W_SERVICE_FLAGS: return kServiceFlagBoxes;
    case CExtOpt::W_SERVICE_OPTIONS: return kServiceOptionBoxes;
    default: return {};
  }
}

std::uint32_t WordOf(const CExtension& ext, int word) {
  switch (word) {
    case CExtOpt::W_OPTIONS: return ext.options;
    case CExtOpt::W_SERVICE_FLAGS: return ext.serviceFlags;
    case CExtOpt::W_SERVICE_OPTIONS: return ext.serviceOptions;
    default: return static_cast<std::uint32_t>(ext.areas);
  }
}

bool IsHotelSystem() { return (TheConfigImage().system.Record().options2 & kHotelSystemFlag) != 0; }

// Test mode is for extensions without a port, or on a service port, that are
// neither a software phone nor an IP phone.
bool QualifiesForTestMode(const CExtension& ext) {
  std::string tag;
  return (ext.port.code == 0 || ext.onServicePort) && !ext.GetSoftPhoneTag(tag) && !ext.HasIpPhone();
}

}  // namespace

CExtOpt::CExtOpt(std::vector<std::uint16_t> keys, QWidget* parent)
    : CExtensionPage(std::move(keys), parent) {
  SetCaption(platform::LoadText(119));  // Options

  auto* frameConfiguration = new QGroupBox(Body());
  auto* frameService = new QGroupBox(Body());
  auto* frameAreas = new QGroupBox(Body());
  auto* frameApplications = new QGroupBox(Body());
  RegisterControl(IDC_FRAME_CONFIGURATION, frameConfiguration);
  RegisterControl(IDC_FRAME_SERVICE, frameService);
  RegisterControl(IDC_FRAME_AREAS, frameAreas);
  RegisterControl(IDC_FRAME_APPLICATIONS, frameApplications);
  auto* gridConfiguration = new QGridLayout(frameConfiguration);
  auto* listService = new QVBoxLayout(frameService);
  auto* gridAreas = new QGridLayout(frameAreas);
  auto* listApplications = new QVBoxLayout(frameApplications);

  int inConfiguration = 0;
  for (int word = 0; word < kWordCount; ++word) {
    const std::span<const OptionBox> table = TableOf(word);
    const int count = word == W_AREAS ? kAreaCount : static_cast<int>(table.size());
    for (int position = 0; position < count; ++position) {
      const int control = word == W_AREAS ? IDC_FIRST_AREA + position : table[static_cast<std::size_t>(position)].control;
      platform::CheckBox* box = AddCheck(control, {}, true);
      boxes_[static_cast<std::size_t>(word)].push_back(box);
      masks_[static_cast<std::size_t>(word)].push_back(
          word == W_AREAS ? 1u << position : table[static_cast<std::size_t>(position)].bit);
      if (word == W_AREAS) {
        gridAreas->addWidget(box, position % 8, position / 8);
      } else if (table[static_cast<std::size_t>(position)].applicationsFrame) {
        listApplications->addWidget(box);
      } else if (word == W_SERVICE_OPTIONS) {
        listService->addWidget(box);
      } else {
        gridConfiguration->addWidget(box, inConfiguration % 12, inConfiguration / 12);
        ++inConfiguration;
      }
    }
    changed_[static_cast<std::size_t>(word)].assign(static_cast<std::size_t>(count), 0);
  }
  listService->addStretch(1);
  listApplications->addStretch(1);

  auto* layout = new QGridLayout(Body());
  layout->addWidget(frameConfiguration, 0, 0);
  layout->addWidget(frameService, 0, 1);
  layout->addWidget(frameAreas, 1, 0);
  layout->addWidget(frameApplications, 1, 1);
}

bool CExtOpt::FindBox(int control, int& word, int& position) const {
  for (int w = 0; w < kWordCount; ++w) {
    const std::span<const OptionBox> table = TableOf(w);
    const int count = w == W_AREAS ? kAreaCount : static_cast<int>(table.size());
    for (int p = 0; p < count; ++p) {
      const int c = w == W_AREAS ? IDC_FIRST_AREA + p : table[static_cast<std::size_t>(p)].control;
      if (c != control) continue;
      word = w;
      position = p;
      return true;
    }
  }
  return false;
}

QAbstractButton* CExtOpt::BoxOf(int control) const { return ControlAs<QAbstractButton>(control); }

int& CExtOpt::ChangedOf(int control) {
  int word = 0, position = 0;
  FindBox(control, word, position);  // every caller names one of the boxes
  return changed_[static_cast<std::size_t>(word)][static_cast<std::size_t>(position)];
}

bool CExtOpt::IsChanged(int control) const {
  int word = 0, position = 0;
  return FindBox(control, word, position) &&
         changed_[static_cast<std::size_t>(word)][static_cast<std::size_t>(position)] != 0;
}

bool CExtOpt::IsOn(int control) const { return IsButtonChecked(control) != platform::BST_UNCHECKED; }

void CExtOpt::EnableBox(int control, bool enable) { EnableControl(control, enable); }

void CExtOpt::ClearChangedFlags() {
  for (auto& flags : changed_) std::fill(flags.begin(), flags.end(), 0);
  cliBaseConfirmed_ = false;
}

bool CExtOpt::AnyChanged() const {
  for (const auto& flags : changed_)
    for (int flag : flags)
      if (flag) return true;
  return false;
}

void CExtOpt::OnInitDialog() {
  filling_ = 1;
  hotel_ = IsHotelSystem();

  // 1. Texts. The page may be initialised again while open: every box starts
  // shown and enabled, and the rules below decide.
  SetItemText(IDC_FRAME_CONFIGURATION, platform::LoadText(446));  // Configuration options
  SetItemText(IDC_FRAME_SERVICE, platform::LoadText(447));        // Service options
  SetItemText(IDC_FRAME_AREAS, platform::LoadText(448));          // Public directory use
  SetItemText(IDC_FRAME_APPLICATIONS, platform::LoadText(kApplicationsFrameTextId));
  for (int word = 0; word < kWordCount; ++word) {
    const std::span<const OptionBox> table = TableOf(word);
    for (std::size_t position = 0; position < boxes_[static_cast<std::size_t>(word)].size(); ++position) {
      std::string text;
      if (word == W_AREAS)
        text = platform::LoadText(445) + " " + std::to_string(position + 1);  // Area n
      else if (word == W_OPTIONS && position == kHeadGroupPosition)
        text = platform::LoadText(hotel_ ? kRoomHeadGroupTextId : kUsersHeadGroupTextId);
      else
        text = platform::LoadText(table[position].textId);
      QAbstractButton* box = boxes_[static_cast<std::size_t>(word)][position];
      platform::SetWidgetText(box, text);
      box->setEnabled(true);
      box->setVisible(true);
    }
  }

  // 2. Flags.
  ClearChangedFlags();

  // 3. The words of each extension and what the selection holds.
  for (auto& words : words_) words.clear();
  bool someRemote = false, someOperator = false, someQualifiesForTestMode = false;
  for (const CExtension* ext : Records()) {
    for (int word = 0; word < kWordCount; ++word) words_[static_cast<std::size_t>(word)].push_back(WordOf(*ext, word));
    someRemote = someRemote || ext->IsRemote();
    someOperator = someOperator || IsCompanyOperator(*ext);
    someQualifiesForTestMode = someQualifiesForTestMode || QualifiesForTestMode(*ext);
  }

  // 4., 5. The boxes from the words.
  if (!someQualifiesForTestMode) EnableBox(IDC_TEST_MODE, false);
  for (int word = 0; word < kWordCount; ++word) {
    const auto w = static_cast<std::size_t>(word);
    SetChecksFromItems(masks_[w], boxes_[w], words_[w]);
  }

  // 6. Test mode is the maker's.
  ShowControl(IDC_TEST_MODE, IsProfileAboveAdministrator());
  // 7. An operator keeps taking calls.
  if (someOperator) EnableBox(IDC_DONT_DISTURB, false);
  // 8. No conference, no conference with two trunks.
  if (!IsOn(IDC_CONFERENCE)) ResetButton(BoxOf(IDC_CONFERENCE_2_TRUNKS));
  // 9. Rooms.
  if (!hotel_) {
    for (int control : {IDC_ROOM_ALARM, IDC_ROOM, IDC_CHECK_IN, IDC_ROOM_NOT_READY, IDC_SHOW_ROOM_STATUS})
      EnableBox(control, false);
  } else if (IsOn(IDC_ROOM)) {
    EnableBox(IDC_PICK_UP, false);
  }
  // 10. The options of an extension of another system are that system's.
  if (someRemote) {
    for (int word = 0; word < kWordCount; ++word)
      for (QAbstractButton* box : boxes_[static_cast<std::size_t>(word)]) box->setEnabled(false);
    EnableBox(IDC_CHECK_IN, hotel_);
    EnableBox(IDC_ROOM_NOT_READY, hotel_);
  }
  // 11. The base number goes with one extension of a port.
  if (Keys().size() > 1) EnableBox(IDC_CLI_BASE_NUMBER, false);
  // 12. One kind of software phone at a time.
  ApplySoftPhoneExclusivity();
  // 13. Call recording needs its system type.
  if (TheConfigImage().system.Record().systemType != kCallRecordingSystemType) {
    EnableBox(IDC_ENABLE_CALL_RECORDING, false);
    EnableBox(IDC_CALL_RECORDING, false);
  }
  filling_ = 0;
}

void CExtOpt::ApplySoftPhoneExclusivity() {
  EnableBox(IDC_SOFT_PHONE_STANDARD, !IsOn(IDC_SOFT_PHONE_UC) && !IsOn(IDC_SOFT_PHONE_HOTEL));
  EnableBox(IDC_SOFT_PHONE_HOTEL, !IsOn(IDC_SOFT_PHONE_UC) && !IsOn(IDC_SOFT_PHONE_STANDARD));
  EnableBox(IDC_SOFT_PHONE_UC, !IsOn(IDC_SOFT_PHONE_STANDARD) && !IsOn(IDC_SOFT_PHONE_HOTEL));
}

void CExtOpt::OnCommand(int id, platform::Notice notice) {
  int word = 0, position = 0;
  if (notice == platform::Notice::Clicked && FindBox(id, word, position)) {
    GetCheckState(BoxOf(id));  // once touched, a box only toggles
    if (id == IDC_CLI_BASE_NUMBER) cliBaseConfirmed_ = false;  // ticked again: asked again
    MarkPageModified(this, changed_[static_cast<std::size_t>(word)][static_cast<std::size_t>(position)], filling_);
    ApplyClickRule(id);
    return;
  }
  CExtensionPage::OnCommand(id, notice);
}

void CExtOpt::ApplyClickRule(int control) {
  const bool checked = IsButtonChecked(control) == platform::BST_CHECKED;
  switch (control) {
    case IDC_ROOM:
      if (hotel_ && checked) {
        ResetButton(BoxOf(IDC_PICK_UP));
        ChangedOf(IDC_PICK_UP) = 1;
      } else {
        EnableBox(IDC_PICK_UP, true);
      }
      return;
    case IDC_CONFERENCE:
      if (!checked) {
        ResetButton(BoxOf(IDC_CONFERENCE_2_TRUNKS));
        ChangedOf(IDC_CONFERENCE_2_TRUNKS) = 1;
      } else {
        EnableBox(IDC_CONFERENCE_2_TRUNKS, true);
      }
      return;
    case IDC_SOFT_PHONE_UC:
    case IDC_SOFT_PHONE_STANDARD:
    case IDC_SOFT_PHONE_HOTEL:
      for (int other : {IDC_SOFT_PHONE_UC, IDC_SOFT_PHONE_STANDARD, IDC_SOFT_PHONE_HOTEL}) {
        if (other == control) continue;
        if (checked) {
          ResetButton(BoxOf(other));
          ChangedOf(other) = 1;
        } else {
          EnableBox(other, true);
        }
      }
      return;
    default:
      return;
  }
}

bool CExtOpt::GivesCliBaseNumber() const {
  return IsChanged(IDC_CLI_BASE_NUMBER) && IsButtonChecked(IDC_CLI_BASE_NUMBER) == platform::BST_CHECKED;
}

bool CExtOpt::OnKillActive() {
  // Asked once as the page is left; the other extensions lose the option
  // only in the save, and only if the box is still ticked then.
  if (GivesCliBaseNumber() && !cliBaseConfirmed_) {
    if (!ConfirmCliBaseN(SelectedExtensions())) {
      FocusControl(IDC_CLI_BASE_NUMBER);
      return false;
    }
    cliBaseConfirmed_ = true;
  }
  return true;
}

bool CExtOpt::OnApply() { return SaveOptions(); }

void CExtOpt::AskRoomsRule(const CExtension& first, bool& assignRoomBarring, bool& removeRoomBarring) {
  if (IsButtonChecked(IDC_ROOM) != platform::BST_CHECKED) {
    bool hasRoomBarring = false;
    for (int m : TheConfigImage().companies.ModeNumbers(first.company))
      hasRoomBarring = hasRoomBarring || (first.extensionBarring[static_cast<std::size_t>(m)] & kRoomBarringBit);
    // Do you want to remove from the selected extensions the barring table for rooms (index 1)?
    if (hasRoomBarring && YesNoBoxId(457, false)) removeRoomBarring = true;
    if (IsOn(IDC_PHONE_LOCKED)) {
      // Do you want to remove from the selected extensions the option 'Phone locked'?
      const std::string question =
          platform::CutUtf8(LoadLangString(456) + LoadLangString(kPhoneLockedTextId) + "'?", kMessageTextMax);
      if (YesNoBox(question, false)) {
        CheckButton(IDC_PHONE_LOCKED, platform::BST_UNCHECKED);
        ChangedOf(IDC_PHONE_LOCKED) = 1;
      }
    }
    return;
  }
  // Do you want to assign to the selected extensions the barring table for rooms (index 1)?
  if (TheConfigImage().barringTables.Exists(kRoomBarringTable) && YesNoBoxId(454, false)) assignRoomBarring = true;
  if (IsButtonChecked(IDC_PHONE_LOCKED) == platform::BST_UNCHECKED) {
    // Be careful: to the selected extensions has been set the option 'Phone locked'
    platform::ShowPrompt(LoadLangString(455) + LoadLangString(kPhoneLockedTextId) + "'", kAppCaption,
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    CheckButton(IDC_PHONE_LOCKED, platform::BST_CHECKED);
    ChangedOf(IDC_PHONE_LOCKED) = 1;
  }
}

bool CExtOpt::SaveExtension(std::uint16_t key, bool assignRoomBarring, bool removeRoomBarring) {
  // Each item is written and the record takes it from its item; the record
  // is found again by key after every write (the PBX may change the image
  // meanwhile), and a record gone meanwhile gets nothing more.
  const auto record = [key] { return TheConfigImage().extensions.FindByKey(key); };
  // "CLI with base number" given to this extension leaves the others on its
  // port first (the box is for a single extension only).
  if (GivesCliBaseNumber() && !Write(ClearCliBaseN(key))) return false;
  // The barring table of the rooms in the extension-selection masks of the
  // company's working modes.
  if (assignRoomBarring || removeRoomBarring) {
    const CExtension* before = record();
    if (!before) return true;
    for (int m : TheConfigImage().companies.ModeNumbers(before->company)) {
      const CExtension* ext = record();
      if (!ext) return true;
      std::uint32_t mask = ext->extensionBarring[static_cast<std::size_t>(m)];
      if (assignRoomBarring) {
        if (mask & kRoomBarringBit) continue;
        mask |= kRoomBarringBit;
      } else {
        mask &= ~kRoomBarringBit;
      }
      if (!Write(SetNumberParam(static_cast<std::uint16_t>(TOKEN_EXT_EXTENSION_BARRING | m), key, mask))) return false;
    }
  }
  // The four words: the changed boxes over the extension's current word.
  for (int word = 0; word < kWordCount; ++word) {
    const auto w = static_cast<std::size_t>(word);
    const CExtension* ext = record();
    if (!ext) return true;
    std::uint32_t value = WordOf(*ext, word);
    // The mobility page's flag goes with "Mobility".
    if (word == W_SERVICE_FLAGS && IsButtonChecked(IDC_MOBILITY) == platform::BST_UNCHECKED) value &= ~kMobilityPageFlag;
    if (!ReadCheckFlags(boxes_[w], masks_[w], changed_[w], value)) continue;
    if (!Write(SetNumberParamOrDelete(kWordTokens[w], key, value))) return false;
  }
  // The PBX shows the room status from the extension's record.
  if ((IsChanged(IDC_ROOM) && IsOn(IDC_SHOW_ROOM_STATUS)) || IsChanged(IDC_SHOW_ROOM_STATUS))
    store::NotifyPbxTableChanged(1, key);
  return true;
}

bool CExtOpt::SaveOptions() {
  const bool anyChanged = AnyChanged();
  bool assignRoomBarring = false, removeRoomBarring = false;
  bool written = true;
  const std::vector<std::uint16_t>& keys = Keys();
  for (std::size_t i = 0; i < keys.size() && written; ++i) {
    const CExtension* ext = TheConfigImage().extensions.FindByKey(keys[i]);
    if (!ext) continue;
    if (i == 0 && IsChanged(IDC_ROOM)) AskRoomsRule(*ext, assignRoomBarring, removeRoomBarring);
    written = SaveExtension(keys[i], assignRoomBarring, removeRoomBarring);
  }
  ClearChangedFlags();
  // A failed write stopped the save: nothing more is touched.
  if (!written) return false;
  if (anyChanged) {
    if (const CTableModule* table = HostedModule(TK_EXTENSIONS)) table->RefreshIfView(kViewDefault);
    if (CExtKeys* keysPage = ActiveKeysPage()) keysPage->RefreshKeepingEdits();
  }
  return true;
}
