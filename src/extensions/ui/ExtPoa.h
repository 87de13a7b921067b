#pragma once
// The DDI/POA page of the extension property sheet, for one or several
// extensions: the automatic operator's notice, the DDI table and the
// destination for wrong dialling (an extension or a group). A notice needs a
// DDI table and a destination needs a notice: clearing one clears what
// depends on it. Only what changed is written, to every selected extension.
#include <cstdint>
#include <vector>

#include "extensions/ui/ExtensionPage.h"

class CExtension;

class CExtPoa : public CExtensionPage {
 public:
  static constexpr unsigned kCaptionId = 881;  // DDI/POA
  static constexpr int IDC_NOTICE_LABEL = 1122;
  static constexpr int IDC_NOTICE = 1123;
  static constexpr int IDC_DDI_LABEL = 1124;
  static constexpr int IDC_DDI = 1125;
  static constexpr int IDC_DEST_FRAME = 1096;
  static constexpr int IDC_DEST_EXTENSION = 1238;
  static constexpr int IDC_DEST_GROUP = 1317;
  static constexpr int IDC_DEST_NONE = 1086;
  static constexpr int IDC_DEST = 1403;
  // The destination kind shown: the selected extensions' kinds differ.
  static constexpr int kKindsDiffer = -1;
  enum Kind : int { K_NONE = 0, K_EXTENSION = 1, K_GROUP = 2 };

  // The page for the extensions of these keys, in selection order.
  explicit CExtPoa(std::vector<std::uint16_t> keys, QWidget* parent = nullptr);

  // Test seam: the destination kind the page shows (kKindsDiffer when the
  // extensions' kinds differ and no radio is checked); read only.
  int DestinationKind() const { return kind_; }

  bool OnKillActive() override;
  bool OnApply() override;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id, platform::Notice notice) override;

 private:
  void OnNoticeChange();
  void OnDdiChange();
  void OnDestinationKind(int kind);
  void OnDestinationChange();
  void FillDestination(int kind, std::uint16_t key);
  void EnableRadios(bool enable);
  bool Fail(unsigned messageId, int control);
  [[nodiscard]] bool SavePoa();

  int noticeChanged_ = 0;
  int ddiChanged_ = 0;
  int destinationChanged_ = 0;
  int initialising_ = 0;
  int kind_ = K_NONE;
  bool valuesDiffer_ = false;
  bool kindsDiffer_ = false;
  std::uint16_t destinationKey_ = 0;
  bool aboveInstaller_ = false;
};
