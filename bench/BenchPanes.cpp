#include "BenchPanes.h"

#include "image/ConfigImage.h"
#include "kit/NexaloApp.h"
#include "platform/ui/Dialog.h"
#include "store/DataMem.h"

BenchPanes::~BenchPanes() {
  platform::Dialog::ClearModalHooks();
  tree.reset();
  tab.reset();
  DataMem().Clear();
  TheConfigImage().Clear();
  theApp().ResetState();
}

void BenchPanes::MakePanes() {
  tab = std::make_unique<CTab>();
  tree = std::make_unique<CTree>();
  tree->InitialUpdate();
}
