// Error names and messages of the connection component, the port offsets of
// the link types and the reading of the router's answer.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "connection/ui/ConnDlgErrors.h"
#include "connection/ui/ConnMode.h"
#include "connection/PppoeReply.h"
#include "platform/Texts.h"
#include "store/PbxFrames.h"

namespace {

using namespace connection;
using Bytes = std::vector<std::uint8_t>;

// The names keep their codes; the Italian ones are the component's own words.
TEST(ConnDlgErrors, EveryCodeHasItsNameInTheInterfaceLanguage) {
  // The valid codes form three runs, 0x1001 to 0x1004, 0x2001 to 0x2004 and 0x4001 to 0x4002. The
  // fallback rows sit on their edges: 4096 and 4101 just outside the first run, 16387 just past
  // the last, plus 0 and -1.
  const struct {
    int code;
    const char* english;
    const char* italian;
  } cases[] = {
      {4097, "Error opening the socket", "Errore in apertura socket"},
      {4098, "Error creating the socket", "Errore nella creazione del socket"},
      {4099, "Error creating the thread", "Errore nella creazione del thread"},
      {4100, "Error selecting the events", "Errore selezione degli eventi"},
      {8193, "Error requesting the dialling parameters", "Errore nella richiesta dei parametri di digitazione"},
      {8194, "Error requesting the properties", "Errore nella richiesta delle proprietà"},
      {8195, "Dialling error", "Errore digitazione"},
      {8196, "Error requesting the projected IP address", "Errore nella richiesta dell'indirizzo IP proiettato"},
      {16385, "Connection mode not valid", "Modalità di connessione non valida"},
      {16386, "Error in the PPPoE connection", "Errore nella connessione PPPoE"},
      {0, "Unexpected error", "Errore inatteso"},
      {4096, "Unexpected error", "Errore inatteso"},
      {4101, "Unexpected error", "Errore inatteso"},
      {16387, "Unexpected error", "Errore inatteso"},
      {-1, "Unexpected error", "Errore inatteso"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ErrorName(c.code), c.english);
    // The language is global state read at each call, so the same code gives another name after
    // the switch. It goes back to English at the end of the round, or the next row's English check
    // would fail.
    platform::SetUiLanguage(platform::kLangItalian);
    EXPECT_EQ(ErrorName(c.code), c.italian);
    platform::SetUiLanguage(platform::kLangEnglish);
  }
}

TEST(ConnDlgErrors, MessageShowsTheStoredErrorOfTheCodesGroup) {
  // The fields are, in order, the programming socket's error, the configuration socket's error,
  // the dial-up error with its text, and the router's PPPoE status. Each context fills just what
  // its rows need, so a message that reads the wrong field shows a wrong number.
  ConnErrorContext prog{111, 0, 0, "", 0};
  ConnErrorContext conf{0, 113, 0, "", 0};
  ConnErrorContext both{104, 113, 0, "", 0};
  ConnErrorContext ras{0, 0, 4, "Connection activation failed", 0};
  ConnErrorContext mode{0, 0, 0, "", 7};
  // strerror may reuse its buffer on a later call, so the text is copied into a string before the
  // formatter runs.
  const std::string reset = std::strerror(104);  // the system's own text for the others
  // The code is printed as eight hex digits and the stored error in decimal: 4098 with 111 gives
  // "00001002" and "111". The code's group picks the field to show. 0x12 belongs to no group, so
  // its message ends after the name although the context holds 111.
  const struct {
    int code;
    ConnErrorContext context;
    std::string english;
    std::string italian;
  } cases[] = {
      {4098, prog,
       "Error 00001002 (Error creating the socket) in the programming socket: 111\n"
       "Connection refused: nothing answers at that address and port",
       "Errore 00001002 (Errore nella creazione del socket) nel socket di programmazione: 111\n"
       "Connessione rifiutata: nessuno risponde a quell'indirizzo e porta"},
      {4098, conf,
       "Error 00001002 (Error creating the socket) in the configuration socket: 113\nThe host cannot be reached",
       "Errore 00001002 (Errore nella creazione del socket) nel socket di configurazione: 113\nHost non raggiungibile"},
      // The programming socket's error wins when both are set.
      {4099, both, "Error 00001003 (Error creating the thread) in the programming socket: 104\n" + reset,
       "Errore 00001003 (Errore nella creazione del thread) nel socket di programmazione: 104\n" + reset},
      {8195, ras, "Error 00002003 (Dialling error) in remote access: 4 -Connection activation failed-",
       "Errore 00002003 (Errore digitazione) in accesso remoto: 4 -Connection activation failed-"},
      {16386, mode, "Error 00004002 (Error in the PPPoE connection) in the PPPoE connection: 7",
       "Errore 00004002 (Errore nella connessione PPPoE) in connessione PPPoE: 7"},
      {16385, mode, "Error 00004001 (Connection mode not valid) in the PPPoE connection: 7",
       "Errore 00004001 (Modalità di connessione non valida) in connessione PPPoE: 7"},
      {0x12, prog, "Error 00000012 (Unexpected error)", "Errore 00000012 (Errore inatteso)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(FormatConnError(c.code, c.context), c.english);
    platform::SetUiLanguage(platform::kLangItalian);
    EXPECT_EQ(FormatConnError(c.code, c.context), c.italian);
    platform::SetUiLanguage(platform::kLangEnglish);
  }
}

// What a failed connect most often meets gets the program's own words, in
// the interface language; no error number gets no words.
TEST(ConnDlgErrors, TheCommonConnectErrorsAreSaidInWords) {
  const struct {
    long error;
    const char* english;
    const char* italian;
  } cases[] = {
      {ECONNREFUSED, "Connection refused: nothing answers at that address and port",
       "Connessione rifiutata: nessuno risponde a quell'indirizzo e porta"},
      {EHOSTUNREACH, "The host cannot be reached", "Host non raggiungibile"},
      {ENETUNREACH, "The network cannot be reached", "Rete non raggiungibile"},
      {ETIMEDOUT, "Time-out expired", "Timeout scaduto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ConnErrorContext context;
    context.programmingError = c.error;
    // The number comes from the platform's errno constant, so the expected text does not depend on
    // its value.
    const std::string head = "Error 00001002 (Error creating the socket) in the programming socket: " + std::to_string(c.error);
    EXPECT_EQ(FormatConnError(4098, context), head + "\n" + c.english);
    platform::SetUiLanguage(platform::kLangItalian);
    // The head is translated too, so the Italian check looks just for the line break followed by
    // the words.
    EXPECT_NE(FormatConnError(4098, context).find(std::string("\n") + c.italian), std::string::npos);
    platform::SetUiLanguage(platform::kLangEnglish);
  }
  // With no error stored, a socket code falls through to the configuration socket and shows 0. The
  // exact comparison also proves that no second line follows.
  ConnErrorContext none;
  EXPECT_EQ(FormatConnError(4098, none), "Error 00001002 (Error creating the socket) in the configuration socket: 0");
}

TEST(ConnDlgErrors, LongServiceTextsAreCutWithoutSplittingCharacters) {
  ConnErrorContext ras;
  ras.dialUpError = 1;
  // 300 bytes exceed the limit of 255. The search includes the dashes on both sides, so a text cut
  // shorter or longer would not match.
  ras.dialUpText = std::string(300, 'x');
  std::string text = FormatConnError(8195, ras);
  // The service text counts at most 255 bytes.
  EXPECT_NE(text.find("-" + std::string(255, 'x') + "-"), std::string::npos);

  // 400 two-byte characters make 800 bytes. The limit of 255 is odd and falls between the two
  // bytes of a character, which plain ASCII text could not show.
  ras.dialUpText.clear();
  for (int i = 0; i < 400; ++i) ras.dialUpText += "à";  // two bytes each
  text = FormatConnError(8195, ras);
  EXPECT_LE(text.size(), kMaxErrorMessage);
  // No character was cut in half.
  for (std::size_t i = text.find(" -") + 2; i + 1 < text.size(); i += 2) {
    // In UTF-8 this letter is C3 A0, so steps of two from the opening dash should meet C3 each
    // time. The assertion stops at the first offset that is out of step.
    ASSERT_EQ(static_cast<unsigned char>(text[i]), 0xC3) << i;
  }
}

TEST(ConnDlgModes, PortOffsetFollowsTheLinkType) {
  // Each pair is a link type and its expected port offset. Types 1, 2 and 3 have their own; 0, 4
  // and 255 stand for unknown types and get 2. The dial-up tests rely on the first pair when they
  // set the base port to the fake PBX's port minus 1.
  const unsigned cases[][2] = {{1, 1}, {2, 8}, {3, 3}, {0, 2}, {4, 2}, {255, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(PortOffsetForLinkType(c[0]), c[1]);
  }
}

// Builds a complete frame, by default with the code the reader waits for and no payload; such a
// frame is seven bytes long, which the split rows below count on. The payload size is narrowed to
// 16 bits, so it must stay below 65536.
Bytes Reply(std::uint16_t status, std::uint16_t code = kPppoeReplyCode, Bytes payload = {}) {
  return store::BuildReplyFrame(status, code, payload.data(), static_cast<std::uint16_t>(payload.size()));
}

TEST(ConnDlgPppoeReply, OnlyAWholeReplyFrameIsTheAnswer) {
  const Bytes accepted = Reply(0);
  const Bytes refused = Reply(7);
  // A well-formed frame whose code is not the awaited one: the reader must pass over it and still
  // find an answer behind it.
  const Bytes other = Reply(0, 0xFF4C);
  const struct {
    const char* what;
    std::vector<Bytes> blocks;
    std::optional<std::uint16_t> status;  // after the last block
  } cases[] = {
      {"accepted", {accepted}, 0},
      {"refused", {refused}, 7},
      {"cut after three bytes", {Bytes(accepted.begin(), accepted.begin() + 3)}, std::nullopt},
      {"in two blocks", {Bytes(accepted.begin(), accepted.begin() + 3), Bytes(accepted.begin() + 3, accepted.end())}, 0},
      {"one byte at a time", {{accepted[0]}, {accepted[1]}, {accepted[2]}, {accepted[3]}, {accepted[4]}, {accepted[5]}, {accepted[6]}}, 0},
      {"another code", {other}, std::nullopt},
      {"another code, then the answer", {other, refused}, 7},
      {"noise, then the answer", {{0x55, 0x00}, refused}, 7},
      {"with a payload", {Reply(3, kPppoeReplyCode, {1, 2, 3})}, 3},
      {"empty block", {{}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new reader for each row, since it keeps unfinished bytes and its answer between calls.
    PppoeReplyReader reader;
    std::optional<std::uint16_t> status;
    // Each call overwrites the status, so just the result after the last block is compared. An
    // empty block may pass a null pointer with size 0.
    for (const Bytes& b : c.blocks) status = reader.Feed(b.data(), b.size());
    // An empty optional differs from one holding 0, so "no answer yet" cannot pass for "accepted".
    EXPECT_EQ(status, c.status);
  }
}

TEST(ConnDlgPppoeReply, TheFirstAnswerCountsUntilReset) {
  PppoeReplyReader reader;
  Bytes first = Reply(5), second = Reply(0);
  EXPECT_EQ(reader.Feed(first.data(), first.size()), std::optional<std::uint16_t>(5));
  // The second frame carries 0, yet the reader still returns 5: once it has an answer, later
  // frames do not replace it.
  EXPECT_EQ(reader.Feed(second.data(), second.size()), std::optional<std::uint16_t>(5));
  reader.Reset();
  // Four of the seven bytes, so the frame is left unfinished when the reader is reset.
  Bytes half(second.begin(), second.begin() + 4);
  EXPECT_EQ(reader.Feed(half.data(), half.size()), std::nullopt);
  reader.Reset();  // a new set-up forgets the bytes of the old one
  // These are the missing three bytes. Had the reset kept the first four, they would complete the
  // frame and return 0.
  EXPECT_EQ(reader.Feed(second.data() + 4, 3), std::nullopt);
  // The three stray bytes are still in front of this frame, and the reader has to skip them to
  // find it.
  EXPECT_EQ(reader.Feed(second.data(), second.size()), std::optional<std::uint16_t>(0));
}

}  // namespace
