/*
 * Assigns a destination, an extension or a group, to an event on one intercall channel. The
 * constructor lays out the controls, OnInitDialog fills them, and ShowClass refills the
 * destination list whenever the class changes. OnCommand keeps separate flags for event and
 * destination, which Validate uses to order its checks and Write passes on when an entry is
 * changed. Validate stores the chosen keys in eventId_ and key_, from which Write and ShowSummary
 * then work, so it has to succeed first.
 */
#include "ddi_lcr/ui/NewICD.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <algorithm>

#include "ddi_lcr/IntercallRecords.h"
#include "platform/ui/WaitCursor.h"
#include "rules/IntercallModes.h"
#include "extensions/ExtensionRecords.h"
#include "groups/GroupRecords.h"
#include "platform/PbxText.h"
#include "image/ConfigImage.h"
#include "rules/DestLabels.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/Fillers.h"
#include "ui_helpers/ui/LangTextCtrls.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

constexpr unsigned kNewDestId = 1902, kModifyDestId = 1903;
constexpr unsigned kSelectEventId = 1904;    // Select an event!
constexpr unsigned kNoDestinationId = 851;  // Destination unselected!

CIntercallRecords& Dests() { return TheConfigImage().intercall; }

// Class 1 is looked up among the extensions, any other class among the groups. Negative keys are
// turned away before the cast, which would make 65535 out of -1.
bool DestRecordExists(int destClass, int key) {
  if (key < 0) return false;
  const auto k = static_cast<std::uint16_t>(key);
  return destClass == 1 ? TheConfigImage().extensions.FindByKey(k) != nullptr
                        : TheConfigImage().groups.Label(k).has_value();
}

}  // namespace

// In creation mode entryId is not used; Write asks for a free one.
CNewICD::CNewICD(bool creation, std::uint16_t channel, int mode, int entryId, RecordRefresh refresh, QWidget* parent)
    : CRecordDialog(creation, std::move(refresh), parent), channel_(channel), mode_(mode), entryId_(entryId) {
  auto* grid = new QGridLayout(Body());
  grid->addWidget(AddLabel(kChannelLabel), 0, 0, 1, 2);
  grid->addWidget(AddLabel(kEventLabel), 1, 0);
  grid->addWidget(AddCombo(kEventCombo), 1, 1);
  auto* group = new QGroupBox(Body());
  RegisterControl(kDestGroup, group);
  auto* destGrid = new QGridLayout(group);
  destGrid->addWidget(AddRadio(kExtRadio), 0, 0);
  destGrid->addWidget(AddRadio(kGroupRadio), 0, 1);
  destGrid->addWidget(AddCombo(kDestCombo), 1, 0, 1, 2);
  grid->addWidget(group, 2, 0, 1, 2);
}

QComboBox* CNewICD::Combo(int id) const { return ControlAs<QComboBox>(id); }

