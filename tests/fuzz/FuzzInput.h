// Turns a fuzzer's bytes into plain values, the same bytes always into the
// same values; an exhausted input reads as zeros and empty texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Mostly small numbers around zero, now and then any int.
  int number() {
    const uint8_t kind = byte();
    if (kind < 0xF0) return static_cast<int8_t>(byte());
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n = n << 8 | byte();
    return static_cast<int>(n);
  }
  // A state of a check box or a list position: mostly 0 and 1.
  int state() {
    const uint8_t b = byte();
    return b < 0x60 ? 0 : b < 0xC0 ? 1 : static_cast<int8_t>(byte());
  }
  // Up to 15 bytes of any value, line breaks and other control characters
  // included: what a hand-edited file or a paste may hold.
  std::string line() {
    std::string text(byte() % 16, '\0');
    for (char& c : text) c = static_cast<char>(byte());
    return text;
  }
  std::vector<std::string> lines() {
    std::vector<std::string> texts(byte() % 8);
    for (std::string& text : texts) text = line();
    return texts;
  }
  // One of `choices`, or now and then a text of the input's own.
  std::string oneOf(const std::vector<std::string>& choices) {
    const uint8_t b = byte();
    return b < choices.size() ? choices[b] : b < 0xF0 ? choices.empty() ? line() : choices[b % choices.size()] : line();
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

inline void check(bool condition) {
  if (!condition) std::abort();
}
