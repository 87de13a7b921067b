// The live views show the texts the PBX holds (Windows-1252, one byte per
// letter) as their letters: the port monitors' status column, the equipment
// view's port texts, channel labels and cabinet list as drawn on the screen
// and on the printout, in diagnostic mode too; and the configuration
// document keeps the PBX's one byte per letter in its file, whose name the
// command shows with the system name's letters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "../shell/LinkFixture.h"
#include "document/ui/SelPrnDt.h"
#include "equipment/ui/PopupS0.h"
#include "equipment/ui/PopupT0.h"
#include "equipment/ui/PortMonitors.h"
#include "image/ConfigImage.h"
#include "kit/AppMessages.h"
#include "kit/NexaloApp.h"
#include "platform/Programs.h"
#include "platform/ui/Dialog.h"
#include "shell/AppCommands.h"
#include "shell/AppWiring.h"
#include "shell/LinkSupervision.h"
#include "shell/NexaloView.h"
#include "shell/SplitterFrame.h"
#include "store/DataMem.h"
#include "support/ConfigFixture.h"
#include "system/EquipmentModel.h"
#include "system/PortStates.h"
#include "system/PortTypes.h"

// A namespace of its own: the e2e files compile in batches, whose file-local
// names must not meet.
namespace linktest::pbx_text {
namespace {

using testsupport::ConfigBuilder;

// An extension without a number, known by its name, with an IP phone on the
// Ethernet port; and an expansion cabinet named with accents.
constexpr std::uint16_t kJose = 0x8009;
const std::string kJoseHeld = "Jos\xE9";  // as the PBX holds it
const std::string kJoseShown = "José";
constexpr std::uint16_t kExpansionNameToken = 0x3C03;
constexpr std::uint16_t kExpansion = 0x1302;  // expansion 2

// A paint engine that keeps the texts drawn with it and draws nothing: what
// the screen or the paper would show as letters.
class TextEngine : public QPaintEngine {
 public:
  TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text().toStdString()); }
  Type type() const override { return QPaintEngine::User; }

  std::vector<std::string> texts;
};

// The screen: a device of that engine.
class TextRecorder : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<std::string>& Texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight: return 4000;
      case PdmWidthMM:
      case PdmHeightMM: return 1000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 0x7fffffff;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  mutable TextEngine engine_;
};

// The paper: a printer whose pages are A4 at 300 dots per inch, printed
// with that engine.
class TextPrinter : public QPrinter {
 public:
  TextPrinter() { setEngines(&print_, &engine_); }
  const std::vector<std::string>& Texts() const { return engine_.texts; }

 private:
  class Pages : public QPrintEngine {
   public:
    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    QVariant property(PrintEnginePropertyKey key) const override {
      if (key == PPK_QPageLayout) return QVariant::fromValue(Layout());
      if (key == PPK_Resolution) return kDpi;
      return {};
    }
    bool newPage() override { return true; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric metric) const override {
      const QRect page = Layout().paintRectPixels(kDpi);
      switch (metric) {
        case QPaintDevice::PdmWidth: return page.width();
        case QPaintDevice::PdmHeight: return page.height();
        case QPaintDevice::PdmWidthMM: return 190;
        case QPaintDevice::PdmHeightMM: return 277;
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY: return kDpi;
        case QPaintDevice::PdmDepth: return 32;
        case QPaintDevice::PdmNumColors: return 0x7fffffff;
        case QPaintDevice::PdmDevicePixelRatio: return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
      }
    }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

   private:
    static constexpr int kDpi = 300;
    static QPageLayout Layout() {
      return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                         QPageLayout::Millimeter);
    }
  };
  Pages print_;
  TextEngine engine_;
};

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One node-state entry as the PBX sends it: card, port, flag, state, the
// destination key (high byte first), TEI, channel.
Bytes NodeEntry(int card, int port, int flag, int state, std::uint16_t key, int tei, int channel) {
  return {static_cast<std::uint8_t>(card), static_cast<std::uint8_t>(port), static_cast<std::uint8_t>(flag),
          static_cast<std::uint8_t>(state), static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key),
          static_cast<std::uint8_t>(tei), static_cast<std::uint8_t>(channel)};
}
// One card-state entry: the port, its state (flag 0) and the destination key.
Bytes CardEntry(int port, int state, std::uint16_t key) {
  return {0x00, static_cast<std::uint8_t>(port), 0x00, static_cast<std::uint8_t>(state),
          static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key), 0x00, 0x00};
}

