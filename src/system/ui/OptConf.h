#pragma once
// "Configuration options", the first page of the "Various options" sheet:
// ten switches of the two system options words, one of word B (item 0x2709)
// and nine of word A (item 0x270A). "Disable trunk lines keys" is offered only
// while "LCR enabled" is checked. The page changes only the bits the user
// changed, in the word as stored when the page saves.
#include "kit/RecordPage.h"

class COptConf : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 446;  // Configuration options
  static constexpr int IDC_NEW_PNN = 1211;     // word B
  static constexpr int IDC_LCR = 1212;
  static constexpr int IDC_TRUNK_KEYS = 1213;  // under "LCR enabled"
  static constexpr int IDC_LAST_BOX = 1220;

  explicit COptConf(QWidget* parent = nullptr);

  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  // "Disable trunk lines keys" follows "LCR enabled": greyed and unchecked
  // while it is clear.
  void ApplyLcrRule();
  bool Save();

  // The boxes' bits as the page showed them at opening.
  std::uint32_t openedA_ = 0, openedB_ = 0;
  int changedA_ = 0;
  int changedB_ = 0;
  int initialising_ = 0;
};
