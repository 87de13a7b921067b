#pragma once
// "Identify", a page of the "System parameters" sheet: what identifies the
// PBX (its identification string, read when the page opens on line; the
// configuration and code versions) and the system name, password, CTI caller
// name, country, business or hotel version and language. The password is
// shown and written as a number and is never logged.
#include "kit/RecordPage.h"

class CSystemId : public CRecordPage {
 public:
  static constexpr unsigned kCaptionId = 626;  // Identify
  static constexpr int IDC_IDENTIFIER = 1004;
  static constexpr int IDC_CONFIG_VERSION = 1200;
  static constexpr int IDC_CODE_VERSION = 1208;
  static constexpr int IDC_NAME = 1007;
  static constexpr int IDC_PASSWORD = 1105;
  static constexpr int IDC_CTI_CALLER = 1106;
  static constexpr int IDC_COUNTRY = 1107;
  static constexpr int IDC_BUSINESS = 1202;
  static constexpr int IDC_HOTEL = 1203;
  static constexpr int IDC_ITALIAN = 1206;
  static constexpr int IDC_ENGLISH = 1207;

  explicit CSystemId(QWidget* parent = nullptr);

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  bool Save();

  int nameChanged_ = 0;
  int passwordChanged_ = 0;
  int versionChanged_ = 0;
  int languageChanged_ = 0;
  int ctiChanged_ = 0;
  int countryChanged_ = 0;
  int initialising_ = 0;
};

// The code version as the page shows it: "major.minor", each padded to 3
// digits; empty when the version was never received.
std::string CodeVersionText();