// A text that shows bytes, not letters: the replacement character, or a
// letter of Windows-1252 read twice ("Ã©").
bool LooksGarbled(const std::string& text) {
  return text.find("\xEF\xBF\xBD") != std::string::npos || text.find("\xC3\x83") != std::string::npos ||
         text.find("\xC3\x82") != std::string::npos;
}

class PbxTextLiveViewsTest : public LinkFixture {
 protected:
  // The office as read from the PBX, with the named extension, an ISDN
  // plug-in (T0 port 1/04, S0 port 1/06) and the named expansion cabinet.
  void ConnectWithNames() {
    ConnectAndRead();
    testsupport::LoadItems(ConfigBuilder()
                               .Card(1, CARD_PLUG_IN, PLUGIN_4BCA, PLUGIN_ISDN_BRI, PLUGIN_NONE, PLUGIN_NONE)
                               .Number(TOKEN_PORT_OPTIONS, 0x0106, PORT_OPT_S0_SIDE)
                               .Extension(kJose, 0x0000, "", kJoseHeld)
                               .Text(0x011D, kJose, "c0a80019\x7f" "13c4")
                               .Text(kExpansionNameToken, kExpansion, "B\xFCr\xF6")
                               .Items());
    theApp().EquipmentShown = 1;
    ASSERT_NE(CNexaloView::Instance(), nullptr);
    View().SetCabinet(0);
    View().OnRelayout();
  }
  void EnterDiagnosticMode() {
    ASSERT_TRUE(Command(kCmdDiagnostic));
    ASSERT_EQ(theApp().DiagnosticMode, 1);
  }
  CNexaloView& View() { return *CNexaloView::Instance(); }

  // What the view draws on the screen.
  std::vector<std::string> Screen() {
    TextRecorder screen;
    QPainter painter(&screen);
    View().Draw(painter);
    painter.end();
    return screen.Texts();
  }
  // What the printout puts on paper: the print preview, as the command
  // runs it (its pages are pictures, which keep no letters), then the same
  // pages on a printer that keeps the texts.
  std::vector<std::string> Printout() {
    bool previewed = false;
    QTimer::singleShot(50, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w); preview && preview->isVisible()) {
          previewed = true;
          preview->reject();
        }
    });
    EXPECT_TRUE(Command(kCmdPrintPreview));
    EXPECT_TRUE(previewed);
    TextPrinter paper;
    View().PaintPages(paper, 1, std::numeric_limits<int>::max());
    return paper.Texts();
  }
};

