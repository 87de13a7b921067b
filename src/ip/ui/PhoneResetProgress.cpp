/*
 * Shows a two-line progress text that its caller renews through ShowPhone.
 */
#include "ip/ui/PhoneResetProgress.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui_helpers/LangTexts.h"

namespace {
constexpr unsigned kResetProgressId = 65350;  // Resetting IP phone %d of %d
}  // namespace

CPhoneResetProgress::CPhoneResetProgress(QWidget* parent) : platform::Dialog(parent) {
  setWindowTitle(kAppCaption);
  // Takes the close button off the title bar.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* layout = new QVBoxLayout(Body());
  QLabel* text = AddLabel(kTextId);
  text->setMinimumWidth(280);
  layout->addWidget(text);
}

// Position 2 and count 5 fill the text's two %d in that order; the label goes below.
void CPhoneResetProgress::ShowPhone(int position, int count, const std::string& label) {
  SetItemText(kTextId, FormatTextInts(LoadLangString(kResetProgressId), {position, count}) + "\n" + label);
}
