/*
 * Holds the menu bar, the accelerators and the command prompts as constant tables, which callers
 * receive as spans or search by command id. The item tables feed kPopups, and CommandMenuText
 * walks them through MainMenuDefs, while CommandPromptId searches a separate table. Nothing is
 * built or cached beforehand: the language is read at each CommandMenuText call, so a language
 * switch takes effect with the next one.
 */
#include "shell/MainMenus.h"

#include <array>

#include "platform/Texts.h"

#include "shell/CommandIds.h"

namespace {

// Both texts are null, so code walking the items must test the command id before it makes a string
// of a label.
constexpr MenuItemDef kSeparator{0, nullptr, nullptr};

// The text after the tab only displays the shortcut; the key itself comes from kAccelerators, so
// change both together. The letters after & differ within each popup in either language, which
// keeps every mnemonic unambiguous.
constexpr std::array kFileItems{
    MenuItemDef{kCmdLanguage, "&Language", "L&ingua"},
    kSeparator,
    MenuItemDef{kCmdPrint, "&Print...\tCtrl+P", "&Stampa...\tCtrl+P"},
    MenuItemDef{kCmdPrintPreview, "Print pre&view", "Anteprima di sta&mpa"},
    MenuItemDef{kCmdPrintSetup, "Print Set&up...", "Imp&osta stampante..."},
    kSeparator,
    MenuItemDef{kCmdReadFile, "&Read file", "&Leggi da file"},
    MenuItemDef{kCmdSaveFile, "&Save file", "Salva su &file"},
    MenuItemDef{kCmdNewConfiguration, "&New configuration", "&Nuova configurazione"},
    kSeparator,
    MenuItemDef{kCmdExit, "&Exit", "&Esci"},
};

constexpr std::array kPabxItems{
    MenuItemDef{kCmdConnect, "&Connect", "&Connetti"},
    MenuItemDef{kCmdDisconnect, "&Disconnect", "&Disconnetti"},
    MenuItemDef{kCmdRefresh, "Re&fresh\tF5", "Rin&fresca\tF5"},
    MenuItemDef{kCmdReset, "&Reset", "&Reset"},
    MenuItemDef{kCmdSaveOnPbx, "&Save on Pabx", "&Salva su centralino"},
    kSeparator,
    MenuItemDef{kCmdUserProfile, "&User profile", "Profilo &utente"},
    MenuItemDef{kCmdCheckConfiguration, "C&heck configuration", "C&heck configurazione"},
    kSeparator,
    MenuItemDef{kCmdTableReset, "T&able reset", "&Azzeramento tabelle"},
    MenuItemDef{kCmdDateTime, "Date/&Time", "Data/&Ora"},
};

constexpr std::array kViewItems{
    MenuItemDef{kCmdToolBar, "Tool &bar", "Barra degli &strumenti"},
    MenuItemDef{kCmdStatusBar, "&Status bar", "&Barra di stato"},
    MenuItemDef{kCmdConfigOnDisconnect, "Con&fig on disconnect", "Mantieni con&fig su discon."},
    MenuItemDef{kCmdEquipment, "&Equipment", "&Equipaggiamento"},
    MenuItemDef{kCmdTables, "&Tables", "&Tabelle"},
    MenuItemDef{kCmdDiagnostic, "&Diagnostic", "&Diagnostica"},
    MenuItemDef{kCmdDocumentConfiguration, "Document &configuration", "Documento &configurazione"},
};

constexpr std::array kHelpItems{
    MenuItemDef{kCmdAbout, "&Information about software...", "&Informazioni sul software..."},
};

// The spans point into the item arrays above, which works because those have static storage; a
// temporary array here would leave them dangling.
constexpr std::array kPopups{
    MenuPopupDef{"&File", "&File", kFileItems},
    MenuPopupDef{"&Pabx", "&Pabx", kPabxItems},
    MenuPopupDef{"&View", "&Visualizza", kViewItems},
    MenuPopupDef{"&?", "&?", kHelpItems},
};

constexpr std::array kAccelerators{
    AcceleratorDef{kCmdPrint, "Ctrl+P"},
    AcceleratorDef{kCmdRefresh, "F5"},
};

struct PromptDef {
  unsigned commandId;
  unsigned stringId;
};

// Rows are found by id, so their order is free, but a repeated id would hide the later row. Every
// menu command has a row here, and kCmdResetPending has one although it is in no menu.
constexpr std::array kPrompts{
    PromptDef{kCmdConnect, 1287},             // Connect to Pabx
    PromptDef{kCmdDisconnect, 1288},          // Disconnect from Pabx
    PromptDef{kCmdReset, 1290},               // Resets Pabx
    PromptDef{kCmdSaveOnPbx, 1291},           // Save the configuration over Pabx
    PromptDef{kCmdReadFile, 1254},            // Read configuration from file
    PromptDef{kCmdSaveFile, 1278},            // Save configuration over file
    PromptDef{kCmdNewConfiguration, 1279},    // Create new configuration
    PromptDef{kCmdUserProfile, 1292},         // Modify user profile
    PromptDef{kCmdCheckConfiguration, 1293},  // Performs a validity's check ...
    PromptDef{kCmdTableReset, 1294},          // Reset tables
    PromptDef{kCmdDateTime, 1295},            // Set date/time over Pabx
    PromptDef{kCmdEquipment, 1298},           // Show equipment
    PromptDef{kCmdTables, 1299},              // Show tables
    PromptDef{kCmdDiagnostic, 1300},          // Show diagnostics
    PromptDef{kCmdRefresh, 1289},             // Configuration's refresh
    PromptDef{kCmdDocumentConfiguration, 1352},
    PromptDef{kCmdResetPending, 1740},        // Needed reset
    PromptDef{kCmdLanguage, 1856},            // Language switch
    PromptDef{kCmdConfigOnDisconnect, 1876},  // Show configuration after disconnect
    PromptDef{kCmdPrintSetup, 1253},
    PromptDef{kCmdPrint, 1251},
    PromptDef{kCmdPrintPreview, 1252},
    PromptDef{kCmdAbout, 1301},
    PromptDef{kCmdExit, 1286},
    PromptDef{kCmdToolBar, 1296},
    PromptDef{kCmdStatusBar, 1297},
};

}  // namespace

std::span<const MenuPopupDef> MainMenuDefs() { return kPopups; }

std::span<const AcceleratorDef> MainAccelerators() { return kAccelerators; }

unsigned CommandPromptId(unsigned commandId) {
  for (const PromptDef& p : kPrompts) {
    if (p.commandId == commandId) return p.stringId;
  }
  return 0;
}

// Takes the first item with the id and strips its label: "Re&fresh\tF5" becomes "Refresh", while
// the dots of "&Print...\tCtrl+P" stay, giving "Print...".
std::string CommandMenuText(unsigned commandId) {
  for (const MenuPopupDef& popup : MainMenuDefs())
    for (const MenuItemDef& item : popup.items) {
      // Id 0 must be refused here: it would match a separator, whose null text cannot initialise a
      // std::string.
      if (item.commandId != commandId || commandId == 0) continue;
      // Any language other than Italian gets the English text.
      const std::string label = platform::UiLanguage() == platform::kLangItalian ? item.italian : item.english;
      std::string text;
      // Without a tab, find returns npos and substr keeps the whole label.
      for (char c : label.substr(0, label.find('\t')))
        if (c != '&') text += c;
      return text;
    }
  return {};
}
