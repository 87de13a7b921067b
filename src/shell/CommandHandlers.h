#pragma once
// Registers the handlers of the application's commands (the frame calls it
// when it builds its menus).
void InstallCommandHandlers();
