/*
 * Shows the PBX's cards, modules and ports as a scaled, scrollable drawing, turns clicks on it
 * into editors, monitor popups or a change of cabinet, and prints it. CurrentLayout computes the
 * boxes from the configuration model and the label lists, and the same computation serves
 * painting, hit testing, popup placement and page planning, so these agree while that state stays
 * the same. Labels must be rebuilt before a layout is made, because their counts decide how many
 * boxes it holds. Boxes are in layout units, which the view scales by the screen's DPI and the
 * printout by the page size. InstallEquipmentView connects the view to the frame, the hooks, the
 * print commands and the reply wait.
 */
#include "shell/NexaloView.h"

#include "image/ConfigImage.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "connection/LinkState.h"
#include "ip/ui/EthCardSheet.h"
#include "platform/Texts.h"
#include "platform/ui/ReportList.h"
#include "platform/IdleWork.h"
#include "shell/AppCommands.h"
#include "kit/AppMessages.h"
#include "shell/AppPrinter.h"
#include "shell/AppViews.h"
#include "kit/ViewHooks.h"
#include "kit/NexaloApp.h"
#include "shell/SplitterFrame.h"
#include "shell/UserProfDlg.h"
#include "store/PbxReplies.h"
#include "store/PbxRequests.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "system/PortStates.h"
#include "rules/PortUsers.h"
#include "rules/EquipmentLabels.h"
#include "rules/PortLookups.h"
#include "system/SystemRecords.h"
#include "equipment/ui/EquipmentDialogs.h"
#include "equipment/ui/PopPing.h"
#include "equipment/ui/PortMonitors.h"
#include "ui_helpers/ui/DestLabels.h"

namespace {

// The view constructed last, or null once it is destroyed. The hooks and command handlers look it
// up at each call instead of keeping a pointer of their own.
CNexaloView* g_view = nullptr;

// Colours (0x00BBGGRR).
constexpr std::uint32_t kBackOffline = 0xDBDBB7;
constexpr std::uint32_t kBackConnected = 0xE6B496;
constexpr std::uint32_t kBackDiagnostic = 0xA0A0A0;
constexpr std::uint32_t kTextColor = 0xA0A014;
constexpr std::uint32_t kFrameColor = 0x787878;
constexpr std::uint32_t kCardFace = 0xE6E6E6;
constexpr std::uint32_t kEmptyFace = 0xFFFFFF;
constexpr std::uint32_t kMismatch = 0xAA55FF;
constexpr std::uint32_t kSubSlotFace = 0xD2D2D2;
constexpr std::uint32_t kSelectedFace = 0xB4B4B4;
constexpr std::uint32_t kPortFace = 0xE1E1E1;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// The high byte is blue in this order, so 0xFF0000 is pure blue, 0x0000FF pure red, and 0x00FFFF
// below it yellow.
constexpr std::uint32_t kConnectorBlue = 0xFF0000;
constexpr std::uint32_t kConnectorRed = 0x0000FF;
constexpr std::uint32_t kWatchMarker = 0x00FFFF;
constexpr std::uint32_t kCabinetShown = 0xE1E1E1;
constexpr std::uint32_t kCabinetOther = 0xC8C8C8;
constexpr std::uint32_t kCabinetOtherText = 0x8C8C8C;
constexpr std::uint32_t kTagFace = 0xC8C8C8;

constexpr unsigned kCpuExpId = 1796;    // CPU-EXP
constexpr unsigned kBlankId = 217;      // " "
constexpr unsigned kVmId = 174;         // VM
constexpr unsigned kEthId = 175;        // ETH
// Text ids, not module codes: IsTwoLineName compares the loaded texts with the module's name.
constexpr unsigned kTwoLineNames[] = {615, 362, 1141};  // 2CO-FAX, CO-MDM, ISDN-BRI
constexpr unsigned kViewProgramNameId = 1050;
constexpr int kFontHeight = 11;
constexpr std::size_t kPortTextMax = 11;
// The drawing height, in layout units, that has to fit on one page; it limits the print scale
// together with the drawing's width.
constexpr int kPrintHeight = 800;
constexpr int kPrintWidthConfig = 500;

QColor Ref(std::uint32_t ref) { return platform::ColorFromRef(ref); }

// Maps a numeric weight to Qt's: 700 gives bold, 600 demi-bold, 400 normal. The size is set in
// pixels, not points, so the letters grow with the painter's scale just as the boxes do.
QFont ViewFont(int weight) {
  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFontHeight);
  font.setWeight(static_cast<QFont::Weight>(weight > 650 ? QFont::Bold : weight > 450 ? QFont::DemiBold : QFont::Normal));
  return font;
}

