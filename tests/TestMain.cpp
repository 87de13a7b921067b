// Runs every test inside one offscreen QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "shell/AppWiring.h"
#include "support/NameTable.h"
#include "support/ProcessReset.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  InstallQtHosts();
  testsupport::InstallNameTable();  // no test reaches a name server
  ::testing::InitGoogleTest(&argc, argv);
  // Many tests run in this process: each finds it as a fresh one.
  testsupport::ResetAroundEveryTest();
  return RUN_ALL_TESTS();
}
