#pragma once
// The commands of the File menu that work on the whole configuration: Read
// file, Save file and New configuration.
#include <string>

// The three commands (each does nothing while a PBX reply is awaited).
void OnReadFile();
void OnSaveFile();
void OnNewConfiguration();

// Registers the three commands in the command dispatcher.
void InstallFileCommands();

// The name Save file offers: the file name of ConfigFilePath, or without
// one the system name made safe for a file name (UTF-8).
std::string DefaultSaveFileName();
