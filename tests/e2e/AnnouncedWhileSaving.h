#pragma once
// Pages and dialogs saved as the user saves them while the PBX announces the
// very item a write waits for: the PBX holds what it announced, and the
// records show that, not the value the page wrote. (The tear-down compares
// every record with what the stored items make of it.) Each test file holds
// a table of cases and runs each through AnnouncedWhileSaving::Run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "RefusedWriteSweep.h"
#include "kit/RecordSheet.h"
#include "platform/ui/Dialog.h"

namespace linktest {

struct AnnouncedCase {
  const char* name;
  std::function<void(testsupport::FakePbx&)> seed;
  std::function<void()> run;  // opens the page or dialog, changes it and presses OK
  std::uint16_t token, id;    // the item the PBX announces while its write waits
  std::string announced;      // its text; 0x7F ends a field
  std::function<std::string()> shown;  // the record's field of that item
  std::string shownAnnounced = {};     // what the field shows of it; the text itself when empty
  // The request before whose answer the item is announced; none: the write
  // of the announced item itself.
  struct Wait {
    std::uint16_t code, token, id;
  };
  std::optional<Wait> wait = {};
  // Further checks of what the PBX and the program hold afterwards.
  std::function<void(const testsupport::FakePbx&)> after = {};
  // What the PBX holds of the item at the end, when the save changes it
  // again after the announcement (0x7F ends a field); the text announced
  // when empty.
  std::string held = {};
};

// Runs the command over one selected leaf; its record sheet's page of type
// P is driven and the sheet saved.
void SaveSheet(int kind, std::uint16_t key, unsigned command, const std::function<bool(CRecordSheet&)>& drive);
template <class P>
void SavePage(int kind, std::uint16_t key, unsigned command, const std::function<void(P&)>& drive) {
  SaveSheet(kind, key, command, [drive](CRecordSheet& sheet) {
    P* page = ActivePage<P>(sheet);
    if (page) drive(*page);
    return page != nullptr;
  });
}

class AnnouncedWhileSaving : public LinkFixture {
 protected:
  void TearDown() override;
  // Seeds the PBX, reads it, and runs the case while the PBX announces the
  // case's item once, before it acknowledges the write of that item (or the
  // case's awaited request); the
  // link stays, the PBX holds the announced value and the record shows it.
  // With anyPrompt every question the save asks is answered as it comes.
  void Run(const AnnouncedCase& c, bool anyPrompt = false);
};

}  // namespace linktest
