#pragma once
// "New trunk number": creates trunk numbers one after the other (a record
// dialog in creation mode). The Id field proposes the first free number.
// "Create" checks the fields, writes the number with its defaults, then runs
// its "Trunk lines' list" alone and, for an IP number, its IP line settings,
// whose writes are later writes of the creation. A number whose lines or IP
// settings the user cancels is removed again with the items the creation
// wrote, and the dialog stays as it was. Another user's number announced at
// the key before the last write's wait is over ends the creation: what it
// wrote is taken back, the user is told, and the id is refused as used. A
// write that failed ends the dialog without OK, touching nothing more. After
// a creation the numbers are refreshed with the new one selected, a summary
// is shown and the next number is proposed.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"
#include "platform/PbxText.h"
#include "store/StoredEdits.h"

class CNewTkN : public CRecordDialog {
 public:
  static constexpr int kIdEdit = 1004;
  static constexpr int kNumberEdit = 1006;
  static constexpr int kNameEdit = 1007;
  static constexpr int kIpCheck = 1008;
  static constexpr int kDescriptionEdit = 1009;
  static constexpr int kIdLabel = 1010;
  static constexpr int kNumberLabel = 1012;
  static constexpr int kNameLabel = 1013;
  static constexpr int kDescriptionLabel = 1014;

  // `refresh` shows the written records in the view that opened the dialog.
  explicit CNewTkN(RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  void ProposeNext() override;

 private:
  // How the pages that complete a new number ended.
  enum class PagesEnd {
    Completed,
    Cancelled,  // by the user: what the creation wrote is removed
    KeyLost,    // another user's number took the key: the creation took back what it wrote
    Stopped,    // a write failed: nothing more is removed
  };
  // Runs the pages of the new number through its creation's `writes`.
  [[nodiscard]] PagesEnd RunNewNumberPages(store::CreationWrites& writes);
  // The lowest free id, as stored now.
  static std::string FreeIdText();
  // Refuses the id typed; an id proposed and taken since gives way to the
  // next free one.
  bool RefuseId(unsigned errorId);

  // What Create validated, for the write and the summary.
  std::uint16_t key_ = 0;
  std::string idText_;
  std::string proposedId_;  // the id the dialog proposed, while the field shows it
  PbxText number_, name_, description_;
  bool ip_ = false;
  bool created_ = false;
  int resetNoted_ = 0;
};
