/*
 * Shows and saves the two music sources, the alarm notice and its two repeat numbers. Every
 * control has a changed flag, and only flagged values are checked for errors and written.
 * OnKillActive validates the page and asks before extensions are erased, leaving the agreed keys
 * in each source; OnApply runs it first, then Save erases those extensions and writes the
 * parameters. validate_ links the two: it drops once the page has passed and rises again on a
 * change, so the same question is not repeated on Apply.
 */
#include "system/ui/Music.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

#include "rules/ExtensionDelete.h"
#include "extensions/KeyReferences.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "platform/PbxText.h"
#include "platform/Messages.h"
#include "platform/ui/Controls.h"
#include "image/ConfigImage.h"
#include "store/DataMem.h"
#include "store/ParamSetters.h"
#include "store/PbxRequests.h"
#include "system/PortLabel.h"
#include "system/SystemRecords.h"
#include "system/ui/Notices.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/Validators.h"
#include "ui_helpers/ValueLists.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"
#include "system/SystemTokens.h"

namespace {

// Stored in place of a port code when no source is set.
constexpr std::uint16_t kNoSource = 0xFFFF;
constexpr int kKindPort = 1;    // none or an external port
constexpr int kKindNotice = 0;  // a recorded notice
constexpr int kSkippedNotice = 9;  // never a music source
constexpr unsigned kMaxRepeats = 255;
constexpr unsigned kMusicSelectPortId = 183;      // Select a card/port!
constexpr unsigned kMusicInvalidNumberId = 187;   // Invalid number!
constexpr unsigned kEraseNeededId = 822;     // Saving this port as music source requires erasing ...
constexpr unsigned kEraseConfirmId = 605;    // Do you confirm the erasing?
constexpr std::uint16_t kMusicChangeMask = 8;
// Item data of the source kind rows before the notices.
constexpr std::intptr_t kNoneData = -1;
// Both values are negative, so neither can be mistaken for a notice number, which starts at 1.
constexpr std::intptr_t kPortData = -2;

// Returns the selected row, or a negative row with data set to 0 when nothing is selected. Callers
// for whom 0 is also a real value must look at the row.
int SelectedComboData(const platform::Dialog& page, int combo, std::intptr_t& data) {
  const int row = page.ComboGetCurSel(combo);
  data = row >= 0 ? page.ComboGetItemData(combo, row) : 0;
  return row;
}

// Selects the first row that carries the data. Without a match the selection is cleared, so a
// stored value that is not offered shows as blank instead of as some other choice.
void SelectComboData(platform::Dialog& page, int combo, std::intptr_t data) {
  auto* box = page.ControlAs<platform::ComboBox>(combo);
  int found = -1;
  for (int row = 0; box && row < box->count() && found < 0; ++row)
    if (page.ComboGetItemData(combo, row) == data) found = row;
  page.ComboSetCurSel(combo, found);
}

// The number a repetition field holds: nothing for an empty field.
std::optional<unsigned> RepeatNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return static_cast<unsigned>(LeadingDecimal(text));
}

}  // namespace

CMusic::CMusic(QWidget* parent)
    : CRecordPage({}, parent),
      sources_{{{IDC_WAIT_KIND, IDC_WAIT_PORT, TOKEN_WAIT_MUSIC, 0, {}},
                {IDC_GREETING_KIND, IDC_GREETING_PORT, TOKEN_GREETING_MUSIC, 0, {}}}} {
  SetPageCaptionId(this, kCaptionId);
  auto* layout = new QVBoxLayout(Body());
  // The order must match sources_ and the record's musicSources, since all three are walked with
  // the same index.
  const unsigned groupTexts[2] = {813, 814};  // Wait music, Greeting music
  // Label ids are handed out in sequence: 1040 to 1043 for the two sources, 1044 to 1046 for the
  // alarm rows, clear of the control ids 1030 to 1036.
  int label = 1040;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    auto* group = new QGroupBox(QString::fromStdString(LoadLangString(groupTexts[i])), Body());
    auto* grid = new QGridLayout(group);
    QLabel* kindLabel = AddLabel(label++, LoadLangString(817) + ":");  // Assigned to
    QLabel* portLabel = AddLabel(label++, LoadLangString(816) + ":");  // Source port
    platform::ComboBox* kind = AddCombo(sources_[i].kindCombo);
    platform::ComboBox* port = AddCombo(sources_[i].portCombo);
    for (QWidget* w : {static_cast<QWidget*>(kindLabel), static_cast<QWidget*>(portLabel),
                       static_cast<QWidget*>(kind), static_cast<QWidget*>(port)})
      w->setParent(group);
    grid->addWidget(kindLabel, 0, 0);
    grid->addWidget(kind, 0, 1);
    grid->addWidget(portLabel, 1, 0);
    grid->addWidget(port, 1, 1);
    layout->addWidget(group);
  }
  auto* alarm = new QGroupBox(QString::fromStdString(LoadLangString(815)), Body());  // Alarm
  auto* grid = new QGridLayout(alarm);
  const std::pair<unsigned, int> rows[3] = {{kNoticeTextId, IDC_ALARM_NOTICE}, {818, IDC_REPETITIONS}, {819, IDC_MINUTES}};
  for (int row = 0; row < 3; ++row) {
    QLabel* text = AddLabel(label++, LoadLangString(rows[row].first) + ":");
    QWidget* field = nullptr;
    if (rows[row].second == IDC_ALARM_NOTICE) {
      field = AddCombo(IDC_ALARM_NOTICE);
    } else {
      platform::Edit* edit = AddEdit(rows[row].second);
      edit->SetDigitsOnly();
      // Three digits still allow 256 to 999, which OnKillActive refuses.
      edit->SetLimitText(3);
      field = edit;
    }
    text->setParent(alarm);
    field->setParent(alarm);
    grid->addWidget(text, row, 0);
    grid->addWidget(field, row, 1);
  }
  layout->addWidget(alarm);
  layout->addStretch(1);
}

