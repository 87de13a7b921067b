/*
 * Turns an extension's key numbering and its phone model's counts into table rows of key indexes.
 * KeyTableParamsOf gathers the inputs, CountsOf derives the working counts, and each table
 * function places keys by arithmetic before Finish blanks what the extension does not have. Key
 * number n sits at index n - A, which is why off (A - 1) is subtracted throughout. Without a model
 * the module tables come back empty, while the phone's own table falls back to a single column.
 * Nothing is kept between calls.
 */
#include "document/KeyTables.h"

#include <algorithm>
#include <vector>

#include "extensions/Extension.h"
#include "extensions/KeyLayout.h"

namespace document {

namespace {

using Int = long long;

// No table has more rows than the key words an extension holds (and two
// module headings per key at most), whatever the model or the stored values.
constexpr Int kMaxRows = 2 * kMaxKeyCount;

// The table arithmetic may run past either end of the key list; such an index becomes -1, an empty
// cell. Finish relies on this bound when it uses the index in its own list.
KeyCell Key(Int key, bool secondSet = false) {
  KeyCell cell;
  cell.key = key >= 0 && key < kMaxKeyCount ? static_cast<int>(key) : -1;
  cell.secondSet = secondSet && cell.key >= 0;
  return cell;
}

KeyCell Text(std::string text) {
  KeyCell cell;
  cell.text = std::move(text);
  return cell;
}

KeyRow HeadingRow(int cells, int module) {
  KeyRow row(static_cast<std::size_t>(cells));
  row[0] = Text("DSS " + std::to_string(module));
  return row;
}

// A negative count gives 0, so the loops below simply do not run.
Int RowCount(Int rows) { return std::clamp<Int>(rows, 0, kMaxRows); }

// Empties every cell whose key is not below the extension's key count, and
// every cell that repeats a key an earlier row showed.
std::vector<KeyRow> Finish(std::vector<KeyRow> rows, int keyCount) {
  std::vector<bool> shown(static_cast<std::size_t>(kMaxKeyCount), false);
  for (KeyRow& row : rows) {
    std::vector<int> keys;
    for (KeyCell& cell : row) {
      if (cell.key < 0) continue;
      if (cell.key >= keyCount || shown[static_cast<std::size_t>(cell.key)]) {
        cell = KeyCell{};
        continue;
      }
      keys.push_back(cell.key);
    }
    // Marked only after the whole row, so two equal keys in one row both stay, while the same key
    // in a later row is emptied.
    for (int key : keys) shown[static_cast<std::size_t>(key)] = true;
  }
  return rows;
}

// The model's counts, with E, the keys after the phone's own.
struct Counts {
  Int A, off, N, K, S, P, C, M, M2, E;
};
Counts CountsOf(const KeyTableParams& p) {
  Counts c{};
  c.A = p.firstKey;
  c.off = c.A - 1;
  c.N = p.keyCount;
  if (p.model) {
    c.K = p.model->keyCount;
    c.S = p.model->sideKeyCount;
    c.P = p.model->keyPages;
    c.C = p.model->moduleChoiceCount;
    c.M = p.model->module1Keys;
    c.M2 = p.model->module2Keys;
  }
  // Key numbers run up to N + off, and the first K belong to the phone. With A = 1, N = 60 and K =
  // 20, E is 40; with A = 3 the same N gives 42.
  c.E = c.N + c.off - c.K;
  return c;
}

}  // namespace

KeyTableParams KeyTableParamsOf(const CExtension& ext) {
  KeyTableParams p;
  // A stored first key wins over the extension's plain value. The clamp comes before the narrowing
  // to int.
  const long long first = ext.firstKeyItem.set ? ext.firstKeyItem.value : ext.firstKey;
  p.firstKey = std::clamp<long long>(first, 0, kMaxKeyCount);
  p.keyCount = ClampKeyCount(ext.keyCount);
  p.model = FindIpPhoneModel(ext.model);
  p.expansionSelection = ext.dssModule != 0;
  return p;
}

std::vector<KeyRow> KeysTableRows(const KeyTableParams& p) {
  const Counts c = CountsOf(p);
  std::vector<KeyRow> rows;
  if (!p.model) {
    // Without a model, keys up to number 8 are listed: A = 1 gives eight rows, A = 5 four.
    for (Int i = 0; i < RowCount(9 - c.A); ++i) rows.push_back({Key(i), {}, {}});
    return Finish(std::move(rows), p.keyCount);
  }
  const Int R = c.K - c.off;
  const Int H = (c.K - c.S) / 2;
  const int layout = 1 + (c.S > 0 ? 1 : 0) + (c.P > 1 ? 1 : 0);
  if (layout == 1) {
    for (Int i = 0; i < RowCount(R); ++i) rows.push_back({Key(i), {}, {}});
  } else if (layout == 2 && c.P > 1) {
    // Two halves side by side; a first key above 1 shortens only the left one. K = 10 and A = 3
    // give indexes 0 to 2 on the left and 3 to 7 on the right.
    for (Int i = 0; i < RowCount(c.K / 2); ++i) {
      KeyRow row(3);
      if (i < H - c.off) row[0] = Key(i);
      if (R - H + i < R) row[1] = Key(R - H + i);
      rows.push_back(std::move(row));
    }
  } else if (layout == 2) {
    for (Int i = 0; i < RowCount(std::max(c.S - c.off, H)); ++i) {
      KeyRow row(3);
      if (i < c.S - c.off) row[0] = Key(i, true);
      if (c.S + i < R) row[1] = Key(c.S + i);
      rows.push_back(std::move(row));
    }
  } else {
    // The separate group goes left, and the remaining keys are split into two halves of H. With K
    // = 22, S = 6 and A = 1, H is 8 and the columns hold 0 to 5, 6 to 13 and 14 to 21.
    for (Int i = 0; i < RowCount(std::max(c.S - c.off, H)); ++i) {
      KeyRow row(3);
      if (i < c.S - c.off) row[0] = Key(i, true);
      if (i - c.off + c.S < H - c.off + c.S) row[1] = Key(i - c.off + c.S);
      if (i - c.off + H + c.S < R) row[2] = Key(i - c.off + H + c.S);
      rows.push_back(std::move(row));
    }
  }
  return Finish(std::move(rows), p.keyCount);
}

DssExporter DssExporterOf(const CExtension& ext) {
  const bool ip = ext.HasIpPhone();
  if (ip && IsYealinkModel(ext.model)) return DssExporter::Dss4c;
  // Tested without regard to HasIpPhone, unlike the families around it.
  if (ext.model == 51) return DssExporter::Dss4b;
  if (ip && (IsGrandstreamModel(ext.model) || (IsSnomModel(ext.model) && !IsSnomGroupModel(ext.model))))
    return DssExporter::Dss4;
  return DssExporter::Dss6;
}

std::vector<KeyRow> Dss6Rows(const KeyTableParams& p) {
  const Counts c = CountsOf(p);
  std::vector<KeyRow> rows;
  if (!p.model || c.M <= 0) return rows;
  Int D = c.E / c.M;
  // More than three modules of the first size do not fit the six columns, so the keys are counted
  // again in the second size: E = 120 with M = 20 gives 6, then 3 with M2 = 40.
  if (D > 3) D = c.M2 > 0 ? c.E / c.M2 : 0;
  if (D <= 0) return rows;
  KeyRow heading(6);
  for (Int m = 0; m < std::min<Int>(D, 3); ++m) heading[static_cast<std::size_t>(2 * m)] = Text("DSS " + std::to_string(m + 1));
  rows.push_back(std::move(heading));
  // Each module fills two columns of Q keys. With K = 20, A = 1, E = 80 and D = 2, Q is 20 and the
  // columns start at indexes 20, 40, 60 and 80.
  const Int Q = c.E / (2 * D);
  const Int columns = 2 * std::min<Int>(c.C - 1, 3);
  for (Int r = 0; r < RowCount(Q); ++r) {
    KeyRow row(6);
    for (Int col = 0; col < std::min<Int>(columns, 6); ++col)
      row[static_cast<std::size_t>(col)] = Key(c.K - c.off + r + col * Q);
    rows.push_back(std::move(row));
  }
  return Finish(std::move(rows), p.keyCount);
}

std::vector<KeyRow> Dss4Rows(const KeyTableParams& p) {
  const Counts c = CountsOf(p);
  std::vector<KeyRow> rows;
  if (!p.model || c.M <= 0) return rows;
  const Int D = c.E / c.M;
  if (D <= 0) return rows;
  const Int Q = c.E / (4 * D);
  const Int X = c.E % (4 * D);
  const Int rowsPerModule = RowCount(Q + (X > 0 ? 1 : 0));
  // The module's keys run down the four columns, Q each; a remainder X adds
  // one key to the first and third columns, which the last row shows.
  for (Int k = 0; k < RowCount(D); ++k) {
    rows.push_back(HeadingRow(4, static_cast<int>(k + 1)));
    for (Int r = 0; r < rowsPerModule; ++r) {
      KeyRow row(4);
      Int key = k * c.M - c.off + r + c.K;
      for (int j = 0; j < 4; ++j) {
        const bool even = j % 2 == 0;
        // A skipped cell must still advance the key, or the third column would be wrong. For E = M
        // = 18, K = 20 and A = 1, Q is 4 and X is 2: the columns hold 20 to 24, 25 to 28, 29 to 33
        // and 34 to 37, and the last row shows 24 and 33.
        if (r == Q && X > 0 && !even) {
          key += Q;
          continue;
        }
        row[static_cast<std::size_t>(j)] = Key(key);
        key += Q + (even && X > 0 ? 1 : 0);
      }
      rows.push_back(std::move(row));
    }
  }
  return Finish(std::move(rows), p.keyCount);
}

std::vector<KeyRow> Dss4bRows(const KeyTableParams& p) {
  const Counts c = CountsOf(p);
  std::vector<KeyRow> rows;
  if (!p.model || c.M <= 0) return rows;
  const Int D = c.E / c.M;
  if (D <= 0) return rows;
  const Int G = c.E / (4 * D);
  for (Int k = 0; k < RowCount(D); ++k) {
    rows.push_back(HeadingRow(4, static_cast<int>(k + 1)));
    for (Int g = 0; g < RowCount(G); ++g) {
      KeyRow row(4);
      // h picks the module's half and j the cell in a pair, with the higher key on the left. K =
      // 20, A = 1 and M = 20 give 21, 20, 31, 30 in the first row.
      for (int h = 0; h < 2; ++h)
        for (int j = 0; j < 2; ++j)
          row[static_cast<std::size_t>(2 * h + j)] = Key(k * c.M + 2 + 2 * g - j + c.K - c.A + h * (c.M / 2));
      rows.push_back(std::move(row));
    }
  }
  return Finish(std::move(rows), p.keyCount);
}

std::vector<KeyRow> Dss4cRows(const KeyTableParams& p) {
  const Counts c = CountsOf(p);
  std::vector<KeyRow> rows;
  if (!p.model || c.M <= 0) return rows;
  Int M = c.M;
  Int D = c.E / M;
  if (D > 6) {
    M = c.M2;
    D = M > 0 ? c.E / M : 0;
  }
  if (D <= 0) return rows;
  const Int T = c.E / D;
  const Int X = T % 4;
  const Int rowsPerModule = RowCount(T / 4 + (X > 0 ? 1 : 0));
  for (Int k = 0; k < RowCount(D); ++k) {
    rows.push_back(HeadingRow(4, static_cast<int>(k + 1)));
    for (Int l = 0; l < rowsPerModule; ++l) {
      KeyRow row(4);
      for (int h = 0; h < 2; ++h) {
        const Int base = k * M + c.K - c.off + h * (M / 2);
        for (int j = 0; j < 2; ++j) {
          KeyCell cell;
          // With a remainder, each half has one blank cell: top left when the selection is set,
          // bottom right otherwise. For T = M = 38 and base 20, the first pair is blank and 20, or
          // else 20 and 21; both ways the half ends at 38.
          if (p.expansionSelection) {
            if (!(j == 0 && l == 0 && X > 0)) cell = Key(base + 2 * l - 1 + j);
          } else {
            if (!(j == 1 && l == rowsPerModule - 1 && X > 0)) cell = Key(base + 2 * l + j);
          }
          row[static_cast<std::size_t>(2 * h + j)] = cell;
        }
      }
      rows.push_back(std::move(row));
    }
  }
  return Finish(std::move(rows), p.keyCount);
}

std::vector<KeyRow> DssRows(DssExporter exporter, const KeyTableParams& p) {
  switch (exporter) {
    case DssExporter::Dss4: return Dss4Rows(p);
    case DssExporter::Dss4b: return Dss4bRows(p);
    case DssExporter::Dss4c: return Dss4cRows(p);
    // Leaves the switch for the shared return below, which also serves as the fallback.
    case DssExporter::Dss6: break;
  }
  return Dss6Rows(p);
}

int DssCellCount(DssExporter exporter) { return exporter == DssExporter::Dss6 ? 6 : 4; }

}  // namespace document
