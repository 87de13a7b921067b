/*
 * Supplies the trunk-line sheet's single page row: a factory that builds the options page from the
 * context's keys, and a test that offers it for a non-empty selection.
 */
#include "trunks/ui/TrunkLineSheet.h"

#include <array>

#include "trunks/ui/TkLOpt.h"
#include "trunks/ui/TrunkLineCommands.h"

namespace {

platform::PropertyPage* MakeTkLOpt(const PageContext& context) { return new CTkLOpt(context.keys); }
// The options of at least one selected line.
bool OffersTkLOpt(const PageContext& context) { return !context.keys.empty(); }

constexpr std::array<RecordPageRow, 1> kTrunkLinePages{{
    {kCmdTrunkLineOptions, MakeTkLOpt, OffersTkLOpt, false},
}};

}  // namespace

RecordPageTable TrunkLineSheetPages() { return kTrunkLinePages; }
