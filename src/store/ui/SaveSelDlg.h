#pragma once
// Choosing the parts of the configuration that a save on the PBX writes:
// configuration, public directory, least-cost routing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Dialog.h"

namespace store {

// What the choice needs of the consistency check (run by the application).
// Unset: no check runs, and the problem text is the application's problem
// list, one problem a line.
struct SaveSelectionHooks {
  std::function<void()> checkConfiguration;
  std::function<std::string()> problemText;
};
SaveSelectionHooks& SaveSelHooks();

constexpr std::size_t kProblemTextMax = 2000;

class CSaveMode : public platform::Dialog {
 public:
  explicit CSaveMode(QWidget* parent = nullptr);
  // After OK: the chosen parts (0x01, 0x02, 0x04).
  std::uint8_t ChosenParts() const { return parts_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  std::uint8_t parts_ = 0;
};

}  // namespace store