void CNewICD::OnInitDialog() {
  SetTitleFromId(this, IsCreation() ? kNewDestId : kModifyDestId);
  SetItemText(kChannelLabel, LoadLangString(1122) + " " + std::to_string(channel_) + " (" +
                                 IntercallModeLabel(channel_, mode_) + ")");  // Ch.
  SetCtrlTextFromId(Control(kEventLabel), 1897, true);  // Event
  SetCtrlTextFromId(Control(kDestGroup), 841, false);   // Destination
  SetCtrlTextFromId(Control(kExtRadio), 405, false);    // Ext.
  SetCtrlTextFromId(Control(kGroupRadio), 398, false);  // Group
  // A class without records cannot be chosen, as its list would be empty.
  EnableControl(kExtRadio, TheConfigImage().extensions.Count() > 0);
  EnableControl(kGroupRadio, TheConfigImage().groups.Count() > 0);
  // The events by id.
  std::vector<const CIntercallEvent*> events;
  // Pointers are gathered and sorted so that the stored order of the events is left alone.
  for (const CIntercallEvent* event : Dests().Events()) events.push_back(event);
  std::stable_sort(events.begin(), events.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
  QComboBox* eventCombo = Combo(kEventCombo);
  eventCombo->clear();
  for (const CIntercallEvent* event : events)
    eventCombo->addItem(QString::fromStdString(event->description.ToUi()), QVariant(int{event->id}));
  // Creation and an entry that no longer exists both give null here, and the dialog then opens
  // with no destination class chosen.
  const CIntercallDest* dest = IsCreation() ? nullptr : Dests().FindDestination(static_cast<std::uint16_t>(entryId_));
  if (dest) {
    // The top bit of the stored destination tells the classes apart: 0x8005 is an extension (class
    // 1), 0x0005 a group (class 2). The whole value, bit included, is the key to select.
    const int destClass = (dest->destination & 0x8000) ? 1 : 2;
    CheckButton(destClass == 1 ? kExtRadio : kGroupRadio, platform::BST_CHECKED);
    ShowClass(destClass, dest->destination);
    eventCombo->setCurrentIndex(eventCombo->findData(QVariant(int{dest->eventId})));
  } else {
    eventCombo->setCurrentIndex(eventCombo->count() ? 0 : -1);
  }
  // Set last, so that the selections made above do not count as changes. A creation starts with
  // everything marked as changed.
  eventChanged_ = destChanged_ = changed_ = IsCreation();
}

void CNewICD::ShowClass(int destClass, int key) {
  // The list is left alone when the class stays the same, which keeps the chosen row.
  if (destClass == destClass_) return;
  destClass_ = destClass;
  EnableControl(kDestCombo, true);
  QComboBox* combo = Combo(kDestCombo);
  if (destClass == 2) {
    FillGroupCombo(combo, key, -1);
  } else {
    // Extensions on a service port (HDLC, PPPoE, TEST) only for a profile above the installer.
    std::vector<std::uint16_t> hidden;
    // The extension already assigned is never hidden, whatever the profile; otherwise an existing
    // destination would be missing from its own list.
    if (!IsProfileAboveInstaller())
      for (const auto& ext : TheConfigImage().extensions.Records())
        if (ext->onServicePort && ext->key != key) hidden.push_back(ext->key);
    FillExtensionCombo(combo, key, &hidden, false, false);
  }
  // The fillers take the first row for no key; a new class starts with no
  // destination chosen, so that none is taken without the user's choice.
  if (key < 0) combo->setCurrentIndex(-1);
}

void CNewICD::OnCommand(int id, platform::Notice notice) {
  switch (id) {
    case kExtRadio:
    case kGroupRadio: {
      const int destClass = id == kExtRadio ? 1 : 2;
      // A click on the class already shown is no change and must not drop the chosen destination.
      if (destClass == destClass_) return;
      // The key -1 leaves the new list without a chosen row, so Validate refuses until the user
      // picks one.
      ShowClass(destClass, -1);
      destChanged_ = changed_ = true;
      return;
    }
    case kEventCombo:
      if (notice == platform::Notice::SelChange) eventChanged_ = changed_ = true;
      return;
    case kDestCombo:
      if (notice == platform::Notice::SelChange) destChanged_ = changed_ = true;
      return;
    default:
      CRecordDialog::OnCommand(id, notice);
  }
}

bool CNewICD::Validate() {
  QComboBox* events = Combo(kEventCombo);
  // Changed fields are checked first, so the user hears about their own input before anything
  // else. The checks further down repeat the tests without the flags and catch an untouched field
  // whose event or record has gone.
  if (eventChanged_ && events->currentIndex() < 0) return RefuseControl(*this, kSelectEventId, kEventCombo);
  QComboBox* dest = Combo(kDestCombo);
  if (destChanged_ && destClass_ == 0) return RefuseControl(*this, kNoDestinationId, kDestCombo);
  // The chosen row's key must still name its record.
  const int key = ComboRowKey(dest, dest->currentIndex());
  if (destChanged_ && !DestRecordExists(destClass_, key)) return RefuseControl(*this, kNoDestinationId, kDestCombo);
  // FreeEntryId reports a full table with a value of kNoFreeEntryId or above, not with an error.
  if (IsCreation() && Dests().FreeEntryId() >= kNoFreeEntryId)
    return RefuseControl(*this, kNoFreeIdRefusalId, kEventCombo);
  if (events->currentIndex() < 0) return RefuseControl(*this, kSelectEventId, kEventCombo);
  if (!DestRecordExists(destClass_, key)) return RefuseControl(*this, kNoDestinationId, kDestCombo);
  eventId_ = static_cast<std::uint16_t>(ComboRowKey(events, events->currentIndex()));
  // Only the key is kept, without its class, as the key is all that Write and ShowSummary need.
  key_ = static_cast<std::uint16_t>(key);
  return true;
}

bool CNewICD::Write(std::vector<std::uint32_t>& keys) {
  // The free id is asked for again here instead of being carried over from Validate, so it
  // reflects the entries at the time of writing. The unsigned conversion gives both branches a
  // common type before the cast.
  const auto entryId = static_cast<std::uint16_t>(IsCreation() ? Dests().FreeEntryId() : unsigned(entryId_));
  // A creation writes the whole item; a change only the fields the user
  // changed, onto the item as stored. A refused write leaves it.
  const bool written = platform::UnderWaitCursor([&] {
    return IsCreation() ? Dests().SetDestination(entryId, channel_, mode_, eventId_, key_)
                        : Dests().ChangeDestination(entryId, channel_, mode_, eventId_, key_, eventChanged_, destChanged_);
  });
  if (!written) return false;
  // The caller's keys are filled only after a successful write.
  keys = {entryId};
  return true;
}

void CNewICD::ShowSummary() {
  // The event may have been removed since the write, in which case a question mark stands in for
  // its description.
  const CIntercallEvent* event = Dests().FindEvent(eventId_);
  ShowNameValueList(TwoIdsText(kNewDestId, 487),  // created
                    {LoadLangString(1897), LoadLangString(841)},
                    {event ? event->description.ToUi() : std::string("?"),
                     PbxText::Held(FormatIntercallDestination(key_)).ToUi()});
}

void CNewICD::ProposeNext() {
  // The destination stays chosen for the next event.
  Combo(kEventCombo)->setCurrentIndex(-1);
  // With no event chosen, Validate refuses the next creation until the user picks one, so the
  // event just handled is not submitted twice by accident.
  FocusControl(kEventCombo);
}
