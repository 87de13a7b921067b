/*
 * Builds and tears down the main window for a benchmark; both paths null the pane pointers before
 * releasing the frame, so neither pointer outlives its window.
 */
#include "BenchPanes.h"

#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Dialog.h"
#include "store/DataMem.h"

BenchPanes::~BenchPanes() {
  platform::Dialog::ClearModalHooks();
  tree = nullptr;
  tab = nullptr;
  frame.reset();
  DataMem().Clear();
  TheConfigImage().Clear();
  theApp().ResetState();
}

void BenchPanes::MakePanes() {
  tree = nullptr;
  tab = nullptr;
  frame.reset();
  MainWindowParts parts = AssembleMainWindow();
  frame = std::move(parts.frame);
  tab = parts.list;
  tree = parts.tree;
}
