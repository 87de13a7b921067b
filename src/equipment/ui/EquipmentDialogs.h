#pragma once
// The dialogs a click in the equipment view opens (configuration mode). Each runs modally
// and writes what the user changed; the view repaints after it returns.
void OpenCardDialog(int position);                   // the card dialog (CConfCard)
void OpenPlugInDialog(int position, int subSlot);    // the plug-in module dialog (CConfPlug)
void OpenVoiceMailCardDialog(int position);          // the voice-mail dialog of the card (CVMConfig, port 1)
void OpenPortDialog(int position, int port);         // by the port's type: 1 CConfBCA, 3/4 CConfT0, 5/15 CConfCO; other types nothing
