/*
 * Draws the tree and row pictures with QPainter and keeps each one after its first use. TreeImage
 * and RowImage wrap the QImage they get from TreePicture and RowPicture in a QIcon. Those two
 * check the index, look in a static cache and call DrawTreePicture or DrawRowPicture only for a
 * slot that is still null. The drawing code puts the shared shapes together on a Canvas, whose pen
 * and brush stay set from one step to the next, so each shape chooses its own style before it
 * draws.
 */
#include "kit/ImageLists.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <array>
#include <cstdint>

#include "platform/ui/ReportList.h"

namespace {

// The coordinates below are written for this size as plain numbers, so changing it alone would
// crop the pictures or leave a margin, not scale them.
constexpr int kSize = 16;
// The list's two band colours (0x00BBGGRR), under the row pictures.
constexpr std::uint32_t kLightBand = 0xBBCCD5;
// Read from the low byte up: red 0xCC, green 0xC1, blue 0xAC.
constexpr std::uint32_t kDarkBand = 0xACC1CC;

const QColor kInk(0x30, 0x30, 0x30);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kPhoneBlue(0x2F, 0x5F, 0xA8);
const QColor kRemoteGrey(0x6E, 0x7F, 0x70);
const QColor kIpTeal(0x16, 0x8C, 0x8C);
const QColor kSoftViolet(0x7A, 0x4F, 0xB0);
const QColor kRed(0xC8, 0x28, 0x28);
const QColor kGreen(0x2E, 0x9A, 0x3E);
const QColor kOrange(0xE0, 0x80, 0x1C);
const QColor kYellow(0xF2, 0xC2, 0x2E);

// A painter on a fresh 16 x 16 picture with smooth edges.
struct Canvas {
  // Declared before p because members are destroyed in reverse order: on a path that returns
  // without Done(), the painter ends while its image still exists.
  QImage image{kSize, kSize, QImage::Format_ARGB32_Premultiplied};
  QPainter p;

  explicit Canvas(const QColor& background = Qt::transparent) {
    // A QImage made from a size holds undefined pixels, so the fill has to come before any
    // drawing.
    image.fill(background);
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
  }
  QImage Done() {
    // Painting ends before the image is handed out, so no painter is active on the returned
    // picture. Nothing can be drawn on the canvas after this.
    p.end();
    return image;
  }
  void Fill(const QColor& colour) {
    // Without a pen a shape covers just its own rectangle, with no outline added around it.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
  }
  void Stroke(const QColor& colour, qreal width = 1.0) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With no brush closed shapes stay hollow, which Globe needs for its inner ellipse.
    p.setBrush(Qt::NoBrush);
  }
  void Outlined(const QColor& fill, const QColor& line = kInk) {
    // The pen lies centred on the edge, which is why most outlined shapes use half coordinates: an
    // edge at 1.5 covers the pixel from 1 to 2 and stays sharp despite the smoothing.
    p.setPen(QPen(line, 1.0));
    p.setBrush(fill);
  }
};

// ---- Shapes shared by several pictures ----

void DeskPhone(Canvas& c, const QColor& colour, bool display) {
  c.Outlined(colour);
  c.p.drawRoundedRect(QRectF(1.5, 2.5, 13, 4), 2, 2);    // handset
  c.p.drawRoundedRect(QRectF(3.5, 6.5, 9, 7.5), 1.5, 1.5);  // base
  if (display) {
    c.Fill(QColor(0xB8, 0xF0, 0xF0));
    c.p.drawRect(QRectF(5, 8, 6, 2.5));
  } else {
    c.Fill(kWhite);
    // Two rows of three keys inside the base: columns start at x 5, 7.2 and 9.4, rows at y 8.5 and
    // 10.9.
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) c.p.drawRect(QRectF(5 + 2.2 * col, 8.5 + 2.4 * row, 1.4, 1.4));
  }
}