// The texts of the view and of its printout, outside and in diagnostic
// mode: each held name as its letters, and nothing shown as raw bytes.
TEST_F(PbxTextLiveViewsTest, TheEquipmentViewAndItsPrintoutShowTheHeldNamesAsLetters) {
  ConnectWithNames();
  enum Where { kScreen = 1, kPaper = 2, kBoth = 3 };
  struct Case {
    const char* what;
    bool diagnostic;
    int where;
    std::string text;
  };
  const std::vector<Case> cases{
      {"the Ethernet port's label", false, kBoth, "E." + kJoseShown + " (IP)"},
      {"the cabinet list", false, kBoth, "EXP 2-Bürö"},
      // Port 1/00 (the reception, 200) in a call with the named extension.
      {"a port's text during a call", true, kBoth, "200/E." + kJoseShown},
      // The named extension's phone in a call with 201, as the poll relabels
      // it; the printout relabels the list as the configuration is.
      {"the Ethernet port's label during a call", true, kScreen, "E." + kJoseShown + "/E.201"},
      {"the Ethernet port's label printed", true, kPaper, "E." + kJoseShown},
      {"the cabinet list in diagnostic mode", true, kBoth, "EXP 2-Bürö"},
  };
  for (const bool diagnostic : {false, true}) {
    SCOPED_TRACE(diagnostic ? "diagnostic mode" : "configuration");
    if (diagnostic) {
      EnterDiagnosticMode();
      fake_.SetCardPortStates(1, CardEntry(0, 4, kJose));
      fake_.SetNodePortStates(0x0000, NodeEntry(0, 0, 0x09, 4, office::kDesk, 0x80, 1));
      // Poll steps until card 1 and the CPU card's node have both been asked.
      ASSERT_TRUE(Pump([&] {
        PollTick();
        bool labelled = false;
        for (const CDiagnEth& l : TheEquipmentLabels().eth)
          labelled |= l.id == kJose && l.label.find('/') != std::string::npos;
        return labelled && TheDiagnosticState().destination[1][0] == kJose;
      }));
    }
    const std::vector<std::string> screen = Screen();
    const std::vector<std::string> paper = Printout();
    for (const Case& c : cases) {
      if (c.diagnostic != diagnostic) continue;
      SCOPED_TRACE(c.what);
      if (c.where & kScreen) {
        EXPECT_TRUE(Holds(screen, c.text)) << ::testing::PrintToString(screen);
      }
      if (c.where & kPaper) {
        EXPECT_TRUE(Holds(paper, c.text)) << ::testing::PrintToString(paper);
      }
    }
    for (const std::string& text : screen) EXPECT_FALSE(LooksGarbled(text)) << text;
    for (const std::string& text : paper) EXPECT_FALSE(LooksGarbled(text)) << text;
  }
}

// The T0 and S0 monitors show the named extension a channel talks to by its
// letters.
TEST_F(PbxTextLiveViewsTest, ThePortMonitorsShowANamedExtensionAsLetters) {
  ConnectWithNames();
  EnterDiagnosticMode();
  struct Case {
    unsigned message;
    int port;
    int channel;
  };
  for (const Case& c : {Case{platform::WM_SHOW_T0_MONITOR, 4, 1}, Case{platform::WM_SHOW_S0_MONITOR, 6, 5}}) {
    SCOPED_TRACE(c.port);
    CPortPopup& popup = c.message == platform::WM_SHOW_T0_MONITOR ? static_cast<CPortPopup&>(T0Popup())
                                                                  : static_cast<CPortPopup&>(S0Popup());
    platform::PostMessageTo(AppMessageTarget(), c.message, 1, static_cast<platform::LPARAM>(c.port));
    ASSERT_TRUE(Pump([&] { return popup.isVisible(); }));
    fake_.SetNodePortStates(static_cast<std::uint16_t>(0x0100 | c.port), NodeEntry(1, c.port, 0, 4, kJose, 5, c.channel));
    PollTick();
    ASSERT_TRUE(Pump([&] { return popup.RowImage(c.channel) == 1; }));
    EXPECT_EQ(popup.CellText(c.channel, CPortPopup::kStatusColumn), "E." + kJoseShown);
    HidePopups();
  }
}

class NoProgram : public platform::ProgramStarter {
 public:
  NoProgram() : previous_(platform::CurrentProgramStarter()) { platform::SetProgramStarter(this); }
  ~NoProgram() override { platform::SetProgramStarter(previous_); }
  platform::StartResult StartDetached(const std::string&, const std::vector<std::string>&) override {
    return platform::StartResult::Missing;
  }

 private:
  platform::ProgramStarter* previous_;
};

