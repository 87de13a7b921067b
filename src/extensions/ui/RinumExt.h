#pragma once
// "Extensions ri-numbering": the selected extensions get consecutive numbers
// from a starting number, in the order the user puts their rows in. Each row
// keeps the key of its extension, so the renumbering reaches exactly the
// extensions listed whatever their labels hold. The run is checked whole
// before the first number is written, against the numbers stored at OK: a
// number another extension holds or begins, or a run whose last number
// would not fit the five characters of the number field, is refused; the
// leading zeros of the starting number are kept at its width. The numbers
// left are checked again before each write, and written so that no two
// extensions ever share one, even when the user stops part-way.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "kit/BitmapButtons.h"

class CRinumExt : public platform::Dialog {
 public:
  static constexpr int kIntroText1 = 1184;
  static constexpr int kIntroText2 = 1185;
  static constexpr int kStartLabel = 1186;
  static constexpr int kStartEdit = 1155;
  static constexpr int kOrderLabel = 1188;
  static constexpr int kRowList = 1020;
  static constexpr int kUpButton = 1034;
  static constexpr int kDownButton = 1035;

  explicit CRinumExt(QWidget* parent = nullptr);

  platform::ListBox* RowList() const { return list_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;
  void OnOK() override;

 private:
  void UpdateMoveButtons();
  // The checks of the whole run; false after a refusal or a declined
  // warning (the dialog stays open).
  bool CheckRun(const std::vector<std::string>& numbers);
  enum class RunEnd { Done, Refused, WriteFailed };
  // Writes the numbers of the rows, in an order where no write gives a
  // number another extension holds (a ring of numbers goes through a free
  // one): whatever write the user stops at, no two extensions share a
  // number. Refused (after telling the user) when the PBX gave a number of
  // the run to another extension meanwhile.
  [[nodiscard]] RunEnd Renumber(const std::vector<std::string>& numbers);
  // The extension list and the equipment show the new numbers.
  void ShowRenumbered();
  // "Impossible to use the number ... as base for numbering!" naming the
  // typed start, or a number of the run.
  void RefuseStart();
  void RefuseNumber(const std::string& number);
  // The run cannot go on at `number`: refused as OK refuses when nothing
  // was written; else the extension moved aside goes back to its own number
  // when it can, and the user is told where the run stopped.
  [[nodiscard]] RunEnd StopAt(const std::string& number, bool wrote);
  void ShowRunStopped(const std::string& number);
  // The sentence naming the extension still on the number it moved aside
  // to; empty when none is.
  std::string ParkedText() const;

  // An extension of a swap moved aside, until it has its number of the run.
  struct Parked {
    std::uint16_t key;
    std::string original;  // its number before the run
    std::string aside;
  };
  std::optional<Parked> parked_;
  std::vector<std::uint16_t> keys_;  // keys of the selected extensions, as first listed
  platform::ListBox* list_ = nullptr;
  std::array<BitmapButtonSpec, 2> buttons_;
};

// Runs the dialog on the extension table's selected extensions.
void RunRenumberExtensionsDialog();
