#pragma once
// The class name of a window as its source writes it ("CRecordSheet",
// "store::CResetMode"): tests log which dialogs opened. Most windows declare
// no Qt meta-object of their own, so the name comes from the type itself.
#include <string>

class QObject;

namespace testsupport {
std::string ClassName(const QObject& object);
}  // namespace testsupport
