#pragma once
// The list and combo fillers of the dialogs and pages: each fills a control
// with the records of one table of the configuration image in number order
// (or the order the filler names), places the current key's row in the
// selection, and never changes the image or the data memory.
//
// Common rules of the keyed combo fillers:
// - the combo is emptied, then a "None" row (string 138 or 145) comes first
//   when the filler has one;
// - the records that pass the filter follow, ordered by their number (or
//   key); equal values keep the table's order;
// - each row carries its key as item data (Qt::UserRole), so a caller can
//   map a row back without reading its text;
// - selection: row 0 when the current key is the filler's no-key value (-1,
//   or 0x7FFF for the fillers with a fixed "None" row), else no row; a row
//   whose key equals the current key is chosen instead. A key that matches no
//   row leaves the combo without selection.
// Row texts are the records' labels converted to UTF-8.
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/PbxText.h"

class CDdiTableRec;
class QAbstractButton;
class QComboBox;
class CPortInfo;
namespace platform {
class ListBox;
}

// The key a row of a keyed combo stands for (its item data); -1 for a row
// without one ("None") and for no row.
int ComboRowKey(const QComboBox* combo, int row);

// ---- Extensions ----
// Adds the extension labels ("?" for a key without extension) of `keys`
// ordered by `numbers` (equal numbers keep their order) and applies the
// selection rule; `initialChoice` is the row chosen when no key matches
// (-1: none) and `hasNoneRow` says whether a "None" row is already there.
void AddSortedExtensionsToCombo(QComboBox* combo, std::vector<std::int32_t> numbers, std::vector<std::uint16_t> keys,
                                int currentKey, int initialChoice, bool hasNoneRow);
// Extensions not in `excluded`; with `skipService` not those on a service
// port; with `skipSpecial` not those whose number holds '?' nor those another
// extension names as its associated extension.
void FillExtensionCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>* excluded, bool skipService,
                        bool skipSpecial);
// "None" (138), then, unless another extension names one of `extensions` as
// its associated extension, the extensions not on a service port, without
// '?' in the number and not in `excluded`. No-key value 0x7FFF.
void FillExtensionComboNone(QComboBox* combo, int key, const std::vector<std::uint16_t>& excluded,
                            const std::vector<std::uint16_t>& extensions);
// Extensions with an automatic operator notice (item 0x11A not 0).
void FillKeyedExtensionCombo(QComboBox* combo, int key);
// Extensions on a virtual port (port type 4) other than the VPN card; with
// `servicePorts` also those on the HDLC and PPPoE ports.
void FillPortType4ExtensionCombo(QComboBox* combo, int key, bool servicePorts);
// "None" (138), then the extensions not on a service port, without '?' in the
// number, with IP-phone model 52, not in `excluded`. No-key value 0x7FFF.
void FillPhoneExtensionCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>& excluded);

// ---- Groups, trunks, routes ----
// Call groups other than `excludedKey`, by group number; "?" for a group
// without label.
void FillGroupCombo(QComboBox* combo, int key, int excludedKey);
// Trunk lines not in `excluded`, by key; with `none` a "None" (145) row first.
void FillTrunkLineCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>* excluded, bool none);
// Trunk numbers by key; with `none` a "None" (138) row first, and then the
// key -1 chooses the first trunk number and a key that matches no row "None".
void FillTrunkNumberCombo(QComboBox* combo, int key, bool none);
// "None" (138), then the trunk numbers other than `excludedKey` that have a
// user name (item 0x210B); selection as FillTrunkNumberCombo with "None".
void FillTrunkNumberComboExcept(QComboBox* combo, int key, int excludedKey);
// Routes by key; the row is the route number (key & 0xFCFF).
void FillRouteCombo(QComboBox* combo, int key);
// The list box emptied, the route numbers added, row 0 selected.
void FillRouteListBox(platform::ListBox& list);