void CMusic::FillSourceCombos(int maxNotice) {
  for (const Source& source : sources_) {
    ComboReset(source.kindCombo);
    // These two rows must come first and in this order, because kNoneRow and kExternalPortRow
    // address them by position.
    ComboAdd(source.kindCombo, LoadLangString(145), kNoneData);  // None
    ComboAdd(source.kindCombo, LoadLangString(531), kPortData);  // External port
    // Leaving out notice 9 shifts the rows after it: notice 8 is in row 9 and notice 10 in row 10.
    // The notice must therefore be read from the item data, not worked out from the row.
    for (int n = 1; n <= maxNotice; ++n)
      if (n != kSkippedNotice) ComboAdd(source.kindCombo, NoticeText(n), n);
    ComboReset(source.portCombo);
    for (const auto& port : TheConfigImage().equipment.model.portList)
      if (port->type == PORT_BCA)
        ComboAdd(source.portCombo, FormatPortLabel(port->card, port->port), static_cast<std::intptr_t>(port->code));
    ComboAdd(source.portCombo, LoadLangString(1953), kAudioPort);  // AUDIO
  }
  ComboReset(IDC_ALARM_NOTICE);
  ComboAdd(IDC_ALARM_NOTICE, LoadLangString(138), 0);  // None
  // Notice 9 is left out only as a music source; the alarm may use it.
  for (int n = 1; n <= maxNotice; ++n) ComboAdd(IDC_ALARM_NOTICE, NoticeText(n), n);
}

void CMusic::OnInitDialog() {
  initialising_ = 1;
  const CSystemRecord& record = TheConfigImage().system.Record();
  // The combos are filled before anything is selected, because selecting searches the rows that
  // exist. The number of notices offered depends on the record's options.
  FillSourceCombos(NoticeCount(record.options2));
  // An absent value shows as an empty field, distinct from a stored 0; Save keeps the same
  // distinction.
  SetItemText(IDC_REPETITIONS, record.noticeRepetitions.present ? std::to_string(record.noticeRepetitions.value) : "");
  SetItemText(IDC_MINUTES, record.repetitionMinutes.present ? std::to_string(record.repetitionMinutes.value) : "");
  for (std::size_t i = 0; i < sources_.size(); ++i) ShowSource(sources_[i], record.musicSources[i]);
  SelectComboData(*this, IDC_ALARM_NOTICE, record.alarmNotice);
  // Filling the controls can raise change notices, so the flags are reset last, along with
  // erasures agreed earlier.
  for (Source& source : sources_) {
    source.changed = 0;
    source.keysToErase.clear();
  }
  alarmChanged_ = repetitionsChanged_ = minutesChanged_ = 0;
  validate_ = 1;
  initialising_ = 0;
}

// Starts from "none" and moves away from it only if the stored pair can be shown. The port value
// is a port code or a notice number, depending on the enabled field.
void CMusic::ShowSource(const Source& source, const MusicSource& stored) {
  ComboSetCurSel(source.kindCombo, kNoneRow);
  ComboSetCurSel(source.portCombo, -1);
  if (stored.port != kNoSource) {
    if (stored.enabled == kKindPort) {
      SelectComboData(*this, source.portCombo, stored.port);
      // A port that is not listed shows as no source.
      if (ComboGetCurSel(source.portCombo) >= 0) ComboSetCurSel(source.kindCombo, kExternalPortRow);
    } else {
      // A notice that is not offered (9, or beyond the list) shows no selection.
      SelectComboData(*this, source.kindCombo, stored.port);
    }
  }
  // Must come last, as it reads the kind row chosen above.
  EnablePort(source);
}

