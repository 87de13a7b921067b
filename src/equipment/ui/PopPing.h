#pragma once
// The ping monitor: a modeless window beside the CPU card of the equipment
// view in diagnostic mode. It lists up to four IP devices the PBX reports
// behind its Ethernet card and one address of the user's own; the poll step
// pings the ticked ones and shows the PBX's answer in "msec".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

namespace platform {
class ReportList;
}

class CPopPing : public platform::Dialog {
 public:
  static constexpr int kList = 1020;
  static constexpr int kFirstCheck = 1212;  // 1212 .. 1216, one per row
  static constexpr int kExit = 1560;
  static constexpr int kCheckCount = 5;
  static constexpr int kMaxDevices = 4;

  struct Row {
    bool hasNode = false;
    std::uint16_t node = 0;
    std::uint32_t address = 0;
    bool active = false;
    bool own = false;  // added by the user
  };

  explicit CPopPing(QWidget* parent = nullptr);

  // Fills the rows from a node-data block: NUL-separated hexadecimal fields,
  // node then address, at most four pairs; an empty field ends the list.
  void SetDevices(const std::uint8_t* data, int length);
  // The addresses of the active rows among the first five, in row order.
  std::vector<std::uint32_t> GetCheckedValues() const;
  // Empties the "msec" column.
  void ClearResults();
  // "msec" of the n-th active row (from 0): the text, "Err" for an empty one
  // or one that begins with "0".
  void SetResult(const std::string& text, int n);
  // The click on check box kFirstCheck + i.
  void OnRowCheck(int i);
  // The Exit button: the monitor no longer watches, the view redraws, hidden.
  void OnClose();

  // Set by the program: the monitor stops watching and the view redraws.
  std::function<void()> closed;

  const std::vector<Row>& Rows() const { return rows_; }
  platform::ReportList* List() const { return list_; }

 protected:
  void OnCommand(int id, platform::Notice notice) override;
  void reject() override;

 private:
  void RefillList();
  void ShowBoxes();

  platform::ReportList* list_ = nullptr;
  std::vector<Row> rows_;
};

// The program's ping monitor (created hidden at start-up); null before that.
CPopPing* ThePingMonitor();
void SetPingMonitor(CPopPing* monitor);
