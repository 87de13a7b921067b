#pragma once
// The entry dialog: creates or modifies one entry of the connection book. In
// creation mode it stays open after each entry ("Crea" / "Esci"); in
// modification mode OK saves and closes. Every change is saved at once and
// the book loaded again, through the save function its owner gives (the
// connect dialog's SaveBookAndSelect).
#include <functional>
#include <string>

#include "connection/ConnBook.h"
#include "platform/ui/Dialog.h"

class CConnEdit : public platform::Dialog {
 public:
  static constexpr int IDC_NAME = 20300;
  static constexpr int IDC_MODE = 20301;
  static constexpr int IDC_LAN_ADDRESS = 20302;
  static constexpr int IDC_LAN_PORT = 20303;
  static constexpr int IDC_WAN_ADDRESS = 20017;
  static constexpr int IDC_WAN_PORT = 20018;
  static constexpr int IDC_ISDN_NUMBER = 20304;
  static constexpr int IDC_ANALOG_NUMBER = 20305;

  // Longest texts of the name and number fields (characters).
  static constexpr int kMaxNameLength = 255;
  static constexpr int kMaxNumberLength = 128;

  // Saves the book and loads it again selecting the entry named `name` (book
  // text); true when the save succeeded. The book's entries are replaced.
  using SaveFunction = std::function<bool(const std::string& name)>;

  // `entry` is the entry to modify (ignored in creation mode).
  CConnEdit(bool creation, CConnectionBook& book, CConnectionEntry* entry, SaveFunction save,
            QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  void BuildControls();
  void ClearFields();
  // The first failed check with its field, or nothing.
  bool Validate();
  void Fail(const std::string& text, int focusId);
  void StoreInto(CConnectionEntry& entry) const;

  bool creation_;
  CConnectionBook& book_;
  CConnectionEntry* entry_;
  std::string originalName_;  // book text of the entry being modified
  SaveFunction save_;
};
