#pragma once
// The plug-in module in one module place (0..3) of a card. While connected
// only the installed plug-in and "None" are offered, unless the PBX reports
// the place empty. OK writes the position's card code; every place whose
// plug-in changes (a primary-rate plug-in clears the others and takes the
// third) loses its ports with their extensions and trunk lines, and the new
// plug-in's ports come with their own. The question before counts what goes
// from every such place; a refused card code removes and creates no port.
#include <vector>

#include "platform/ui/Dialog.h"

class CConfPlug : public platform::Dialog {
 public:
  static constexpr int kList = 1020;

  CConfPlug(int position, int module, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  // How a save ended.
  enum class SaveEnd {
    Saved,
    CreationStopped,  // an id or a number was missing for a new port's users; the user has been told
    WriteFailed,      // a write was refused and the user gave the link up
  };
  // Writes the card code, takes out the ports of every place that changes
  // and creates the new plug-in's; a failed write ends it at once.
  [[nodiscard]] SaveEnd Save(int chosen);
  int position_;
  int module_;
  int cardType_ = 0;
  int openingType_ = 0;
  std::vector<int> types_;  // list row -> plug-in type
  bool changed_ = false;
};