void Headset(Canvas& c, const QColor& colour) {
  c.Stroke(colour, 2.0);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, and
  // takes a start and a span. From 0 over 180 * 16 is therefore the upper half of the ellipse.
  c.p.drawArc(QRectF(2.5, 1.5, 11, 11), 0, 180 * 16);
  c.Outlined(colour);
  c.p.drawRoundedRect(QRectF(1.5, 7.5, 3.5, 5.5), 1, 1);
  c.p.drawRoundedRect(QRectF(11, 7.5, 3.5, 5.5), 1, 1);
  c.Stroke(colour, 1.2);
  c.p.drawLine(QPointF(12.5, 13), QPointF(8.5, 14.5));
}

void Monitor(Canvas& c, const QRectF& screen, const QColor& colour) {
  c.Outlined(colour);
  c.p.drawRect(screen);
  c.Fill(kInk);
  // The stand follows the screen's centre and needs 3 units of room below it. A screen at (0.5,
  // 1.5) of 9 x 7 has mid 5 and bottom 8.5, so the neck runs from y 9 to 10.5 and the foot from
  // 10.5 to 11.5.
  const qreal mid = screen.center().x();
  c.p.drawRect(QRectF(mid - 1, screen.bottom() + 0.5, 2, 1.5));
  c.p.drawRect(QRectF(mid - 3, screen.bottom() + 2, 6, 1));
}

// A small arrow in the lower right corner: the record lives on another system.
void RemoteBadge(Canvas& c) {
  // The badge paints over whatever is in that corner, so call this after the main shape.
  c.Outlined(kOrange, kWhite);
  c.p.drawEllipse(QRectF(9.5, 9.5, 6, 6));
  c.Stroke(kWhite, 1.2);
  c.p.drawLine(QPointF(11, 14), QPointF(14, 11));
  c.p.drawLine(QPointF(14, 11), QPointF(12, 11));
  c.p.drawLine(QPointF(14, 11), QPointF(14, 13));
}

void Globe(Canvas& c, const QRectF& r, const QColor& colour) {
  c.Outlined(colour.lighter(150), colour);
  c.p.drawEllipse(r);
  c.Stroke(colour, 0.8);
  // The meridian is an ellipse two fifths as wide as the globe around the same centre: for a width
  // of 12 it reaches 2.4 to either side.
  c.p.drawEllipse(QRectF(r.center().x() - r.width() / 5, r.top(), r.width() * 2 / 5, r.height()));
  c.p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void Padlock(Canvas& c, const QRectF& body) {
  c.Stroke(kInk, 1.2);
  // The shackle's arc starts 3 above the body, so the caller must leave that room: a body top of
  // 10.5 puts it at 7.5.
  c.p.drawArc(QRectF(body.left() + 1, body.top() - 3, body.width() - 2, 5), 0, 180 * 16);
  c.Outlined(kYellow);
  c.p.drawRect(body);
}

void Sheet(Canvas& c, const QColor& tint) {
  c.Outlined(kWhite);
  c.p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10.5, 1.5), QPointF(13.5, 4.5), QPointF(13.5, 14.5),
                             QPointF(3.5, 14.5)}));
  // One tint colours the whole page: as it is for the heading block, darkened for the three text
  // lines.
  c.Fill(tint);
  c.p.drawRect(QRectF(4, 2, 6, 3));
  c.Stroke(tint.darker(130), 1.0);
  for (int i = 0; i < 3; ++i) c.p.drawLine(QPointF(5, 7.5 + 2.2 * i), QPointF(12, 7.5 + 2.2 * i));
}

void Hash(Canvas& c, const QColor& colour) {
  c.Stroke(colour, 1.8);
  c.p.drawLine(QPointF(6, 2), QPointF(4.5, 14));
  c.p.drawLine(QPointF(11.5, 2), QPointF(10, 14));
  c.p.drawLine(QPointF(2, 5.5), QPointF(14, 5.5));
  c.p.drawLine(QPointF(1.5, 10.5), QPointF(13.5, 10.5));
}

