#include "store/RecordDispatcher.h"

#include "extensions/ExtensionTable.h"
#include "shell/LeastModules.h"
#include "store/DataMem.h"
#include "system/EquipmentModel.h"

// Routes an item by its class to the record of the configuration image it
// belongs to, creating the record on first sight. Classes without a route
// stay in the data memory only, and are saved and uploaded like any other.
namespace {

void ApplyExtensionItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
  CExtensionTable* table = ConfigExtensionTable();
  if (!table) return;
  const std::uint8_t cls = ClassOfToken(token);
  if (token == TOKEN_EXT_PORT) {
    const auto portCode = static_cast<std::uint16_t>(ParseHexValue(value, length));
    table->FindOrAdd(id, portCode).SetPortCode(portCode);
    return;
  }
  if (cls == 0x01 || cls == 0x04) {
    table->FindOrAdd(id, 0).SetItem(token, value, length);
    return;
  }
  if (cls == 0x03) {
    table->FindOrAdd(id, 0).SetDirItem(static_cast<std::uint8_t>(token & 0xFF), value, length);
    return;
  }
  if (token >= 0x0800 && token <= 0x0FFF) {
    const unsigned k = token & 0x7FF;
    if (k < static_cast<unsigned>(kExtensionKeyWords)) table->FindOrAdd(id, 0).SetKeyItem(k, value, length);
    return;
  }
  if (cls == 0x29) {
    table->FindOrAdd(id, 0).SetAcdItem(static_cast<std::uint8_t>(token & 0xFF), value, length);
    return;
  }
  if (cls == 0x30) table->FindOrAdd(id, 0).SetUserMsgItem(token, value, length);
}

}  // namespace

void ApplyConfigRecord(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) {
  static const std::uint8_t kEmpty = 0;
  if (!value) {
    value = &kEmpty;
    length = 0;
  }
  const std::uint8_t cls = ClassOfToken(token);
  switch (cls) {
    case 0x01:
    case 0x03:
    case 0x04:
    case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:
    case 0x30:
      ApplyExtensionItem(token, id, value, length);
      return;
    case 0x29:
      // ACD numbers of an extension; those of a group go to the group table.
      if (id & 0x8000) ApplyExtensionItem(token, id, value, length);
      return;
    case 0x27:
      if (CSystemNode* system = ConfigSystemNode()) system->ApplySystemItem(token, id, value, length);
      return;
    case 0x32:
    case 0x33:
      ApplyEquipmentItem(token, id, value, length);
      return;
    default:
      return;  // kept in the data memory only
  }
}
