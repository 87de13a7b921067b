#pragma once
// Record editors the road tests drive as the user does, each with the texts
// it types: a hook answers the dialog, then the tree opens it. The dialogs
// that create stay open after their OK and are cancelled after it.
#include <string>
#include <vector>

namespace linktest {

// The hooks alone, for a test that opens the dialog itself: the members
// dialog moves these members (the leading text of their rows) and takes them;
// the mode list adds a mode; the dialling-code list adds a code of that name
// with those codes.
void HookGroupMembers(const std::vector<std::string>& members);
void HookModeListAdd();
void HookNewDiallingCode(const char* name, const std::vector<std::string>& codes);

// A new group with its members.
void NewGroup(const char* number, const char* name, const std::vector<std::string>& members);
void NewCompany(const char* name);
// A new working mode of company 0.
void NewWorkingMode(const char* name);
// The desk extension modified: its number (none: left as it is) and name.
void ModifyDesk(const char* number, const char* name);
void OpenDeskModify();
void NewDdiTable(const char* id, const char* name, const char* suffix);
// A new carrier; no id: the one the dialog proposes.
void NewCarrier(const char* id, const char* name, const char* macro);
void NewDiallingCode(const char* name, const std::vector<std::string>& codes);
void NewVpnNode(const char* id, const char* name, const char* phone);

}  // namespace linktest
