#pragma once
// The program as main() starts it, for the benchmarks of the tree and the
// table list: the Qt hosts, the subsystems, the start-up with its main
// window (tree, table list, equipment view) shown and wired. Settings go to
// a temporary file. A benchmark loads a configuration the way a read does
// (items stored and applied, then the tree rebuilt), makes a table the shown
// one with the user's commands, and then times the tree's own entry points.
//
// Nothing here reaches into a table module: the figures stay comparable when
// the modules or the list change inside.
#include <functional>
#include <memory>
#include <string>

#include "support/ConfigGenerator.h"

class CAppStartup;
class CTree;
class QAbstractItemView;

class WiredProgram {
 public:
  WiredProgram();
  ~WiredProgram();
  WiredProgram(const WiredProgram&) = delete;
  WiredProgram& operator=(const WiredProgram&) = delete;

  // Stores and applies each item as a read from the PBX or a file does.
  void Load(const std::function<void(const testsupport::ItemSink&)>& generator);
  // The end of a read: the tree rebuilt, the extensions current (0x8004).
  void Rebuild();

  // What a user does to see a table: the Equipment command if the tables
  // are shown, a click on the kind's root, the Tables command; the posted
  // refresh is delivered. False when the list does not show the kind then.
  bool ShowTable(int kind);
  // A view of the kind's view-mode menu, as the root menu hands it to the
  // tree: a click on the root, the command, the posted refresh delivered.
  bool ChooseView(int kind, unsigned command);
  // The Equipment command and its posted rebuild delivered: no table shown.
  bool ShowEquipment();

  // Delivers the posted messages and pending Qt events.
  void Deliver();

  CTree& Tree() const;
  // The middle column; its model's rows and columns are what the list shows.
  QAbstractItemView* List() const;
  int ListRows() const;
  int ListColumns() const;
  int Leaves(int kind) const;
  // The title the program shows for the list ("<program> [<table> --> <view>]").
  std::string Title() const;

 private:
  std::unique_ptr<CAppStartup> startup_;
};
