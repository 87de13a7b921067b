#include "extensions/ExtensionOperator.h"

#include "extensions/Extension.h"

// The company records (operators per working mode, supervisor) are not in
// the configuration image yet: no company is known, so no extension is its
// operator.
bool IsCompanyOperator(const CExtension& /*ext*/) { return false; }
