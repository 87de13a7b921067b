#pragma once
// The erase dialog of the table modules: lists the rows selected in the table
// of that kind, asks, and erases them.

// Runs the erase dialog for the table kind; true when rows were erased.
bool RunEraseDialog(int kind);
