#pragma once
// The base number of the extensions of new card ports: the first number
// from which they are numbered upwards, in a normal form (ordinary extension
// ports, 200 proposed) and an S0 form (400 proposed). The dialog has no
// Cancel: closing it keeps the proposed number. It writes no item.
#include <string>

#include "platform/ui/Dialog.h"

class CBaseNum : public platform::Dialog {
 public:
  static constexpr int kNumberEdit = 1098;
  static constexpr int kLabel = 1021;
  enum Form { Normal = 0, S0 = 1 };

  explicit CBaseNum(Form form, QWidget* parent = nullptr);

  // A number the caller has already given the other form (0: none): the
  // base must not collide with it either.
  void SetReservedNumber(int reserved) { reserved_ = reserved; }
  // The base number: the proposal until OK accepted a number.
  int Result() const { return result_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // The checks of the entered number; false (the message shown, the focus
  // back in the number) when it is refused.
  bool Validate(const std::string& text);

  Form form_;
  int reserved_ = 0;
  int result_;
};
