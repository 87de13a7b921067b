#pragma once
// "DorvikUC app": the contact text, software version (0..65535, the PBX's
// 16-bit field) and download path of the unified-communications app that the
// PBX hands to its users.
#include "kit/RecordDialog.h"

class CDorvikuc : public CRecordDialog {
 public:
  static constexpr int kContactLabel = 1784;
  static constexpr int kContactEdit = 1785;
  static constexpr int kVersionLabel = 1201;
  static constexpr int kVersionEdit = 1200;
  static constexpr int kPathLabel = 1787;
  static constexpr int kPathEdit = 1786;

  explicit CDorvikuc(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  bool HasChanges() const override { return contactChanged_ || versionChanged_ || pathChanged_; }
  bool Validate() override;
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  bool initialising_ = false;
  bool contactChanged_ = false;
  bool versionChanged_ = false;
  bool pathChanged_ = false;
};
