#pragma once
// The equipment view: the right-hand pane that draws the shown cabinet with
// its cards, plug-in modules, ports and the lists of the CPU card, in
// configuration mode the configured equipment, in diagnostic mode the
// detected one with the live port states. A click opens the dialog of a card,
// module or port, a live monitor, or shows another cabinet. The same drawing
// serves the screen, printing and the print preview.
//
// Drawing is in layout units of 1/100 inch (system/EquipmentLayout.h); on the
// screen one unit is the logical pixels per inch / 100.
#include <QAbstractScrollArea>
#include <QPoint>

#include "platform/Messages.h"
#include "rules/EquipmentLayout.h"

class QPainter;
class QPrinter;

class CNexaloView : public QAbstractScrollArea, public platform::MessageTarget {
  Q_OBJECT

 public:
  explicit CNexaloView(QWidget* parent = nullptr);
  ~CNexaloView() override;

  // The view while it exists, else null.
  static CNexaloView* Instance();

  // 0x8006: the CPU card's label lists are rebuilt and the view redrawn,
  // only while the equipment is shown.
  void OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;
  void OnRelayout();
  // The label lists under the CPU card built again from the configuration.
  void Relabel();

  // The shown cabinet: 0 the main one, n expansion n.
  int Cabinet() const { return cabinet_; }
  void SetCabinet(int cabinet);
  // Test seam: the width of the drawing of the shown cabinet, in layout units.
  int LayoutWidth() const { return layoutWidth_; }
  void SetLayoutHeight(int height);

  // The layout of what is drawn now.
  EquipmentLayout CurrentLayout() const;
  // Draws the whole cabinet on a painter whose unit is one layout unit.
  void Draw(QPainter& painter) const;

  // Invalidates and repaints at once.
  void Repaint();
  void UpdateScrollSizes();
  // Widens the scroll area to the layout of the shown cabinet, and heightens
  // it when the layout needs more room.
  void FitToLayout(const EquipmentLayout& layout);

  // A click at a point of the viewport; `direct` while a reply is awaited
  // (monitors open at once instead of through a posted message).
  void OnClickAt(bool direct, QPoint point);
  void UpdateCursorAt(QPoint point);
  // The profile check before a dialog opens; false when refused.
  bool ConfirmEditProfile();

  // Layout point <-> viewport point.
  QPoint LayoutToViewport(int x, int y) const;
  QPoint ViewportToLayout(QPoint point) const;
  // The top-left corner of a port's box in viewport coordinates (the card
  // box with `cardBox`, where the ping monitor opens).
  QPoint PortPoint(int card, int port, bool cardBox) const;

  // Diagnostic call-backs: a card's port states and the polled unit's labels
  // were received.
  void RedrawCard(int position);
  void RedrawPolledUnit(int flag, int subUnit);

  // Printing: the print dialog, the print preview, and the pages themselves.
  void Print();
  void PrintPreview();
  // Pages `first` to `last` (from 1) of the printout.
  void PaintPages(QPrinter& printer, int first, int last) const;
  // How the drawing goes on paper: layout units to printer pixels, the
  // height of drawing a page holds, and the top of each page's band.
  struct PrintLayout {
    double scale = 1.0;
    int unitsPerPage = 0;
    std::vector<int> pageTops{0};
    int Pages() const { return static_cast<int>(pageTops.size()); }
  };
  // The scale and page height for a drawing of that width (one page).
  static PrintLayout PlanPrint(int printableWidth, int printableHeight, int drawingWidth);
  // The plan for the drawing shown now.
  PrintLayout PlanPrint(int printableWidth, int printableHeight) const;

  // Test seam: the sub-slot of the card position the user selected.
  int SelectedSubSlot() const { return selectedSubSlot_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  double ScaleX() const;
  double ScaleY() const;
  void RunDialog(int position, int subSlot, const std::function<void()>& open);

  int layoutHeight_ = kMinLayoutHeight;
  int layoutWidth_ = kLayoutWidth;
  int selectedPosition_ = -1;
  int selectedSubSlot_ = -1;
  int cabinet_ = 0;
  bool handShown_ = false;
};

// Creates the view in the frame's right-hand column and wires what reaches it
// (0x8006, the cabinet and drawing height of the commands, the clicks during a
// reply wait, the print commands, the ping monitor, the diagnostic call-backs).
CNexaloView* InstallEquipmentView(QWidget* frame);

// Opens the ping monitor of the CPU card at `card` (port 2): watched port set,
// node data asked, device list filled, monitor shown at the card.
void ShowPingPopup(int card, int port);
// Where the T0 or S0 monitor of a port opens, in screen coordinates: 5 to the
// right of and 16 above the port's corner (the cursor's place without a view).
QPoint PortMonitorPoint(int card, int port);
