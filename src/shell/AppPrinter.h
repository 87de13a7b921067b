#pragma once
// The program's own printer settings: print, preview and print set-up all use
// this one object. The system's default printer is never changed.
class QPrinter;

// Created on first use, lives until the program ends.
QPrinter& AppPrinter();

// Sets the orientation of the program's printer settings (true: landscape).
// Returns 1 when it differs from the orientation they had, 0 otherwise.
int SetPrinterOrientation(bool landscape);
