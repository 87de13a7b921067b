#pragma once
// The IP-phone page of one extension, opened the way the user opens it: the
// extension's leaf alone selected, then the page's item of the extension menu.
#include <cstdint>
#include <functional>

class CIpPhone;
class CTree;
namespace platform {
class PropertySheet;
}

namespace testsupport {

// Opens the page on the extension and hands the sheet and the page to
// `drive`; the sheet is cancelled afterwards unless `drive` ended it with OK,
// and the messages posted meanwhile are handled. Fails the test when the menu
// greys the item or the sheet does not open on the page.
void RunIpPhonePage(CTree& tree, std::uint16_t extension,
                    const std::function<void(platform::PropertySheet&, CIpPhone&)>& drive);

}  // namespace testsupport