// ---- DDI, least-cost routing, directory, timers, speed dials ----
// DDI tables by key; with `none` a "None" (145) row first. Their keys are
// appended to `keys` in row order.
void FillDdiTableCombo(QComboBox* combo, int key, std::vector<std::uint16_t>& keys, bool none);
// The entries of one DDI table by entry number; `greetingFlags` gets 1 per
// row of a "Greeting service system" entry, else 0. The key is an entry number.
void FillDdiEntryCombo(const CDdiTableRec& table, QComboBox* combo, std::vector<int>& greetingFlags, int key);
// Public-directory entries not in `excluded`, by index.
void FillPublicDirCombo(QComboBox* combo, int key, const std::vector<std::uint16_t>* excluded);
// Least-cost-routing dialling codes by name, case-insensitive (ASCII).
void FillLcrNameCombo(QComboBox* combo, int key);
// "End call" (1397), chosen.
void FillEndCallCombo(QComboBox* combo);
// The 11 speed-dial slots: 0..9 "<code 47><slot>-<name>", slot 10
// "<code 50>-<name>". Slot -1 chooses row 0.
void FillSpeedDialCombo(QComboBox* combo, int slot);
// "None" (145), then the names of the system timers 116..135 that exist;
// "None" chosen. Row data: the timer number (0 for "None").
void FillTimeoutCombo116(QComboBox* combo);

// ---- Plain rows ----
// "Area 1" .. "Area 16" appended. Row data: the area number 0..15.
void FillAreaCombo(QComboBox* combo);
// "-25" .. "6" appended; the row of the port's stored gain (transmit or
// receive, held as the row index) chosen, row 26 when it lies outside.
void FillGainCombo(QComboBox* combo, const CPortInfo& port, bool transmit);
// The list box emptied and filled in order with the texts the PBX holds,
// shown as their letters; row 0 selected when there are rows.
void FillListBoxFromTexts(platform::ListBox& list, const std::vector<PbxText>& texts);
// The same for texts kept as the PBX's bytes in plain strings.
void FillListBoxFromList(platform::ListBox& list, const std::vector<std::string>& storedTexts);
// The rows of the list box in order, as the PBX will hold them: the texts
// they were added with (FillListBoxFromTexts, AddAndSelectLast).
std::vector<PbxText> PbxTextsOfListBox(const platform::ListBox& list);
// The same as plain strings of the PBX's bytes.
std::vector<std::string> StoredTextsOfListBox(const platform::ListBox& list);

// The rows of a sound-source list (PortDestRows).
void FillPortDestList(int kind, std::vector<std::string>& rows);

// The list box emptied and filled with "<mode id>-<name>" of the working
// modes of the company, in the company's order; the row of the current mode
// selected, else row 0. The current mode is 1, or while connected the one the
// PBX last reported (its status); when the PBX did not report one, the
// message "Pabx working mode unknown!" says so and mode 1 stays.
void FillWorkingModeList(platform::ListBox& list, std::uint8_t company);
// In such a list, each row carries its mode's number. The number of the
// chosen row when it is one of `modes` (the pages' mode numbers); -1 else.
int ChosenModeNumber(const platform::ListBox& list, const std::vector<int>& modes);
// The row of mode `mode` in such a list; -1 when it is not listed.
int WorkingModeRow(const platform::ListBox& list, int mode);

// The names of all companies in table order; the row of the company with
// that number chosen, else none. Row data: the company number.
void FillCompanyNameCombo(QComboBox* combo, int company);

// ---- Destination class ----
// The destination type of a key and its combo: 1 for 0x7FFF (combo
// disabled), 2 for a route (the routes, the key chosen), 3 for a trunk line
// (the trunk lines, the key chosen), 0 for any other key (combo disabled).
// Radio i is checked exactly when i is the type.
int SelectDestinationClass(QComboBox* combo, int key, std::span<QAbstractButton* const> radios);
// Type 2: the routes, the first chosen; 3: the trunk lines, the first chosen;
// any other: the combo emptied and disabled.
void EnableDestCombo(int type, QComboBox* combo);
// A changed field whose enabled combo has no checked radio or no selection
// shows the message `stringId` and fails.
bool ValidateDestinationCombo(bool changed, const QComboBox* combo, const QAbstractButton* radioA,
                              const QAbstractButton* radioB, unsigned stringId);
