#include "rules/TrunkSipWrites.h"

#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkLine.h"

namespace {

CTrunkNumber* NumberOf(std::uint16_t key) { return TheConfigImage().trunkNumbers.FindByKey(key); }

[[nodiscard]] bool WriteServer(std::uint16_t key, const std::optional<ServerAddress>& server, bool proxy) {
  if (!server) return true;
  CTrunkNumber* tn = NumberOf(key);
  if (!tn) return true;
  std::uint32_t address = proxy ? tn->proxyAddress : tn->registerAddress;
  std::string name = proxy ? tn->proxyHost : tn->registerHost;
  if (!WriteServerParam(key, *server, address, name, proxy ? TOKEN_TKN_PROXY_ADDRESS : TOKEN_TKN_REGISTER_ADDRESS,
                        proxy ? TOKEN_TKN_PROXY_HOST : TOKEN_TKN_REGISTER_HOST))
    return false;
  if ((tn = NumberOf(key))) {
    (proxy ? tn->proxyAddress : tn->registerAddress) = address;
    (proxy ? tn->proxyHost : tn->registerHost) = name;
  }
  return true;
}

[[nodiscard]] bool WriteText(std::uint16_t key, const std::optional<PbxText>& text, std::uint16_t token,
                             std::string CTrunkNumber::*field) {
  if (!text) return true;
  const PbxText value = text->Cut(CTrunkNumber::kLongTextMax);
  if (!SetTextParamOrDelete(token, key, value)) return false;
  if (CTrunkNumber* tn = NumberOf(key)) tn->*field = value.Bytes();
  return true;
}

}  // namespace

bool WriteTrunkSipSettings(std::uint16_t key, const TrunkSipSettings& s) {
  if (!NumberOf(key)) return true;
  if (!WriteServer(key, s.proxy, true) || !WriteServer(key, s.registrar, false)) return false;
  if (!WriteText(key, s.userName, TOKEN_TKN_USER, &CTrunkNumber::userName) ||
      !WriteText(key, s.password, TOKEN_TKN_PASSWORD, &CTrunkNumber::password))
    return false;
  if (s.proxyPort) {
    if (!SetNumberParamOrDelete(TOKEN_TKN_PROXY_PORT, key, *s.proxyPort, CTrunkNumber::kDefaultSipPort)) return false;
    if (CTrunkNumber* tn = NumberOf(key)) tn->proxyPort = *s.proxyPort;
  }
  if (s.registerPort) {
    if (!SetNumberParamOrDelete(TOKEN_TKN_REGISTER_PORT, key, *s.registerPort, CTrunkNumber::kDefaultSipPort))
      return false;
    if (CTrunkNumber* tn = NumberOf(key)) tn->registerPort = *s.registerPort;
  }
  if (s.expiry) {
    if (!SetNumberParamOrDelete(TOKEN_TKN_DURATION, key, *s.expiry, CTrunkNumber::kDefaultDuration)) return false;
    if (CTrunkNumber* tn = NumberOf(key)) tn->duration = *s.expiry;
  }
  if (!WriteText(key, s.domain, TOKEN_TKN_DOMAIN, &CTrunkNumber::domain)) return false;
  if (!s.options.empty()) {
    const CTrunkNumber* tn = NumberOf(key);
    const std::uint32_t word = MergeOptionBits(tn ? tn->options : 0, s.options);
    if (!SetNumberParam(TOKEN_TKN_OPTIONS, key, word)) return false;
    if (CTrunkNumber* written = NumberOf(key)) written->options = word;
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
      if (CTrunkLine* written = TheConfigImage().trunkLines.FindByKey(lineKey)) written->options = word;
    }
  }
  if (s.registerLink) {
    if (!SetNumberParamOrDelete(TOKEN_TKN_REGISTER_LINK, key, *s.registerLink)) return false;
    if (CTrunkNumber* tn = NumberOf(key)) tn->registerLink = *s.registerLink;
  }
  if (s.suffixDigits) {
    if (!SetNumberParamOrDelete(TOKEN_TKN_SUFFIX_DIGITS, key, *s.suffixDigits)) return false;
    if (CTrunkNumber* tn = NumberOf(key)) tn->suffixDigits = *s.suffixDigits;
  }
  if (CTrunkNumber* tn = NumberOf(key)) tn->ipNumber = 1;
  return true;
}
