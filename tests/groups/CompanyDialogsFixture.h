#pragma once
// The company table of the wired program over a small configuration with
// three companies, the operator group and a few extensions, for the tests of
// the company, working-mode and holiday dialogs. Writes are read back from
// the data memory (off line) or in order from a recording link (on line).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/TableModule.h"
#include "platform/ui/Dialog.h"
#include "support/FakeLink.h"
#include "trunks/TrunksModuleFixture.h"

namespace companytest {

using testsupport::ConfigBuilder;
using Texts = std::vector<std::string>;

class CompanyDialogsFixture : public trunkstest::TrunksModuleFixture {
 protected:
  // Companies 0 "Main", 1 "Branch" and 3 "Annex"; groups 0x2000 "690" (the
  // operator group, members 201 and 202) and 0x2001 "691"; extensions 201
  // and 202 of company 0, 203 of company 1; company 0 has the modes 0
  // "Holidays mode", 1 "Day mode" and 2 "Night mode".
  std::vector<testsupport::ConfigItem> Items() const override {
    return ConfigBuilder()
        .Text(0x7001, 0x0000, "Main")
        .Text(0x7001, 0x0001, "Branch")
        .Text(0x7001, 0x0003, "Annex")
        .Text(0x27A0, 0x0500, "Holidays mode")
        .Text(0x27A1, 0x0500, "Day mode")
        .Text(0x27A2, 0x0500, "Night mode")
        .Text(0x27A0, 0x0501, "Holidays mode")
        .Text(0x27A1, 0x0501, "Day mode")
        .Text(0x27A0, 0x0503, "Holidays mode")
        .Text(0x27A1, 0x0503, "Day mode")
        .Text(0x2401, 0x2000, "690")
        .Text(0x2402, 0x2000, "OPERATOR")
        .Text(0x2404, 0x2000, "8001\x7f" "8002")
        .Text(0x2401, 0x2001, "691")
        .Extension(0x8001, 0x0101, "201", "Anna")
        .Extension(0x8002, 0x0102, "202", "Bruno")
        .Extension(0x8003, 0x0103, "203", "Carla")
        .Number(0x012F, 0x8003, 1)
        .Items();
  }
  void TearDown() override {
    platform::Dialog::ClearModalHooks();
    TrunksModuleFixture::TearDown();
  }

  CTableModule& Module() { return *tree->Module(TK_COMPANIES); }
  // Runs a company command with the companies of these numbers selected,
  // as the menu does; false when the command is grey.
  bool RunCommand(unsigned command, const std::vector<std::uint16_t>& selected) {
    SelectLeaves(TK_COMPANIES, selected);
    theApp().SelectedTableKind = TK_COMPANIES;
    Module().UpdateMenus();
    if (!Module().IsMenuCommandEnabled(command)) return false;
    tree->OnCommand(command, 0);
    platform::DrainPostedMessages();
    return true;
  }
};

}  // namespace companytest
