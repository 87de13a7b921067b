#pragma once
// The System node's sheets: "System parameters", "Various options" and
// "Charges documentation". Each is a record sheet without keys (its pages
// edit the system record) over its page table, in the order the sheet shows
// its pages; a page has its row once it is built. The conditions of the
// pages are read when the sheet opens.
#include "kit/PageTable.h"

// "System parameters": system type (off line only), identification,
// expansion configuration (expansion units only), remote access, music on
// hold, preset announcements.
RecordPageTable SystemParameterPages();
// "Various options": configuration options, VoIP options, then above the
// Installer profile the echo suppression (bit 31 of options word A clear)
// and the ISDN test.
RecordPageTable VariousOptionPages();
// "Charges documentation": call-record output, call-record print, auxiliary
// charge services.
RecordPageTable ChargesDocumentationPages();

// The conditions of those pages.
bool IsOffLine(const PageContext& context);                // the system type page
bool IsExpansionUnit(const PageContext& context);          // system type 10, 11 or 12
bool IsAboveInstaller(const PageContext& context);         // the ISDN test page
bool OffersEchoSuppression(const PageContext& context);    // also bit 31 of options word A clear

// Each runs its sheet (nothing is shown while the sheet has no page).
void OpenSystemParametersSheet();
void OpenVariousOptionsSheet();
void OpenChargesDocumentationSheet();