std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The document file is written in the PBX's code page: each held name keeps
// its one byte per letter, converted neither way. The command shows the
// names as letters: the extensions to print the keys of, and the file's
// name made of the system name.
TEST_F(PbxTextLiveViewsTest, TheDocumentKeepsTheHeldBytesAndTheCommandShowsLetters) {
  ConnectWithNames();
  testsupport::LoadItems(ConfigBuilder()
                             .Text(0x2701, ID_SYSTEM, "Caf\xE9 Cr\xE8me")
                             .Number(0x2404, 0x2000, kJose)
                             .Text(0x2402, 0x2000, "Op\xE9rateurs")
                             .Text(0x2104, 0x0202, "Si\xE8ge")
                             .Text(0x2102, 0x0202, "0612345678")
                             .PublicDirEntry(2, 0x7FFF, 0, "0298765432", "H\xF4tel")
                             // Both phones with keys; the desk's first key calls the named extension.
                             .Number(0x0118, kJose, 20)
                             .Text(0x011F, kJose, "1\x7f" "30")
                             .Text(0x011F, office::kDesk, "1\x7f" "30")
                             .ProgrammableKey(office::kDesk, 0, 1, kJose)
                             .Items());
  InstallCommandHandlers();
  WireMainWindow(frame_.get());
  const QString previousDir = QDir::currentPath();
  QDir::setCurrent(tempDir_.path());
  NoProgram program;
  std::vector<std::string> extensionRows;
  platform::Dialog::SetModalHook<CSelPrnDt>([&](CSelPrnDt& d) {
    // The extensions, groups, trunk numbers, public directory and keys.
    const int boxes[] = {CSelPrnDt::kExtensionsBox, CSelPrnDt::kGroupsBox,        CSelPrnDt::kTrunkNumbersBox,
                         CSelPrnDt::kRoutesBox,     CSelPrnDt::kNumberingPlanBox, CSelPrnDt::kPublicDirectoryBox,
                         CSelPrnDt::kKeysBox};
    const bool ticked[] = {true, true, true, false, false, true, true};
    for (int i = 0; i < 7; ++i)
      if ((d.IsButtonChecked(boxes[i]) == platform::BST_CHECKED) != ticked[i]) d.PressButton(boxes[i]);
    const auto* combo = d.ControlAs<QComboBox>(CSelPrnDt::kExtensionCombo);
    for (int row = 0; combo && row < combo->count(); ++row) extensionRows.push_back(combo->itemText(row).toStdString());
    d.ComboSetCurSel(CSelPrnDt::kExtensionCombo, 0);  // all
    d.PressButton(platform::IDOK);
    return d.result();
  });
  const QString path = QDir(tempDir_.path()).filePath(QString::fromUtf8("Café_Crème.txt"));
  Prompts().Expect(platform::IDOK, "\n\n" + path.toStdString());
  ASSERT_TRUE(Command(kCmdDocumentConfiguration));
  QDir::setCurrent(previousDir);
  WireMainWindow(nullptr);
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_TRUE(Holds(extensionRows, kJoseShown)) << ::testing::PrintToString(extensionRows);

  const std::string document = ReadBytes(path);
  ASSERT_FALSE(document.empty());
  // The row of a section that holds a text, whole.
  const auto rowWith = [&](const std::string& text) {
    const std::size_t at = document.find(text);
    if (at == std::string::npos) return std::string();
    const std::size_t start = document.rfind('\n', at) + 1;
    return document.substr(start, document.find('\r', at) - start);
  };
  struct Case {
    const char* what;
    std::string text;      // found in the document
    std::string sameRow;   // and this on its row
  };
  const std::vector<Case> cases{
      {"an extension's name", "  Jos\xE9 ", "IP"},
      {"a group's name and member", "Op\xE9rateurs", "Jos\xE9"},
      {"a trunk number's name", "Si\xE8ge", "0612345678"},
      {"a public-directory entry's name", "H\xF4tel", "0298765432"},
      {"the heading of an extension's keys", "Ext. Jos\xE9 (", ""},
      {"a key that calls the named extension", "F1= E.Jos\xE9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string row = rowWith(c.text);
    EXPECT_FALSE(row.empty()) << c.text;
    EXPECT_NE(row.find(c.sameRow), std::string::npos) << row;
  }
  // No letter in UTF-8, none twice converted.
  EXPECT_EQ(document.find('\xC3'), std::string::npos);
}

}  // namespace
}  // namespace linktest::pbx_text
