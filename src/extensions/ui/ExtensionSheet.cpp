/*
 * Ties the pages of the extension sheet to the command that opens each one, the function that
 * builds it and the rule that offers it. The rows are constant and reach callers through
 * ExtensionSheetPages; a row's rule leads to IsExtensionPageOffered, which turns the keys of the
 * context into records and leaves the verdict to ExtensionPageAllows. No selection is kept between
 * calls, so an answer holds only for the context it was given.
 */
#include "extensions/ui/ExtensionSheet.h"

#include <array>
#include <cstdint>

#include "extensions/Extension.h"
#include "ip/IpPhoneModels.h"
#include "extensions/ui/ACD.h"
#include "extensions/ui/ExtAlarm.h"
#include "extensions/ui/ExtAnsGp.h"
#include "extensions/ui/ExtDir.h"
#include "extensions/ui/ExtDiv.h"
#include "extensions/ui/ExtKeys.h"
#include "extensions/ui/ExtMobil.h"
#include "extensions/ui/ExtOpt.h"
#include "extensions/ui/ExtParam.h"
#include "extensions/ui/ExtPoa.h"
#include "extensions/ui/ExtRestr.h"
#include "extensions/ui/ExtRoute.h"
#include "extensions/ui/ExtTim.h"
#include "extensions/ui/ExtensionPage.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/SharedLines.h"
#include "extensions/ui/UserMsg.h"
#include "ip/ui/IpPhone.h"

namespace {

// The enum value is the index into kExtensionPages, so both must keep the same order. Evaluated at
// compile time for the rows below, an index past the end stops the build.
constexpr unsigned Command(ExtensionPage page) { return kExtensionPages[static_cast<std::size_t>(page)].command; }

// A row's rule receives the context alone, so the page is bound as a template argument.
template <ExtensionPage Page>
bool Offered(const PageContext& context) {
  return IsExtensionPageOffered(Page, context);
}

// Pages over every selected extension, pages over the first, and the list
// pages that read the selection themselves.
template <class Page>
platform::PropertyPage* ForKeys(const PageContext& context) {
  return new Page(context.keys);
}
template <class Page>
platform::PropertyPage* ForFirstKey(const PageContext& context) {
  // front() on an empty vector is undefined, so an empty selection passes key 0.
  return new Page(context.keys.empty() ? std::uint16_t{0} : context.keys.front());
}
platform::PropertyPage* MakeExtDir(const PageContext&) { return new CExtDir; }
platform::PropertyPage* MakeAcd(const PageContext&) { return new CACD(CACD::kOwnerExtension); }
platform::PropertyPage* MakeSharedLines(const PageContext&) { return new CSharedLines; }

// Command and rule of a row must name the same page, or a page would open under another page's
// conditions. The size is written out: a seventeenth row does not compile, but a removed one
// leaves a default-filled row at the end unless the number changes too.
constexpr std::array<RecordPageRow, 16> kPages{{
    {Command(EP_OPTIONS), ForKeys<CExtOpt>, Offered<EP_OPTIONS>, false},
    {Command(EP_PARAMETERS), ForKeys<CExtParam>, Offered<EP_PARAMETERS>, false},
    {Command(EP_ROUTES), ForFirstKey<CExtRoute>, Offered<EP_ROUTES>, false},
    {Command(EP_BARRING), ForFirstKey<CExtRestr>, Offered<EP_BARRING>, false},
    {Command(EP_KEYS), ForKeys<CExtKeys>, Offered<EP_KEYS>, true},
    {Command(EP_DIRECTORY), MakeExtDir, Offered<EP_DIRECTORY>, false},
    {Command(EP_DIVERSIONS), ForKeys<CExtDiv>, Offered<EP_DIVERSIONS>, false},
    {Command(EP_ACD), MakeAcd, Offered<EP_ACD>, false},
    {Command(EP_IP_PHONE), ForKeys<CIpPhone>, Offered<EP_IP_PHONE>, false},
    {Command(EP_DDI), ForKeys<CExtPoa>, Offered<EP_DDI>, false},
    {Command(EP_MOBILITY), ForKeys<CExtMobil>, Offered<EP_MOBILITY>, false},
    {Command(EP_ALARMS), ForKeys<CExtAlarm>, Offered<EP_ALARMS>, false},
    {Command(EP_ANSWER_GROUPS), ForKeys<CExtAnsGp>, Offered<EP_ANSWER_GROUPS>, false},
    {Command(EP_USER_MESSAGES), ForFirstKey<CUserMsg>, Offered<EP_USER_MESSAGES>, false},
    {Command(EP_TIMEOUTS), ForKeys<CExtTim>, Offered<EP_TIMEOUTS>, false},
    {Command(EP_SHARED_LINES), MakeSharedLines, Offered<EP_SHARED_LINES>, false},
}};

}  // namespace

RecordPageTable ExtensionSheetPages() { return kPages; }

bool ExtensionPageAllows(int page, const std::vector<const CExtension*>& extensions) {
  // Must come first: the code below indexes the table with the page and reads front().
  if (extensions.empty() || page < 0 || page >= kExtensionPageCount) return false;
  const ExtensionPageInfo& info = kExtensionPages[static_cast<std::size_t>(page)];
  const CExtension& first = *extensions.front();
  for (const CExtension* ext : extensions) {
    if (info.localOnly && ext->IsRemote()) return false;
    // Comparing each extension with the first is enough to make them all alike. The first is also
    // compared with itself, so a single extension only has to have programmable keys.
    if (page == EP_KEYS && (!HasProgrammableKeys(*ext) || ext->HasIpPhone() != first.HasIpPhone() ||
                            ext->model != first.model || ext->company != first.company))
      return false;
    if (page == EP_IP_PHONE && !ext->HasIpPhone() && !ext->IsPreRegistered()) return false;
  }
  // The page's `several` flag counts from two extensions up: with it false, one extension passes
  // and three are refused.
  return extensions.size() == 1 || info.several;
}

bool IsExtensionPageOffered(int page, const PageContext& context) {
  if (context.connected && context.profileLevel == 0) return false;  // the User profile only looks
  std::vector<const CExtension*> extensions;
  // A key without a record is dropped, not refused: of three keys with one gone, two extensions
  // are judged. If none is left, the empty list makes ExtensionPageAllows answer false.
  for (std::uint16_t key : context.keys)
    if (const CExtension* ext = FindExtensionByKey(key)) extensions.push_back(ext);
  return ExtensionPageAllows(page, extensions);
}
