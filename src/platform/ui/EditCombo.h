#pragma once
// An editable combo: a list of rows and a text the user may type instead.
// - Choosing a row announces a selection (selectNotice), never a row set by code.
// - Typing announces an edit (editNotice), never a text set by code.
// - Typed text chooses nothing: the combo then has no current row, even when
//   the text equals a row's; there is no completion, and Enter selects nothing.
// The value a page reads is the chosen row's text, or the typed text.
#include "platform/ui/Controls.h"

namespace platform {

class EditCombo : public ComboBox {
  Q_OBJECT
 public:
  explicit EditCombo(QWidget* parent = nullptr);

  // Shows `text` as the combo's own text with no row chosen.
  void SetOwnText(const std::string& text);

 signals:
  void editNotice();
};

}  // namespace platform
