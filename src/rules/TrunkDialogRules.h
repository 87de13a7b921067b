#pragma once
// The rules of the trunk-line and route dialogs that need no window: which
// nodes a new line may be created on, the checks of a new line's node and id,
// the captions that name the selected lines or routes, and when the G729
// choice applies to the selected lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The nodes offered for a new trunk line, in list order: 0; 127 above the
// Installer profile, but only when the generation can make a key on node 127
// (none from generation 6, where node 127 sets the extension bit); then,
// for a type-9 (IP) port, the other network nodes as given.
std::vector<unsigned> NewTrunkLineNodes(bool aboveInstaller, bool ipPort, unsigned pbxGeneration,
                                        const std::vector<unsigned>& otherNodes);

// The key of a new line on `node` with the id typed as `idText` (read as a
// decimal number, empty as 0). Nothing with `errorId` set when refused: 181
// "Invalid Id!" for an id beyond 0..127 or a node and id that make no key
// (0x7FFF "none", or the extension bit), 180 "Node-Id couple already used!"
// for a line that exists.
std::optional<std::uint16_t> CheckNewTrunkLineKey(unsigned node, std::string_view idText, unsigned pbxGeneration,
                                                  unsigned& errorId);

// "Trunk line" for fewer than two keys, else "Trunk lines", a blank, and the
// labels without type of the lines that exist, joined by ", " (the program's text).
std::string TrunkLinesCaption(const std::vector<std::uint16_t>& keys);

// Whether "G729 compression disabled" applies: no line, at least one IP line,
// or every line on a port of type 7 (T2).
bool OffersG729Choice(const std::vector<std::uint16_t>& keys);

// "Route" for fewer than two keys, else "Routes", a blank, and the route
// numbers in decimal joined by "," ("Routes 1,3,5").
std::string RouteSelectionTitle(const std::vector<std::uint16_t>& keys);
