#include "system/ErrorMessageRecords.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "store/ParamSetters.h"

void CErrorMessageRecords::ApplyItem(std::uint16_t token, std::uint16_t id, const std::uint8_t* value,
                                     std::uint16_t length) {
  if (token != TOKEN_ERROR_MESSAGE || FindByKey(id)) return;
  const auto* text = reinterpret_cast<const char*>(value);
  const std::size_t size = std::min<std::size_t>(strnlen(text, length), CErrorMessage::kTextMax);
  records_.push_back({id, std::string(text, size)});
}

const CErrorMessage* CErrorMessageRecords::FindByKey(std::uint16_t number) const {
  for (const CErrorMessage& message : records_)
    if (message.number == number) return &message;
  return nullptr;
}

std::vector<std::uint16_t> CErrorMessageRecords::NumbersDescending() const {
  std::vector<std::uint16_t> numbers;
  numbers.reserve(records_.size());
  for (const CErrorMessage& message : records_) numbers.push_back(message.number);
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  return numbers;
}

bool CErrorMessageRecords::Remove(std::uint16_t number) {
  if (!DeleteParam(TOKEN_ERROR_MESSAGE, number)) return false;
  std::erase_if(records_, [number](const CErrorMessage& message) { return message.number == number; });
  return true;
}
