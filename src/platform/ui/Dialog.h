#pragma once
// Base of the program's dialogs: a QDialog that keeps its controls by numeric
// id, so dialog code addresses them the way the pages do (set a text, check a
// box, fill a combo), and that reports control notices to one handler.
//
// DoModal() initialises the dialog and runs it. In tests a hook installed for
// the dialog's class runs in place of the event loop: it receives the live
// dialog, sets controls, presses buttons and returns the result.
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/PbxText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListBox.h"
#include "platform/Prompts.h"  // IDOK, IDCANCEL: the results of OK and Cancel

class QHBoxLayout;
class QLabel;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace platform {

class DayBoxes;
class DayMonthPicker;
class IpAddressCtrl;
class TimePicker;

// What a control announces to its dialog.
enum class Notice {
  Clicked,         // a button, a box or one of the day boxes was clicked
  EditChange,      // an edit's text or an address changed (typed or set by code)
  SelChange,       // the user chose a combo row or changed a list box's selection
  DateTimeChange,  // the user changed a time or date picker
};

class Dialog : public QDialog {
  Q_OBJECT
 public:
  explicit Dialog(QWidget* parent = nullptr);
  ~Dialog() override;

  // Initialises the dialog (OnInitDialog), then runs it modally. Returns the
  // value given to EndDialog (IDOK, IDCANCEL or the dialog's own).
  int DoModal();
  // Ends the dialog with `result`; safe whether or not the dialog is running.
  // Ended while DoModal initialises it, the dialog is not shown and DoModal
  // returns `result`.
  void EndDialog(int result);

  // ---- Controls by id ----
  // Registers `control` under `id` and routes its notices to OnCommand.
  void RegisterControl(int id, QWidget* control);
  QWidget* Control(int id) const;
  template <class T>
  T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }

  // Controls created inside Body() and registered; the caller lays them out.
  Edit* AddEdit(int id);
  CheckBox* AddCheck(int id, const std::string& text = {}, bool threeState = false);
  QRadioButton* AddRadio(int id, const std::string& text = {});
  ComboBox* AddCombo(int id);
  ListBox* AddListBox(int id, ListBox::Selection selection = ListBox::Selection::Single, bool sorted = false);
  PushButton* AddButton(int id, const std::string& text = {});
  QLabel* AddLabel(int id, const std::string& text = {});
  // A button that shows a picture (given by the bitmap buttons), no text.
  QToolButton* AddToolButton(int id);
  IpAddressCtrl* AddIpAddress(int id);
  TimePicker* AddTimePicker(int id);
  DayMonthPicker* AddDayMonthPicker(int id);
  DayBoxes* AddDayBoxes(int id, int columns = 1);

  void SetItemText(int id, const std::string& text);
  std::string GetItemText(int id) const;
  // A PBX text (Windows-1252) shown in a field, and read back from it as
  // the setters take it. Read only after the dialog's check of the typed
  // texts (OK, Apply, leaving a page), which has refused a text holding a
  // character the code page lacks: the text converts whole then.
  void SetItemPbxText(int id, const PbxText& text);
  PbxText GetItemPbxText(int id) const;
  // The field's text as the PBX will hold it, checked now: for a text that
  // leaves its field before OK (added to a list, looked up). Nothing, after
  // naming the character to the user with the focus on the field, when it
  // holds one the code page lacks.
  std::optional<PbxText> CheckedItemPbxText(int id);
  void CheckButton(int id, int state);  // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
  int IsButtonChecked(int id) const;    // the raw state
  void EnableControl(int id, bool enable);
  bool IsControlEnabled(int id) const;
  void ShowControl(int id, bool show);
  // Puts the focus on a control; an edit's text is selected, as on entering it.
  void FocusControl(int id);

  // Combos by id (see ComboBox).
  void ComboReset(int id);
  int ComboAdd(int id, const std::string& text, std::intptr_t data = 0);
  int ComboAdd(int id, const PbxText& text, std::intptr_t data = 0);
  void ComboSetItemData(int id, int index, std::intptr_t data);
  std::intptr_t ComboGetItemData(int id, int index) const;
  int ComboGetCurSel(int id) const;
  void ComboSetCurSel(int id, int index);

  // Test seam: clicks a button as the user would; nothing when it is disabled.
  void PressButton(int id);

  // The area that holds the dialog's own controls (its layout is the dialog's).
  QWidget* Body() const { return body_; }
  // Adds a row of buttons under the body, right-aligned, in the given order.
  void AddButtonRow(const std::vector<std::pair<int, std::string>>& buttons, int defaultId);
  // OK and Cancel with the texts of the current language.
  void AddOkCancel();

  // ---- Test seams ----
  // Test seam: a hook stands in for the user of a modal dialog (it sets the
  // controls, presses buttons and returns the dialog's result).
  using ModalHook = std::function<int(Dialog&)>;
  template <class T>
  static void SetModalHook(std::function<int(T&)> hook) {
    SetModalHookFor(typeid(T), hook ? ModalHook([hook](Dialog& d) { return hook(static_cast<T&>(d)); })
                                    : ModalHook());
  }
  static void SetModalHookFor(std::type_index type, ModalHook hook);
  // Runs for every dialog class without its own hook (for example, to fail a
  // test on an unexpected dialog instead of waiting for a user).
  static void SetFallbackModalHook(ModalHook hook);
  static void ClearModalHooks();

 protected:
  // Sets texts and fills controls; called by DoModal before the dialog runs.
  virtual void OnInitDialog() {}
  // Every control notice. The default ends the dialog on OK and Cancel.
  virtual void OnCommand(int id, Notice notice);
  virtual void OnOK();
  virtual void OnCancel();
  // Before OK: false, after telling the user, when a text field holds a
  // character the PBX cannot store (TypedTexts.h); nothing is read then.
  virtual bool AcceptsTypedTexts();
  // Runs in DoModal before OnInitDialog (a page alone adds its buttons here).
  virtual void PrepareModal() {}

  // Escape and the window's close button cancel through OnCancel.
  void reject() override;

 private:
  QVBoxLayout* root_;
  QWidget* body_;
  QHBoxLayout* buttonRow_ = nullptr;
  bool ended_ = false;  // EndDialog since DoModal began
  std::map<int, QPointer<QWidget>> controls_;
};

}  // namespace platform
