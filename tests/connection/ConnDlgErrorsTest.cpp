// Error names and messages of the connection component, the port offsets of
// the link types and the reading of the router's answer.
#include <gtest/gtest.h>

#include "connection/ui/ConnDlgErrors.h"
#include "connection/ui/ConnMode.h"
#include "connection/PppoeReply.h"
#include "store/PbxFrames.h"

namespace {

using namespace connection;
using Bytes = std::vector<std::uint8_t>;

TEST(ConnDlgErrors, EveryCodeHasItsName) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {4097, "Errore in apertura socket"},
      {4098, "Errore nella creazione del socket"},
      {4099, "Errore nella creazione del thread"},
      {4100, "Errore selezione degli eventi"},
      {8193, "Errore nella richiesta dei parametri di digitazione"},
      {8194, "Errore nella richiesta delle proprietà"},
      {8195, "Errore digitazione"},
      {8196, "Errore nella richiesta dell'indirizzo IP proiettato"},
      {16385, "Modalità di connessione non valida"},
      {16386, "Errore nella connessione PPPoE"},
      {0, "Errore inatteso"},
      {4096, "Errore inatteso"},
      {4101, "Errore inatteso"},
      {16387, "Errore inatteso"},
      {-1, "Errore inatteso"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(ErrorName(c.code), c.name);
  }
}

TEST(ConnDlgErrors, MessageShowsTheStoredErrorOfTheCodesGroup) {
  ConnErrorContext prog{111, 0, 0, "", 0};
  ConnErrorContext conf{0, 113, 0, "", 0};
  ConnErrorContext both{104, 113, 0, "", 0};
  ConnErrorContext ras{0, 0, 4, "Attivazione della connessione non riuscita", 0};
  ConnErrorContext mode{0, 0, 0, "", 7};
  const struct {
    int code;
    ConnErrorContext context;
    const char* text;
  } cases[] = {
      {4098, prog, "Errore 00001002 (Errore nella creazione del socket) nel socket di programmazione: 111"},
      {4098, conf, "Errore 00001002 (Errore nella creazione del socket) nel socket di configurazione: 113"},
      // The programming socket's error wins when both are set.
      {4099, both, "Errore 00001003 (Errore nella creazione del thread) nel socket di programmazione: 104"},
      {8195, ras, "Errore 00002003 (Errore digitazione) in accesso remoto: 4 -Attivazione della connessione non riuscita-"},
      {16386, mode, "Errore 00004002 (Errore nella connessione PPPoE) in connessione PPPoE: 7"},
      {16385, mode, "Errore 00004001 (Modalità di connessione non valida) in connessione PPPoE: 7"},
      {0x12, prog, "Errore 00000012 (Errore inatteso)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(FormatConnError(c.code, c.context), c.text);
  }
}

TEST(ConnDlgErrors, LongServiceTextsAreCutWithoutSplittingCharacters) {
  ConnErrorContext ras;
  ras.dialUpError = 1;
  ras.dialUpText = std::string(300, 'x');
  std::string text = FormatConnError(8195, ras);
  // The service text counts at most 255 bytes.
  EXPECT_NE(text.find("-" + std::string(255, 'x') + "-"), std::string::npos);

  ras.dialUpText.clear();
  for (int i = 0; i < 400; ++i) ras.dialUpText += "à";  // two bytes each
  text = FormatConnError(8195, ras);
  EXPECT_LE(text.size(), kMaxErrorMessage);
  // No character was cut in half.
  for (std::size_t i = text.find(" -") + 2; i + 1 < text.size(); i += 2) {
    ASSERT_EQ(static_cast<unsigned char>(text[i]), 0xC3) << i;
  }
}

TEST(ConnDlgModes, PortOffsetFollowsTheLinkType) {
  const unsigned cases[][2] = {{1, 1}, {2, 8}, {3, 3}, {0, 2}, {4, 2}, {255, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(PortOffsetForLinkType(c[0]), c[1]);
  }
}

Bytes Reply(std::uint16_t status, std::uint16_t code = kPppoeReplyCode, Bytes payload = {}) {
  return store::BuildReplyFrame(status, code, payload.data(), static_cast<std::uint16_t>(payload.size()));
}

TEST(ConnDlgPppoeReply, OnlyAWholeReplyFrameIsTheAnswer) {
  const Bytes accepted = Reply(0);
  const Bytes refused = Reply(7);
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
    PppoeReplyReader reader;
    std::optional<std::uint16_t> status;
    for (const Bytes& b : c.blocks) status = reader.Feed(b.data(), b.size());
    EXPECT_EQ(status, c.status);
  }
}

TEST(ConnDlgPppoeReply, TheFirstAnswerCountsUntilReset) {
  PppoeReplyReader reader;
  Bytes first = Reply(5), second = Reply(0);
  EXPECT_EQ(reader.Feed(first.data(), first.size()), std::optional<std::uint16_t>(5));
  EXPECT_EQ(reader.Feed(second.data(), second.size()), std::optional<std::uint16_t>(5));
  reader.Reset();
  Bytes half(second.begin(), second.begin() + 4);
  EXPECT_EQ(reader.Feed(half.data(), half.size()), std::nullopt);
  reader.Reset();  // a new set-up forgets the bytes of the old one
  EXPECT_EQ(reader.Feed(second.data() + 4, 3), std::nullopt);
  EXPECT_EQ(reader.Feed(second.data(), second.size()), std::optional<std::uint16_t>(0));
}

}  // namespace
