#pragma once
// The auxiliary charge services of the charge documentation (token class
// 0x2E): each service has a two-digit code 00..99 (its id is 0x100 + code),
// a name of at most 10 characters and, optionally, a cost in euro cents
// (0..65535). One item per service: 0x2E01, id = service id, value the cost
// in hexadecimal (empty without a cost) and the name, NUL-separated. A zero
// cost reads back as no cost. The list also keeps the order its page shows,
// for the whole run. A new configuration has no service.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PbxText.h"
#include "platform/ListSort.h"
#include "store/ConfigTable.h"
#include "store/KeyedRecords.h"
#include "store/StoredEdits.h"

constexpr std::uint16_t TOKEN_AUX_CHARGE = 0x2E01;
constexpr std::uint16_t kAuxServiceIdBase = 0x100;
constexpr unsigned kAuxServiceCodeMax = 99;
constexpr std::size_t kAuxServiceNameMax = 10;

struct CAuxChargeService {
  std::uint16_t id = 0;  // 0x100 + code
  PbxText name;
  bool hasCost = false;
  std::uint32_t cost = 0;  // cents, with hasCost

  unsigned Code() const { return static_cast<unsigned>(id) & 0xFEFFu; }
};

class CAuxChargeRecords : public CConfigTable {
 public:
  std::vector<TokenRange> TokenRanges() const override { return {TokenClassRange(0x2E)}; }
  // Any item of the class makes its service (by id); 0x2E01 sets the cost
  // (a non-zero first field) and the name (the second).
  void ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value, std::uint16_t length) override;
  // 0x2E01 no longer stored: the service goes.
  void ForgetItem(std::uint16_t token, std::uint16_t id) override;
  void DescribeRecords(std::string& out) const override;
  // Frees the services; the order of the list stays.
  void Clear() override { services_.Clear(); }
  [[nodiscard]] bool ResetToNew() override {
    Clear();
    return true;
  }

  RecordsView<CAuxChargeService> Records() const { return services_.View(); }
  const CAuxChargeService* FindByKey(std::uint16_t id) const { return services_.FindByKey(id); }
  // The lowest free code from 00: 00 when free, else the code after the run
  // of codes used from 00; 99 when all are used.
  unsigned FreeCode() const;

  // Writes onto item 0x2E01 of the service as stored now the name and the
  // cost given (first: whether it has one); what is not given keeps what is
  // stored. Nothing is written when that changes nothing. The record shows
  // what is stored after the PBX's answer. False when it failed.
  [[nodiscard]] bool Save(std::uint16_t id, const std::optional<PbxText>& name,
                          const std::optional<std::pair<bool, std::uint32_t>>& cost);
  // The same with the name and the cost both given.
  [[nodiscard]] bool Save(std::uint16_t id, const PbxText& name, bool hasCost, std::uint32_t cost) {
    return Save(id, std::optional<PbxText>(name), std::make_pair(hasCost, cost));
  }
  // The same for a new service: nothing is written when a service is stored
  // at the id (KeyTaken).
  [[nodiscard]] store::Creation Create(std::uint16_t id, const PbxText& name, bool hasCost, std::uint32_t cost);
  // Deletes item 0x2E01 of the service; once deleted the service goes.
  [[nodiscard]] bool DeleteRecord(std::uint16_t id);

  // ---- Order of the page's list ----
  // Compares two services as the list sorts them (three-way): column 1 by
  // name (without regard to case), 2 by cost (none counts 0), any other by
  // id.
  static int Compare(const CAuxChargeService& a, const CAuxChargeService& b, int column);

  // The cost column: "1,50", or empty without a cost.
  static std::string CostText(const CAuxChargeService& service);

 private:
  CKeyedRecords<CAuxChargeService, &CAuxChargeService::id> services_;
};
