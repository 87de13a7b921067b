/*
 * Drives a property sheet's page as a user would: each field is changed, applied, put back and
 * applied again, and the items in memory and in the PBX must then be what they were. A fallback
 * modal hook hands each dialog to Drive, which lists the pages and, depending on the mode, goes on
 * to DriveFields or Reopen. The state at the start is kept across both, because combos left on a
 * third row are put back only when the sheet is opened again. Changes that cannot be undone are
 * carried into that state by Rebase.
 */
#include "ApplySweep.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "NothingBeforeOkSweep.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "support/ClassName.h"

namespace linktest {

namespace {

// A field as it stands, to put it back as the user would.
struct FieldState {
  // A row of -1 means that no row is chosen.
  int row = -1;
  QString text;
  Qt::CheckState check = Qt::Unchecked;
  // Turns null by itself if the page destroys the button in the meantime.
  QPointer<QAbstractButton> radioChecked;  // the radio of the group that was checked
};

// Looks among the direct children of the same parent, the radio itself included; null when none is
// checked.
QAbstractButton* CheckedRadioBeside(QAbstractButton& radio) {
  for (QRadioButton* other : radio.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (other->isChecked()) return other;
  return nullptr;
}

// A push button or tool button matches no branch and leaves the default state, so two such takes
// always compare as the same.
FieldState Take(QWidget& w) {
  FieldState state;
  if (auto* combo = qobject_cast<QComboBox*>(&w)) {
    state.row = combo->currentIndex();
    state.text = combo->currentText();
  } else if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
    state.text = edit->text();
  } else if (auto* box = qobject_cast<QCheckBox*>(&w)) {
    state.check = box->checkState();
  } else if (auto* radio = qobject_cast<QRadioButton*>(&w)) {
    state.radioChecked = CheckedRadioBeside(*radio);
  }
  return state;
}

bool Same(const FieldState& a, const FieldState& b) {
  return a.row == b.row && a.text == b.text && a.check == b.check && a.radioChecked == b.radioChecked;
}

// Setting the index from code does not emit activated, which Qt keeps for the user's choice, so it
// is emitted here.
void ChooseRow(QComboBox& combo, int row) {
  combo.setCurrentIndex(row);
  emit combo.activated(row);
}

// For the same reason textEdited is emitted by hand: setText alone gives only textChanged.
void Type(QLineEdit& edit, const QString& text) {
  edit.setText(text);
  emit edit.textEdited(text);
}

// Another text for an edit: a number one digit away (its length and range
// kept), or "12".
QString Another(const QString& text) {
  bool digits = !text.isEmpty();
  for (QChar c : text) digits = digits && c.isDigit();
  if (!digits) return text == "12" ? "21" : "12";
  QString other = text;
  // A last 9 goes down instead of up, so 99 becomes 98 and not the longer 100.
  const QChar last = other.back();
  other.back() = last == '9' ? QChar('8') : QChar(last.unicode() + 1);
  return other;
}

// Changes the field as the user does; false when it offers no other value.
bool Change(QWidget& w) {
  if (auto* combo = qobject_cast<QComboBox*>(&w)) {
    // Goes to the next row and wraps round: of three rows, row 2 leads to 0. With no row chosen,
    // -1 counts as 0 and row 1 is taken.
    if (combo->count() > 1) {
      ChooseRow(*combo, (std::max(combo->currentIndex(), 0) + 1) % combo->count());
      return true;
    }
    if (QLineEdit* edit = combo->lineEdit()) {
      Type(*edit, edit->text() == "12" ? "21" : "12");
      return true;
    }
    return false;
  }
  // Tested before the plain edit, so that an address gets a valid neighbour instead of altered
  // text: flipping the lowest bit turns a last byte of 0x42 into 0x43.
  if (auto* address = qobject_cast<platform::IpAddressCtrl*>(&w)) {
    // Another host of the same network; a blank address gets one.
    address->SetAddress(address->IsComplete() ? address->GetAddress() ^ 1 : 0xC0A80042);
    return true;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
    Type(*edit, Another(edit->text()));
    return true;
  }
  if (auto* radio = qobject_cast<QRadioButton*>(&w)) {
    // A click on a checked radio changes nothing, so there is no other value to offer.
    if (radio->isChecked()) return false;
    radio->click();
    return true;
  }
  // Check boxes, push buttons and tool buttons all end here.
  if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
    button->click();
    return true;
  }
  return false;
}

// Puts the field back as it stood, as the user does.
void PutBack(QWidget& w, const FieldState& state) {
  if (auto* combo = qobject_cast<QComboBox*>(&w)) {
    // The row is looked up by its text, since the page may have filled the combo again in another
    // order; the old row number is the fallback.
    const int row = combo->findText(state.text);
    if (combo->count() > 1 || !combo->lineEdit())
      ChooseRow(*combo, row >= 0 ? row : state.row);
    else
      Type(*combo->lineEdit(), state.text);
  } else if (auto* address = qobject_cast<platform::IpAddressCtrl*>(&w)) {
    address->SetText(state.text.toStdString());
  } else if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
    Type(*edit, state.text);
  } else if (auto* box = qobject_cast<QCheckBox*>(&w)) {
    // A box with three states can need two clicks. The limit ends the loop on a box that never
    // reaches the wanted state.
    for (int click = 0; click < 3 && box->checkState() != state.check; ++click) box->click();
  } else if (qobject_cast<QRadioButton*>(&w)) {
    // A radio is undone by clicking the one checked before. If there was none, no click can bring
    // that state back.
    if (state.radioChecked) state.radioChecked->click();
  }
}

