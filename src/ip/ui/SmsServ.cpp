/*
 * Runs one dialog for two services: the choice given to the constructor selects the record shown,
 * the title and the tokens written. Loading the fields ends with all change flags cleared; later
 * edits set them, and both checking and writing act on flagged fields alone. Validate has to run
 * before Write, because it leaves the resolved server in server_ for Write to send.
 */
#include "ip/ui/SmsServ.h"

#include <QGridLayout>
#include <QLabel>

#include "image/ConfigImage.h"
#include "ip/ui/ServiceServerFields.h"
#include "ui_helpers/ui/AddressFields.h"
#include "store/DataMem.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {
constexpr unsigned kSmsTitleId = 928;   // SMS services
constexpr unsigned kCtiTitleId = 1733;  // CTI services
}  // namespace

CSmsServ::CSmsServ(Service service, QWidget* parent) : CRecordDialog(false, {}, parent), service_(service) {
  auto* grid = new QGridLayout(Body());
  const struct {
    int label, edit, limit;
  } rows[] = {{kServerLabel, kServerEdit, static_cast<int>(kHostNameMax)},
              {kPortLabel, kPortEdit, 5},
              {kCommandLabel, kCommandEdit, static_cast<int>(kCommandTextMax)}};
  int r = 0;
  for (const auto& row : rows) {
    grid->addWidget(AddLabel(row.label), r, 0);
    AddEdit(row.edit)->SetLimitText(row.limit);
    grid->addWidget(Control(row.edit), r++, 1);
  }
  // Five digits still admit 65536 to 99999, which CheckPortField refuses at OK.
  ControlAs<platform::Edit>(kPortEdit)->SetDigitsOnly();
}

// Gives a reference into the image, so a call after a successful write sees the record as it then
// stands.
const ServiceServerRec& CSmsServ::Server() const {
  const CIpClientServices& record = TheConfigImage().ipClientServices.Record();
  return service_ == Service::Sms ? record.sms : record.cti;
}

void CSmsServ::OnInitDialog() {
  TakeServerFieldAsTyped(*this, kServerEdit);
  SetTitleFromId(this, service_ == Service::Sms ? kSmsTitleId : kCtiTitleId);
  SetCtrlTextFromId(Control(kServerLabel), 582, true);    // IP address
  SetCtrlTextFromId(Control(kPortLabel), 1031, true);     // Port
  SetCtrlTextFromId(Control(kCommandLabel), 1734, true);  // Command
  const ServiceServerRec& server = Server();
  // Setting a text can raise the same EditChange notice as typing; this keeps OnCommand from
  // counting it as an edit.
  initialising_ = true;
  SetItemText(kServerEdit, ServerFieldText(server));
  SetItemText(kPortEdit, PortFieldText(server));
  SetItemPbxText(kCommandEdit, server.command);
  initialising_ = false;
  serverChanged_ = portChanged_ = commandChanged_ = false;
}

void CSmsServ::OnCommand(int id, platform::Notice notice) {
  if (notice == platform::Notice::EditChange && !initialising_) {
    if (id == kServerEdit) serverChanged_ = true;
    if (id == kPortEdit) portChanged_ = true;
    if (id == kCommandEdit) commandChanged_ = true;
  }
  CRecordDialog::OnCommand(id, notice);
}

bool CSmsServ::Validate() {
  if (portChanged_ && !CheckPortField(*this, kPortEdit)) return false;
  // An untouched server is not resolved again, so a stored name that cannot be resolved now does
  // not block a change of the port or command.
  return !serverChanged_ || ReadServerField(*this, kServerEdit, server_);
}

bool CSmsServ::Write(std::vector<std::uint32_t>& /*keys*/) {
  // Each field is written; its loader sets the record once the PBX took it.
  const ServiceServerTokens& tokens = service_ == Service::Sms ? kSmsTokens : kCtiTokens;
  // The fields are separate writes in a fixed order: if the port's write fails, the command is not
  // tried and the server stays written.
  if (serverChanged_ && !WriteServiceServer(tokens, server_)) return false;
  OptionalValue port = Server().port;  // the writer's copy
  if (!WriteNumberIfChanged(portChanged_, port, GetItemText(kPortEdit), tokens.port, ID_SYSTEM)) return false;
  std::string command;  // the writer's copy
  return WriteTextIfChanged(commandChanged_, command, kCommandTextMax, GetItemPbxText(kCommandEdit), tokens.command,
                            ID_SYSTEM);
}