// Keeps the port combo enabled exactly when the kind is an external port. ValidateSource,
// ConfirmErase and Save rely on this and test the enabled state instead of the kind. Any other
// kind also drops the port selection, so no old port lingers in a disabled combo.
void CMusic::EnablePort(const Source& source) {
  const bool port = ComboGetCurSel(source.kindCombo) == kExternalPortRow;
  if (!port) ComboSetCurSel(source.portCombo, -1);
  EnableControl(source.portCombo, port);
}

void CMusic::OnCommand(int id, platform::Notice notice) {
  for (Source& source : sources_) {
    if (id == source.kindCombo && notice == platform::Notice::SelChange) EnablePort(source);
    if ((id == source.kindCombo || id == source.portCombo) && notice == platform::Notice::SelChange) {
      // The earlier check and any agreed erasure no longer match the selection, so the next
      // OnKillActive has to run in full.
      validate_ = 1;
      MarkPageModified(this, source.changed, initialising_);
      return;
    }
  }
  int* flag = nullptr;
  if (id == IDC_ALARM_NOTICE && notice == platform::Notice::SelChange) flag = &alarmChanged_;
  if (id == IDC_REPETITIONS && notice == platform::Notice::EditChange) flag = &repetitionsChanged_;
  if (id == IDC_MINUTES && notice == platform::Notice::EditChange) flag = &minutesChanged_;
  if (flag) {
    if (!initialising_) validate_ = 1;
    MarkPageModified(this, *flag, initialising_);
    return;
  }
  CRecordPage::OnCommand(id, notice);
}

bool CMusic::ValidateSource(const Source& source) {
  // An unchanged source is not checked, so a stored notice that is not offered, and shows as
  // blank, does not hold the user on the page.
  if (!source.changed) return true;
  if (ComboGetCurSel(source.kindCombo) < 0) return RefuseControl(*this, kSelectNoticeId, source.kindCombo);
  if (IsControlEnabled(source.portCombo) && ComboGetCurSel(source.portCombo) < 0)
    return RefuseControl(*this, kMusicSelectPortId, source.portCombo);
  return true;
}

bool CMusic::ConfirmErase(Source& source) {
  // An earlier agreement may belong to another port, so it is dropped before any return. After a
  // "no" the list therefore stays empty.
  source.keysToErase.clear();
  std::intptr_t code = 0;
  if (!source.changed || !IsControlEnabled(source.portCombo) || SelectedComboData(*this, source.portCombo, code) < 0 ||
      code == kAudioPort)
    return true;
  // The code holds the card in the high byte and the port in the low byte: 0x0302 is card 3, port
  // 2. The AUDIO code has already returned above and is never split this way.
  const auto card = static_cast<unsigned>(code >> 8), port = static_cast<unsigned>(code & 0xFF);
  std::vector<std::uint16_t> keys;
  std::vector<std::string> numbers;
  for (const auto& ext : TheConfigImage().extensions.Records())
    if (IsSamePort(ext->port.GetCard(), ext->port.GetPort(), card, port)) {
      keys.push_back(ext->key);
      numbers.push_back(PbxText::Held(ext->number).ToUi());
    }
  if (keys.empty()) return true;
  const std::string question =
      LoadLangString(kEraseNeededId) + "\n" + JoinList(numbers, false) + "\n" + LoadLangString(kEraseConfirmId);
  if (!YesNoBox(question, false)) return false;
  // Only the keys are kept here; nothing is erased until Save.
  source.keysToErase = std::move(keys);
  return true;
}

bool CMusic::OnKillActive() {
  if (!validate_) return true;
  // All fields are checked before the first erase question, so the user is not asked to agree to
  // an erasure on a page that is then refused for a wrong number.
  for (const Source& source : sources_)
    if (!ValidateSource(source)) return false;
  if (alarmChanged_ && ComboGetCurSel(IDC_ALARM_NOTICE) < 0)
    return RefuseControl(*this, kSelectNoticeId, IDC_ALARM_NOTICE);
  for (int field : {IDC_REPETITIONS, IDC_MINUTES}) {
    const int changed = field == IDC_REPETITIONS ? repetitionsChanged_ : minutesChanged_;
    const std::optional<unsigned> value = RepeatNumber(GetItemText(field));
    // An empty field has no value and passes; 255 is the highest number accepted.
    if (changed && value && *value > kMaxRepeats) return RefuseControl(*this, kMusicInvalidNumberId, field);
  }
  for (Source& source : sources_)
    if (!ConfirmErase(source)) {
      FocusControl(source.portCombo);
      return false;
    }
  // Reached only when every check and question has passed. If the second question is refused, the
  // flag stays set and the next attempt asks about both sources again.
  validate_ = 0;
  return true;
}

