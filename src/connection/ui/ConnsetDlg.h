#pragma once
// The connection settings that are not per entry: the book file, the dial-up
// profiles used for PPPoE, ISDN and analogue dial-up, and the PPPoE router's
// address and port. After IDOK the values are in the settings and
// NewFileCreated() tells whether a new book file was created.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialUp.h"

// What a book file dialog is asked for.
struct BookFileRequest {
  bool save = false;           // a save dialog (confirming an overwrite), else an open dialog
  std::string title;
  std::string filter;          // Qt form: "Description (*.csv)"
  std::string defaultSuffix;   // added to a name typed without extension
  std::string startPath;       // folder, or folder and proposed file name
};
// Returns the chosen path, or nothing when the user cancelled.
using BookFileChooser = std::function<std::optional<std::string>(QWidget* parent, const BookFileRequest&)>;
// Test seam: replaces the system's file dialog; null restores it.
void SetBookFileChooser(BookFileChooser chooser);

// Opens the system's editor of a dial-up profile; false when it cannot be started.
using DialUpEditorLauncher = std::function<bool(const std::string& profile)>;
// Test seam: replaces the system's editor; null restores it.
void SetDialUpEditorLauncher(DialUpEditorLauncher launcher);

// Fills `combo` with the profiles of `kind` and selects the one named exactly
// `select`. Returns 0, or -1 when the profiles cannot be listed (the list
// then stays empty).
int FillRasEntryCombo(platform::ComboBox& combo, platform::DialUpKind kind, const std::string& select);

class CConnsetDlg : public platform::Dialog {
 public:
  static constexpr int IDC_BOOK_FILE = 20003;
  static constexpr int IDC_BROWSE = 20004;
  static constexpr int IDC_NEW_FILE = 20012;
  static constexpr int IDC_PPPOE_LIST = 20005;
  static constexpr int IDC_PPPOE_PROPERTIES = 20006;
  static constexpr int IDC_PPPOE_IP = 20007;
  static constexpr int IDC_PPPOE_PORT = 20026;
  static constexpr int IDC_ISDN_LIST = 20008;
  static constexpr int IDC_ANALOG_LIST = 20009;
  static constexpr int IDC_ISDN_PROPERTIES = 20010;
  static constexpr int IDC_ANALOG_PROPERTIES = 20011;

  explicit CConnsetDlg(QWidget* parent = nullptr);

  bool NewFileCreated() const { return newFile_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  void BuildControls();
  void UpdatePropertyButtons();
  std::string SelectedName(int listId) const;
  void OnProperties(int listId);
  void OnBrowse();
  void OnNewFile();

  bool newFile_ = false;
};
