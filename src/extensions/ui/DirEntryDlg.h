#pragma once
// The rules that the two directory-entry dialogs share: the public directory's
// (CModDir) and an extension's private directory's (CModPDir). Each edits one
// entry: its short number (a prefix and the entry number padded with zeros),
// its name, its number and the way its calls are routed (none, the default
// route, a route or a trunk line). A record dialog: in creation mode "Create"
// validates, saves and leaves the dialog open preset for the next entry
// (the first free number); "Exit" closes it. In modification mode OK
// validates, saves once and closes.
//
// The two dialogs differ in where their entries live, their limits and what
// follows a save; they answer the virtual functions below.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extensions/KeyReferences.h"
#include "platform/PbxText.h"
#include "kit/RecordDialog.h"

class CDirEntryDlg : public CRecordDialog {
 public:
  static constexpr int kShortLabel = 1080;
  static constexpr int kPrefixEdit = 1081;
  static constexpr int kDigitsEdit = 1082;
  static constexpr int kNameLabel = 1083;
  static constexpr int kNameEdit = 1007;
  static constexpr int kNumberLabel = 1084;
  static constexpr int kNumberEdit = 1006;
  static constexpr int kSelectionGroup = 1085;
  static constexpr int kRadioNone = 1086;
  static constexpr int kRadioDefault = 1087;
  static constexpr int kRadioRoute = 1088;
  static constexpr int kRadioTrunk = 1089;
  static constexpr int kDestCombo = 1090;
  static constexpr int kAreaLabel = 1091;
  static constexpr int kAreaCombo = 1092;
  static constexpr int kOwnerGroup = 1151;
  static constexpr std::size_t kTextMax = 32;

  // 0 none, 1 default route, 2 route, 3 trunk line.
  int SelectionType() const { return type_; }

 protected:
  // `refresh` shows the saved entry in the view that lists the entries.
  CDirEntryDlg(bool creation, bool isPublic, RecordRefresh refresh, QWidget* parent);

  // One entry as the dialog reads it (PBX texts).
  struct Entry {
    unsigned index = 0;
    std::string number;
    PbxText name;
    std::uint16_t selection = 0;
    int area = 0;
  };

  // ---- What each directory answers ----
  virtual std::string Prefix() const = 0;
  virtual int DigitCount() const = 0;
  virtual unsigned HighestEntry() const = 0;
  // The first free number is searched from 0 up to this.
  virtual unsigned FreeSearchLimit() const = 0;
  virtual unsigned CreationTitleId() const = 0;
  virtual unsigned ModificationTitleId() const = 0;
  // Whether "No" is the default button of the question whether to replace
  // the entry that has the chosen short number.
  virtual bool ReplaceDefaultNo() const = 0;
  // Every entry in list order; false when the directory's owner is gone.
  virtual bool ReadEntries(std::vector<Entry>& entries) const = 0;
  // The entry edited in modification mode.
  virtual std::optional<unsigned> EditedIndex() const = 0;
  // Writes the entry (found or added); false when the write failed.
  virtual bool SaveEntry(unsigned index, const PbxText& number, const PbxText& name, std::uint16_t selection,
                         int area) = 0;
  // Deletes the entry and its item; false when the delete failed.
  virtual bool DeleteEntry(unsigned index) = 0;
  // The entry was given another short number (written under the new one,
  // the old one not yet deleted): what calls it follows, each key written
  // added to `moved`. False when a write failed.
  [[nodiscard]] virtual bool EntryMoved(unsigned /*from*/, unsigned /*to*/, std::vector<MovedKey>& /*moved*/) {
    return true;
  }
  // Extra texts at opening (the private dialog's owner frame).
  virtual void InitExtra() {}

  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  // The record dialog's steps.
  bool HasChanges() const override { return changed_ != 0; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override { ResetForm(); }

 private:
  void ResetForm();
  // The first free short number as stored, padded.
  std::string FreeDigits() const;
  // "Id already used!" for a short number stored meanwhile; the proposed one
  // gives way to the next free.
  bool RefuseTakenShortNumber();
  // The entry as the fields show it (under the edited number), and its
  // destination key.
  Entry Shown() const;
  std::uint16_t ShownSelection() const;
  // Sets the radios and the combo for the type; with `fill` the combo is
  // refilled and its first row chosen.
  void ApplySelectionType(int type, bool fill);
  // Radios and combo from a stored destination key.
  void SelectDestination(std::uint16_t selection);
  std::string PaddedIndex(unsigned index) const;
  // The entry the directory holds under that number now, if any.
  std::optional<Entry> StoredEntry(unsigned index) const;
  // Whether the entry under `index` holds what this dialog wrote.
  bool HoldsEntry(unsigned index, std::uint16_t selection, int area) const;
  // The new short number was given to another entry meanwhile: the user is
  // told and the dialog stays open.
  bool RefuseTakenMeanwhile();
  // The PBX gave the new short number to an entry of its own after the
  // entry's write: the old entry is written back when it was `deleted`, the
  // keys go back to the old number, and the user is told.
  bool MoveBack(const std::optional<Entry>& deleted);
  std::string LabelText(int labelId) const;

  bool public_;
  int changed_ = 0;
  int shortChanged_ = 0;
  int nameChanged_ = 0;
  int initialising_ = 0;
  unsigned before_ = 0;
  int type_ = 1;
  // The short number whose entry the user agreed to replace at this OK.
  std::optional<unsigned> replaceAgreed_;
  std::string proposedDigits_;  // the short number the creation proposed
  std::vector<MovedKey> movedKeys_;  // the keys the move being written rewrote
  Entry opened_;                     // what the fields showed at opening (modification)
  // The validated entry that Write saves (PBX texts).
  unsigned index_ = 0;
  PbxText name_;
  PbxText number_;
};
