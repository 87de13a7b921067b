#include "system/ui/SystemSheets.h"

#include <array>

#include "kit/RecordSheet.h"
#include "system/ui/AddAuxil.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kSystemParametersTitle = 625;  // System parameters
constexpr unsigned kVariousOptionsTitle = 643;    // Various options
constexpr unsigned kChargesTitle = 624;           // Charges documentation

constexpr std::uint32_t kNoEchoSuppressionBit = 0x80000000;  // options word A, bit 31

// The pages built so far; the sheets open on their first page (command 0).
constexpr std::array<RecordPageRow, 0> kSystemParameterPages{};
constexpr std::array<RecordPageRow, 0> kVariousOptionPages{};
constexpr std::array<RecordPageRow, 1> kChargesDocumentationPages{{
    {0, CAddAuxil::Make, nullptr, false},  // Auxiliary charge services
}};

void OpenSheet(unsigned titleId, RecordPageTable pages) {
  RunRecordSheet(LoadLangString(titleId), pages, CurrentPageContext(), 0);
}

}  // namespace

RecordPageTable SystemParameterPages() { return kSystemParameterPages; }
RecordPageTable VariousOptionPages() { return kVariousOptionPages; }
RecordPageTable ChargesDocumentationPages() { return kChargesDocumentationPages; }

bool IsOffLine(const PageContext& context) { return !context.connected; }

bool IsExpansionUnit(const PageContext& context) { return context.systemType >= 10 && context.systemType <= 12; }

bool IsAboveInstaller(const PageContext& context) { return context.profileLevel > 1; }

bool OffersEchoSuppression(const PageContext& context) {
  return IsAboveInstaller(context) && (context.optionsA & kNoEchoSuppressionBit) == 0;
}

void OpenSystemParametersSheet() { OpenSheet(kSystemParametersTitle, SystemParameterPages()); }
void OpenVariousOptionsSheet() { OpenSheet(kVariousOptionsTitle, VariousOptionPages()); }
void OpenChargesDocumentationSheet() { OpenSheet(kChargesTitle, ChargesDocumentationPages()); }
