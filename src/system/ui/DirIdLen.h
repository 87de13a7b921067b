#pragma once
// The number of digits of the public directory's short numbers: the index of
// an entry is dialled with that many digits (2 to 4). Lowering it erases,
// after a question, the entries whose index no longer fits.
#include "platform/ui/Dialog.h"

class CDirIdLen : public platform::Dialog {
 public:
  static constexpr int kDigitsLabel = 1021;
  static constexpr int kDigitsEdit = 1093;

  explicit CDirIdLen(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  bool changed_ = false;
};
