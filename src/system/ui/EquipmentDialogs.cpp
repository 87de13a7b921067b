#include "system/ui/EquipmentDialogs.h"

// The card, plug-in, voice-mail and port dialogs come with the equipment
// dialogs; until then a click opens nothing.
void OpenCardDialog(int) {}
void OpenPlugInDialog(int, int) {}
void OpenVoiceMailCardDialog(int) {}
void OpenPortDialog(int, int) {}
