#include "equipment/ui/ConfT0.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "connection/LinkState.h"
#include "rules/ExtensionDelete.h"
#include "extensions/KeyReferences.h"
#include "kit/ViewHooks.h"
#include "platform/Messages.h"
#include "kit/SetterStop.h"
#include "kit/TableModule.h"
#include "image/ConfigImage.h"
#include "rules/TrunkRules.h"
#include "store/ParamSetters.h"
#include "system/PortInfo.h"
#include "system/PortLabel.h"
#include "rules/PlugInPorts.h"
#include "rules/PortUsers.h"
#include "equipment/ui/PortDialogTexts.h"
#include "equipment/ui/PlugInPortCreation.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {
constexpr unsigned kIsdnBriId = 1141;            // ISDN-BRI
constexpr unsigned kConfT0TypeId = 133;          // Type
constexpr unsigned kT0Id = 168;                  // T0
constexpr unsigned kS0Id = 169;                  // S0
constexpr unsigned kPointToPointId = 1044;       // Point-to-point
constexpr unsigned kConfT0PriorityId = 1045;     // Priority synchronism
constexpr unsigned kX25Id = 1043;                // Destination X25
constexpr unsigned kNoneId = 145;                // None
constexpr unsigned kSelectPortId = 183;          // Select a card/port!
constexpr unsigned kEraseExtensionsId = 1155;    // This setting requires erasing the following extensions:
constexpr unsigned kEraseLinesId = 1156;         // This setting requires erasing the following trunk lines:
constexpr unsigned kConfT0ConfirmEraseId = 605;  // Do you confirm the erasing?
constexpr unsigned kCreateExtensionId = 1159;    // Do you want to create on this port the extension
constexpr unsigned kCreateLinesId = 1160;        // Do you want to create on this port the trunk lines
constexpr unsigned kResetAfterId = 1201;         // The new setting will be effective only after pabx's reset

// Shows what the new side's creation made, with the port left when it did
// not complete. False when a write was refused: the user gave the link up
// and the save stops there.
bool EndCreation(PortCreation& made, bool complete, std::uint16_t code) {
  if (!complete) {
    made.stopped = true;
    made.portsLeft.push_back(code);
  }
  ShowPortCreation(made);
  return !made.writeFailed;
}

}  // namespace

CConfT0::CConfT0(int card, int port, QWidget* parent) : platform::Dialog(parent), card_(card), port_(port) {
  auto* layout = new QVBoxLayout(Body());
  auto* group = new QGroupBox(Body());
  RegisterControl(kTypeGroup, group);
  auto* radios = new QHBoxLayout(group);
  radios->addWidget(AddRadio(kT0));
  radios->addWidget(AddRadio(kS0));
  layout->addWidget(group);
  layout->addWidget(AddCheck(kPointToPoint));
  auto* grid = new QGridLayout;
  grid->addWidget(AddLabel(kPriorityLabel), 0, 0);
  grid->addWidget(AddSyncPriorityEdit(*this, kPriority), 0, 1);
  grid->addWidget(AddLabel(kX25Label), 1, 0);
  grid->addWidget(AddCombo(kX25), 1, 1);
  layout->addLayout(grid);
  AddOkCancel();
}

int CConfT0::FillPortCombo(bool trunkSide, unsigned card, unsigned port, std::vector<std::string>& labels,
                           std::vector<std::uint16_t>& codes) {
  labels = {LoadLangString(kNoneId)};
  codes = {0};
  const std::uint16_t own = MakePortCode(card, port);
  const CPortInfo* self = FindPortInfo(card, port);
  const int wanted = trunkSide ? PORT_T0 : PORT_S0;
  int partnerRow = 0;
  for (const auto& rec : ConfigPortList()) {
    if (rec->type != wanted || rec->code == own) continue;  // never its own partner
    if (rec->x25DestSet && rec->x25Dest != own) continue;
    labels.push_back(rec->Label());
    codes.push_back(static_cast<std::uint16_t>(rec->code));
    if (self && self->x25DestSet && self->x25Dest == rec->code) partnerRow = static_cast<int>(codes.size()) - 1;
  }
  return partnerRow;
}