// What the page's fields show, field by field, and the rows of its lists.
std::vector<std::string> ViewOf(QWidget& page) {
  // The lists come first and the fields follow in the order of FieldsOf; DriveFields counts on
  // this order to find a field's entry.
  std::vector<std::string> view;
  for (platform::ListBox* list : page.findChildren<platform::ListBox*>()) {
    std::string rows;
    for (int row = 0; row < list->GetCount(); ++row) rows += list->GetText(row) + "\n";
    view.push_back(rows);
  }
  for (const QPointer<QWidget>& w : FieldsOf(page)) {
    if (auto* combo = qobject_cast<QComboBox*>(w.data()))
      view.push_back(combo->currentText().toStdString());
    else if (auto* edit = qobject_cast<QLineEdit*>(w.data()))
      view.push_back(edit->text().toStdString());
    else if (auto* box = qobject_cast<QCheckBox*>(w.data()))
      view.push_back(std::to_string(box->checkState()));
    else if (auto* button = qobject_cast<QAbstractButton*>(w.data()))
      view.push_back(button->isChecked() ? "on" : "off");
  }
  return view;
}

// True for a value made up of nothing but zeros and NULs, the empty value included: two fields of
// 0 count as absent, 10 does not.
bool MeansAbsent(const std::string& value) {
  for (char c : value)
    if (c != '0' && c != '\0') return false;
  return true;
}

}  // namespace

// Returns an empty string when the maps agree. Two present values must be equal. Where one side is
// absent, it counts as a difference unless absenceWritten is set or the other side holds only
// zeros.
std::string ItemDifferences(const testsupport::ConfigItemMap& before, const testsupport::ConfigItemMap& after,
                            bool absenceWritten) {
  std::string found;
  auto note = [&](std::uint32_t key, const std::string* was, const std::string* is) {
    if (was && is ? *was == *is : absenceWritten || MeansAbsent(was ? *was : *is)) return;
    char name[24];
    // The key holds the token in its high half and the id in its low half: 0x34010b01 prints as
    // 3401/0b01.
    std::snprintf(name, sizeof name, "%04x/%04x", key >> 16, key & 0xFFFF);
    auto shown = [](const std::string* v) {
      if (!v) return std::string("<absent>");
      std::string s = *v;
      for (char& c : s)
        if (c == '\0') c = '|';
      return s;
    };
    found += std::string(" ") + name + " " + shown(was) + " -> " + shown(is);
  };
  for (const auto& [key, value] : before) {
    const auto it = after.find(key);
    note(key, &value, it == after.end() ? nullptr : &it->second);
  }
  // Keys found in both maps were compared above, so only the new ones are left.
  for (const auto& [key, value] : after)
    if (!before.count(key)) note(key, nullptr, &value);
  return found;
}

ApplyEveryField::ApplyEveryField(std::function<ItemsNow()> items, const std::vector<CoupledField>& coupled,
                                 const std::vector<RowList>& rowLists)
    : items_(std::move(items)), coupled_(coupled), rowLists_(rowLists) {
  platform::Dialog::SetFallbackModalHook([this](platform::Dialog& d) { return Drive(d); });
}

// The hook holds this object's address, so it must not outlive it.
ApplyEveryField::~ApplyEveryField() { platform::Dialog::SetFallbackModalHook({}); }

