// The real message box, shown offscreen: its buttons read the string table in
// the language in force, and each one still gives its own answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/MessageBoxPrompter.h"
#include "platform/Texts.h"
#include "support/AppFixture.h"

namespace {

using namespace platform;

// Opens real message boxes through MessageBoxPrompter and answers them from within. Show does not
// return until its box is closed, so ShowAndAct starts a timer beforehand; the timer's callback
// finds the open box, copies its buttons into a Seen and closes it with the action it was given.
// One table of styles and languages drives the test, which compares labels, default button and
// answers. The interface language is shared state: it is set for each case and put back to English
// at the end.
class MessageBoxPrompterTest : public testsupport::AppFixture {};

// What the box looked like while it was open.
struct Seen {
  // Keyed by the button's role, so the order in which the box lists its buttons does not matter.
  std::map<QMessageBox::StandardButton, std::string> texts;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows a box through the program's prompter; once it is open, records its
// buttons and hands it to `act`, which must close it. Returns the answer.
int ShowAndAct(unsigned style, Seen& seen, const std::function<void(QMessageBox&)>& act) {
  // Declared before the timer it is parent to, so the timer is destroyed first and leaves its
  // parent; the other way round, the parent would try to delete an object on the stack.
  QObject context;
  QTimer poll(&context);
  bool acted = false;
  QObject::connect(&poll, &QTimer::timeout, &context, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Until the box is up there is no modal widget, or not yet a visible one; such a tick returns
    // and the next one tries again.
    if (!box || !box->isVisible() || acted) return;
    acted = true;
    // Stopped before `act` runs, so that no later tick handles the same box again.
    poll.stop();
    for (QAbstractButton* b : box->buttons())
      seen.texts[box->standardButton(b)] = b->text().toStdString();
    if (box->defaultButton()) seen.defaultButton = box->standardButton(box->defaultButton());
    act(*box);
  });
  poll.start(5);
  MessageBoxPrompter prompter;
  int answer = prompter.Show("Text of the box", "Telvane", style);
  EXPECT_TRUE(acted) << "the box closed by itself";
  return answer;
}

TEST_F(MessageBoxPrompterTest, ButtonsReadTheLanguageInForceAndGiveTheirAnswers) {
  struct Button {
    QMessageBox::StandardButton qt;
    std::string text;
    int answer;
  };
  struct Case {
    const char* name;
    int language;
    unsigned style;
    std::vector<Button> buttons;
    QMessageBox::StandardButton defaultButton;
    // Cancel where the box has it, No for a yes/no box, and OK when that is the only button.
    int escapeAnswer;
  };
  const Button yes{QMessageBox::Yes, "Yes", IDYES}, no{QMessageBox::No, "No", IDNO},
      ok{QMessageBox::Ok, "OK", IDOK}, cancel{QMessageBox::Cancel, "Cancel", IDCANCEL},
      retry{QMessageBox::Retry, "Retry", IDRETRY};
  // "No" and "OK" read the same in Italian.
  const Button si{QMessageBox::Yes, "S\xc3\xac", IDYES}, annulla{QMessageBox::Cancel, "Annulla", IDCANCEL},
      riprova{QMessageBox::Retry, "Riprova", IDRETRY};
  // Without MB_DEFBUTTON2 the first button is the default; with it the second is, so the yes/no
  // box starts on No. Escape answers IDNO in both.
  const Case cases[] = {
      {"en yes/no", kLangEnglish, MB_YESNO | MB_ICONQUESTION, {yes, no}, QMessageBox::Yes, IDNO},
      {"en yes/no, No first", kLangEnglish, MB_YESNO | MB_DEFBUTTON2, {yes, no}, QMessageBox::No, IDNO},
      {"en yes/no/cancel", kLangEnglish, MB_YESNOCANCEL, {yes, no, cancel}, QMessageBox::Yes, IDCANCEL},
      {"en ok/cancel", kLangEnglish, MB_OKCANCEL, {ok, cancel}, QMessageBox::Ok, IDCANCEL},
      {"en retry/cancel", kLangEnglish, MB_RETRYCANCEL | MB_ICONERROR, {retry, cancel}, QMessageBox::Retry,
       IDCANCEL},
      {"en ok", kLangEnglish, MB_OK | MB_ICONINFORMATION, {ok}, QMessageBox::Ok, IDOK},
      {"it yes/no", kLangItalian, MB_YESNO | MB_ICONQUESTION, {si, no}, QMessageBox::Yes, IDNO},
      {"it yes/no, No first", kLangItalian, MB_YESNO | MB_DEFBUTTON2, {si, no}, QMessageBox::No, IDNO},
      {"it yes/no/cancel", kLangItalian, MB_YESNOCANCEL, {si, no, annulla}, QMessageBox::Yes, IDCANCEL},
      {"it ok/cancel", kLangItalian, MB_OKCANCEL, {ok, annulla}, QMessageBox::Ok, IDCANCEL},
      {"it retry/cancel", kLangItalian, MB_RETRYCANCEL | MB_ICONERROR, {riprova, annulla}, QMessageBox::Retry,
       IDCANCEL},
      {"it ok", kLangItalian, MB_OK | MB_ICONWARNING, {ok}, QMessageBox::Ok, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUiLanguage(c.language);
    // The whole map is compared, so a missing or extra button fails as well as a wrong label.
    // Labels are compared as UTF-8, which is what toStdString gives; the Italian Yes is therefore
    // spelled with the two bytes of its accented letter.
    std::map<QMessageBox::StandardButton, std::string> expected;
    for (const Button& b : c.buttons) expected[b.qt] = b.text;

    // A click closes the box, so each button gets a box of its own: yes/no/cancel opens three here
    // and a fourth for Escape.
    for (const Button& b : c.buttons) {
      SCOPED_TRACE("clicking " + b.text);
      Seen seen;
      int answer = ShowAndAct(c.style, seen, [&](QMessageBox& box) { box.button(b.qt)->click(); });
      EXPECT_EQ(seen.texts, expected);
      EXPECT_EQ(seen.defaultButton, c.defaultButton);
      EXPECT_EQ(answer, b.answer);
    }

    SCOPED_TRACE("pressing Escape");
    Seen seen;
    int answer = ShowAndAct(c.style, seen, [](QMessageBox& box) {
      // Sent to the box itself, so the result does not hang on which button has the focus.
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&box, &escape);
    });
    EXPECT_EQ(answer, c.escapeAnswer);
  }
  SetUiLanguage(kLangEnglish);  // the language the configuration was made in
}

}  // namespace