void LineJack(Canvas& c, const QColor& colour) {
  c.Stroke(kInk, 1.5);
  c.p.drawLine(QPointF(1, 8), QPointF(6, 8));
  c.Outlined(colour);
  c.p.drawRoundedRect(QRectF(5.5, 4.5, 6, 7), 1, 1);
  c.Fill(kInk);
  c.p.drawRect(QRectF(11.5, 5.5, 3, 1.5));
  c.p.drawRect(QRectF(11.5, 9, 3, 1.5));
}

void Person(Canvas& c, qreal x, qreal y, qreal scale, const QColor& colour) {
  c.Outlined(colour);
  // x and y are the upper left corner of the figure, and the head is centred over shoulders 6 *
  // scale wide.
  c.p.drawEllipse(QRectF(x + 1.5 * scale, y, 3 * scale, 3 * scale));
  // The chord closes the upper half of a circle with a straight line, so the figure ends at y +
  // 6.2 * scale, not at the bottom of this rectangle.
  c.p.drawChord(QRectF(x, y + 3.2 * scale, 6 * scale, 6 * scale), 0, 180 * 16);
}

// ---- Tree pictures ----

QImage DrawTreePicture(int index) {
  // The background stays transparent. Each case paints from back to front, so the order of its
  // steps decides what covers what.
  Canvas c;
  switch (index) {
    case 0: {  // a table root: a folder
      c.Outlined(QColor(0xE8, 0xC0, 0x60), QColor(0x90, 0x68, 0x20));
      c.p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(14.5, 5),
                                 QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
      c.Fill(QColor(0xF6, 0xD8, 0x8A));
      c.p.drawRect(QRectF(2, 7, 12, 6));
      break;
    }
    case 1: {  // phone boxes: a booth
      c.Outlined(kRed);
      c.p.drawRoundedRect(QRectF(3.5, 0.5, 9, 15), 1.5, 1.5);
      c.Fill(QColor(0xD8, 0xEE, 0xFF));
      c.p.drawRect(QRectF(5, 3, 6, 7));
      c.Fill(kWhite);
      c.p.drawRect(QRectF(5, 11.5, 6, 2));
      break;
    }
    case 2: DeskPhone(c, kPhoneBlue, false); break;     // local extension
    case 36: DeskPhone(c, kRemoteGrey, false); RemoteBadge(c); break;  // remote extension
    case 28: DeskPhone(c, kIpTeal, true); break;        // local extension with an IP phone
    case 25: DeskPhone(c, kIpTeal, true); RemoteBadge(c); break;       // remote one
    case 34: Headset(c, kSoftViolet); break;           // local software phone
    case 35: Headset(c, kSoftViolet); RemoteBadge(c); break;           // remote one
    case 37: {  // the Intercall extension: a phone that speaks
      DeskPhone(c, QColor(0x9A, 0x50, 0x30), false);
      c.Stroke(kGreen, 1.2);
      c.p.drawArc(QRectF(10, 0, 6, 6), -45 * 16, 90 * 16);
      c.p.drawArc(QRectF(8, -2, 10, 10), -45 * 16, 90 * 16);
      break;
    }
    case 4: {  // barring tables: no entry
      c.Outlined(kRed, QColor(0x80, 0x10, 0x10));
      c.p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      c.Fill(kWhite);
      c.p.drawRect(QRectF(4, 6.5, 8, 3));
      break;
    }
    case 5: {  // system timeouts: a clock
      c.Outlined(kWhite);
      c.p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      c.Stroke(kInk, 1.4);
      c.p.drawLine(QPointF(8, 8), QPointF(8, 4));
      c.p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
      break;
    }
    case 6: {  // public directory: a book
      c.Outlined(QColor(0x2A, 0x6A, 0x3A));
      c.p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
      c.Fill(kWhite);
      c.p.drawRect(QRectF(11, 2.5, 1.5, 11));
      c.p.drawRect(QRectF(5, 4, 4.5, 2));
      break;
    }
    case 7: LineJack(c, QColor(0x90, 0x90, 0x90)); break;  // trunk line
    case 26: LineJack(c, kIpTeal); Globe(c, QRectF(0.5, 9.5, 6, 6), kIpTeal); break;  // IP trunk line
    case 8: {  // call group: three people
      Person(c, 0.5, 4, 1.0, QColor(0x60, 0x80, 0xC0));
      Person(c, 9.5, 4, 1.0, QColor(0x60, 0x80, 0xC0));
      // The middle person comes last and larger, so it stands in front of the other two.
      Person(c, 4, 2, 1.3, kPhoneBlue);
      break;
    }
    case 9: {  // route: a way that forks
      c.Stroke(kGreen, 1.8);
      c.p.drawLine(QPointF(2, 8), QPointF(7, 8));
      c.p.drawLine(QPointF(7, 8), QPointF(12, 3.5));
      c.p.drawLine(QPointF(7, 8), QPointF(12, 12.5));
      c.Fill(kGreen);
      c.p.drawPolygon(QPolygonF({QPointF(14.5, 1.5), QPointF(10, 2), QPointF(14, 5.5)}));
      c.p.drawPolygon(QPolygonF({QPointF(14.5, 14.5), QPointF(10, 14), QPointF(14, 10.5)}));
      break;
    }
    // The padlock has to follow the globe, whose lower right part it covers.
    case 10: Globe(c, QRectF(0.5, 0.5, 12, 12), kPhoneBlue); Padlock(c, QRectF(9.5, 10.5, 6, 5)); break;  // VPN node
    case 13: {  // SMS services: a speech bubble
      c.Outlined(kWhite, kPhoneBlue);
      c.p.drawRoundedRect(QRectF(1.5, 2.5, 13, 8.5), 2.5, 2.5);
      c.p.drawPolygon(QPolygonF({QPointF(4, 10.5), QPointF(4, 14.5), QPointF(8, 10.5)}));
      c.Fill(kPhoneBlue);
      for (int i = 0; i < 3; ++i) c.p.drawEllipse(QRectF(4.2 + 3 * i, 6, 1.6, 1.6));
      break;
    }
    case 14: {  // numbering plan: a keypad
      c.Outlined(QColor(0xDD, 0xDD, 0xDD));
      c.p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
      c.Fill(kInk);
      // Nine keys, with columns and rows both starting at 3.5, 7 and 10.5.
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) c.p.drawRect(QRectF(3.5 + 3.5 * col, 3.5 + 3.5 * row, 2, 2));
      break;
    }
    case 15: Hash(c, QColor(0x70, 0x50, 0x30)); break;  // trunk number
    case 27: Hash(c, kIpTeal); Globe(c, QRectF(9.5, 9.5, 6, 6), kIpTeal); break;  // IP trunk number
    case 16: {  // parameters: a gear
      c.Stroke(QColor(0x60, 0x60, 0x70), 2.4);
      // Four bars through the centre, 45 degrees apart, give the gear its eight teeth.
      for (int i = 0; i < 4; ++i) {
        // Save and restore undo the move and the turn after each bar; without them every turn
        // would add to the one before.
        c.p.save();
        // Moving the origin to the middle of the picture first makes the rotation turn around (8,
        // 8) and not around the corner.
        c.p.translate(8, 8);
        c.p.rotate(45.0 * i);
        c.p.drawLine(QPointF(0, -7), QPointF(0, 7));
        c.p.restore();
      }
      // The disc hides the middle of the bars and leaves only their ends showing as teeth.
      c.Outlined(QColor(0x90, 0x90, 0xA0), QColor(0x60, 0x60, 0x70));
      c.p.drawEllipse(QRectF(3, 3, 10, 10));
      c.Fill(kWhite);
      c.p.drawEllipse(QRectF(6, 6, 4, 4));
      break;
    }
    case 17: {  // options: a checklist
      c.Outlined(kWhite);
      c.p.drawRect(QRectF(1.5, 2.5, 5, 5));
      c.p.drawRect(QRectF(1.5, 9.5, 5, 5));
      c.Stroke(kGreen, 1.5);
      // Only the upper box gets a tick, which runs a little past the box's edge.
      c.p.drawPolyline(QPolygonF({QPointF(2.5, 5), QPointF(4, 6.5), QPointF(7, 1.5)}));
      c.Stroke(kInk, 1.2);
      c.p.drawLine(QPointF(9, 5), QPointF(15, 5));
      c.p.drawLine(QPointF(9, 12), QPointF(15, 12));
      break;
    }
    case 18: {  // error messages: a warning sign
      c.Outlined(kYellow, QColor(0x90, 0x70, 0x00));
      c.p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 14.5), QPointF(1, 14.5)}));
      c.Stroke(kInk, 1.6);
      c.p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
      // A point drawn with the round pen, 1.6 wide, becomes the dot of the exclamation mark.
      c.p.drawPoint(QPointF(8, 12.5));
      break;
    }
    case 19: {  // charges documentation: a page and a coin
      Sheet(c, QColor(0x70, 0x90, 0xB0));
      // The coin goes over the lower right corner of the finished page.
      c.Outlined(kYellow, QColor(0xA0, 0x78, 0x00));
      c.p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
      break;
    }
    case 20: {  // speed dial: a flash
      c.Outlined(kYellow, QColor(0xA0, 0x78, 0x00));
      c.p.drawPolygon(QPolygonF({QPointF(9.5, 0.5), QPointF(3, 9), QPointF(7.5, 9), QPointF(5.5, 15.5),
                                 QPointF(13, 6), QPointF(8.5, 6)}));
      break;
    }
    case 23: {  // network: three linked nodes
      // The links come before the nodes, so that the circles cover the line ends.
      c.Stroke(kInk, 1.2);
      c.p.drawLine(QPointF(8, 4), QPointF(3.5, 12));
      c.p.drawLine(QPointF(8, 4), QPointF(12.5, 12));
      c.p.drawLine(QPointF(3.5, 12), QPointF(12.5, 12));
      c.Outlined(kIpTeal);
      c.p.drawEllipse(QRectF(5.5, 1, 5, 5));
      c.p.drawEllipse(QRectF(1, 9.5, 5, 5));
      c.p.drawEllipse(QRectF(10, 9.5, 5, 5));
      break;
    }
    case 24: {  // automatic selection: arrows that turn
      c.Stroke(kGreen, 1.8);
      // The third argument is a span, not an end: the arcs run from 30 to 180 and from 210 to 360
      // degrees. The arrowheads below sit at their 30 and 210 degree ends.
      c.p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
      c.p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
      c.Fill(kGreen);
      c.p.drawPolygon(QPolygonF({QPointF(13.5, 2), QPointF(14.5, 7), QPointF(10, 5.5)}));
      c.p.drawPolygon(QPolygonF({QPointF(2.5, 14), QPointF(1.5, 9), QPointF(6, 10.5)}));
      break;
    }
    case 29: {  // mail services: an envelope
      c.Outlined(kWhite);
      c.p.drawRect(QRectF(1.5, 3.5, 13, 9));
      c.Stroke(kInk, 1.0);
      c.p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
      break;
    }
    case 30: {  // CTI services: a computer beside a phone
      Monitor(c, QRectF(0.5, 1.5, 9, 7), QColor(0xB8, 0xD8, 0xF8));
      c.Outlined(kPhoneBlue);
      c.p.drawRoundedRect(QRectF(10.5, 6.5, 5, 8.5), 1.5, 1.5);
      break;
    }
    case 33: {  // web relay: a switch
      c.Outlined(kGreen, QColor(0x1A, 0x60, 0x28));
      // A corner radius of 3.5 is half the height of 7, which makes both ends fully round.
      c.p.drawRoundedRect(QRectF(1.5, 4.5, 13, 7), 3.5, 3.5);
      c.Outlined(kWhite);
      c.p.drawEllipse(QRectF(8.5, 5, 6, 6));
      break;
    }
    case 38: {  // the unified-communications app: a smartphone
      c.Outlined(kInk);
      c.p.drawRoundedRect(QRectF(4.5, 0.5, 7, 15), 1.5, 1.5);
      c.Fill(QColor(0x70, 0xB0, 0xF0));
      c.p.drawRect(QRectF(5.5, 2, 5, 10));
      c.Fill(kWhite);
      c.p.drawEllipse(QRectF(7.3, 12.8, 1.4, 1.4));
      break;
    }
    case 39: {  // company: a building
      c.Outlined(QColor(0xA0, 0xA8, 0xB8));
      c.p.drawRect(QRectF(3.5, 1.5, 9, 14));
      c.Fill(QColor(0x30, 0x50, 0x80));
      // Windows in four rows from y 3 to 12, 3 apart, and two columns at x 5 and 8.5.
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) c.p.drawRect(QRectF(5 + 3.5 * col, 3 + 3 * row, 2, 1.8));
      break;
    }
    default:
      // The range is checked here too, so an index outside it gives a null image. Inside it, the
      // factor 53 spreads the hues of indices without a case: 3 gives 159, while 11 gives 583,
      // which wraps to 223.
      if (index < 0 || index >= kTreeImageCount) return {};
      // Indices no table of today uses: a page in a colour of its own.
      Sheet(c, QColor::fromHsv((index * 53) % 360, 150, 200));
      break;
  }
  return c.Done();
}

