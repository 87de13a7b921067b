#pragma once
// The program's main window as start-up assembles it: the splitter frame with
// the navigation tree, the table list and the equipment view in its columns,
// and the port monitors that wait hidden for a click on a port.
#include <memory>

#include "shell/SplitterFrame.h"

class CNexaloView;
class CTab;
class CTree;

struct MainWindowParts {
  std::unique_ptr<CSplitterFrame> frame;
  // The panes, owned by the frame.
  CTree* tree = nullptr;
  CTab* list = nullptr;
  CNexaloView* equipment = nullptr;
};

// Builds the main window: the frame, the tree (which starts a new
// configuration), the table list, the equipment view with the ping monitor,
// then the hidden T0 and S0 monitors. Start-up and every test or benchmark
// that shows the program's window call it.
MainWindowParts AssembleMainWindow();
