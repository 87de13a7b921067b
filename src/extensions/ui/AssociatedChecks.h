#pragma once
// What the extension pages check of the extensions they edit against the
// extension that names each of them as associated (its father phone) before
// they save a diversion or a mobility number.
#include <cstdint>
#include <string_view>
#include <vector>

class CExtension;

// False when, for one of the extensions, the extension naming it as
// associated is the target (byKey) or a member of the target group.
bool CheckDiversionLoop(const std::vector<const CExtension*>& extensions, bool byKey, std::uint16_t target);
// False when, for one of the extensions, the extension naming it as
// associated is the one the text names.
bool CheckAssociated(const std::vector<const CExtension*>& extensions, std::string_view text);
