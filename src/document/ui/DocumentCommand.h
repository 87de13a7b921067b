#pragma once
// View > Document configuration: the sections are chosen in CSelPrnDt, the
// document is written into a text file named after the system, and the
// companion print program "Tavorel" of the program's own folder is started
// with the file's path.
#include <string>

// The command (32861), registered by the application.
void OnDocumentConfiguration();

// The folder the document goes to: the current directory when it can be
// written, else the user's documents folder (made when missing).
std::string DocumentFolder();
// The print program's whole path: "Tavorel" in the program's own folder.
std::string PrintProgramPath();

// Writes the document of the chosen sections, each table in its default
// order for its section and in its own order again afterwards.
std::string BuildConfigurationDocument();
