#pragma once
// The program's main window with its table list and navigation tree for a
// benchmark that loads a configuration into the image and times a module, a
// dialog, a sheet or the read itself over it. A fixture makes the window after its own
// settings (profile, PBX generation) and feeds its items; going, it leaves the
// program as a fresh start finds it: no dialog hooks, the window gone, the
// data memory, the image and the application's state cleared.
#include <memory>

#include "kit/Tab.h"
#include "shell/MainWindow.h"
#include "shell/Tree.h"

struct BenchPanes {
  BenchPanes() = default;
  BenchPanes(const BenchPanes&) = delete;
  BenchPanes& operator=(const BenchPanes&) = delete;
  ~BenchPanes();

  // The main window as start-up assembles it (the tree with the first set-up
  // of a new configuration).
  void MakePanes();

  std::unique_ptr<CSplitterFrame> frame;
  // The frame's panes.
  CTab* tab = nullptr;
  CTree* tree = nullptr;
};
