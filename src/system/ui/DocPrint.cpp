/*
 * Edits where call records go and which kinds are recorded, spread over bits of two option words
 * and one port item. OnInitDialog fills the page from the stored record, and OnCommand flags
 * changes to the output, the kinds and the port separately; OnApply checks the port, then Save
 * writes the flagged parts. Which controls can be used hangs on enabled_, taken from the stored
 * enabling bit or, while the Options page has an unsaved click, from enablingShown_.
 * ReloadForEnabling and ReapplyEnableRules are that page's way in.
 */
#include "system/ui/DocPrint.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/StoredEdits.h"
#include "system/EquipmentModel.h"
#include "system/ui/BitBoxes.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/SystemTokens.h"

namespace {

constexpr std::uint32_t kEnablingBit = 0x0400;  // options word A
constexpr std::uint32_t kPcBit = 0x0800;
constexpr std::uint32_t kTcpBit = 0x4000;
constexpr unsigned kTcpPortOffset = 20;
constexpr unsigned kPortInvalidId = 187;
constexpr int IDC_PRINTER_GROUP = 1260;
constexpr int IDC_ONLINE_GROUP = 1261;

// Bits of options word B.
constexpr std::array<BitBox, 7> kRecordKinds{{
    {CDocPrint::IDC_TRUNK_CALLS, 712, 0x01000000},  // Trunk calls
    {1238, 693, 0x02000000},                        // Extension calls
    {1072, 438, 0x04000000},                        // Check in
    {1073, 713, 0x08000000},                        // Check out
    {1074, 542, 0x10000000},                        // Alarms
    {1063, 714, 0x20000000},                        // Auxiliary charges
    {1064, 1187, 0x40000000},                       // Login
}};
// The order gives the grid rows in the constructor: TCP must stay second, since the port edit is
// placed on row 1.
constexpr int kOutputRadios[3] = {CDocPrint::IDC_PC, CDocPrint::IDC_TCP, CDocPrint::IDC_NONE};

// With a base port of 5000, for example, the default is 5020.
unsigned DefaultTcpPort() { return GetEthernetBasePort() + kTcpPortOffset; }

// The port text read whole: empty, or a number up to 65535.
bool ReadTcpPort(const std::string& text, std::optional<unsigned>& port) {
  port.reset();
  if (text.empty()) return true;
  const long long value = LeadingDecimal(text);
  // 65535 passes and 65536 is refused, with the port left unset; the five characters of the edit
  // allow up to 99999.
  if (value > 0xFFFF) return false;
  port = static_cast<unsigned>(value);
  return true;
}

}  // namespace

CDocPrint::CDocPrint(QWidget* parent) : CRecordPage({}, parent) {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  auto* printer = new QGroupBox(Body());
  RegisterControl(IDC_PRINTER_GROUP, printer);
  auto* printerGrid = new QGridLayout(printer);
  for (int row = 0; row < 3; ++row) {
    QRadioButton* radio = AddRadio(kOutputRadios[row]);
    radio->setParent(printer);
    printerGrid->addWidget(radio, row, 0);
  }
  platform::Edit* port = AddEdit(IDC_PORT);
  port->setParent(printer);
  port->SetDigitsOnly();
  port->SetLimitText(5);
  printerGrid->addWidget(port, 1, 1);
  layout->addWidget(printer);
  auto* online = new QGroupBox(Body());
  RegisterControl(IDC_ONLINE_GROUP, online);
  auto* onlineLayout = new QVBoxLayout(online);
  for (const BitBox& kind : kRecordKinds) {
    platform::CheckBox* box = AddCheck(kind.control);
    box->setParent(online);
    onlineLayout->addWidget(box);
  }
  layout->addWidget(online);
  layout->addStretch(1);
}

void CDocPrint::OnInitDialog() {
  initialising_ = 1;
  const CSystemRecord& record = TheConfigImage().system.Record();
  // An unsaved click on the Options page outranks the stored bit until ReapplyEnableRules drops
  // it.
  enabled_ = enablingShown_.value_or((record.options2 & kEnablingBit) != 0);
  SetWindowTextFromId(Control(IDC_PRINTER_GROUP), 706);  // Printer
  SetWindowTextFromId(Control(IDC_ONLINE_GROUP), 707);   // Online print
  SetItemText(IDC_PC, LoadLangString(710));              // DocAdd on PC
  SetItemText(IDC_TCP, LoadLangString(1240));            // TCP port
  SetItemText(IDC_NONE, LoadLangString(145));            // None
  // If the stored word has both bits, PC wins; with neither, None is chosen.
  const int output = (record.options2 & kPcBit) ? IDC_PC : (record.options2 & kTcpBit) ? IDC_TCP : IDC_NONE;
  for (int id : kOutputRadios) CheckButton(id, id == output ? 1 : 0);
  // OnCommand compares clicks with this to tell a new choice from a repeated one.
  output_ = output;
  ShowBitBoxes(*this, kRecordKinds, record.options1);
  std::string port;
  if (output == IDC_TCP)
    port = std::to_string(record.callRecordTcpPort.present ? record.callRecordTcpPort.value : DefaultTcpPort());
  SetItemText(IDC_PORT, port);
  UpdateControls();
  // Has to follow ShowBitBoxes, because Save compares the boxes with this value to find the bits
  // that moved.
  openedKinds_ = CheckedBits(*this, kRecordKinds);
  outputChanged_ = kindsChanged_ = portChanged_ = 0;
  initialising_ = 0;
}

