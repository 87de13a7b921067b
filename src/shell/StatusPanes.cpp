/*
 * Builds the status bar texts on request: a pane index selects a source, and the text is put
 * together from its present state. No result is kept here, so a caller sees a change when it asks
 * again. The address and clock panes depend on the link and are empty off line; the system type,
 * system name, file and profile panes are filled either way.
 */
#include "shell/StatusPanes.h"

#include "connection/LinkState.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "kit/NexaloApp.h"
#include "image/ConfigImage.h"
#include "store/PathNames.h"
#include "store/PbxStatus.h"
#include "rules/PbxTimeFormat.h"
#include "ui_helpers/ValueFormat.h"

namespace {

constexpr unsigned kOnlineId = 584;
constexpr unsigned kOfflineId = 585;

std::string RemoteAddressText() {
  // The socket is tested as well as the link state, so a missing one gives an empty pane.
  const auto& socket = connection::ProgrammingSocket();
  return socket ? FormatIpZeroPadded(socket->RemoteAddress()) : std::string();
}

std::string PbxClockText() {
  std::string date, time, mode;
  FormatDateTimeFields(store::ThePbxStatusBlock(), date, time, mode);
  // The mode goes through PbxText to become UI text; date and time are joined as they come.
  return date + "  " + time + "  " + PbxText::Held(mode).ToUi();
}

// The equipment names come from the string table, already UTF-8.
std::string SystemTypeText() {
  const CConfigImage& image = TheConfigImage();
  return image.equipment.model.systemTypeName[static_cast<std::size_t>(image.system.SystemType())];
}

// The system name, as the PBX holds it.
std::string SystemNameText() { return TheConfigImage().system.Record().name.ToUi(); }

}  // namespace

unsigned ProfileNameId(int level) {
  switch (level) {
    case 1: return 1096;  // Installer
    case 2: return 1097;  // Administrator
    case 3: return 1098;  // service profile
    default: return 1095; // User
  }
}

std::string StatusPaneText(int index) {
  bool connected = connection::IsConnected();
  switch (index) {
    case 0: return platform::LoadText(connected ? kOnlineId : kOfflineId);
    case 1: return connected ? RemoteAddressText() : std::string();
    case 2: return connected ? PbxClockText() : std::string();
    case 3: return SystemTypeText();
    case 4: return SystemNameText();
    case 5: return JoinPath(theApp().ConfigFilePath);
    // Profile level 2, for example, gives string 1097, the Administrator text.
    case 6: return platform::LoadText(ProfileNameId(theApp().ProfileLevel));
    default: return {};
  }
}
