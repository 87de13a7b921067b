/*
 * Builds three property sheets from constant page tables and opens them. A table row pairs a page
 * number with a function that makes the page and, where the page is not unconditional, a predicate
 * over the page context. An Open function passes its title and table to OpenSheet, which takes the
 * current context and runs the sheet, so the predicates judge the state at that moment. Nothing is
 * kept between two openings.
 */
#include "system/ui/SystemSheets.h"

#include <array>

#include "ip/ui/OptVOIP.h"
#include "kit/RecordSheet.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/AnnPred.h"
#include "system/ui/Disables.h"
#include "system/ui/DocAdd.h"
#include "system/ui/DocPrint.h"
#include "system/ui/EchoDel.h"
#include "system/ui/ExpConf.h"
#include "system/ui/Music.h"
#include "system/ui/OptConf.h"
#include "system/ui/RemAcc.h"
#include "system/ui/SysType.h"
#include "system/ui/SystemId.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kSystemParametersTitle = 625;  // System parameters
constexpr unsigned kVariousOptionsTitle = 643;    // Various options
constexpr unsigned kChargesTitle = 624;           // Charges documentation

constexpr std::uint32_t kNoEchoSuppressionBit = 0x80000000;  // options word A, bit 31

// A page of these sheets is made for the system record (no key). Each row's
// command is the page's own number: the sheets always open on their first page.
template <class Page>
platform::PropertyPage* MakePage(const PageContext&) {
  return new Page;
}

constexpr std::array<RecordPageRow, 6> kSystemParameterPages{{
    {316, MakePage<CSysType>, IsOffLine, false},
    {180, MakePage<CSystemId>, nullptr, false},
    {340, MakePage<CExpConf>, IsExpansionUnit, false},
    {181, MakePage<CRemAcc>, nullptr, false},
    {199, MakePage<CMusic>, nullptr, false},
    {326, MakePage<CAnnPred>, nullptr, false},
}};
constexpr std::array<RecordPageRow, 4> kVariousOptionPages{{
    {182, MakePage<COptConf>, nullptr, false},
    {184, MakePage<COptVOIP>, nullptr, false},
    {319, MakePage<CEchoDel>, OffersEchoSuppression, false},
    {183, MakePage<CDisables>, IsAboveInstaller, false},
}};
// The auxiliary charge services page comes last, after the two call-record pages.
constexpr std::array<RecordPageRow, 3> kChargesDocumentationPages{{
    {186, MakePage<CDocAdd>, nullptr, false},
    {187, MakePage<CDocPrint>, nullptr, false},
    {426, CAddAuxil::Make, nullptr, false},  // Auxiliary charge services
}};

// The context is fetched anew for every opening, so a changed connection or profile shows at the
// next opening.
void OpenSheet(unsigned titleId, RecordPageTable pages) {
  RunRecordSheet(LoadLangString(titleId), pages, CurrentPageContext(), 0);
}

}  // namespace

// The arrays have static storage, so a table that merely refers to their rows stays valid after
// the return.
RecordPageTable SystemParameterPages() { return kSystemParameterPages; }
RecordPageTable VariousOptionPages() { return kVariousOptionPages; }
RecordPageTable ChargesDocumentationPages() { return kChargesDocumentationPages; }

bool IsOffLine(const PageContext& context) { return !context.connected; }

// Both ends count: 10 and 12 pass, 9 and 13 do not.
bool IsExpansionUnit(const PageContext& context) { return context.systemType >= 10 && context.systemType <= 12; }

// Strictly greater: level 1 fails, level 2 passes.
bool IsAboveInstaller(const PageContext& context) { return context.profileLevel > 1; }

// Both conditions must hold: level 2 with options word 0x00000001 shows the page, with 0x80000001
// it does not.
bool OffersEchoSuppression(const PageContext& context) {
  return IsAboveInstaller(context) && (context.optionsA & kNoEchoSuppressionBit) == 0;
}

void OpenSystemParametersSheet() { OpenSheet(kSystemParametersTitle, SystemParameterPages()); }
void OpenVariousOptionsSheet() { OpenSheet(kVariousOptionsTitle, VariousOptionPages()); }
void OpenChargesDocumentationSheet() { OpenSheet(kChargesTitle, ChargesDocumentationPages()); }