int ApplyEveryField::Drive(platform::Dialog& dialog) {
  auto* sheet = dynamic_cast<platform::PropertySheet*>(&dialog);
  if (depth_ > 0 || !sheet) {
    // A dialog of its own (no Apply), or one opened from the editor.
    dialog.EndDialog(platform::IDCANCEL);
    return platform::IDCANCEL;
  }
  // While the sheet is being driven, any further dialog that reaches this hook is cancelled at
  // once by the test above.
  ++depth_;
  pages.clear();
  for (int i = 0; i < sheet->PageCount() && !sheet->IsStopped(); ++i) {
    // A page that refuses to be left keeps the later ones from showing.
    const bool shown = (mode_ != Mode::Discover && onlyThePage_) || sheet->SetActivePage(i);
    // Pages that could not be shown are listed too, so that an index in this list is also the
    // sheet's page index.
    pages.push_back(testsupport::ClassName(*sheet->Page(i)) + "/" + sheet->Page(i)->Caption());
    if (shown) sheetPages.insert(testsupport::ClassName(*sheet->Page(i)));
  }
  if (mode_ == Mode::Discover) {
    // The pages were shown: that is all.
  } else if (page_ >= 0 && page_ < sheet->PageCount() && !sheet->IsStopped() && sheet->SetActivePage(page_)) {
    if (mode_ == Mode::Drive)
      DriveFields(*sheet, *sheet->Page(page_));
    else
      Reopen(*sheet, *sheet->Page(page_));
  }
  // A sheet that OK did not end is cancelled, so that each run leaves the modal loop.
  if (!sheet->IsStopped() && sheet->result() != platform::IDOK) sheet->PressButton(platform::IDCANCEL);
  dialog.EndDialog(sheet->result() == platform::IDOK ? platform::IDOK : platform::IDCANCEL);
  --depth_;
  return sheet->result();
}

// True only when there was something to apply and the page took it: after a refusal the Apply
// button is still enabled. False therefore also covers a page that saw no change.
bool ApplyEveryField::ApplyNow(platform::PropertySheet& sheet) {
  if (!sheet.IsApplyEnabled()) return false;
  sheet.PressButton(platform::ID_APPLY_NOW);
  return !sheet.IsStopped() && !sheet.IsApplyEnabled();
}

void ApplyEveryField::ExpectItems(const ItemsNow& before, const std::string& what, bool sameView) {
  const ItemsNow now = items_();
  // An item that appears or goes is accepted when the page looks the same or the records are
  // equal; a changed value is reported in either case.
  const bool absenceWritten = sameView || before.records == now.records;
  const std::string memory = ItemDifferences(before.memory, now.memory, absenceWritten);
  const std::string pbx = ItemDifferences(before.pbx, now.pbx, absenceWritten);
  if (!memory.empty() || !pbx.empty())
    ADD_FAILURE() << what << ": the data memory changed:" << memory << "; the PBX changed:" << pbx;
}

// Carries only what changed since before into the starting state. If one item drifted earlier and
// this step changed another, only the second is moved, and the check after OK still finds the
// first.
void ApplyEveryField::Rebase(const ItemsNow& before) {
  const ItemsNow now = items_();
  const auto carry = [](testsupport::ConfigItemMap& start, const testsupport::ConfigItemMap& was,
                        const testsupport::ConfigItemMap& is) {
    for (const auto& [key, value] : was)
      if (!is.count(key)) start.erase(key);
    for (const auto& [key, value] : is) {
      const auto old = was.find(key);
      if (old == was.end() || old->second != value) start[key] = value;
    }
  };
  carry(atStart_.memory, before.memory, now.memory);
  carry(atStart_.pbx, before.pbx, now.pbx);
  // The records follow only if they still matched the start when the step began; otherwise an
  // earlier drift would be hidden.
  if (atStart_.records == before.records) atStart_.records = now.records;
}

// Matches by the page's class name and the control itself; null means that the field is driven in
// the general way.
const CoupledField* ApplyEveryField::Coupled(platform::PropertyPage& page, const QWidget& field) const {
  const std::string name = testsupport::ClassName(page);
  for (const CoupledField& c : coupled_)
    if (name == c.page && page.Control(c.control) == &field) return &c;
  return nullptr;
}