std::uint32_t CDocPrint::OutputBits() const {
  return (IsButtonChecked(IDC_PC) == 1 ? kPcBit : 0) | (IsButtonChecked(IDC_TCP) == 1 ? kTcpBit : 0);
}

void CDocPrint::UpdateControls() {
  const bool none = IsButtonChecked(IDC_NONE) == 1;
  for (int id : kOutputRadios) EnableControl(id, enabled_);
  // The kinds need both the enabling and an output other than None; the port field needs TCP
  // itself.
  for (const BitBox& kind : kRecordKinds) EnableControl(kind.control, enabled_ && !none);
  EnableControl(IDC_PORT, enabled_ && IsButtonChecked(IDC_TCP) == 1);
}

void CDocPrint::ReloadForEnabling(bool enabled) {
  enablingShown_ = enabled;
  // A page not yet initialised needs no refill, as OnInitDialog will read enablingShown_.
  if (IsInitialised()) Reinitialise();
}

void CDocPrint::ReapplyEnableRules() {
  // The click is stored by now, so the override is dropped and the record decides again.
  enablingShown_.reset();
  if (!IsInitialised()) return;
  enabled_ = (TheConfigImage().system.Record().options2 & kEnablingBit) != 0;
  UpdateControls();
}

void CDocPrint::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::Clicked && (id == IDC_PC || id == IDC_TCP || id == IDC_NONE)) {
    // A click on the output already chosen changes nothing: the port it
    // shows (perhaps a stored one) stays.
    if (id == output_) return;
    output_ = id;
    // A new output discards the port shown: TCP starts from the default, the other two leave the
    // field empty.
    if (!initialising_) SetItemText(IDC_PORT, id == IDC_TCP ? std::to_string(DefaultTcpPort()) : std::string());
    UpdateControls();
    MarkPageModified(this, outputChanged_, initialising_);
    // The kinds are flagged along with the output; if no box moved, their mask in Save comes out
    // as 0.
    MarkPageModified(this, kindsChanged_, initialising_);
    return;
  }
  if (notice == platform::Notice::Clicked && BitBoxIndex(kRecordKinds, id) >= 0) {
    if (id == IDC_TRUNK_CALLS) UpdateControls();
    MarkPageModified(this, kindsChanged_, initialising_);
    return;
  }
  if (id == IDC_PORT && notice == platform::Notice::EditChange) {
    MarkPageModified(this, portChanged_, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

bool CDocPrint::OnKillActive() {
  std::optional<unsigned> port;
  // The port is checked only if it changed and its field is enabled, so a page switched to PC or
  // None can be left freely.
  if (portChanged_ && IsControlEnabled(IDC_PORT) && !ReadTcpPort(GetItemText(IDC_PORT), port))
    return RefuseControl(*this, kPortInvalidId, IDC_PORT);
  return true;
}

bool CDocPrint::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = Save();
  // Each confirmation writes a change once, also after a failed write; after
  // a save the sheet fills the page again from what is stored.
  outputChanged_ = kindsChanged_ = portChanged_ = 0;
  return saved;
}

bool CDocPrint::Save() {
  // The output is one choice: both of its bits are written as the radios
  // show them, whatever the stored word holds.
  if (outputChanged_ && enabled_) {
    // Going from PC to TCP gives the mask 0x4800 and the value 0x4000, so one write clears the old
    // bit and sets the new one; None clears both.
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS2, ID_SYSTEM, kPcBit | kTcpBit, OutputBits())))
      return false;
  }
  // Each kind is a box of its own: only the boxes the user changed, the
  // others keep what is stored.
  if (kindsChanged_ && enabled_) {
    const std::uint32_t shown = CheckedBits(*this, kRecordKinds);
    // If only Trunk calls was toggled since the opening, the mask is 0x01000000 and the other six
    // kinds stay out of the write.
    if (!Write(store::SetBitsOnStoredOrDelete(TOKEN_SYSTEM_OPTIONS1, ID_SYSTEM, shown ^ openedKinds_, shown)))
      return false;
  }
  if (portChanged_) {
    std::optional<unsigned> port;
    ReadTcpPort(GetItemText(IDC_PORT), port);
    // An empty field and the default port are both held as an absent item, so the port shown then
    // follows the Ethernet base port when that changes.
    if (port && *port != DefaultTcpPort()) {
      if (!Write(SetNumberParam(TOKEN_TCP_PORT, ID_SYSTEM, *port))) return false;
    } else {
      if (!Write(DeleteParam(TOKEN_TCP_PORT, ID_SYSTEM))) return false;
    }
  }
  return true;
}
