#include "ip/ui/PhoneResets.h"
#include "image/ConfigImage.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "connection/LinkState.h"
#include "extensions/Extension.h"
#include "extensions/ExtensionRecords.h"
#include "ip/IpPhoneModels.h"
#include "ip/ProvisioningGroups.h"
#include "ip/ui/PhoneResetProgress.h"
#include "platform/PbxText.h"
#include "kit/LinkControl.h"
#include "kit/NexaloApp.h"
#include "platform/ui/WaitCursor.h"
#include "store/PbxFrames.h"
#include "store/PbxReplies.h"
#include "store/ReplyWait.h"
#include "store/ui/ReplyWaitLoop.h"
#include "ui_helpers/ui/DestLabels.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr unsigned kResetPhonesQuestionId = 1739;  // ... effective only after phones' reset ...
constexpr std::uint32_t kLoopbackAddress = 0x7F000001;  // 127.0.0.1

bool CanSend() {
  const auto& socket = connection::ProgrammingSocket();
  return socket && socket->IsOpen() && !theApp().LinkLock.IsAcquired();
}

// The link ended, or its socket found it lost (the poll step tells the user).
bool LinkGone() {
  const auto& socket = connection::ProgrammingSocket();
  return !connection::IsConnected() || !socket || socket->LinkLost();
}

}  // namespace

void AddPhoneReset(std::uint16_t key) {
  const CExtension* extension = TheConfigImage().extensions.FindByKey(key);
  if (!extension || IsUnmanagedPhoneModel(extension->model) || extension->ipAddress == kLoopbackAddress) return;
  std::vector<std::uint16_t>& list = theApp().PhoneResetList;
  if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
  theApp().UpdateResetToolbar();
}

void RemovePhoneReset(std::uint16_t key) { std::erase(theApp().PhoneResetList, key); }

void ResetIpPhones() {
  CNexaloApp& app = theApp();
  // A copy: nothing sent here may change the list, but the list is the app's.
  const std::vector<std::uint16_t> keys = app.PhoneResetList;
  std::vector<std::string> labels;
  std::string joined;
  for (std::uint16_t key : keys) {
    labels.push_back(PbxText::Held(FormatExtensionName(key)).ToUi());
    if (!joined.empty()) joined += ", ";
    joined += labels.back();
  }
  if (!YesNoBox(LoadLangString(kResetPhonesQuestionId) + "\n" + joined, true)) return;
  // A box closed by a lost link is no answer.
  if (!connection::IsConnected()) return;
  // The window belongs to the main window, which can go away during a pause
  // (the program is ending): the run then stops without touching it.
  QPointer<CPhoneResetProgress> progress = new CPhoneResetProgress(store::WaitMainWindow());
  progress->show();
  const auto pause = std::chrono::milliseconds(TheLinkTimings().phoneResetPauseMs);
  std::size_t asked = 0;
  std::optional<platform::WaitCursor> wait(std::in_place);
  while (asked < keys.size()) {
    const std::uint16_t key = keys[asked];
    if (!progress || LinkGone()) break;  // the program closes, or the link is gone
    progress->ShowPhone(static_cast<int>(asked + 1), static_cast<int>(keys.size()), labels[asked]);
    ++asked;
    if (CanSend()) {
      const auto frame = store::BuildRequest(nullptr, 0, key, store::CMD_RESET_IP_PHONE);
      store::SendLocked(frame.data(), frame.size(), 0);  // no reply awaited: the lock is released at once
    }
    // Each phone gets its time to restart before the next is asked to; the
    // windows stay live meanwhile, their input held as during a reply wait.
    if (!store::PauseAsWaiting(pause)) break;  // the program is closing
  }
  wait.reset();
  delete progress.data();
  // Only the phones asked leave the list: those not yet asked (the program
  // closed in between) and those listed while the run went on stay.
  for (std::size_t i = 0; i < asked; ++i) std::erase(app.PhoneResetList, keys[i]);
  app.UpdateResetToolbar();
}

void NotifyProvisioningPages(std::span<const ProvisioningGroup> groups, std::span<const int> chosenRows,
                             std::span<const int> changed, bool all) {
  if (!connection::IsConnected()) return;
  for (std::size_t i = 0; i < groups.size() && i < chosenRows.size() && i < changed.size(); ++i) {
    if ((!all && !changed[i]) || chosenRows[i] <= 0) continue;
    const std::span<const int> models = groups[i].Models();
    for (const auto& ext : TheConfigImage().extensions.Records())
      if (std::find(models.begin(), models.end(), ext->model) != models.end()) AddPhoneReset(ext->key);
  }
}
