#include "shell/MainWindow.h"

#include "kit/Tab.h"
#include "shell/CommandHandlers.h"
#include "shell/NexaloView.h"
#include "shell/Tree.h"
#include "equipment/ui/PortMonitors.h"

MainWindowParts AssembleMainWindow() {
  MainWindowParts parts;
  parts.frame = std::make_unique<CSplitterFrame>(InstallCommandHandlers);
  // The splitter's left column is the navigation tree, which owns the
  // configuration image: it starts as a new configuration.
  parts.tree = new CTree;
  parts.frame->SetTreePane(parts.tree);
  // The middle column is the table list, which the tree fills.
  parts.list = new CTab;
  parts.frame->SetListPane(parts.list);
  // The right-hand column's other pane is the equipment view.
  parts.equipment = InstallEquipmentView(parts.frame.get());
  parts.tree->InitialUpdate();
  // The T0 and S0 monitors wait hidden for a click on an ISDN port (the ping
  // monitor comes with the equipment view).
  CreatePortPopups();
  return parts;
}