void ApplyEveryField::DriveFields(platform::PropertySheet& sheet, platform::PropertyPage& page) {
  const std::string where = pages[static_cast<std::size_t>(page_)];
  driven.insert(testsupport::ClassName(page));
  atStart_ = items_();
  atStartView_ = ViewOf(page);
  leftOn_.clear();
  const std::vector<QPointer<QWidget>> all = FieldsOf(page);
  for (std::size_t index = 0; index < all.size() && !sheet.IsStopped(); ++index) {
    QWidget* field = all[index];
    // Tested at each field's turn, since an earlier change may have hidden, disabled or destroyed
    // it.
    if (!field || !field->isVisibleTo(&page) || !field->isEnabled()) continue;
    const std::string what = where + " field " + std::to_string(index) + " (" + testsupport::ClassName(*field) + ")";
    SCOPED_TRACE(what);
    ++fields;
    ++fieldsOf[testsupport::ClassName(page)];
    if (const CoupledField* coupled = Coupled(page, *field)) {
      const ItemsNow beforeCoupling = items_();
      coupled->check(sheet, page);
      ++coupledChecked;
      coupledSeen.insert(std::string(coupled->page) + "/" + std::to_string(coupled->control));
      Rebase(beforeCoupling);  // the coupling changed the other fields on purpose
      // The coupling may have altered any field, so the whole view is taken again.
      atStartView_ = ViewOf(page);
      continue;
    }
    const ItemsNow before = items_();
    const std::vector<std::string> viewBefore = ViewOf(page);
    const FieldState original = Take(*field);
    auto* radio = qobject_cast<QRadioButton*>(field);
    auto* choice = qobject_cast<QComboBox*>(field);
    // A radio group or a fixed combo with nothing chosen cannot be brought back to that state by
    // the user, so such a field is not put back below.
    const bool nothingChosen = (radio && !original.radioChecked) ||
                               (choice && original.row < 0 && !choice->lineEdit() && choice->count() > 0);
    if (!Change(*field)) {
      ++unchanged;
      continue;
    }
    if (!sheet.IsApplyEnabled()) {  // the field chooses what the page shows, not a value
      PutBack(*field, original);
      ++unchanged;
      continue;
    }
    if (!ApplyNow(sheet)) {
      // Refused (its message answered): put back, and applied as it stood.
      ++refused;
      if (sheet.IsStopped()) break;
      PutBack(*field, original);
      // If even the original value is refused, the remaining fields would start from a wrong
      // state, so the loop ends.
      if (sheet.IsApplyEnabled() && !ApplyNow(sheet)) break;
      continue;
    }
    if (Same(Take(*field), original)) {
      // The save stored nothing of the change (the page's own rule): the
      // page, filled again, shows what it showed.
      ExpectItems(before, what + " changed and applied, shown as before", ViewOf(page) == viewBefore);
      ++roundTrips;
      continue;
    }
    if (nothingChosen) {
      ++fromNothing;
      Rebase(before);
      // With 2 lists and 5 fields the view has 7 entries, and field 3 is at 7 - 5 + 3 = 5. Only
      // this entry is renewed, so the others are still compared with the start.
      const std::size_t shown = atStartView_.size() - all.size() + index;  // the lists come first
      atStartView_[shown] = ViewOf(page)[shown];
      continue;
    }
    PutBack(*field, original);
    if (!sheet.IsApplyEnabled()) {
      ADD_FAILURE() << what << ": put back after Apply, the page saw no change (shown \""
                    << Take(*field).text.toStdString() << "\", at first \"" << original.text.toStdString() << "\")";
      continue;
    }
    EXPECT_TRUE(ApplyNow(sheet)) << what << ": put back, Apply refused";
    ExpectItems(before, what + " changed, applied, put back and applied", ViewOf(page) == viewBefore);
    ++roundTrips;
    auto* combo = qobject_cast<QComboBox*>(field);
    // Three distinct rows are needed: the original, the next and the one after. From row 2 of 3
    // these are rows 0 and 1.
    if (!combo || combo->count() < 3 || original.row < 0) continue;
    const int n = combo->count();
    ChooseRow(*combo, (original.row + 1) % n);
    // When a row is refused the original goes back, so the combo is not noted for Reopen.
    if (!ApplyNow(sheet)) {
      PutBack(*field, original);
      ApplyNow(sheet);
      continue;
    }
    const int third = (original.row + 2) % n;
    ChooseRow(*combo, third);
    if (!ApplyNow(sheet)) {
      PutBack(*field, original);
      ApplyNow(sheet);
      continue;
    }
    // The field is noted by its index, as Reopen finds it in a newly opened sheet, together with
    // the text that must show there.
    leftOn_.push_back({static_cast<int>(index), third, original.row, combo->itemText(third).toStdString()});
    ++threeValued;
  }
  const std::string name = testsupport::ClassName(page);
  for (const RowList& rows : rowLists_)
    if (name == rows.page && !sheet.IsStopped()) DriveRows(sheet, page, rows);
  if (!sheet.IsStopped()) sheet.PressButton(platform::IDOK);
  // With combos left on their third row the items do differ from the start, so this comparison is
  // left to Reopen.
  if (leftOn_.empty() && !sheet.IsStopped()) ExpectItems(atStart_, where + " after OK", ViewOf(page) == atStartView_);
}

