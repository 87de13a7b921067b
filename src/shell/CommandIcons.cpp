#include "shell/CommandIcons.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <map>

#include "shell/AppCommands.h"

namespace {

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
