/*
 * Writes the changed SIP settings of a trunk number as parameter items, field by field, and stops
 * at the first write that fails. Small lambdas skip a field that is not set and pass the setter
 * call of the others to `item`, which runs it directly or hands it to the caller's routing. The
 * routing for a number still being created comes from CreationSipWrites. Records are found by key
 * inside each write, so no pointer is carried from one write to the next.
 */
#include "rules/TrunkSipWrites.h"

#include "image/ConfigImage.h"
#include "store/ParamSetters.h"
#include "trunks/TrunkLine.h"

namespace {

const CTrunkNumber* NumberOf(std::uint16_t key) { return TheConfigImage().trunkNumbers.FindByKey(key); }

[[nodiscard]] bool WriteServer(std::uint16_t key, const std::optional<ServerAddress>& server, bool proxy) {
  if (!server) return true;
  const CTrunkNumber* tn = NumberOf(key);
  // A number that is gone counts as success, so false is left to mean a failed write.
  if (!tn) return true;
  // The writer says what it wrote in these; the applied items set the record.
  std::uint32_t address = proxy ? tn->proxyAddress : tn->registerAddress;
  // Address and name start as copies of the record's current values and are dropped after the
  // call.
  std::string name = (proxy ? tn->proxyHost : tn->registerHost).Bytes();
  return WriteServerParam(key, *server, address, name, proxy ? TOKEN_TKN_PROXY_ADDRESS : TOKEN_TKN_REGISTER_ADDRESS,
                          proxy ? TOKEN_TKN_PROXY_HOST : TOKEN_TKN_REGISTER_HOST);
}

[[nodiscard]] bool WriteText(std::uint16_t key, const std::optional<PbxText>& text, std::uint16_t token) {
  return !text || SetTextParamOrDelete(token, key, text->Cut(CTrunkNumber::kLongTextMax));
}

}  // namespace

bool WriteTrunkSipSettings(std::uint16_t key, const TrunkSipSettings& s, const SipItemWrite& through) {
  // Each item is written (or deleted at its default) and applied by its
  // setter; what is read of the number is read again after every wait.
  if (!NumberOf(key)) return true;
  const auto item = [&](std::uint16_t id, std::vector<std::uint16_t> tokens, const std::function<bool()>& write) {
    return through ? through(id, tokens, write) : write();
  };
  const auto server = [&](const std::optional<ServerAddress>& address, bool proxy) {
    if (!address) return true;
    // Both items are named to the routing because a server is stored either as an address or as a
    // host name.
    return item(key,
                {proxy ? TOKEN_TKN_PROXY_ADDRESS : TOKEN_TKN_REGISTER_ADDRESS,
                 proxy ? TOKEN_TKN_PROXY_HOST : TOKEN_TKN_REGISTER_HOST},
                [&] { return WriteServer(key, address, proxy); });
  };
  const auto text = [&](const std::optional<PbxText>& value, std::uint16_t token) {
    return !value || item(key, {token}, [&] { return WriteText(key, value, token); });
  };
  // A value equal to `byDefault` deletes the item: a proxy port of 5060 removes 0x2108, while 5070
  // is stored.
  const auto number = [&](std::optional<std::uint32_t> value, std::uint16_t token, std::uint32_t byDefault) {
    return !value || item(key, {token}, [&] { return SetNumberParamOrDelete(token, key, *value, byDefault); });
  };
  if (!server(s.proxy, true) || !server(s.registrar, false)) return false;
  if (!text(s.userName, TOKEN_TKN_USER) || !text(s.password, TOKEN_TKN_PASSWORD)) return false;
  if (!number(s.proxyPort, TOKEN_TKN_PROXY_PORT, CTrunkNumber::kDefaultSipPort)) return false;
  if (!number(s.registerPort, TOKEN_TKN_REGISTER_PORT, CTrunkNumber::kDefaultSipPort)) return false;
  if (!number(s.expiry, TOKEN_TKN_DURATION, CTrunkNumber::kDefaultDuration)) return false;
  if (!text(s.domain, TOKEN_TKN_DOMAIN)) return false;
  // The merge runs inside the write, so bits changed while earlier items were written are kept.
  if (!s.options.empty() && !item(key, {TOKEN_TKN_OPTIONS}, [&] {
        const CTrunkNumber* tn = NumberOf(key);
        return SetNumberParam(TOKEN_TKN_OPTIONS, key, MergeOptionBits(tn ? tn->options : 0, s.options));
      }))
    return false;
  if (s.g729 != BitChoice::Keep) {
    const CTrunkNumber* tn = NumberOf(key);
    // The list is copied because the record may change while the lines are written.
    const std::vector<std::uint16_t> lines = tn ? tn->lines : std::vector<std::uint16_t>{};
    const OptionBitChoice choice{kTrunkLineNoG729, s.g729};
    for (std::uint16_t lineKey : lines) {
      // The id here is the line's key, not the number's, and the routing tells the two apart by
      // it. A line erased meanwhile is passed over.
      if (!item(lineKey, {TOKEN_TRUNK_LINE_OPTIONS}, [&] {
            const CTrunkLine* line = TheConfigImage().trunkLines.FindByKey(lineKey);
            if (!line) return true;
            const std::uint32_t word = MergeOptionBits(line->options, std::span(&choice, 1));
            return SetNumberParamOrDelete(TOKEN_TRUNK_LINE_OPTIONS, lineKey, word);
          }))
        return false;
    }
  }
  if (!number(s.registerLink, TOKEN_TKN_REGISTER_LINK, 0)) return false;
  if (!number(s.suffixDigits, TOKEN_TKN_SUFFIX_DIGITS, 0)) return false;
  return true;
}

SipItemWrite CreationSipWrites(store::CreationWrites& creation, std::uint16_t key) {
  return [&creation, key](std::uint16_t id, const std::vector<std::uint16_t>& tokens, const std::function<bool()>& write) {
    if (id == key)
      creation.Items(id, tokens, write);
    else
      creation.Beside(write);
    // Once the creation has ended otherwise, false stops the remaining settings. `creation` is
    // held by reference and must outlive the returned function.
    return creation.Result() == store::Creation::Created;
  };
}
