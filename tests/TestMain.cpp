// Runs every test inside one offscreen QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "shell/AppWiring.h"
#include "support/NameTable.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  InstallQtHosts();
  testsupport::InstallNameTable();  // no test reaches a name server
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
