#include "store/PbxLinkWindow.h"

#include "connection/LinkState.h"
#include "platform/TcpClient.h"
#include "store/PbxReplies.h"
#include "store/ReplyWait.h"

namespace store {
namespace {

// Posted by the window to itself: looks at the link after everything the
// receive thread posted before it.
constexpr unsigned kLinkCheckMessage = 2026;
// Posted by the window to itself as a request goes out (wParam: the request's
// number): what the link posted before it was received before the request.
constexpr unsigned kRequestSentMessage = 2027;

}  // namespace

// Each complete frame is handled first, then shown to the wait, which tells
// by it whether the request it awaits has been answered.
CPbxLinkWindow::CPbxLinkWindow()
    : assembler_([](const ReceivedFrame& frame) {
        DispatchPbxFrame(frame);
        NoteLinkFrame(frame.code);
      }) {
  SetLinkWindowPosts({[this] { PostLinkCheck(); }, [this](std::uint64_t number) { PostRequestSent(number); }});
}

void CPbxLinkWindow::OnMessage(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_LINK_DATA:
      if (!lParam) {
        NoteLinkData();
        return;
      }
      Feed(reinterpret_cast<const std::uint8_t*>(lParam), wParam);
      platform::FreePostedBlock(lParam);
      return;
    case platform::WM_LINK_TIMEOUT:
      if (wParam == platform::TcpClient::kLinkLost)
        NoteLinkLost();
      else
        NoteLinkTimeout();
      return;
    case kRequestSentMessage:
      NoteRequestSent(static_cast<std::uint64_t>(wParam));
      return;
    case kLinkCheckMessage: {
      auto& socket = connection::ProgrammingSocket();
      if (!socket || !socket->IsOpen() || socket->LinkLost()) NoteLinkLost();
      return;
    }
    default:
      return;
  }
}

std::size_t CPbxLinkWindow::Feed(const std::uint8_t* bytes, std::size_t count) {
  std::size_t held = assembler_.Feed(bytes, count);
  NoteLinkData();
  return held;
}

void CPbxLinkWindow::PostLinkCheck() { platform::PostMessageTo(this, kLinkCheckMessage, 0, 0); }

void CPbxLinkWindow::PostRequestSent(std::uint64_t number) {
  platform::PostMessageTo(this, kRequestSentMessage, static_cast<platform::WPARAM>(number), 0);
}

CPbxLinkWindow& PbxLinkWindow() {
  static CPbxLinkWindow window;
  return window;
}

}  // namespace store
