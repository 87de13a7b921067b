#pragma once
// "DDI tables modify": the name and the outgoing suffix of every selected DDI
// table at once (a record dialog in modification mode). A field shows the
// first table's text, or the mixed mark "$" where the tables differ. Only a
// field the user changed is written, and a field that still shows "$" is not:
// each table keeps its own text. The texts are written as typed, unless the
// store cannot hold them.
#include <cstdint>
#include <vector>

#include "kit/RecordDialog.h"

class CModDDITb : public CRecordDialog {
 public:
  static constexpr int kTablesGroup = 1095;
  static constexpr int kNameLabel = 1013;
  static constexpr int kNameEdit = 1007;
  static constexpr int kSuffixLabel = 1014;
  static constexpr int kSuffixEdit = 1008;

  // `title` is the selection title of the DDI module (UTF-8).
  CModDDITb(std::vector<std::uint16_t> keys, std::string title, RecordRefresh refresh, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return nameChanged_ || suffixChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  // Whether the field is to be written: changed, and not the mixed mark.
  bool Writes(bool changed, int edit) const;

  std::vector<std::uint16_t> keys_;
  std::string title_;
  bool nameChanged_ = false;
  bool suffixChanged_ = false;
};
