#pragma once
// A configuration image with the sample office loaded, for the tests of the
// labels and lists that look records up in it. The look-ups of the tables
// that have no module yet answer "no record" unless a test installs some.
#include <memory>

#include "shell/MainWindow.h"
#include "shell/Tree.h"
#include "image/ConfigImage.h"
#include "support/ConfigFixture.h"

namespace testsupport {

class LabelsFixture : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    MainWindowParts window = AssembleMainWindow();
    frame_ = std::move(window.frame);
    tree_ = window.tree;
    LoadSample();
  }
  void TearDown() override {
    ExpectRecordsFollowStoredItems();
    tree_ = nullptr;
    frame_.reset();
    ConfigFixture::TearDown();
  }
  const CExtension& Ext(std::uint16_t key) { return *TheConfigImage().extensions.FindByKey(key); }

  std::unique_ptr<CSplitterFrame> frame_;
  CTree* tree_ = nullptr;  // the frame's navigation tree
};

}  // namespace testsupport
