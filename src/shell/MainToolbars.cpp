#include "shell/MainToolbars.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <map>

#include "shell/AppCommands.h"
#include "shell/CommandActions.h"

namespace {

constexpr std::array<unsigned, 21> kMainButtons{
    kCmdLanguage, kCmdReadFile, kCmdSaveFile, kCmdNewConfiguration, 0,
    kCmdConnect, kCmdDisconnect, kCmdRefresh, kCmdReset, kCmdSaveOnPbx, kCmdUserProfile,
    kCmdCheckConfiguration, kCmdTableReset, kCmdDateTime, 0,
    kCmdEquipment, kCmdTables, kCmdDiagnostic, kCmdDocumentConfiguration, 0,
    kCmdAbout,
};
constexpr std::array<unsigned, 1> kResetButtons{kCmdResetPending};

// The style's standard icons, each made once: the style reads and decodes its
// image files for every icon it makes, and each main window asks again for
// every toolbar button's. Kept while the style is the application's.
const QIcon& StandardIcon(QStyle::StandardPixmap pixmap) {
  static QPointer<QStyle> madeBy;
  static auto* icons = new std::map<QStyle::StandardPixmap, QIcon>;  // lives until exit, as the style
  QStyle* style = QApplication::style();
  if (madeBy != style) {
    icons->clear();
    madeBy = style;
  }
  auto it = icons->find(pixmap);
  if (it == icons->end()) it = icons->emplace(pixmap, style->standardIcon(pixmap)).first;
  return it->second;
}

}  // namespace

std::span<const unsigned> MainToolbarButtons() { return kMainButtons; }
std::span<const unsigned> ResetToolbarButtons() { return kResetButtons; }

QIcon CommandIcon(unsigned commandId) {
  QStyle::StandardPixmap pixmap;
  switch (commandId) {
    case kCmdLanguage: pixmap = QStyle::SP_FileDialogListView; break;
    case kCmdReadFile: pixmap = QStyle::SP_DialogOpenButton; break;
    case kCmdSaveFile: pixmap = QStyle::SP_DialogSaveButton; break;
    case kCmdNewConfiguration: pixmap = QStyle::SP_FileIcon; break;
    case kCmdConnect: pixmap = QStyle::SP_DriveNetIcon; break;
    case kCmdDisconnect: pixmap = QStyle::SP_DialogCloseButton; break;
    case kCmdRefresh: pixmap = QStyle::SP_BrowserReload; break;
    case kCmdReset: pixmap = QStyle::SP_BrowserStop; break;
    case kCmdSaveOnPbx: pixmap = QStyle::SP_ArrowUp; break;
    case kCmdUserProfile: pixmap = QStyle::SP_DirHomeIcon; break;
    case kCmdCheckConfiguration: pixmap = QStyle::SP_DialogApplyButton; break;
    case kCmdTableReset: pixmap = QStyle::SP_TrashIcon; break;
    case kCmdDateTime: pixmap = QStyle::SP_MediaSeekForward; break;
    case kCmdEquipment: pixmap = QStyle::SP_ComputerIcon; break;
    case kCmdTables: pixmap = QStyle::SP_FileDialogDetailedView; break;
    case kCmdDiagnostic: pixmap = QStyle::SP_MessageBoxInformation; break;
    case kCmdDocumentConfiguration: pixmap = QStyle::SP_FileDialogContentsView; break;
    case kCmdAbout: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case kCmdResetPending: pixmap = QStyle::SP_MessageBoxWarning; break;
    default: return QIcon();
  }
  return StandardIcon(pixmap);
}

void FillToolbar(QToolBar* toolbar, std::span<const unsigned> buttons, CCommandActions& actions) {
  for (unsigned id : buttons) {
    if (id == 0) {
      toolbar->addSeparator();
    } else {
      toolbar->addAction(actions.Action(id));
    }
  }
}
