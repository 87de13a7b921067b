/*
 * Computes key counts and key positions from a phone model's record, with fixed fallbacks when
 * there is no record. ModuleKeyOffset is the base for the module choices: both
 * KeyNumberToModuleSlot and LastKeyOfChoice add its result to the phone's own keys.
 * GetPositionCells first asks GetModulePosition and works out a page column only for keys on the
 * phone itself.
 */
#include "extensions/KeyLayout.h"

#include <algorithm>


namespace {

bool HasNamedKinds(const IpPhoneModelInfo* model) { return model && model->module1Name && *model->module1Name; }

// [condition] as 1 or 0.
int B(bool condition) { return condition ? 1 : 0; }

}  // namespace

int ClampKeyCount(long long count) {
  return static_cast<int>(std::clamp<long long>(count, 0, kMaxKeyCount));
}

// With 7 choices half is 3, so choices 1..3 are that many modules of the first kind and choice 5
// is two of the second.
int ModuleKeyOffset(const IpPhoneModelInfo* model, int choice) {
  if (!model) return 0;
  const int half = model->moduleChoiceCount / 2;
  if (HasNamedKinds(model) && choice > half) return (choice - half) * model->module2Keys;
  return choice * model->module1Keys;
}

int KeyNumberToModuleSlot(const IpPhoneModelInfo* model, int f, int n, bool skip) {
  const int choices = model ? model->moduleChoiceCount : 1;
  const int phoneKeys = model ? model->keyCount : 0;
  for (int i = 0; i < choices; ++i) {
    if (skip && (i == 1 || i == 2)) continue;
    if (phoneKeys + ModuleKeyOffset(model, i) - f + 1 == n) return i;
  }
  return -1;
}

int LastKeyOfChoice(const IpPhoneModelInfo* model, int k) {
  if (!model) return 8;
  return model->keyCount + ModuleKeyOffset(model, std::max(k, 0));
}

KeyModulePosition GetModulePosition(const IpPhoneModelInfo* model, int modelCode, int r, int f, int dssChoice) {
  KeyModulePosition pos;
  const int x = f + r - 1;  // zero-based key index
  const int width = !model ? 0 : HasNamedKinds(model) ? model->module2Keys : model->module1Keys;
  const int phoneKeys = model ? model->keyCount : 0;
  // Keys of the phone itself keep module 0, and the width test also prevents a division by zero
  // below.
  if (x < phoneKeys || width <= 0) return pos;
  pos.module = (x - phoneKeys) / width + 1;
  const int e = (x - phoneKeys) % width;
  const int w = width;
  if (IsYealinkModel(modelCode)) {
    int s = 0;
    // When half a module holds an odd number of keys, the second half starts on an odd e, so one
    // half needs its left and right swapped. With w = 38 and choice 1, e = 19 gives s = 1 and
    // column 3; with choice 3, e = 0 gives column 2.
    if ((w / 2) % 2 == 1 && ((2 * e < w && dssChoice > 2) || (2 * e >= w && dssChoice <= 2))) s = 1;
    pos.column = ((e & 1) ^ s) + 2 * B(2 * e >= w) + 1;
  } else if (modelCode == 51) {
    pos.column = ((e & 1) ^ 1) + 2 * B(2 * e >= w) + 1;
  } else if (IsGrandstreamModel(modelCode) || (IsSnomModel(modelCode) && !IsSnomGroupModel(modelCode))) {
    // Splits the module into four quarters: with w = 20, e = 0..4 is column 1, 5..9 column 2,
    // 10..14 column 3 and 15..19 column 4.
    pos.column = 2 * e < w ? B(4 * e >= w) + 1 : B(2 * e >= (3 * w) / 2) + 3;
  } else {
    pos.column = B(2 * e >= w) + 1;
  }
  return pos;
}

KeyPositionCells GetPositionCells(const IpPhoneModelInfo* model, int modelCode, int r, int f, int dssChoice) {
  KeyPositionCells cells;
  const KeyModulePosition pos = GetModulePosition(model, modelCode, r, f, dssChoice);
  if (pos.module > 0) {
    cells.dss = std::to_string(pos.module);
    cells.col = std::to_string(pos.column);
    return cells;
  }
  if (!model) return cells;
  const int n = f + r;
  const int lines = model->sideKeyCount;
  const int phoneKeys = model->keyCount;
  const int pages = model->keyPages;
  if (n <= lines) {
    cells.col = "L";
  } else if (pages == 2) {
    // Shares the keys after the side keys evenly: with 4 side keys and 20 in all, 5..12 are in
    // column 1 and 13..20 in column 2.
    cells.col = n - (lines + 1) / 2 > phoneKeys / 2 ? "2" : "1";
  } else if (pages > 2) {
    const int perPage = phoneKeys / pages;
    if (perPage > 0) cells.col = std::to_string((n - lines - 1) / perPage + 1);
  }
  return cells;
}

std::vector<std::string> DssChoiceTexts(const IpPhoneModelInfo* model, bool limited) {
  const int n = (!model || limited) ? 1 : std::max(model->moduleChoiceCount, 1);
  std::vector<std::string> rows{"+ 0 DSS"};
  for (int i = 1; i < n; ++i) {
    if (!HasNamedKinds(model)) {
      rows.push_back("+ " + std::to_string(i) + " DSS");
    } else if (i <= n / 2) {
      // Halves the choices as ModuleKeyOffset does, so a row's text matches the keys it adds; the
      // two must change together.
      rows.push_back("+ " + std::to_string(i) + " DSS (" + model->module1Name + ")");
    } else {
      rows.push_back("+ " + std::to_string(i - n / 2) + " DSS (" + model->module2Name + ")");
    }
  }
  return rows;
}

int ModelFirstKey(int modelCode) {
  const IpPhoneModelInfo* model = FindIpPhoneModel(modelCode);
  return model ? model->firstKeyDefault : 1;
}

int ModelKeyCount(int modelCode, int firstKey) {
  const IpPhoneModelInfo* model = FindIpPhoneModel(modelCode);
  if (!model) return 8;
  // Calculated in long long so that an extreme first key cannot overflow before the clamp.
  const long long count = model->keysIncludeLines ? static_cast<long long>(model->keyCount) - firstKey + 1
                                                  : model->keyCount;
  return ClampKeyCount(count);
}

int StoredFirstKey(int extensionModel, int firstKey, int pageModelCode) {
  if (IsAastraModel(pageModelCode) || IsYealinkModel(extensionModel) || IsPanasonicModel(extensionModel)) return 1;
  return firstKey;
}
