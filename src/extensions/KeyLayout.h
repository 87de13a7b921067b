#pragma once
// Where the programmable keys of a phone sit: how many keys the phone and its
// expansion (DSS) modules give for each module choice, on which module and in
// which column a key lies, and the key layout an extension takes from its
// phone model. Plain arithmetic over the model record; no Qt.
#include <cstdint>
#include <string>
#include <vector>

#include "ip/IpPhoneModels.h"

// The most programmable keys an extension holds (the size of its key words).
inline constexpr int kMaxKeyCount = 1000;

// A key count from an item, a record or an edit, kept within 0..1000.
int ClampKeyCount(long long count);

// Keys that module choice i adds to the phone's own: with named module kinds
// and i above half the choices, (i - C/2) modules of the second kind, else i
// modules of the first kind. 0 without a record.
int ModuleKeyOffset(const IpPhoneModelInfo* model, int choice);

// The first module choice i (0 .. C-1; only 0 without a record) for which
// the phone's keys plus the choice's, counted from key f, number n; choices 1
// and 2 are not considered with `skip`. -1 when none fits.
int KeyNumberToModuleSlot(const IpPhoneModelInfo* model, int f, int n, bool skip);

// The last key number of module choice k: 8 without a record, else the
// phone's keys plus the choice's.
int LastKeyOfChoice(const IpPhoneModelInfo* model, int k);

// The module (0: the phone itself) and column of the key in row r when the
// first key number is f and `dssChoice` the chosen module choice.
struct KeyModulePosition {
  int module = 0;
  int column = 0;
};
KeyModulePosition GetModulePosition(const IpPhoneModelInfo* model, int modelCode, int r, int f, int dssChoice);

// The "DSS" and "Col" cells of row r (empty when they show nothing).
struct KeyPositionCells {
  std::string dss;
  std::string col;
};
KeyPositionCells GetPositionCells(const IpPhoneModelInfo* model, int modelCode, int r, int f, int dssChoice);

// The rows of the module choice combo: "+ 0 DSS", then "+ i DSS (kind)" or
// "+ i DSS" up to the model's choices (one row only when `limited` or without
// a record).
std::vector<std::string> DssChoiceTexts(const IpPhoneModelInfo* model, bool limited);

// The first key of the model's phone: the model's default first key, 1
// without a record.
int ModelFirstKey(int modelCode);
// The key count of the model's phone with its keys counted from `firstKey`:
// 8 without a record; the model's key count, or, when its keys run from key
// 1 up to that count, the count less the first key plus 1. Kept within
// 0..1000.
int ModelKeyCount(int modelCode, int firstKey);

// The first key that item 0x11F stores for the page's model: 1 for an Aastra
// page model or an extension of its own Yealink or Panasonic model, else
// `firstKey`, the page model's first key.
int StoredFirstKey(int extensionModel, int firstKey, int pageModelCode);
