#pragma once
// Asking an extension's IP phone to take its settings again after a change
// the phone keeps too (its keys, its key layout).
class CExtension;

// While connected and with `flag`: an extension with an IP phone, or a
// pre-registered one, whose model the program manages goes on the list of
// phones to reset.
void ResendIpPhone(const CExtension& ext, bool flag);
