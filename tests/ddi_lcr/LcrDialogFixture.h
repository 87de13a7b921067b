#pragma once
// The least-cost-routing dialogs as the tree opens them, over the trunk
// dialogs' lines and routes and a few carriers, dialling codes, scales and
// extensions:
//  carriers 0 "Alpha" (macro 1, default route), 1 "Beta" (selection 0),
//           3 "Gamma" (route 1);
//  dialling codes 0x0A00 "Mobile" {333, 347}, 0x0A02 "Land" {0};
//  scales of Alpha: 0 Mobile, 1 Land, 2 Mobile; of Beta: 0 Mobile; of
//           Gamma: 5 with a code that does not exist, starting at 25:00;
//  extensions 201 Anna (0x80C9), 202 Bruno (0x8005), 299 on the HDLC
//           service port (0x8010), 301 of network node 1 (0x8405).
#include <cstdio>
#include <string>
#include <vector>

#include "../trunks/TrunkDialogFixture.h"
#include "ddi_lcr/ui/LcrTable.h"
#include "support/FakeLink.h"

namespace lcrtest {

constexpr std::uint16_t kAlpha = 0x0B00, kBeta = 0x0B01, kGamma = 0x0B03;
constexpr std::uint16_t kMobile = 0x0A00, kLand = 0x0A02;
constexpr std::uint16_t kAnna = 0x80C9, kBruno = 0x8005, kService = 0x8010, kFar = 0x8405;

inline std::vector<testsupport::ConfigItem> LcrDialogItems() {
  std::vector<testsupport::ConfigItem> items = trunkstest::TrunkDialogItems();
  testsupport::ConfigBuilder b;
  b.Extension(kAnna, 0x0201, "201", "Anna")
      .Extension(kBruno, 0x0202, "202", "Bruno")
      .Extension(kService, 0xFEFE, "299", "Svc")
      .Extension(kFar, 0x0201, "301", "Far");
  b.DialCode(kMobile, "Mobile", "333,347").DialCode(kLand, "Land", "0");
  b.Carrier(kAlpha, "Alpha", "1", 0x7FFF).Carrier(kBeta, "Beta", "", 0).Carrier(kGamma, "Gamma", "", 0x0301);
  b.Scale(kAlpha, 0, kMobile, 0x7C, 0x0800, 0x1200, 1200, 500)
      .Scale(kAlpha, 1, kLand, 0x80, 0x0000, 0x1700, 300, 0)
      .Scale(kAlpha, 2, kMobile, 0x03, 0x1600, 0x0600, 100, 0)
      .Scale(kBeta, 0, kMobile, 0x7C, 0x0800, 0x1200, 900, 0)
      .Scale(kGamma, 5, 0x0A07, 0x7C, 0x1900, 0x1200, 700, 0);
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

using testsupport::RefusingLink;
using trunkstest::kIpLine;
using trunkstest::kLine00;
using trunkstest::kLine01;
using trunkstest::kRemoteLine;
using trunkstest::kRoute0;
using trunkstest::kRoute1;
using trunkstest::kRoute3;

class LcrDialogFixture : public trunkstest::TrunkDialogFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override { return LcrDialogItems(); }

  // Runs a command of the least-cost-routing menus with `keys` selected.
  template <class D>
  int Run(unsigned command, const std::vector<std::uint16_t>& keys, const std::function<void(D&)>& drive) {
    return RunCommand<D>(TK_LEAST_COST_ROUTING, command, keys, drive);
  }
  // Opens the System node's leaf of `key` as a double click does.
  void OpenSystemLeaf(std::uint32_t key) {
    const auto& leaves = tree->Root(TK_SYSTEM).leaves;
    for (int leaf = 0; leaf < static_cast<int>(leaves.size()); ++leaf)
      if (leaves[static_cast<std::size_t>(leaf)]->key == key) tree->OpenItem(TK_SYSTEM, leaf);
  }
  // The requests a link was sent: "w3103/0b00=Alpha|" for a write (NULs as
  // "|"), "d3107/0b00" for a delete.
  static std::vector<std::string> Requests(const testsupport::FakeLink& link) {
    std::vector<std::string> requests;
    for (const auto& frame : link.sent) {
      if (frame.size() < 11) continue;
      const unsigned code = frame[5] << 8 | frame[6];
      char head[32];
      std::snprintf(head, sizeof head, "%c%04x/%04x", code == 0xFF03 ? 'd' : 'w', frame[9] << 8 | frame[10],
                    frame[7] << 8 | frame[8]);
      std::string text(head);
      if (code != 0xFF03) {
        text += '=';
        for (std::size_t i = 11; i < frame.size(); ++i) text += frame[i] == 0 ? '|' : static_cast<char>(frame[i]);
      }
      requests.push_back(text);
    }
    return requests;
  }
  static std::vector<std::string> Rows(platform::ReportList* list, int column) {
    std::vector<std::string> rows;
    for (int row = 0; row < list->RowCount(); ++row) rows.push_back(list->CellText(row, column).toStdString());
    return rows;
  }
};

}  // namespace lcrtest
