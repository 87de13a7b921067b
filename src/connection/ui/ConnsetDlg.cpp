/*
 * Runs a modal dialog that loads the book path, the dial-up profile names and the router address
 * and port from the settings, and writes them back on OK. The constructor builds the controls and
 * registers them under their ids; OnInitDialog then fills them, and OnCommand sends clicks to the
 * handlers. Until OnOK the controls hold the edited values, so browsing changes only the path
 * field, whereas creating a book writes its file at once. File dialogs and the profile editor go
 * through two process-wide function slots, with the system's own versions used while a slot is
 * empty.
 */
#include "connection/ui/ConnsetDlg.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "connection/ConnBook.h"
#include "connection/ConnBookFile.h"
#include "connection/ConnBookSettings.h"
#include "connection/ui/ConnDlgErrors.h"
#include "connection/ui/ConnTexts.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/Prompts.h"
#include "ui_helpers/LangTexts.h"

using platform::Notice;

using namespace connection;

namespace {

// String ids of the dialog's texts.

BookFileChooser& Chooser() {
  // Built on first use and returned by reference, so the setter below and the later calls work on
  // the same object, whatever the start-up order of other statics.
  static BookFileChooser chooser;
  return chooser;
}

DialUpEditorLauncher& Launcher() {
  static DialUpEditorLauncher launcher;
  return launcher;
}

// An existing folder as start path just opens there. Anything else is split: "/data/books/office",
// when it is not a folder, opens "/data/books" with "office" as the proposed name, and the default
// suffix "dat" then makes it "office.dat".
std::optional<std::string> RunFileDialog(QWidget* parent, const BookFileRequest& r) {
  QFileDialog dialog(parent, QString::fromStdString(r.title));
  dialog.setNameFilter(QString::fromStdString(r.filter));
  dialog.setDefaultSuffix(QString::fromStdString(r.defaultSuffix));
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (r.save) {
    // AnyFile accepts a name that does not exist yet, which a new book needs; ExistingFile in the
    // other branch refuses one.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  const std::filesystem::path start(r.startPath);
  if (std::filesystem::is_directory(start)) {
    dialog.setDirectory(QString::fromStdString(r.startPath));
  } else {
    dialog.setDirectory(QString::fromStdString(start.parent_path().string()));
    dialog.selectFile(QString::fromStdString(start.filename().string()));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> ChooseBookFile(QWidget* parent, const BookFileRequest& request) {
  // The slot is tested at each call, so a chooser set or cleared takes effect with the next
  // dialog.
  if (Chooser()) return Chooser()(parent, request);
  return RunFileDialog(parent, request);
}

// The system's connection editor, started on its own.
bool LaunchDialUpEditor(const std::string& profile) {
  if (Launcher()) return Launcher()(profile);
  // The detached editor runs beside the dialog, and true means only that it started. Nothing waits
  // for it to close or fills the lists again afterwards.
  return QProcess::startDetached(QStringLiteral("nm-connection-editor"), {});
}

}  // namespace

void SetBookFileChooser(BookFileChooser chooser) { Chooser() = std::move(chooser); }
void SetDialUpEditorLauncher(DialUpEditorLauncher launcher) { Launcher() = std::move(launcher); }

int FillRasEntryCombo(platform::ComboBox& combo, platform::DialUpKind kind, const std::string& select) {
  combo.ResetContent();
  std::vector<std::string> names;
  // The list is cleared before this call, so a failure leaves no names from an earlier fill.
  if (platform::ListDialUpProfiles(kind, names) != 0) return -1;
  int selected = platform::CB_ERR;
  for (const std::string& name : names) {
    int index = combo.AddString(name);
    // With duplicate names the first match stays selected, because later ones find `selected`
    // already set.
    if (name == select && selected == platform::CB_ERR) selected = index;
  }
  // Nothing is selected unless the wanted name is listed.
  combo.SetCurSel(selected);
  return 0;
}

CConnsetDlg::CConnsetDlg(QWidget* parent) : Dialog(parent) { BuildControls(); }

void CConnsetDlg::BuildControls() {
  setWindowTitle(QString::fromStdString(LoadLangString(kSettingsTitleText)));
  auto* root = new QVBoxLayout(Body());

  auto* bookRow = new QHBoxLayout();
  bookRow->addWidget(new QLabel(QString::fromStdString(LoadLangString(kBookText)), Body()));
  bookRow->addWidget(AddEdit(IDC_BOOK_FILE), 1);
  bookRow->addWidget(AddButton(IDC_BROWSE, LoadLangString(kBrowseText)));
  bookRow->addWidget(AddButton(IDC_NEW_FILE, LoadLangString(kNewBookText)));
  root->addLayout(bookRow);

  auto* pppoe = new QGroupBox(QString::fromStdString(LoadLangString(kPppoeGroupText)), Body());
  auto* pppoeForm = new QFormLayout(pppoe);
  auto* pppoeRow = new QHBoxLayout();
  auto* pppoeList = new platform::ComboBox(pppoe);
  // Controls inside the group box have it as their parent and are registered by hand; without the
  // registration, the lookups by id in the handlers would not find them.
  RegisterControl(IDC_PPPOE_LIST, pppoeList);
  auto* pppoeProps = new platform::PushButton(LoadLangString(kPropertiesText), pppoe);
  RegisterControl(IDC_PPPOE_PROPERTIES, pppoeProps);
  pppoeRow->addWidget(pppoeList, 1);
  pppoeRow->addWidget(pppoeProps);
  pppoeForm->addRow(pppoeRow);
  auto* address = new platform::IpAddressCtrl(pppoe);
  RegisterControl(IDC_PPPOE_IP, address);
  pppoeForm->addRow(QString::fromStdString(LoadLangString(kAddressText)), address);
  auto* port = new platform::Edit(pppoe);
  port->SetDigitsOnly();
  // Five digits are enough for the highest port, 65535.
  port->SetLimitText(5);
  RegisterControl(IDC_PPPOE_PORT, port);
  pppoeForm->addRow(QString::fromStdString(LoadLangString(1031)), port);
  root->addWidget(pppoe);

  // ISDN and analogue rows differ only in title and ids, so one lambda lays out both: a label,
  // then the list with its button.
  auto listRow = [this, root](unsigned title, int listId, int buttonId) {
    root->addWidget(new QLabel(QString::fromStdString(LoadLangString(title)), Body()));
    auto* row = new QHBoxLayout();
    row->addWidget(AddCombo(listId), 1);
    row->addWidget(AddButton(buttonId, LoadLangString(kPropertiesText)));
    root->addLayout(row);
  };
  listRow(kIsdnListText, IDC_ISDN_LIST, IDC_ISDN_PROPERTIES);
  listRow(kAnalogListText, IDC_ANALOG_LIST, IDC_ANALOG_PROPERTIES);

  AddButtonRow({{platform::IDOK, LoadLangString(1128)}, {platform::IDCANCEL, LoadLangString(384)}}, platform::IDOK);
}

void CConnsetDlg::OnInitDialog() {
  SetItemText(IDC_BOOK_FILE, ReadConnSetting(kSettingFile).value_or(std::string()));
  // The result of the fill is not used: when profiles cannot be listed, the list stays empty and
  // its properties button is disabled below.
  auto fill = [this](int id, platform::DialUpKind kind, const char* setting) {
    FillRasEntryCombo(*ControlAs<platform::ComboBox>(id), kind, ReadConnSetting(setting).value_or(std::string()));
  };
  fill(IDC_PPPOE_LIST, platform::DialUpKind::Pppoe, kSettingPppoeConnection);
  std::optional<std::string> ip = ReadConnSetting(kSettingPppoeIp);
  ControlAs<platform::IpAddressCtrl>(IDC_PPPOE_IP)->SetOptionalAddress(ip ? ParseReversedAddress(*ip) : std::nullopt);
  SetItemText(IDC_PPPOE_PORT, PppoePortSetting(false));
  fill(IDC_ISDN_LIST, platform::DialUpKind::Isdn, kSettingIsdnRas);
  fill(IDC_ANALOG_LIST, platform::DialUpKind::Modem, kSettingAnalogRas);
  // Must follow the three fills, since it reads their selections.
  UpdatePropertyButtons();
  newFile_ = false;
}

void CConnsetDlg::UpdatePropertyButtons() {
  EnableControl(IDC_PPPOE_PROPERTIES, ComboGetCurSel(IDC_PPPOE_LIST) != platform::CB_ERR);
  EnableControl(IDC_ISDN_PROPERTIES, ComboGetCurSel(IDC_ISDN_LIST) != platform::CB_ERR);
  EnableControl(IDC_ANALOG_PROPERTIES, ComboGetCurSel(IDC_ANALOG_LIST) != platform::CB_ERR);
}

// Gives an empty string both for no selection and for a missing control; `combo` is used in the
// last line only when an index was found, so it is not null there.
std::string CConnsetDlg::SelectedName(int listId) const {
  auto* combo = ControlAs<platform::ComboBox>(listId);
  int index = combo ? combo->GetCurSel() : platform::CB_ERR;
  return index == platform::CB_ERR ? std::string() : combo->GetRowText(index);
}

void CConnsetDlg::OnCommand(int id, Notice notice) {
  if (notice == Notice::SelChange) {
    // A change in one list refreshes all three buttons, so the id is not needed here.
    UpdatePropertyButtons();
    return;
  }
  if (notice != Notice::Clicked) return;
  switch (id) {
    case IDC_PPPOE_PROPERTIES: OnProperties(IDC_PPPOE_LIST); break;
    case IDC_ISDN_PROPERTIES: OnProperties(IDC_ISDN_LIST); break;
    case IDC_ANALOG_PROPERTIES: OnProperties(IDC_ANALOG_LIST); break;
    case IDC_BROWSE: OnBrowse(); break;
    case IDC_NEW_FILE: OnNewFile(); break;
    // Ids not handled here, such as those of the OK and Cancel row, go to the base class.
    default: Dialog::OnCommand(id, notice); break;
  }
}

void CConnsetDlg::OnProperties(int listId) {
  const std::string name = SelectedName(listId);
  if (name.empty()) return;
  if (!LaunchDialUpEditor(name))
    platform::ShowPrompt(LoadLangString(kNoEditorText), kAppCaption,
                         platform::MB_OK | platform::MB_ICONERROR);
}

void CConnsetDlg::OnBrowse() {
  std::string field = GetItemText(IDC_BOOK_FILE);
  // An empty field falls back to the default book's folder; with "/data/a.csv" in the field the
  // dialog opens in "/data".
  const std::string base = field.empty() ? InitDefaultBookPath() : field;
  BookFileRequest request;
  request.title = LoadLangString(kBrowseTitleText);
  request.filter = LoadLangString(kBookFilterText);
  request.defaultSuffix = "csv";
  request.startPath = std::filesystem::path(base).parent_path().string();
  if (std::optional<std::string> path = ChooseBookFile(this, request)) SetItemText(IDC_BOOK_FILE, *path);
}

void CConnsetDlg::OnNewFile() {
  const std::filesystem::path def(InitDefaultBookPath());
  BookFileRequest request;
  request.save = true;
  request.title = LoadLangString(kNewFileTitleText);
  request.filter = LoadLangString(kBookFilterText);
  request.defaultSuffix = "dat";
  // The extension is dropped from the proposal, so a default of "book.csv" is offered as "book"
  // and gets the suffix "dat" set above.
  request.startPath = (def.parent_path() / def.stem()).string();
  std::optional<std::string> path = ChooseBookFile(this, request);
  if (!path) return;
  // An empty book; an existing file is emptied, but only once the empty one is safely written.
  if (int error = ReplaceFileContents(*path, std::string_view())) {
    // On failure the path field keeps its former text, and the message names the path and the
    // error number.
    const std::string text =
        connection::FormatTexts(LoadLangString(kNotCreatedText), {*path, std::to_string(error)});
    platform::ShowPrompt(text, kAppCaption, platform::MB_OK);
  } else {
    SetItemText(IDC_BOOK_FILE, *path);
  }
  newFile_ = true;
}

void CConnsetDlg::OnOK() {
  // A router address typed in part would be stored with zeros filled in.
  const auto* router = ControlAs<platform::IpAddressCtrl>(IDC_PPPOE_IP);
  // A blank address is accepted and means none; only a partly filled one is refused. The test
  // comes before the first write, so a refused OK leaves all settings as they were and the dialog
  // open.
  if (!router->IsBlank() && !router->IsComplete()) {
    platform::ShowPrompt(LoadLangString(kPartialRouterText), kAppCaption,
                         platform::MB_OK | platform::MB_ICONERROR);
    FocusControl(IDC_PPPOE_IP);
    return;
  }
  const std::string file = GetItemText(IDC_BOOK_FILE);
  // An empty path field leaves the stored book path in place. The profile names below are written
  // even when empty, so a stored profile that is no longer listed is cleared by OK unless another
  // is chosen.
  if (!file.empty()) WriteConnSetting(kSettingFile, file);
  WriteConnSetting(kSettingPppoeConnection, SelectedName(IDC_PPPOE_LIST));
  WriteConnSetting(kSettingIsdnRas, SelectedName(IDC_ISDN_LIST));
  WriteConnSetting(kSettingAnalogRas, SelectedName(IDC_ANALOG_LIST));
  std::optional<std::uint32_t> address = ControlAs<platform::IpAddressCtrl>(IDC_PPPOE_IP)->Address();
  // A blank address is stored as kAddressNotSet, which replaces an address stored earlier.
  WriteConnSetting(kSettingPppoeIp, FormatReversedAddress(address.value_or(kAddressNotSet)));
  WriteConnSetting(kSettingPppoePort, GetItemText(IDC_PPPOE_PORT));
  // Comes last, so that the settings are already written when the caller sees IDOK.
  EndDialog(platform::IDOK);
}