// Moves one row from the available list to the page's list and out again, with an Apply after each
// step, and expects the items of before.
void ApplyEveryField::DriveRows(platform::PropertySheet& sheet, platform::PropertyPage& page, const RowList& rows) {
  const std::string what = pages[static_cast<std::size_t>(page_)] + " list " + std::to_string(rows.list);
  SCOPED_TRACE(what);
  auto* available = page.ControlAs<platform::ListBox>(rows.available);
  auto* list = page.ControlAs<platform::ListBox>(rows.list);
  if (!available || !list) {
    ADD_FAILURE() << what << ": no such lists";
    return;
  }
  rowListsSeen.insert(std::string(rows.page) + "/" + std::to_string(rows.list));
  // The first row the list lacks.
  std::string text;
  for (int row = 0; row < available->GetCount() && text.empty(); ++row)
    if (list->FindStringExact(available->GetText(row)) < 0) text = available->GetText(row);
  // The list already has every row on offer, so there is nothing to add.
  if (text.empty()) return;
  const auto select = [](platform::ListBox& box, const std::string& row) {
    box.SelectOnly(box.FindStringExact(row));
    emit box.selectNotice();
  };
  const ItemsNow before = items_();
  const std::vector<std::string> viewBefore = ViewOf(page);
  select(*available, text);
  page.PressButton(rows.add);
  if (list->FindStringExact(text) < 0 || !sheet.IsApplyEnabled()) return;  // not offered
  if (!ApplyNow(sheet)) {
    ++refused;
    return;
  }
  select(*list, text);
  page.PressButton(rows.remove);
  if (!sheet.IsApplyEnabled()) {
    ADD_FAILURE() << what << ": row " << text << " taken out after Apply, the page saw no change";
    return;
  }
  if (!ApplyNow(sheet)) {
    // The list may not be left as it was (a trunk number without lines):
    // the row goes back, and the page counts from there.
    ++refused;
    select(*available, text);
    page.PressButton(rows.add);
    EXPECT_TRUE(ApplyNow(sheet)) << what << ": the row put back, Apply refused";
    // The added row stays, so it becomes part of the starting state and the check after OK does
    // not report it.
    Rebase(before);
    atStartView_ = ViewOf(page);
    return;
  }
  ExpectItems(before, what + " row " + text + " added, applied, taken out and applied", ViewOf(page) == viewBefore);
  ++rowRoundTrips;
}

// Second half of the work on combos: each must show the third row that was saved, and is then set
// to its original row. After OK the items must match the state kept since DriveFields.
void ApplyEveryField::Reopen(platform::PropertySheet& sheet, platform::PropertyPage& page) {
  const std::string where = pages[static_cast<std::size_t>(page_)];
  const std::vector<QPointer<QWidget>> all = FieldsOf(page);
  for (const LeftOn& left : leftOn_) {
    auto* combo = left.field < static_cast<int>(all.size()) ? qobject_cast<QComboBox*>(all[static_cast<std::size_t>(left.field)]) : nullptr;
    const std::string what = where + " field " + std::to_string(left.field);
    if (!combo) {
      ADD_FAILURE() << what << ": no such combo when opened again";
      continue;
    }
    EXPECT_EQ(combo->currentText().toStdString(), left.text) << what << ": opened again, shows another value than the third one chosen";
    if (combo->isEnabled()) ChooseRow(*combo, left.original);
  }
  leftOn_.clear();
  // Taken before OK is pressed, while the page still shows the rows put back.
  const std::vector<std::string> view = ViewOf(page);
  if (!sheet.IsStopped()) sheet.PressButton(platform::IDOK);
  if (!sheet.IsStopped()) ExpectItems(atStart_, where + " put back after the third rows", view == atStartView_);
}

}  // namespace linktest
