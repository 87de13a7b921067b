#pragma once
// The system record as a test sets a state that no item gives: a system type
// below 6 (no PBX reports one; the loader reads it as 9), whose layouts exist
// only as equipment definitions. Everything an item gives is set through the
// item. A program test that leaves such a state says so to the tear-down
// comparison (RecordsLeftApart).
//
// Header only: the core tests (no Qt) and the program's tests share it.
#include "image/ConfigImage.h"

namespace testsupport {

struct SystemRecordByHand {
  static CSystemRecord& Record() { return TheConfigImage().system.record_; }
};

}  // namespace testsupport
