#pragma once
// "New phonebox": creates phone boxes one after the other (a record dialog
// in creation mode). The id field proposes the lowest free box id and the
// extension list chooses its first extension; Create checks the id (a
// number up to 65535, read before it is made 16 bits, not in use) and that
// an extension is chosen, writes the box, refreshes the phone-box list with
// it selected and reports it; Exit closes.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/RecordDialog.h"

class CNewPBox : public CRecordDialog {
 public:
  static constexpr int kIdLabel = 1010;
  static constexpr int kIdEdit = 1004;
  static constexpr int kExtensionLabel = 1422;
  static constexpr int kExtensionCombo = 1238;

  explicit CNewPBox(RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;

  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;
  void ShowSummary() override;
  // The lowest free id, the first extension chosen, the focus on the list.
  void ProposeNext() override;

 private:
  // Refuses the id typed; an id proposed and taken since gives way to the
  // next free one.
  bool RefuseId(unsigned errorId);

  std::string proposedId_;  // the id the dialog proposed, while the field shows it
  std::uint16_t id_ = 0;
  std::uint16_t extensionKey_ = 0;
  std::string extensionText_;  // the chosen row, for the summary
};
