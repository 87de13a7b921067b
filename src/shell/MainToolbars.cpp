/*
 * Lists the toolbar buttons as command ids and turns such a list into QToolBar entries, asking
 * CCommandActions for the action of each id.
 */
#include "shell/MainToolbars.h"

#include <QToolBar>

#include "shell/AppCommands.h"
#include "shell/CommandActions.h"

namespace {

// The size is written out: with fewer ids than 21, the array would end in zeros, which FillToolbar
// shows as extra separators.
constexpr std::array<unsigned, 21> kMainButtons{
    kCmdLanguage, kCmdReadFile, kCmdSaveFile, kCmdNewConfiguration, 0,
    kCmdConnect, kCmdDisconnect, kCmdRefresh, kCmdReset, kCmdSaveOnPbx, kCmdUserProfile,
    kCmdCheckConfiguration, kCmdTableReset, kCmdDateTime, 0,
    kCmdEquipment, kCmdTables, kCmdDiagnostic, kCmdDocumentConfiguration, 0,
    kCmdAbout,
};
constexpr std::array<unsigned, 1> kResetButtons{kCmdResetPending};

}  // namespace

std::span<const unsigned> MainToolbarButtons() { return kMainButtons; }
std::span<const unsigned> ResetToolbarButtons() { return kResetButtons; }

void FillToolbar(QToolBar* toolbar, std::span<const unsigned> buttons, CCommandActions& actions) {
  for (unsigned id : buttons) {
    if (id == 0) {
      toolbar->addSeparator();
    } else {
      toolbar->addAction(actions.Action(id));
    }
  }
}
