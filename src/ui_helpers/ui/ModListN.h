#pragma once
// The list-of-numbers editor: a small modal dialog that edits a
// comma-separated list of telephone numbers (the number lists of diversions)
// as rows. The user types a number and adds it, deletes rows and moves one
// row up or down; OK joins the rows with "," into the result text.
#include <array>
#include <string>

#include "platform/ui/Dialog.h"
#include "kit/BitmapButtons.h"

class CModListN : public platform::Dialog {
 public:
  static constexpr int kNumberEdit = 1155;
  static constexpr int kRowList = 1020;
  static constexpr int kAddButton = 1558;
  static constexpr int kDeleteButton = 1033;
  static constexpr int kUpButton = 1034;
  static constexpr int kDownButton = 1035;
  // What one field can hold: rows, joined characters, typed characters.
  static constexpr int kMaxRows = 100;
  static constexpr std::size_t kMaxTextLength = 1000;
  static constexpr int kMaxEditLength = 3200;

  // The dialog opens with its top-left corner at (left, top) in screen
  // coordinates, with the rows of `text`. A text of more than 100 numbers or
  // 1000 characters is refused with a message: the dialog ends with Cancel
  // and never shows.
  CModListN(int top, int left, const std::string& text, QWidget* parent = nullptr);

  // The joined rows, valid after OK.
  const std::string& Result() const { return result_; }
  platform::ListBox* RowList() const { return list_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  void UpdateDeleteButton();
  void UpdateMoveButtons();
  void UpdateAddButton();

  int top_;
  int left_;
  std::string initial_;
  std::string result_;
  platform::ListBox* list_ = nullptr;
  platform::Edit* edit_ = nullptr;
  std::array<BitmapButtonSpec, 4> buttons_;
};
