#pragma once
// "Extension modify": changes the card/port, the number, the name, the
// Intercall channel and the company of the first selected extension. Only the
// fields the user touched are checked and written, each as its own item. A
// record dialog in modification mode: OK checks, saves and closes, Cancel
// writes nothing, and a failed write stops the dialog.
//
// The Intercall channel keeps its destinations while any extension carries
// it: an extension that takes another channel, or leaves the INTERCALL port,
// removes the old channel's destinations only when no other extension keeps
// that channel.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/RecordDialog.h"

class CExtension;

class CModInt : public CRecordDialog {
 public:
  static constexpr int kCaption = 1095;  // "Ext." node-id
  static constexpr int kPortCombo = 1005;
  static constexpr int kPortLabel = 1011;
  static constexpr int kNumberEdit = 1006;
  static constexpr int kNumberLabel = 1012;
  static constexpr int kNameEdit = 1007;
  static constexpr int kNameLabel = 1013;
  static constexpr int kChannelEdit = 1016;
  static constexpr int kChannelLabel = 1015;
  static constexpr int kCompanyCombo = 1787;
  static constexpr int kCompanyLabel = 1014;

  explicit CModInt(QWidget* parent = nullptr);

  // The edited extension (null when no extension was selected).
  const CExtension* Extension() const { return ext_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

  // The checks of the changed fields, in field order; false after showing
  // the first failure (the focus is on its field).
  bool Validate() override;
  // Writes the changed fields; false as soon as a write failed (the link may
  // be gone and the image with it: nothing more is touched). `keys` gets the
  // extension when the table shows a change (port, number or name).
  bool Write(std::vector<std::uint32_t>& keys) override;

 private:
  // Shows or hides the channel field for the chosen card/port row.
  void UpdateChannel(bool opening);
  bool IsChannelShown() const;
  // The number of the company chosen in the company field, when it exists.
  bool ChosenCompany(std::uint8_t& company) const;
  void Fail(int focusId);

  // The port code the chosen card/port row carries; none without one.
  std::optional<std::uint16_t> ChosenPortCode() const;

  bool remoteOrIp_ = false;
  int portChanged_ = 0;
  int numberChanged_ = 0;
  int nameChanged_ = 0;
  int channelChanged_ = 0;
  int companyChanged_ = 0;
  const CExtension* ext_ = nullptr;
  bool highProfile_ = false;
  bool locked_ = false;
  int openingRow_ = -1;
  std::uint16_t newPortKey_ = 0;
  bool wasIntercall_ = false;
  bool initialising_ = false;
};

// Runs the dialog on the extension table's first selected extension.
void RunModifyExtensionDialog();
