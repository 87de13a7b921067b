#pragma once
// The IPv4 address control: four numbers of 0 to 255 separated by dots, or
// blank, which is not the address 0.0.0.0. A number typed above 255 is told
// through the prompter and becomes 255; a number left empty reads as 0, as in
// the familiar address control.
//
// Its change notice fires for every edit by the user and exactly once for
// every address set or cleared by code, even when nothing changes: the
// dialogs' change handlers count on it. A dialog maps it to EditChange.
#include <QLineEdit>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class IpAddressCtrl : public QLineEdit {
  Q_OBJECT
 public:
  explicit IpAddressCtrl(QWidget* parent = nullptr);

  // Host order, the first number in the high byte.
  void SetAddress(std::uint32_t address);
  // Blank.
  void Clear();
  // The address, or blank for nothing.
  void SetOptionalAddress(std::optional<std::uint32_t> address);
  // A text as a dialog sets it by id: one the control can hold stands as it
  // is (it may be partial, "10.1"), any other blanks the control.
  void SetText(const std::string& text);

  bool IsBlank() const;
  // Whether all four numbers are there (a blank or partial text is not).
  bool IsComplete() const;
  // Nothing for a blank control.
  std::optional<std::uint32_t> Address() const;
  // 0 for a blank control.
  std::uint32_t GetAddress() const { return Address().value_or(0); }

 signals:
  void changeNotice();

 private:
  void PutText(const QString& text);
  void NoteNumbersAbove255();
};

}  // namespace platform
