/*
 * Demangles an object's run-time type into a readable class name.
 */
#include "ClassName.h"

#include <cxxabi.h>

#include <QObject>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace testsupport {

std::string ClassName(const QObject& object) {
  const char* mangled = typeid(object).name();
  int status = 0;
  // The demangler allocates its buffer with malloc, so std::free must release it.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace testsupport