// A fillRect of the result covers Width() by Height() units, while a drawRect with a one-unit pen
// puts its right and bottom lines one unit further out.
QRect R(const EquipRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QString Q(const std::string& text) { return QString::fromStdString(text); }
// A PBX text, drawn as its letters.
QString Q(const PbxText& text) { return platform::PbxCell(text); }

// On these system types the CPU card's first sub-slot is drawn filled and may show a trunk module.
bool IsSystemType6_9_13(int type) { return type == 6 || type == 9 || type == 13; }

// The drawing of one frame: everything it reads, gathered once.
class Painter {
 public:
  // Keeps references to the layout, the model and the label lists, so it must not outlive the draw
  // call that made it. A selected position of -1 matches no card, which means nothing is
  // highlighted.
  Painter(QPainter& p, const EquipmentLayout& layout, int cabinet, int selectedPosition, int selectedSubSlot,
          int height)
      : p_(p),
        layout_(layout),
        model_(ConfigEquipment()),
        diag_(theApp().DiagnosticMode != 0),
        cabinet_(cabinet),
        selectedPosition_(selectedPosition),
        selectedSubSlot_(selectedSubSlot),
        height_(height),
        state_(TheDiagnosticState()),
        labels_(TheEquipmentLabels()),
        cardFont_(ViewFont(600)),
        portFont_(ViewFont(400)),
        tagFont_(ViewFont(700)) {}

  // Paints from back to front: background, legend, card frames with their contents, cabinet list.
  // Later fills cover earlier ones, so the order matters.
  void Run() {
    const std::uint32_t back = diag_ ? kBackDiagnostic : connection::IsConnected() ? kBackConnected : kBackOffline;
    p_.fillRect(QRect(0, 0, layout_.neededWidth, std::max(height_, layout_.neededHeight)), Ref(back));
    if (diag_) DrawStateLegend();
    for (const auto& slot : layout_.cards) {
      p_.setPen(QPen(Ref(kFrameColor), 1));
      p_.setBrush(Qt::NoBrush);
      // Three outlines, each shifted by one unit to the right and down, make the frame. The white
      // fill runs from left + 3 to left + 180, which leaves three lines visible at the left and
      // two at the right.
      for (int i = 0; i < 3; ++i) p_.drawRect(slot.box.left + i, slot.box.top + i, 180, 62);
      p_.fillRect(slot.box.left + 3, slot.box.top + 3, 178, 60, Ref(kWhite));
      DrawCardPosition(slot);
    }
    if (!layout_.expansions.empty()) DrawCabinetList();
  }

 private:
  // The 400 by 20 rectangle is just a generous limit, not the box of the text: a long text runs on
  // past its box unless the caller cuts it.
  void Text(int x, int y, const QString& text, std::uint32_t color, const QFont& font) {
    p_.setFont(font);
    p_.setPen(Ref(color));
    p_.drawText(QRect(x, y, 400, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
  // Text with its own background (as drawn by an opaque text output).
  void OpaqueText(int x, int y, const QString& text, std::uint32_t color, std::uint32_t back, const QFont& font) {
    // The font has to be set before measuring, since boundingRect uses the painter's current font
    // and the background is filled to exactly that size.
    p_.setFont(font);
    const QRect bounds = p_.boundingRect(QRect(x, y, 400, 20), Qt::AlignLeft | Qt::AlignTop, text);
    p_.fillRect(bounds, Ref(back));
    p_.setPen(Ref(color));
    p_.drawText(bounds, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
  void Outline(const EquipRect& r, std::uint32_t color) {
    p_.setPen(QPen(Ref(color), 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(R(r));
  }
  // The outline comes second because the fill would otherwise cover its left and top lines.
  void Box(const EquipRect& r, std::uint32_t face) {
    p_.fillRect(R(r), Ref(face));
    Outline(r, kBlack);
  }

  void DrawTwoLineName(const std::string& name, const EquipRect& r) {
    // Splits at the first dash: "2CO-FAX" becomes "2CO" above "FAX". Without a dash, find gives
    // npos, substr returns the whole name for the first line and the second stays empty.
    const std::size_t dash = name.find('-');
    Text(r.left + 2, r.top + 1, Q(name.substr(0, dash)), kTextColor, portFont_);
    Text(r.left + 2, r.top + 13, dash == std::string::npos ? QString() : Q(name.substr(dash + 1)), kTextColor,
         portFont_);
  }

  std::string ModuleName(int m) const {
    // A code outside the table, such as -1, gives an empty name instead of an index past its end.
    return m >= 0 && m < kPlugInTypeCount ? model_.plugInTypeName[static_cast<std::size_t>(m)] : std::string();
  }

  bool IsTwoLineName(const std::string& name) const {
    // The match is by exact text, so a module name that differs from the loaded text in one letter
    // is drawn on a single line.
    for (unsigned id : kTwoLineNames)
      if (name == platform::LoadText(id)) return true;
    return false;
  }

  void DrawCardPosition(const CardSlotLayout& slot) {
    const int p = slot.position;
    const auto pos = static_cast<std::size_t>(p);
    const int k = slot.cardCode;
    std::uint32_t face = slot.empty ? kEmptyFace : kCardFace;
    // In diagnostics the match flag replaces the choice between empty and occupied: an empty
    // position that matches gets the card face too, and a mismatch gets its own colour whatever is
    // plugged.
    if (diag_) face = model_.cardMatch[pos] ? kCardFace : kMismatch;
    p_.fillRect(R(slot.card), Ref(face));
    if (!slot.empty) {
      std::string name = slot.expansionHead ? platform::LoadText(kCpuExpId)
                         : k >= 0 && k < kCardTypeCount ? model_.cardTypeName[static_cast<std::size_t>(k)]
                                                        : std::string();
      // Starts the name two fifths into the card. Multiplying first matters in integers: a width
      // of 178 gives 356 / 5 = 71, whereas 2 / 5 alone would be 0.
      Text(slot.card.left + slot.card.Width() * 2 / 5, slot.card.top, Q(name), kTextColor, cardFont_);
    }
    Text(slot.card.right - 15, slot.card.top, QString::number(p), kTextColor, cardFont_);
    const int configType = ConfiguredSystemType();
    for (int s = 0; s < kModulesPerCard; ++s) {
      const auto si = static_cast<std::size_t>(s);
      const EquipRect& S = slot.subSlot[si];
      // On a CPU card the third sub-slot is the one that gets an outline here; on other cards all
      // of them do.
      if (!slot.cpu || s == 2) Outline(S, kFrameColor);
      const int m = slot.moduleCode[si];
      const bool selected = p == selectedPosition_ && s == selectedSubSlot_;
      const bool matching = !diag_ || model_.plugInMatch[pos][si];
      // Module codes 0 and 1 leave the sub-slot unfilled, unless it is selected or, in
      // diagnostics, does not match. The two conditions below add the fixed areas of the CPU card.
      bool filled = selected || m > 1 || !matching;
      if (slot.cpu && !slot.expansionHead && (s == 1 || s == 2 || (s == 0 && IsSystemType6_9_13(configType))))
        filled = true;
      if (slot.cpu && slot.expansionHead && s == 2) filled = true;
      if (filled) {
        // Diagnostics colours show whether the module matches, so a selected sub-slot has no
        // colour of its own there.
        const std::uint32_t subFace = diag_ ? (matching ? kSubSlotFace : kMismatch) : selected ? kSelectedFace : kSubSlotFace;
        p_.fillRect(S.left + 1, S.top + 1, S.Width() - 2, S.Height() - 2, Ref(subFace));
      }
      // Ports take precedence: the fixed texts of the CPU card are reached just for sub-slots
      // without ports.
      if (slot.hasPorts[si]) {
        const std::string name = ModuleName(m);
        if (IsTwoLineName(name)) {
          DrawTwoLineName(name, S);
        } else {
          Text(S.left + 2, S.top + 1, Q(name), kTextColor, portFont_);
        }
        DrawModulePorts(slot, s);
      } else if (slot.cpu && !slot.expansionHead) {
        if (s == 0) {
          // The module's code is kept under index 2, although its name is drawn in sub-slot 0;
          // sub-slot 2 itself shows the Ethernet text.
          if (IsSystemType6_9_13(configType) && IsType5_10_11(slot.moduleCode[2])) {
            DrawTwoLineName(ModuleName(slot.moduleCode[2]), S);
            DrawTrunkPortLabels();
          } else {
            Text(S.left + 2, S.top + 1, Q(platform::LoadText(kBlankId)), kTextColor, portFont_);
          }
        } else if (s == 1) {
          Text(S.left + 2, S.top + 1, Q(platform::LoadText(kVmId)), kTextColor, portFont_);
          DrawVpnNumbers();
        } else if (s == 2) {
          Text(S.left + 2, S.top + 1, Q(platform::LoadText(kEthId)), kTextColor, portFont_);
          DrawEthLabels();
        }
      } else if (slot.cpu && slot.expansionHead && s == 2) {
        Text(S.left + 2, S.top + 1, Q(platform::LoadText(kEthId)), kTextColor, portFont_);
      }
    }
  }

  // Draws the connector lines and port boxes of module s. The layout holds the connectors of the
  // whole card in one list, so each line is assigned to its module by its x position.
  void DrawModulePorts(const CardSlotLayout& slot, int s) {
    for (const EquipLine& line : slot.connectors) {
      // Each module's connector sits at its own x; draw those of this module.
      const EquipRect& S = slot.subSlot[static_cast<std::size_t>(s)];
      const int left = S.left - (s == 1 || s == 3 ? 43 : 0);
      // Must give the same x as the layout builder, or the line is skipped. Measured from the
      // sub-slot's left edge the offsets are 28 for modules 0 and 2, 56 - 43 = 13 for module 1 and
      // 60 - 43 = 17 for module 3.
      const int x = left + (s == 1 ? 56 : s == 3 ? 60 : 28);
      if (line.x != x) continue;
      p_.setPen(QPen(Ref(line.blue ? kConnectorBlue : kConnectorRed), 1));
      p_.drawLine(line.x, line.y1, line.x, line.y2);
    }
    for (int i = 0; i < 4; ++i) {
      // Ports are numbered through the whole card, four to a module: the second port of module 2
      // is 4 * 2 + 1 = 9.
      const int port = 4 * s + i;
      const EquipRect& box = slot.portBox[static_cast<std::size_t>(port)];
      // An empty box means the module has no such port. A box whose port area is empty is still
      // drawn, but as a plain white frame.
      if (box.IsEmpty()) continue;
      Box(box, kWhite);
      if (!slot.port[static_cast<std::size_t>(port)].IsEmpty()) DrawPort(slot.position, port, box);
    }
  }

  // Draws the number at the left and the text at the right of one port box. The face is the live
  // state's colour in diagnostics and neutral otherwise; a port without a record keeps the blank
  // box drawn before.
  void DrawPort(int p, int n, const EquipRect& b) {
    const CPortInfo* info = FindPortInfo(model_.portList, static_cast<unsigned>(p), static_cast<unsigned>(n));
    if (!info) return;
    const auto pos = static_cast<std::size_t>(p);
    const auto port = static_cast<std::size_t>(n);
    const PortStatePair live = state_.current[pos][port];
    const std::uint32_t stateColor = LiveStateColor(PortStateImageIndex(live.state, live.flag));
    const WatchedPort& w = TheWatchedPort();
    // A short line out of the box's right edge marks the port being monitored. The ping monitor is
    // left out because it keeps a sub-slot index in the same port field, which could equal a real
    // port number.
    if (diag_ && w.watch && (w.monitor == PortMonitor::T0 || w.monitor == PortMonitor::S0) && w.card == p &&
        w.port == n) {
      p_.setPen(QPen(Ref(kWatchMarker), 1));
      p_.drawLine(b.right, b.top + 8, b.right + 5, b.top + 8);
    }
    const std::uint32_t face = diag_ ? stateColor : kPortFace;
    if (diag_) p_.fillRect(b.left + 1, b.top + 1, b.Width() - 2, b.Height() - 2, Ref(face));
    p_.setPen(QPen(Ref(kBlack), 1));
    p_.drawLine(b.left + 16, b.top, b.left + 16, b.bottom);
    // Padded to two digits, so port 3 reads "03".
    OpaqueText(b.left + 2, b.top + 2, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), kBlack, face, portFont_);
    // In live states 0 and 3 the port shows its configured description; in the other states the
    // description also takes in the current destination. Either text is cut to 11 characters.
    const PbxText text = (!diag_ || live.state == 0 || live.state == 3
                              ? PortDescription(*info)
                              : PortDescriptionEx(*info, state_.destination[pos][port]))
                             .Cut(kPortTextMax);
    if (diag_) {
      // Built from two corner points, so both corners belong to the fill.
      p_.fillRect(QRect(QPoint(b.left + 17, b.top + 2), QPoint(b.right - 2, b.bottom - 1)), Ref(stateColor));
      Text(b.left + 17, b.top + 2, Q(text), kBlack, portFont_);
    } else if (!text.empty()) {
      OpaqueText(b.left + 20, b.top + 2, Q(text), kBlack, kWhite, portFont_);
    }
  }

  // The face of a label under the CPU card: white outside diagnostics, otherwise the colour of its
  // live state, with one exception.
  std::uint32_t LabelFace(const CDiagnEth& label) const {
    if (!diag_) return kWhite;
    // With bit 0x8000 set the id is used as an extension key. In state 14, an extension that has
    // neither an IP phone nor a soft-phone tag stays white; if no extension is found, the state
    // colour applies.
    if (label.id & 0x8000 && label.current.state == 14) {
      const CExtension* ext = TheConfigImage().extensions.FindByKey(label.id);
      std::string tag;
      if (ext && !ext->HasIpPhone() && !ext->GetSoftPhoneTag(tag)) return kWhite;
    }
    return LiveStateColor(PortStateImageIndex(label.current.state, label.current.flag));
  }

  void DrawEthLabels() {
    // These labels belong to the master cabinet, which is number 0.
    if (cabinet_ != 0) return;
    const auto& boxes = layout_.eth.boxes;
    // The layout was computed from a count taken earlier, so both sizes limit the loop and neither
    // list is read past its end.
    for (std::size_t i = 0; i < boxes.size() && i < labels_.eth.size(); ++i) {
      Box(boxes[i], LabelFace(labels_.eth[i]));
      Text(boxes[i].left + 2, boxes[i].top, Q(labels_.eth[i].label), kBlack, portFont_);
    }
  }

  void DrawTrunkPortLabels() {
    for (std::size_t n = 0; n < layout_.trunks.size() && n < labels_.trunk.size(); ++n) {
      const TrunkLabelColumn& col = layout_.trunks[n];
      const auto& list = labels_.trunk[n];
      for (std::size_t i = 0; i < col.boxes.size() && i < list.size(); ++i) {
        Box(col.boxes[i], LabelFace(list[i]));
        Text(col.boxes[i].left + 2, col.boxes[i].top, Q(list[i].label), kBlack, portFont_);
      }
      // Without boxes there is nothing for the number tag and the bracket to refer to, so the
      // column is left out entirely.
      if (col.boxes.empty()) continue;
      p_.fillRect(R(col.tag), Ref(kTagFace));
      Text(col.tag.left + 2, col.tag.top, QString::number(col.portNumber), kBlack, tagFont_);
      Outline(col.bracket, kBlack);
    }
  }

  void DrawVpnNumbers() {
    // CurrentLayout calls the same function to count the boxes, so box i and number i belong
    // together as long as the configuration does not change in between.
    const std::vector<std::string> numbers = CollectVpnExtensionNumbers();
    const auto& boxes = layout_.vpn.boxes;
    for (std::size_t i = 0; i < boxes.size() && i < numbers.size(); ++i) {
      Box(boxes[i], kWhite);
      Text(boxes[i].left + 2, boxes[i].top, Q(numbers[i]), kBlack, portFont_);
    }
  }

  void CabinetEntry(const EquipRect& r, const QString& text, bool shown) {
    p_.fillRect(R(r), Ref(shown ? kCabinetShown : kCabinetOther));
    p_.setFont(portFont_);
    p_.setPen(Ref(shown ? kBlack : kCabinetOtherText));
    p_.drawText(R(r), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }

  void DrawCabinetList() {
    CabinetEntry(layout_.master, QStringLiteral("Master"), cabinet_ == 0);
    const auto expansions = ListExpansions();
    for (std::size_t i = 0; i < layout_.expansions.size() && i < expansions.size(); ++i) {
      const QString text = Q(CabinetListText(expansions[i]));
      // Compared by the expansion's own number, not its place in the list: if the list starts with
      // expansion 2, entry 0 is highlighted when cabinet 2 is shown.
      CabinetEntry(layout_.expansions[i], text, cabinet_ == expansions[i].number);
    }
  }

  void DrawStateLegend() {
    for (int i = 0; i < kLiveStateCount; ++i) {
      p_.fillRect(R(LegendSwatch(i)), Ref(LiveStateColor(i)));
      const EquipRect field = LegendNameField(i);
      p_.fillRect(R(field), Ref(kWhite));
      Text(field.left + 2, field.top + 1, Q(platform::LoadText(LiveStateNameId(i))), kBlack, portFont_);
    }
  }

  QPainter& p_;
  const EquipmentLayout& layout_;
  const CEquipmentModel& model_;
  bool diag_;
  int cabinet_;
  int selectedPosition_;
  int selectedSubSlot_;
  int height_;
  const CDiagnosticState& state_;
  const EquipmentLabelLists& labels_;
  QFont cardFont_;
  QFont portFont_;
  QFont tagFont_;
};

// Receives 0x8006; held while a reply is awaited.
class CViewTarget : public store::CWaitHeldTarget {
 protected:
  void OnTargetMessage(unsigned message, platform::WPARAM, platform::LPARAM) override {
    // Other messages are ignored. The view is looked up on arrival because this target is a static
    // object and can outlive it.
    if (message == platform::WM_REDRAW_EQUIPMENT)
      if (CNexaloView* view = CNexaloView::Instance()) view->OnRelayout();
  }
};

CViewTarget& ViewTarget() {
  static CViewTarget target;
  return target;
}

// The clicks that open a card's, a port's or a module's editor.
bool OpensEditor(EquipAction action) {
  // Popups and the change of cabinet fall under the default, so a click handed over during a reply
  // wait still carries them out.
  switch (action) {
    case EquipAction::PlugInDialog:
    case EquipAction::VoiceMailDialog:
    case EquipAction::EthCardSheet:
    case EquipAction::CardDialog:
    case EquipAction::PortDialog:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- The view ----

CNexaloView::CNexaloView(QWidget* parent) : QAbstractScrollArea(parent) {
  g_view = this;
  setObjectName(QStringLiteral("equipmentView"));
  // Without tracking, Qt sends move events just while a button is held, and the hand cursor would
  // not follow the pointer.
  viewport()->setMouseTracking(true);
  viewport()->setCursor(Qt::ArrowCursor);
  UpdateScrollSizes();
}

CNexaloView::~CNexaloView() {
  // A view constructed later may already have taken over the pointer; it must not be cleared then.
  if (g_view == this) g_view = nullptr;
}

CNexaloView* CNexaloView::Instance() { return g_view; }

void CNexaloView::OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  // Passed through the target instead of being handled here, so that a redraw arriving during a
  // reply wait is held until it can be delivered.
  ViewTarget().OnMessage(message, wParam, lParam);
}

// Does nothing while the equipment is hidden. It counts as shown if the application says so or if
// the splitter's third pane has a width; value(2) gives 0 when there is no such pane. Labels come
// before the repaint, which measures them.
void CNexaloView::OnRelayout() {
  bool shown = theApp().EquipmentShown != 0;
  if (!shown) {
    if (CSplitterFrame* frame = CSplitterFrame::Instance())
      shown = frame->Splitter() && frame->Splitter()->sizes().value(2) > 0;
  }
  if (!shown) return;
  Relabel();
  Repaint();
}

void CNexaloView::Relabel() {
  RebuildEquipmentLabels(TheEquipmentLabels(), GetEthernetSlot(), theApp().DiagnosticMode != 0);
}

void CNexaloView::SetCabinet(int cabinet) {
  // A number out of range becomes the nearest existing cabinet. No repaint is requested here, so
  // OnClickAt follows the call with one.
  cabinet_ = std::clamp(cabinet, 0, kCardPositions / kSlotsPerUnit - 1);
  FitToLayout(CurrentLayout());
}

void CNexaloView::SetLayoutHeight(int height) {
  // Takes the height as given, even a smaller one, whereas FitToLayout lets the stored height grow
  // but not shrink.
  layoutHeight_ = height;
  UpdateScrollSizes();
}

// Built anew on each call and not cached, so it reflects the model, the labels and the cabinet at
// that moment. The type of the shown cabinet and the configured system type are passed separately
// because they can differ.
EquipmentLayout CNexaloView::CurrentLayout() const {
  LayoutInput in;
  in.systemType = CabinetSystemType(cabinet_);
  in.configSystemType = ConfiguredSystemType();
  in.cabinet = cabinet_;
  in.diagnostic = theApp().DiagnosticMode != 0;
  const auto expansions = ListExpansions();
  in.expansionCount = static_cast<int>(expansions.size());
  for (const auto& e : expansions) in.expansionNumbers.push_back(e.number);
  const EquipmentLabelLists& labels = TheEquipmentLabels();
  in.ethLabels = static_cast<int>(labels.eth.size());
  for (std::size_t i = 0; i < 4; ++i) in.trunkLabels[i] = static_cast<int>(labels.trunk[i].size());
  in.vpnNumbers = static_cast<int>(CollectVpnExtensionNumbers().size());
  return BuildEquipmentLayout(ConfigEquipment(), in);
}

// Paints in layout units without scaling or scrolling; the caller sets the transformation first,
// as PaintPages does.
void CNexaloView::Draw(QPainter& painter) const {
  const EquipmentLayout layout = CurrentLayout();
  Painter(painter, layout, cabinet_, selectedPosition_, selectedSubSlot_, layoutHeight_).Run();
}

// One layout unit is one pixel at 100 DPI. At 96 DPI the scale is 0.96, so 100 units take 96
// pixels.
double CNexaloView::ScaleX() const { return logicalDpiX() / 100.0; }
double CNexaloView::ScaleY() const { return logicalDpiY() / 100.0; }

void CNexaloView::paintEvent(QPaintEvent*) {
  const EquipmentLayout layout = CurrentLayout();
  // Comes before the scroll values are read below, because new scroll ranges can change them.
  FitToLayout(layout);
  QPainter painter(viewport());
  const bool diag = theApp().DiagnosticMode != 0;
  // Fills the whole viewport, since the drawing can be smaller than the window.
  painter.fillRect(viewport()->rect(),
                   platform::ColorFromRef(diag ? kBackDiagnostic
                                               : connection::IsConnected() ? kBackConnected : kBackOffline));
  // The scroll values are device pixels, so the shift has to be applied before the scale.
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  painter.scale(ScaleX(), ScaleY());
  Painter(painter, layout, cabinet_, selectedPosition_, selectedSubSlot_, layoutHeight_).Run();
  painter.end();
  // The monitors follow their port: the T0 and S0 ones just above and right
  // of it, the ping monitor at the CPU card.
  if (diag) {
    const WatchedPort& w = TheWatchedPort();
    CPopPing* ping = ThePingMonitor();
    if (ping && ping->isVisible() && w.watch && w.monitor == PortMonitor::Ping) {
      // The ping monitor's port is a sub-slot index, hence the last argument, which makes
      // PortPoint look among the sub-slots instead of the port boxes.
      const QPoint at = viewport()->mapToGlobal(PortPoint(w.card, w.port, true));
      if (ping->pos() != at) ping->move(at);
    }
    if (w.watch && (w.monitor == PortMonitor::T0 || w.monitor == PortMonitor::S0))
      MovePortPopup(w.monitor, PortMonitorPoint(w.card, w.port));
  }
}

void CNexaloView::FitToLayout(const EquipmentLayout& layout) {
  // The lists of the CPU card may need more room than the drawing had; the
  // width follows the shown cabinet (six positions side by side need more).
  if (layout.neededHeight <= layoutHeight_ && layout.neededWidth == layoutWidth_) return;
  // The height keeps its largest value while the width follows exactly. If 700 units were needed
  // once and 650 later, the height stays 700.
  layoutHeight_ = std::max(layoutHeight_, layout.neededHeight);
  layoutWidth_ = layout.neededWidth;
  UpdateScrollSizes();
}

void CNexaloView::Repaint() {
  FitToLayout(CurrentLayout());
  viewport()->update();
  // Paints at once instead of on return to the event loop, so that a highlight is visible before a
  // dialog opens. Must not be called from paintEvent, which would then recurse.
  viewport()->repaint();
}

// The ranges are in device pixels: a drawing 800 units wide at 96 DPI is 768 pixels, so a viewport
// of 500 pixels scrolls from 0 to 268. A drawing that fits gets the range 0 to 0.
void CNexaloView::UpdateScrollSizes() {
  const int width = static_cast<int>(std::lround(layoutWidth_ * ScaleX()));
  const int height = static_cast<int>(std::lround(layoutHeight_ * ScaleY()));
  const QSize page = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, width - page.width()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setRange(0, std::max(0, height - page.height()));
  verticalScrollBar()->setPageStep(page.height());
}

void CNexaloView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollSizes();
}

// Redraws everything instead of shifting the old pixels, because paintEvent applies the scroll
// values itself.
void CNexaloView::scrollContentsBy(int, int) { viewport()->update(); }

QPoint CNexaloView::LayoutToViewport(int x, int y) const {
  return QPoint(static_cast<int>(std::lround(x * ScaleX())) - horizontalScrollBar()->value(),
                static_cast<int>(std::lround(y * ScaleY())) - verticalScrollBar()->value());
}

QPoint CNexaloView::ViewportToLayout(QPoint point) const {
  // Rounds down, so a pixel counts for the unit it lies in and points left of the origin stay
  // negative. Pixel 50 scrolled by 20 at scale 0.96 gives 70 / 0.96 = 72.9, thus unit 72.
  return QPoint(static_cast<int>(std::floor((point.x() + horizontalScrollBar()->value()) / ScaleX())),
                static_cast<int>(std::floor((point.y() + verticalScrollBar()->value()) / ScaleY())));
}

// The top left corner of a port box, in viewport pixels. With cardBox set, port is an index into
// the card's sub-slots instead. A card that is not in the shown layout gives the point (0, 0).
QPoint CNexaloView::PortPoint(int card, int port, bool cardBox) const {
  const EquipmentLayout layout = CurrentLayout();
  const CardSlotLayout* slot = layout.Card(card);
  if (!slot) return {};
  EquipRect r;
  if (cardBox) {
    if (port >= 0 && port < kModulesPerCard) r = slot->subSlot[static_cast<std::size_t>(port)];
  } else if (port >= 0 && port < kPortsPerCard) {
    r = slot->portBox[static_cast<std::size_t>(port)];
  }
  return LayoutToViewport(r.left, r.top);
}

void CNexaloView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnClickAt(false, event->position().toPoint());
  QAbstractScrollArea::mousePressEvent(event);
}

void CNexaloView::mouseMoveEvent(QMouseEvent* event) {
  UpdateCursorAt(event->position().toPoint());
  QAbstractScrollArea::mouseMoveEvent(event);
}

bool CNexaloView::ConfirmEditProfile() {
  CNexaloApp& app = theApp();
  // No question is needed offline, in diagnostics or when a profile level is already set.
  if (!connection::IsConnected() || app.DiagnosticMode || app.ProfileLevel != 0) return true;
  CUserProf dialog(this);
  // Closing the dialog with OK is not enough: it must also have set a level above 0.
  return dialog.DoModal() == platform::IDOK && app.ProfileLevel > 0;
}

// Highlights the sub-slot for as long as the editor is open. The repaint has to come before
// open(), which does not return until the editor is done.
void CNexaloView::RunDialog(int position, int subSlot, const std::function<void()>& open) {
  selectedPosition_ = position;
  selectedSubSlot_ = subSlot;
  Repaint();
  open();
  selectedPosition_ = -1;
  selectedSubSlot_ = -1;
  if (g_view == this) Repaint();
}

// Handles a click at a viewport point. With direct set, the click was handed over by a reply wait;
// without it, it comes from mousePressEvent.
void CNexaloView::OnClickAt(bool direct, QPoint point) {
  CNexaloApp& app = theApp();
  const QPoint at = ViewportToLayout(point);
  ClickContext ctx;
  ctx.diagnostic = app.DiagnosticMode != 0;
  ctx.popupWatching = TheWatchedPort().watch != 0;
  ctx.configSystemType = ConfiguredSystemType();
  const EquipClick click = ResolveClick(CurrentLayout(), ConfigEquipment(), ctx, at.x(), at.y());
  // A click handed over from inside a reply wait opens no editor (nor the
  // profile question before one): its writes could not reach the PBX, and
  // the wait would run on behind it.
  if (direct && OpensEditor(click.action)) return;
  if (click.needsProfile && !ConfirmEditProfile()) return;
  const int p = click.position;
  switch (click.action) {
    case EquipAction::None:
    case EquipAction::Consumed:
      break;
    case EquipAction::PlugInDialog:
      // The highlighted and the edited sub-slot are separate values and may differ. Capturing by
      // reference works because RunDialog calls the function before it returns.
      RunDialog(p, click.selectedSubSlot, [&] { OpenPlugInDialog(p, click.subSlot); });
      break;
    case EquipAction::VoiceMailDialog:
      OpenVoiceMailCardDialog(p);
      if (g_view == this) Repaint();
      break;
    case EquipAction::EthCardSheet:
      OpenEthCardSheet(p);
      if (g_view == this) Repaint();
      break;
    case EquipAction::CardDialog:
      OpenCardDialog(p);
      if (g_view == this) Repaint();
      break;
    case EquipAction::PortDialog:
      OpenPortDialog(p, click.port);
      if (g_view == this) Repaint();
      break;
    case EquipAction::T0Popup:
    case EquipAction::S0Popup: {
      const unsigned message =
          click.action == EquipAction::T0Popup ? platform::WM_SHOW_T0_MONITOR : platform::WM_SHOW_S0_MONITOR;
      const auto card = static_cast<platform::WPARAM>(p);
      const auto port = static_cast<platform::LPARAM>(click.port);
      // A handed-over click runs the monitor's message immediately; an ordinary one posts it, so
      // it is handled after the mouse event has returned.
      if (direct) {
        RunAppMessageNow(message, card, port);
      } else {
        platform::PostMessageTo(AppMessageTarget(), message, card, port);
      }
      break;
    }
    case EquipAction::PingPopup:
      if (direct) {
        ShowPingPopup(p, click.port);
      } else {
        // Records just the card position; no popup is opened here.
        app.PingPopupPort = p;
      }
      break;
    case EquipAction::ShowCabinet:
      SetCabinet(click.cabinet);
      // Polling continues with the first position of the new cabinet. This uses the member, which
      // SetCabinet has limited to the valid range, not the number from the click.
      app.PolledSlot = kSlotsPerUnit * cabinet_;
      Repaint();
      break;
  }
}

// Fills the same context as OnClickAt, so the hand cursor appears by the same conditions a click
// is judged by. The cursor is set just when it changes, as move events arrive in quick succession.
void CNexaloView::UpdateCursorAt(QPoint point) {
  const QPoint at = ViewportToLayout(point);
  ClickContext ctx;
  ctx.diagnostic = theApp().DiagnosticMode != 0;
  ctx.popupWatching = TheWatchedPort().watch != 0;
  ctx.configSystemType = ConfiguredSystemType();
  const bool hand = HandCursorAt(CurrentLayout(), ConfigEquipment(), ctx, at.x(), at.y());
  if (hand == handShown_) return;
  handShown_ = hand;
  viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CNexaloView::RedrawCard(int position) {
  if (position < 0 || position >= kCardPositions) return;
  const std::uint16_t changed = BuildCardRegions(
      TheDiagnosticState(), position, store::CardPortStates().text[static_cast<std::size_t>(position)],
      store::kCardPortTextMax);
  // A result of 0 means that nothing on the card changed, which saves a repaint of the whole view.
  if (changed) Repaint();
}

// Compares newly polled port texts with the shown labels. With flag 1 these are the trunk labels
// of sub-unit 0 to 3, and other sub-units are ignored; with another flag they are the Ethernet
// labels, and subUnit plays no part.
void CNexaloView::RedrawPolledUnit(int flag, int subUnit) {
  EquipmentLabelLists& labels = TheEquipmentLabels();
  const store::NodePortStateTexts& texts = store::NodePortStates();
  // The labels hold the program's text: each code converted from the PBX's.
  const auto code = [](std::uint16_t key) { return DestinationCodeText(key).ToUi(); };
  bool changed = false;
  if (flag == 1) {
    if (subUnit < 0 || subUnit >= 4) return;
    changed = !BuildPortRegions(labels.trunk[static_cast<std::size_t>(subUnit)],
                                texts.subUnitList[static_cast<std::size_t>(subUnit)], store::kNodeListTextMax, code)
                   .empty();
  } else {
    changed = !BuildPortRegions(labels.eth, texts.t2List, store::kT2ListTextMax, code).empty();
  }
  if (changed) Repaint();
}

// ---- Printing ----

CNexaloView::PrintLayout CNexaloView::PlanPrint(int printableWidth, int printableHeight, int drawingWidth) {
  // The tighter of width and height decides the scale. A page of 4800 by 6800 pixels and a drawing
  // 500 wide give 9.6 and 8.5, so the scale is 8 and a page holds 850 units. On 400 by 1000 pixels
  // the fraction 0.8 is kept. A drawing width of 0 is treated as 1 to avoid dividing by zero.
  PrintLayout plan;
  const double fit = std::min(printableWidth / static_cast<double>(std::max(drawingWidth, 1)),
                              printableHeight / static_cast<double>(kPrintHeight));
  // Whole device pixels per unit; a page too small for one gets the fraction.
  plan.scale = fit >= 1.0 ? std::floor(fit) : fit;
  plan.unitsPerPage = std::max(1, static_cast<int>(std::floor(printableHeight / plan.scale)));
  return plan;
}

CNexaloView::PrintLayout CNexaloView::PlanPrint(int printableWidth, int printableHeight) const {
  // A page takes the whole width of what is drawn (at least the width the
  // drawing is made for) and at least 800 units of its height; a taller
  // drawing goes on over further pages, none cutting a box in two.
  const EquipmentLayout layout = CurrentLayout();
  const int width = std::max(theApp().DiagnosticMode != 0 ? kLayoutWidth : kPrintWidthConfig, layout.contentWidth);
  PrintLayout plan = PlanPrint(printableWidth, printableHeight, width);
  // A band's bottom line is printed on its page too: one unit to spare.
  plan.pageTops = PrintBandTops(layout, std::max(plan.unitsPerPage - 1, 1));
  return plan;
}

// Prints pages first to last, counted from 1 and limited to the existing ones, so the largest int
// stands for "to the end". It plans from the printer's present settings, which may differ from
// those the caller planned with.
void CNexaloView::PaintPages(QPrinter& printer, int first, int last) const {
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const PrintLayout plan = PlanPrint(page.width(), page.height());
  first = std::max(first, 1);
  last = std::min(last, plan.Pages());
  QPainter painter(&printer);
  for (int n = first; n <= last; ++n) {
    // The painter already starts on a fresh page, so a new one is begun just between pages.
    if (n > first) printer.newPage();
    const auto at = static_cast<std::size_t>(n - 1);
    const int top = plan.pageTops[at];
    // A band ends where the next begins; the last one gets a full page. With tops 0 and 820 and
    // 850 units per page, page 1 is clipped to 821 units and page 2 to 850.
    const int bottom = at + 1 < plan.pageTops.size() ? plan.pageTops[at + 1] : top + plan.unitsPerPage - 1;
    painter.save();
    painter.scale(plan.scale, plan.scale);
    // The page's own band of the drawing, with the line where the next one
    // starts (the bottom edge of the boxes above it), and nothing in the margins.
    painter.setClipRect(QRectF(0, 0, page.width() / plan.scale, bottom - top + 1));
    // Comes after the clip, which is meant in page coordinates; the other way round the clip would
    // move along with the drawing.
    painter.translate(0, -top);
    Draw(painter);
    painter.restore();
  }
}

void CNexaloView::Print() {
  // The labels of the lists under the CPU card are not kept up to date while
  // the tables are shown: the printout gets them as the configuration is now.
  Relabel();
  QPrinter& printer = AppPrinter();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int pages = PlanPrint(page.width(), page.height()).Pages();
  // Opens the dialog with all pages chosen, whatever range the printer object held before.
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(1, pages);
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, pages);
  {
    platform::BusyScope busy(platform::BusyKind::Modal);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  // The dialog may have changed the paper: plan again.
  const bool range = printer.printRange() == QPrinter::PageRange;
  PaintPages(printer, range ? printer.fromPage() : 1, range ? printer.toPage() : std::numeric_limits<int>::max());
}

void CNexaloView::PrintPreview() {
  Relabel();  // as Print
  QPrintPreviewDialog preview(&AppPrinter(), this);
  preview.setObjectName(QStringLiteral("printPreview"));
  // The preview asks for the pages again when its page settings change, so they are planned and
  // painted anew for each request.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PaintPages(*printer, 1, std::numeric_limits<int>::max()); });
  {
    platform::BusyScope busy(platform::BusyKind::Modal);
    preview.exec();
  }
  // The end of the preview: the program's title and the reset toolbar again.
  if (theApp().Frame) theApp().Frame->setFrameTitle(platform::LoadText(kViewProgramNameId));
  theApp().UpdateResetToolbar();
}

// ---- The program's wiring ----

CNexaloView* InstallEquipmentView(QWidget* frameWidget) {
  // A widget of another type, or null, gives a null frame: the view is still created and connected
  // but not placed in a pane.
  auto* frame = qobject_cast<CSplitterFrame*>(frameWidget);
  auto* view = new CNexaloView;
  if (frame) frame->SetEquipmentPane(view);
  ShellViewHooks& hooks = ViewHooks();
  // The hook gets the holding target and not the view, so redraw messages wait until a reply has
  // arrived.
  hooks.equipmentView = &ViewTarget();
  hooks.setEquipmentCabinet = [](int cabinet) {
    if (CNexaloView* v = CNexaloView::Instance()) v->SetCabinet(cabinet);
  };
  hooks.setEquipmentDrawingHeight = [](int height) {
    if (CNexaloView* v = CNexaloView::Instance()) v->SetLayoutHeight(height);
  };
  // Clicks made during a reply wait come in here and are marked direct, which keeps them from
  // opening editors.
  store::SetWaitEquipmentView(view, [](int x, int y) {
    if (CNexaloView* v = CNexaloView::Instance()) v->OnClickAt(true, QPoint(x, y));
  });
  RegisterCommandHandler(kCmdPrint, [] {
    if (CNexaloView* v = CNexaloView::Instance()) v->Print();
  });
  RegisterCommandHandler(kCmdPrintPreview, [] {
    if (CNexaloView* v = CNexaloView::Instance()) v->PrintPreview();
  });
  // The short codes of the live destinations under the ports.
  // The ping monitor, created hidden, lives as long as the main window.
  auto* ping = new CPopPing;
  ping->hide();
  // Closing the popup ends the watch, so paintEvent stops moving the window, and the repaint shows
  // the state without it.
  ping->closed = [] {
    WatchedPort& w = TheWatchedPort();
    w.watch = 0;
    w.monitor = PortMonitor::None;
    if (CNexaloView* v = CNexaloView::Instance()) v->Repaint();
  };
  SetPingMonitor(ping);
  if (frameWidget) {
    // The popup is its own connection context: if it is deleted earlier, the connection goes with
    // it and it is not deleted twice.
    QObject::connect(frameWidget, &QObject::destroyed, ping, [ping] { delete ping; });
  }
  // Withdraws the view from the reply wait and clears the message hook. The cabinet and height
  // hooks may stay, since they look for a view at each call and do nothing without one.
  QObject::connect(view, &QObject::destroyed, [] {
    store::SetWaitEquipmentView(nullptr, nullptr);
    ViewHooks().equipmentView = nullptr;
  });
  return view;
}

// Sets the watched port, fetches the card's device data from the PBX and shows the popup at the
// card. The port is an index of a sub-slot, as the PortPoint call shows.
void ShowPingPopup(int card, int port) {
  if (card < 0 || card >= kCardPositions) return;
  SetPopupPort(card, port, PortMonitor::Ping);
  // The card number goes into the high byte and the port part stays 0: card 3 gives 0x0300.
  const auto node = static_cast<std::uint16_t>(card << 8);
  std::uint8_t data[store::kNodeDataSize] = {};
  int length = 0;
  // If the request fails, the length stays 0 and the popup opens with an empty device list.
  if (store::RequestNodeData(node)) length = store::GetNodeDataReply(node, data, sizeof data);
  CPopPing* ping = ThePingMonitor();
  if (!ping) return;
  ping->SetDevices(data, length);
  if (CNexaloView* view = CNexaloView::Instance()) {
    // Moved before it is shown, so it does not appear at its old place first.
    ping->move(view->viewport()->mapToGlobal(view->PortPoint(card, port, true)));
  }
  ping->show();
  ping->raise();
}

// The screen point for a T0 or S0 monitor, 5 pixels right of and 16 above the port box's corner: a
// corner at (100, 200) gives (105, 184). Without a view the mouse position takes the place of the
// corner.
QPoint PortMonitorPoint(int card, int port) {
  CNexaloView* view = CNexaloView::Instance();
  if (!view) return QCursor::pos() + QPoint(5, -16);
  return view->viewport()->mapToGlobal(view->PortPoint(card, port, false)) + QPoint(5, -16);
}
