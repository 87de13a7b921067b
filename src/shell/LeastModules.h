#pragma once
// The table modules whose own features come later: each puts its root into
// the tree and frees what it holds; none invents records. The system node
// (kind 7) also holds the system record.
#include <cstdint>
#include <memory>
#include <string>

#include "shell/TableModule.h"

// Root text (string id) of each table kind.
unsigned TableRootStringId(int kind);
// Whether the kind's Init makes its root the highlighted one.
bool TableSelectsOnInit(int kind);

// A module that shows only its root.
class CLeastModule : public CTableModule {
 public:
  explicit CLeastModule(int kind);
};

// The system-wide items of the configuration (id 0x0500) that the image keeps.
struct CSystemRecord {
  static constexpr std::size_t kNameMax = 32;
  std::string name;             // item 0x2701
  int systemType = 6;           // item 0x2710
  std::uint32_t options1 = 0;   // item 0x2709
  std::uint32_t options2 = 0;   // item 0x270A
  int physicalSystemType = -1;  // reported by the PBX; -1 before any report
};

constexpr std::uint16_t TOKEN_SYSTEM_NAME = 0x2701;
constexpr std::uint16_t TOKEN_SYSTEM_OPTIONS1 = 0x2709;
constexpr std::uint16_t TOKEN_SYSTEM_OPTIONS2 = 0x270A;
constexpr std::uint16_t TOKEN_SYSTEM_TYPE = 0x2710;

class CSystemNode : public CTableModule {
 public:
  CSystemNode();
  CSystemRecord record;

  // Applies a system item (0x2701 name, 0x2709 and 0x270A options, 0x2710
  // type, 0x2718 PBX generation) of id 0x0500; true when it was taken.
  bool ApplySystemItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::size_t length);
  // The system type as the equipment tables may use it: the stored type when
  // it is one of theirs, else 6.
  int SystemType() const;
};

std::unique_ptr<CTableModule> MakeLeastModule(int kind);

// The system node of the configuration image, or null while there is none.
CSystemNode* ConfigSystemNode();