void CConfT0::OnInitDialog() {
  initialising_ = 1;
  info_ = StartPortDialog(*this, card_, port_, kIsdnBriId,
                          {{kTypeGroup, kConfT0TypeId, false},
                           {kT0, kT0Id, false},
                           {kS0, kS0Id, false},
                           {kPointToPoint, kPointToPointId, false},
                           {kPriorityLabel, kConfT0PriorityId, true},
                           {kX25Label, kX25Id, true}});
  std::vector<std::string> labels;
  const int row = FillPortCombo(false, static_cast<unsigned>(card_), static_cast<unsigned>(port_), labels, codes_);
  ComboReset(kX25);
  for (const std::string& label : labels) ComboAdd(kX25, label);
  ComboSetCurSel(kX25, row);
  const CPortInfo defaults;
  const CPortInfo& info = info_ ? *info_ : defaults;
  openingPartnerSet_ = info.x25DestSet;
  openingPartner_ = info.x25Dest;
  SetItemText(kPriority, std::to_string(info.syncPriority));
  CheckButton(kPointToPoint, info.options & PORT_OPT_POINT_TO_POINT ? 1 : 0);
  openedOnS0_ = (info.options & PORT_OPT_S0_SIDE) != 0;
  CheckButton(openedOnS0_ ? kS0 : kT0, 1);
  CheckButton(openedOnS0_ ? kT0 : kS0, 0);
  EnableControl(kPointToPoint, !openedOnS0_);
  EnableControl(kPriority, !openedOnS0_);
  x25Changed_ = priorityChanged_ = sideChanged_ = pointToPointChanged_ = 0;
  initialising_ = 0;
}

void CConfT0::OnCommand(int id, platform::Notice notice) {
  if (!initialising_) {
    if (id == kS0 && notice == platform::Notice::Clicked) {
      CheckButton(kPointToPoint, 0);
      EnableControl(kPointToPoint, false);
      pointToPointChanged_ = 1;
      EnableControl(kPriority, false);
      sideChanged_ = 1;
    } else if (id == kT0 && notice == platform::Notice::Clicked) {
      EnableControl(kPointToPoint, true);
      EnableControl(kPriority, true);
      sideChanged_ = 1;
    } else if (id == kPointToPoint && notice == platform::Notice::Clicked) {
      pointToPointChanged_ = 1;
    } else if (id == kPriority && notice == platform::Notice::EditChange) {
      priorityChanged_ = 1;
    } else if (id == kX25 && notice == platform::Notice::SelChange) {
      x25Changed_ = 1;
    }
  }
  platform::Dialog::OnCommand(id, notice);
}

bool CConfT0::ConfirmErasing() {
  if (!sideChanged_ || !info_) return true;
  const auto card = static_cast<unsigned>(card_);
  const auto port = static_cast<unsigned>(port_);
  const std::uint16_t code = MakePortCode(card, port);
  std::string names;
  unsigned questionId;
  if (IsButtonChecked(kS0)) {
    names = TheConfigImage().trunkLines.FormatLinesAt(code, false);
    questionId = kEraseLinesId;
  } else {
    names = ExtensionsOnPortText(code).ToUi();
    questionId = kEraseExtensionsId;
  }
  if (names.empty()) return true;
  const std::string text = LoadLangString(questionId) + "\n" + names + "\n" + LoadLangString(kConfT0ConfirmEraseId);
  return YesNoBox(text, false);
}

void CConfT0::OnOK() {
  if (priorityChanged_ && IsControlEnabled(kPriority) && !CheckSyncPriority(*this, kPriority)) return;
  if (x25Changed_ && ComboGetCurSel(kX25) < 0) {
    MessageBoxId(kSelectPortId, false);
    FocusControl(kX25);
    return;
  }
  if (!ConfirmErasing()) return;
  if (info_ && !SavePortSettings()) return StopAfterFailedSetter(*this);
  EndDialog(platform::IDOK);
}