bool CMusic::OnApply() {
  if (!OnKillActive()) return false;
  const bool saved = Save();
  // The changed flags survive a failed save, so the next Apply writes those values again.
  if (!saved) return false;
  for (Source& source : sources_) {
    source.changed = 0;
    source.keysToErase.clear();
  }
  alarmChanged_ = repetitionsChanged_ = minutesChanged_ = 0;
  return true;
}

// Deletes the extensions first, then the keys that point to them, then the parameters stored under
// their ids. The erased flag is only ever set here, never cleared, so one variable can collect the
// result of both sources.
bool CMusic::EraseExtensions(const std::vector<std::uint16_t>& keys, bool& erased) {
  CExtensionRecords& table = TheConfigImage().extensions;
  std::vector<std::uint16_t> gone;
  for (std::uint16_t key : keys) {
    // One already erased (the same port for both sources, or a system type
    // changed in this sheet) is passed over.
    if (!key || !table.FindByKey(key)) continue;
    if (!Write(DeleteExtension(table, key))) return false;
    gone.push_back(key);
  }
  // With nothing deleted there are no references or parameters to clear.
  if (gone.empty()) return true;
  erased = true;
  if (!Write(ClearKeysPointingTo(table, kKeyTypeObject, gone))) return false;
  return Write(DeleteParamsOfIds(gone.data(), gone.size(), 0x0000, 0xF000));
}

// Writes the pair that ShowSource reads back: 1 and 0xFFFF for none, 1 and the port code for an
// external port, 0 and the number for a notice. Card 3, port 2 gives 1 and 0x0302; notice 4 gives
// 0 and 4.
bool CMusic::SaveSource(Source& source) {
  std::intptr_t kind = 0;
  const int row = SelectedComboData(*this, source.kindCombo, kind);
  std::uint16_t enabled = kKindPort;
  std::uint16_t value = kNoSource;
  if (row == kExternalPortRow) {
    std::intptr_t code = 0;
    SelectedComboData(*this, source.portCombo, code);
    value = static_cast<std::uint16_t>(code);
  } else if (row > kExternalPortRow) {
    enabled = kKindNotice;
    value = static_cast<std::uint16_t>(kind);
  }
  return Write(SetTextParam(source.token, ID_SYSTEM, PbxText::Stored(JoinWordArray({enabled, value}))));
}

bool CMusic::Save() {
  // Each value is written; its loader sets the record once the PBX took it.
  bool erased = false;
  // The agreed extensions go before their port is written as a source. A failure here returns
  // before any of the page's own values is written.
  for (const Source& source : sources_)
    if (source.changed && IsControlEnabled(source.portCombo) && !EraseExtensions(source.keysToErase, erased))
      return false;
  if (erased) platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0);
  if (alarmChanged_) {
    std::intptr_t notice = 0;
    SelectedComboData(*this, IDC_ALARM_NOTICE, notice);
    // None has item data 0 and is stored by deleting the item. A blank selection would also read
    // as 0, but OnKillActive has refused that for a changed alarm.
    const bool written = notice ? SetNumberParam(TOKEN_ALARM_NOTICE, ID_SYSTEM, static_cast<std::uint32_t>(notice))
                                : DeleteParam(TOKEN_ALARM_NOTICE, ID_SYSTEM);
    if (!Write(written)) return false;
  }
  for (const int field : {IDC_REPETITIONS, IDC_MINUTES}) {
    if (!(field == IDC_REPETITIONS ? repetitionsChanged_ : minutesChanged_)) continue;
    const std::uint16_t token = field == IDC_REPETITIONS ? TOKEN_REPETITIONS : TOKEN_MINUTES;
    const std::optional<unsigned> number = RepeatNumber(GetItemText(field));
    // An empty field deletes the item, while a typed 0 is stored as 0.
    if (!Write(number ? SetNumberParam(token, ID_SYSTEM, *number) : DeleteParam(token, ID_SYSTEM))) return false;
  }
  bool sourceChanged = false;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    if (!sources_[i].changed) continue;
    sourceChanged = true;
    if (!SaveSource(sources_[i])) return false;
  }
  // One notice covers both sources and is sent only after every changed one has been written.
  if (sourceChanged) store::NotifyPbxTableChanged(kMusicChangeMask, 0);
  return true;
}
