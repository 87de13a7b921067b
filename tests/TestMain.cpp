// Runs every test inside one offscreen QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "shell/AppWiring.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  InstallQtHosts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
