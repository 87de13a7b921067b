#pragma once
// Whether an extension answers for its company as operator or supervisor.
class CExtension;

// True when, in some working mode of the extension's company, the mode's
// operator is the extension or a group that has it as member, or when the
// company's supervisor is the extension or such a group. An extension whose
// company is not in the company list is no operator.
bool IsCompanyOperator(const CExtension& ext);
