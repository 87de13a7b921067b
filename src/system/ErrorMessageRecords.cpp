/*
 * Keeps one text per message number from the stored items, for listing, describing and deleting.
 */
#include "system/ErrorMessageRecords.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "store/ParamSetters.h"
#include "store/RecordText.h"

void CErrorMessageRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                     std::uint16_t length) {
  if (token != TOKEN_ERROR_MESSAGE) return;
  const auto* text = reinterpret_cast<const char*>(value);
  // The value may lack a closing zero: strnlen stops at the first zero byte or at length, and the
  // result is cut to kTextMax. A 130-byte text without a zero keeps its first 100 bytes.
  const std::size_t size = std::min<std::size_t>(strnlen(text, length), CErrorMessage::kTextMax);
  records_.FindOrAdd(id).text = PbxText::Held(std::string_view(text, size));
}

void CErrorMessageRecords::ForgetItem(std::uint16_t token, std::uint16_t id) {
  if (token == TOKEN_ERROR_MESSAGE) records_.RemoveRecord(id);
}

void CErrorMessageRecords::DescribeRecords(std::string& out) const {
  // The numbers come from records_ itself, so FindByKey has a record for each and its result needs
  // no null check.
  for (std::uint16_t number : recordtext::SortedKeys(records_.Ids())) recordtext::Line(out, "errorMessage", number).Text("text", FindByKey(number)->text.Bytes());
}

std::vector<std::uint16_t> CErrorMessageRecords::NumbersDescending() const {
  std::vector<std::uint16_t> numbers = records_.Ids();
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  return numbers;
}

bool CErrorMessageRecords::DeleteRecord(std::uint16_t number) {
  if (!DeleteParam(TOKEN_ERROR_MESSAGE, number)) return false;
  records_.RemoveRecord(number);
  return true;
}
