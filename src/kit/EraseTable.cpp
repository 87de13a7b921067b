#include "kit/EraseTable.h"

#include "extensions/KeyReferences.h"
#include "kit/NexaloApp.h"
#include "kit/TableModule.h"
#include "store/PbxLink.h"
#include "ui_helpers/ui/PageHelpers.h"

namespace {

struct KindTexts {
  int kind;
  unsigned titleId;
  unsigned questionId;
  std::uint32_t referenceType;
};
// Title, question and the type of the programmable keys that can point at the rows.
constexpr KindTexts kKindTexts[] = {
    {TK_EXTENSIONS, 215, 214, kKeyTypeObject},            // Extensions erase
    {TK_GROUPS, 216, 213, kKeyTypeObject},                // Call groups erase
    {TK_TRUNK_LINES, 481, 482, kKeyTypeObject},           // Trunk lines erase
    {TK_TRUNK_NUMBERS, 494, 495, kKeyTypeObject},         // Trunk numbers erase
    {TK_ROUTES, 508, 509, kKeyTypeObject},                // Routes erase
    {TK_COMPANIES, 1985, 1986, 0},                        // Companies erase
    {TK_PUBLIC_DIRECTORY, 462, 463, kKeyTypePublicDirectory},  // Public directory entry erase
    {TK_BARRING_TABLES, 718, 719, 0},                     // Barring tables erase
    {TK_DDI, 835, 834, 0},                                // DDI tables erase
    {TK_LEAST_COST_ROUTING, 769, 770, 0},                 // Carrier L.C.R. erase
    {TK_VPN, 947, 948, 0},                                // Network nodes erase
    {TK_EXPANSIONS, 1794, 1795, 0},                       // Expansions erase
    {TK_WEB_RELAY, 1828, 1829, 0},                        // Web relays erase
};

}  // namespace

// A PBX before generation 5 loads an IP phone's settings only at a restart.
void NoteResetAfterErase(const EraseOutcome& outcome) {
  CNexaloApp& app = theApp();
  if (outcome.resetNeeded && app.PbxGeneration < 5 && PbxLink().IsConnected())
    NoteResetRequired(1201, app.ResetPending);  // The new setting will be effective only after pabx's reset
}

EraseKind EraseKindTemplate(int kind) {
  EraseKind entry;
  for (const KindTexts& texts : kKindTexts) {
    if (texts.kind != kind) continue;
    entry.titleId = texts.titleId;
    entry.questionId = texts.questionId;
    entry.referenceType = texts.referenceType;
    entry.lastToFirst = kind != TK_EXTENSIONS;  // extensions go in list order
  }
  return entry;
}

