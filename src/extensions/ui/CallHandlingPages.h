#pragma once
// Registers the routes, barring, DDI/POA, timeouts and user-messages pages of
// the extension property sheet for their page commands.
void RegisterCallHandlingPages();
