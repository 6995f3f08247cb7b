// The game's binary files store numbers as signed little-endian 32-bit words.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace yirl {

// The word at `at`; the caller makes sure four bytes are there.
inline int32_t int32At(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  int32_t signedValue;
  std::memcpy(&signedValue, &value, sizeof value);
  return signedValue;
}

// The unsigned 16-bit word at `at`; the caller makes sure two bytes are there.
inline uint16_t uint16At(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The IEEE 754 single at `at`, stored as a little-endian word.
inline float floatAt(std::string_view bytes, size_t at) { return std::bit_cast<float>(int32At(bytes, at)); }

}  // namespace yirl
