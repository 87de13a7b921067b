#pragma once
// Where each programmable key of an extension sits in the configuration
// document: the table of the phone's own keys and the tables of its
// expansion (DSS) modules, as rows of cells. A cell names a key by its index
// in the extension's key list (0 = the first programmable key), or holds a
// text (a module's heading), or is empty. Plain arithmetic over the phone
// model's record; the document writer turns the cells into text.
#include <string>
#include <vector>

#include "ip/IpPhoneModels.h"

class CExtension;

namespace document {

struct KeyCell {
  int key = -1;            // key index, -1 for no key
  bool secondSet = false;  // a key of the phone's separate first group ("L")
  std::string text;        // shown when the cell names no key
};
using KeyRow = std::vector<KeyCell>;

// What the tables are computed from.
struct KeyTableParams {
  int firstKey = 1;   // A: the number of the first programmable key
  int keyCount = 0;   // N: the extension's programmable keys
  const IpPhoneModelInfo* model = nullptr;
  bool expansionSelection = false;  // the expansion-module selection is above 2
};

// The parameters of an extension: A from its stored first key, else from
// its model's (the caller has applied the model's defaults), N its key count.
// Both are kept within 0..1000, so no table addresses a key word past the
// extension's 1000.
KeyTableParams KeyTableParamsOf(const CExtension& ext);

// The table of the phone's own keys: three cells per row.
std::vector<KeyRow> KeysTableRows(const KeyTableParams& p);

// The expansion-module tables, by phone family.
enum class DssExporter { Dss6, Dss4, Dss4b, Dss4c };
// Yealink IP phones Dss4c; model 51 Dss4b; Grandstream IP phones and Snom IP
// phones outside the Snom model group Dss4; every other phone Dss6.
DssExporter DssExporterOf(const CExtension& ext);
// Six cells per row: one heading row naming up to three modules, then the
// keys of all modules together.
std::vector<KeyRow> Dss6Rows(const KeyTableParams& p);
// Four cells per row: per module a heading row ("DSS n") and its keys.
std::vector<KeyRow> Dss4Rows(const KeyTableParams& p);
std::vector<KeyRow> Dss4bRows(const KeyTableParams& p);
std::vector<KeyRow> Dss4cRows(const KeyTableParams& p);
std::vector<KeyRow> DssRows(DssExporter exporter, const KeyTableParams& p);
// Cells per row of an exporter's table.
int DssCellCount(DssExporter exporter);

}  // namespace document