// ---- Row pictures ----

// The glyph of a row image on the given band colour.
QImage DrawRowPicture(int glyph, std::uint32_t band) {
  // The band fills the whole picture, so it is opaque and suits only rows of that same band.
  Canvas c(platform::ColorFromRef(band));
  switch (glyph) {
    case 0:  // a line that is not IP
      LineJack(c, QColor(0x90, 0x90, 0x90));
      break;
    case 1:  // IP, with a registered user
      Globe(c, QRectF(0.5, 0.5, 12, 12), kIpTeal);
      // Drawn after the globe so that the user stands in front of it.
      Person(c, 9, 8, 1.0, kPhoneBlue);
      break;
    case 3:  // IP, without a user
      Globe(c, QRectF(0.5, 0.5, 12, 12), kIpTeal);
      break;
    // RowPicture passes 0 or an odd glyph, never the even number of a pair.
    default:
      return {};
  }
  return c.Done();
}

}  // namespace

// Returns the cached picture, drawing it at the first request. The result shares its pixels with
// the cache until one side changes, so a caller may paint on its copy without altering the cached
// one.
QImage TreePicture(int index) {
  if (index < 0 || index >= kTreeImageCount) return {};
  static std::array<QImage, kTreeImageCount> cache;
  QImage& picture = cache[static_cast<std::size_t>(index)];
  // A null image marks a slot not drawn yet. The cache has no lock, so calls must not overlap on
  // several threads.
  if (picture.isNull()) picture = DrawTreePicture(index);
  return picture;
}

// Works like TreePicture, with two pictures for each odd glyph: images 1 and 2 show glyph 1,
// images 3 and 4 glyph 3, on the light and the dark band. Index 0 is tested first because the even
// branch would turn it into glyph -1, which has no picture.
QImage RowPicture(int index) {
  if (index < 0 || index >= kRowImageCount) return {};
  static std::array<QImage, kRowImageCount> cache;
  QImage& picture = cache[static_cast<std::size_t>(index)];
  if (picture.isNull()) {
    // Odd images on the background colour, their pair n + 1 on the band colour.
    if (index == 0)
      picture = DrawRowPicture(0, kLightBand);
    else if (index % 2 == 1)
      picture = DrawRowPicture(index, kLightBand);
    else
      picture = DrawRowPicture(index - 1, kDarkBand);
  }
  return picture;
}

// Only the image is cached; the pixmap and icon are made anew at each call. QPixmap needs the GUI
// application to exist, so no icon can be made before that, while TreePicture has no such need.
QIcon TreeImage(int index) {
  const QImage picture = TreePicture(index);
  return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

QIcon RowImage(int index) {
  // A null picture becomes an empty icon, which callers can test with isNull().
  const QImage picture = RowPicture(index);
  return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}
