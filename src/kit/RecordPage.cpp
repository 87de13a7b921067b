/*
 * Keeps the page's keys and turns each setter's result into go on or stop. The setter has already
 * run when Write is entered, so callers must return on false.
 */
#include "kit/RecordPage.h"

#include <utility>

#include "kit/SetterStop.h"

CRecordPage::CRecordPage(std::vector<std::uint16_t> keys, QWidget* parent)
    : platform::PropertyPage(parent), keys_(std::move(keys)) {}

bool CRecordPage::Write(bool written) {
  if (!written) return StopAfterFailedWrite();
  return !IsStopped();
}

bool CRecordPage::StopAfterFailedWrite() {
  if (!IsStopped()) StopAfterFailedSetter(*this);
  return false;
}
