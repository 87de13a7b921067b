#include "rules/TrunkSipWrites.h"

#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkLine.h"

namespace {

const CTrunkNumber* NumberOf(std::uint16_t key) { return TheConfigImage().trunkNumbers.FindByKey(key); }

[[nodiscard]] bool WriteServer(std::uint16_t key, const std::optional<ServerAddress>& server, bool proxy) {
  if (!server) return true;
  const CTrunkNumber* tn = NumberOf(key);
  if (!tn) return true;
  // The writer says what it wrote in these; the applied items set the record.
  std::uint32_t address = proxy ? tn->proxyAddress : tn->registerAddress;
  std::string name = (proxy ? tn->proxyHost : tn->registerHost).Bytes();
  return WriteServerParam(key, *server, address, name, proxy ? TOKEN_TKN_PROXY_ADDRESS : TOKEN_TKN_REGISTER_ADDRESS,
                          proxy ? TOKEN_TKN_PROXY_HOST : TOKEN_TKN_REGISTER_HOST);
}

[[nodiscard]] bool WriteText(std::uint16_t key, const std::optional<PbxText>& text, std::uint16_t token) {
  return !text || SetTextParamOrDelete(token, key, text->Cut(CTrunkNumber::kLongTextMax));
}

}  // namespace

bool WriteTrunkSipSettings(std::uint16_t key, const TrunkSipSettings& s) {
  // Each item is written (or deleted at its default) and applied by its
  // setter; what is read of the number is read again after every wait.
  if (!NumberOf(key)) return true;
  if (!WriteServer(key, s.proxy, true) || !WriteServer(key, s.registrar, false)) return false;
  if (!WriteText(key, s.userName, TOKEN_TKN_USER) || !WriteText(key, s.password, TOKEN_TKN_PASSWORD)) return false;
  if (s.proxyPort &&
      !SetNumberParamOrDelete(TOKEN_TKN_PROXY_PORT, key, *s.proxyPort, CTrunkNumber::kDefaultSipPort))
    return false;
  if (s.registerPort &&
      !SetNumberParamOrDelete(TOKEN_TKN_REGISTER_PORT, key, *s.registerPort, CTrunkNumber::kDefaultSipPort))
    return false;
  if (s.expiry && !SetNumberParamOrDelete(TOKEN_TKN_DURATION, key, *s.expiry, CTrunkNumber::kDefaultDuration))
    return false;
  if (!WriteText(key, s.domain, TOKEN_TKN_DOMAIN)) return false;
  if (!s.options.empty()) {
    const CTrunkNumber* tn = NumberOf(key);
    if (!SetNumberParam(TOKEN_TKN_OPTIONS, key, MergeOptionBits(tn ? tn->options : 0, s.options))) return false;
  }
  if (s.g729 != BitChoice::Keep) {
    const CTrunkNumber* tn = NumberOf(key);
    const std::vector<std::uint16_t> lines = tn ? tn->lines : std::vector<std::uint16_t>{};
    const OptionBitChoice choice{kTrunkLineNoG729, s.g729};
    for (std::uint16_t lineKey : lines) {
      const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(lineKey);
      if (!line) continue;
      const std::uint32_t word = MergeOptionBits(line->options, std::span(&choice, 1));
      if (!SetNumberParamOrDelete(TOKEN_TRUNK_LINE_OPTIONS, lineKey, word)) return false;
    }
  }
  if (s.registerLink && !SetNumberParamOrDelete(TOKEN_TKN_REGISTER_LINK, key, *s.registerLink)) return false;
  if (s.suffixDigits && !SetNumberParamOrDelete(TOKEN_TKN_SUFFIX_DIGITS, key, *s.suffixDigits)) return false;
  return true;
}