bool CConfT0::SavePortSettings() {
  const auto code = static_cast<std::uint16_t>(info_->code);
  const auto card = static_cast<unsigned>(card_);
  const auto port = static_cast<unsigned>(port_);
  const bool s0 = IsButtonChecked(kS0) != 0;
  // The port record takes each value from its item once written; its
  // options are read again after each write (the PBX may announce them).
  const auto options = [&] {
    const CPortInfo* again = FindPortInfo(card, port);
    return again ? again->options : 0u;
  };
  if (priorityChanged_ && IsControlEnabled(kPriority)) {
    const auto priority = static_cast<std::uint8_t>(std::stoul(GetItemText(kPriority)));
    if (!SetNumberParam(TOKEN_PORT_SYNC_PRIORITY, code, priority)) return false;
  }
  if (pointToPointChanged_) {
    const std::uint32_t written = IsButtonChecked(kPointToPoint) ? options() | PORT_OPT_POINT_TO_POINT
                                                                 : options() & ~PORT_OPT_POINT_TO_POINT;
    if (!SetNumberParamOrDelete(TOKEN_PORT_OPTIONS, code, written)) return false;
  }
  if (sideChanged_) {
    // The derive step gives the port the side the options now hold.
    const std::uint32_t written = s0 ? options() | PORT_OPT_S0_SIDE : options() & ~PORT_OPT_S0_SIDE;
    if (!SetNumberParamOrDelete(TOKEN_PORT_OPTIONS, code, written)) return false;
  }
  if (x25Changed_) {
    // The old partner loses its side of the pair first (as when the port
    // goes with its plug-in); each port takes its pairing from its item
    // once written or deleted.
    if (openingPartnerSet_ && !ClearX25PartnersOf(ConfigPortList(), code)) return false;
    const int row = ComboGetCurSel(kX25);
    const std::uint16_t partnerCode = row > 0 && row < static_cast<int>(codes_.size()) ? codes_[static_cast<std::size_t>(row)] : 0;
    if (!partnerCode || !FindPortInfo(partnerCode >> 8, partnerCode & 0xFF)) {
      if (!DeleteParam(TOKEN_PORT_X25_DEST, code)) return false;
    } else {
      if (!SetNumberParam(TOKEN_PORT_X25_DEST, code, partnerCode)) return false;
      if (!SetNumberParam(TOKEN_PORT_X25_DEST, partnerCode, code)) return false;
    }
  }
  if (sideChanged_) {
    // The side the PBX holds after the writes decides, which may be the one
    // the port opened on (the PBX kept it): a side kept keeps what works on
    // it and gets nothing new.
    const CPortInfo* held = FindPortInfo(card, port);
    const int side = held ? held->type : PORT_NONE;
    if (side == PORT_S0 && !openedOnS0_ && !TakeS0Side()) return false;
    if (side == PORT_T0 && openedOnS0_ && !TakeT0Side()) return false;
    PostEquipmentRedraw();
  }
  if ((pointToPointChanged_ || sideChanged_) && connection::IsConnected()) NoteResetRequired(kResetAfterId, resetNoted_);
  return true;
}

bool CConfT0::TakeS0Side() {
  const auto card = static_cast<unsigned>(card_);
  const auto port = static_cast<unsigned>(port_);
  const std::uint16_t code = MakePortCode(card, port);
  int erased = 0;
  const bool ok = EraseTrunkLinesOnPort(TheConfigImage().trunkLines, card, port, &erased);
  if (erased > 0) PostTableRefresh(TK_TRUNK_LINES);
  if (!ok) return false;
  // The S0 side takes one extension, numbered from the S0 base.
  const std::int32_t number = FirstFreePortExtensionNumber(kDefaultS0Base);
  if (!YesNoBox(LoadLangString(kCreateExtensionId) + " " + std::to_string(number) + "?", false)) return true;
  PortCreation made;
  std::uint16_t key = 0;
  return EndCreation(made, CreatePortExtension(card, port, true, 0, kDefaultS0Base, key, made), code);
}

bool CConfT0::TakeT0Side() {
  const auto card = static_cast<unsigned>(card_);
  const auto port = static_cast<unsigned>(port_);
  const std::uint16_t code = MakePortCode(card, port);
  CExtensionRecords& extensions = TheConfigImage().extensions;
  // This system's extensions on the port, as they are now; another node's
  // stay.
  const std::vector<std::uint16_t> keys = extensions.LocalKeysOnPort(code);
  if (!keys.empty()) {
    const bool ok =
        std::all_of(keys.begin(), keys.end(), [&](std::uint16_t key) { return DeleteExtension(extensions, key); }) &&
        ClearKeysPointingTo(extensions, kKeyTypeObject, keys) &&
        DeleteParamsOfIds(keys.data(), keys.size(), 0x0000, 0xF000);
    PostTableRefresh(TK_EXTENSIONS);
    if (!ok) return false;
  }
  // The T0 side needs trunk lines: the question names the ids the creation
  // takes, the first free ones of node 0.
  std::string ids;
  for (const unsigned id : PortTrunkLineIds(PORT_T0)) ids += (ids.empty() ? "" : ",") + std::to_string(id);
  if (!YesNoBox(LoadLangString(kCreateLinesId) + " " + ids + "?", false)) return true;
  PortCreation made;
  return EndCreation(made, CreatePortTrunkLine(card, port, PORT_T0, made) != kNoTrunkLine, code);
}
