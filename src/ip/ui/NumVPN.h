#pragma once
// "VPN extensions to be created": how many extensions a creation on the VPN
// port makes. Writes nothing; the creator reads the count.
#include "platform/ui/Dialog.h"

class CNumVPN : public platform::Dialog {
 public:
  static constexpr int kCountEdit = 1015;
  static constexpr int kCountMaxChars = 2;

  explicit CNumVPN(QWidget* parent = nullptr);

  // The count entered (empty counts as 0); 0 unless the dialog ended with OK.
  int Count() const { return count_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  int count_ = 0;
};
