/*
 * Ties each page command to a factory and to a test of the current selection. The rows take their
 * commands from kTrunkNumberPages by position, so that table, its enum and these rows have to
 * change together. TrunkNumberPageAllows holds the selection rule for all rows and judges the
 * records as they are at the call.
 */
#include "trunks/ui/TrunkNumberSheet.h"

#include <array>

#include "trunks/ui/TkIpConf.h"
#include "trunks/ui/TkListTk.h"
#include "trunks/ui/TkNDestPage.h"
#include "trunks/ui/TkNOpt.h"
#include "trunks/ui/TkNTim.h"
#include "trunks/ui/TrunkMsg.h"
#include "trunks/ui/TrunkNumberPage.h"
#include "trunks/ui/TrunkNumberPages.h"

namespace {

// Fixes the page position at compile time, so that each row gets its own test taking only the
// context.
template <int Page>
bool Offered(const PageContext& context) {
  return TrunkNumberPageAllows(Page, context.keys);
}

// Serves the pages whose constructor needs nothing but the keys; the caller receives the new page.
template <class Page>
platform::PropertyPage* ForKeys(const PageContext& context) {
  return new Page(context.keys);
}

platform::PropertyPage* MakeLines(const PageContext& context) {
  return new CTkListTk(context.keys, CTkListTk::Mode::Sheet);
}
platform::PropertyPage* MakeIpConf(const PageContext& context) {
  return new CTkIpConf(context.keys, CTkIpConf::Mode::Page);
}

constexpr unsigned Command(int page) { return kTrunkNumberPages[static_cast<std::size_t>(page)].command; }

constexpr std::array<RecordPageRow, 8> kPages{{
    {Command(TNP_LINES), MakeLines, Offered<TNP_LINES>, false},
    {Command(TNP_OPTIONS), ForKeys<CTkNOpt>, Offered<TNP_OPTIONS>, false},
    {Command(TNP_GREETINGS), ForKeys<CTrunkMsg>, Offered<TNP_GREETINGS>, false},
    {Command(TNP_IP), MakeIpConf, Offered<TNP_IP>, true},
    {Command(TNP_DESTINATIONS), ForKeys<CTkNDest1>, Offered<TNP_DESTINATIONS>, false},
    {Command(TNP_DATA_DESTINATIONS), ForKeys<CTkNDest2>, Offered<TNP_DATA_DESTINATIONS>, false},
    {Command(TNP_ND_DESTINATION), ForKeys<CTkNDestND>, Offered<TNP_ND_DESTINATION>, false},
    {Command(TNP_MAX_DURATION), ForKeys<CTkNTim>, Offered<TNP_MAX_DURATION>, false},
}};

}  // namespace

RecordPageTable TrunkNumberSheetPages() { return kPages; }

bool TrunkNumberPageAllows(int page, const std::vector<std::uint16_t>& keys) {
  std::vector<const CTrunkNumber*> numbers;
  for (std::uint16_t key : keys)
    if (const CTrunkNumber* tn = FindTrunkNumberRecord(key)) numbers.push_back(tn);
  // Keys without a record were dropped above, so two keys of which one was erased count as a
  // single number.
  if (numbers.empty() || page < 0 || page >= static_cast<int>(std::size(kTrunkNumberPages))) return false;
  const TrunkNumberPageInfo& info = kTrunkNumberPages[static_cast<std::size_t>(page)];
  if (numbers.size() > 1 && !info.several) return false;
  // The first number is the only one here: the IP page does not allow several, so larger
  // selections have already been refused.
  if (info.command == kCmdTknIpPage && !numbers.front()->ipNumber) return false;
  if (info.perMode)
    for (const CTrunkNumber* tn : numbers)
      if (tn->company != numbers.front()->company) return false;
  return true;
}
