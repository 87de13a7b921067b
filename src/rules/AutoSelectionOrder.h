#pragma once
// The order of the automatic selections' list, which names each entry's
// extension by its label.
class CSystemRecords;

// Sorts the system record's automatic selections: column 1 by day mask, 2 by
// time, 3 by number (without regard to case), any other by the extension's
// label (likewise); stable.
void SortAutoSelections(CSystemRecords& system, int column, bool ascending);
