#include "launch/SecretMask.h"

#include <algorithm>

namespace yirl {

SecretMask::SecretMask(std::vector<std::string> secrets) : secrets_(std::move(secrets)) {
  std::erase_if(secrets_, [](const std::string& secret) { return secret.empty(); });
  // Of two passwords where one starts the other, the longer is masked whole
  // rather than the shorter and the rest of the longer shown.
  std::sort(secrets_.begin(), secrets_.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string SecretMask::pass(std::string_view piece) {
  std::string text = std::move(held_) + std::string(piece);
  held_.clear();
  return scan(text, false);
}

std::string SecretMask::finish() {
  const std::string text = std::move(held_);
  held_.clear();
  return scan(text, true);
}

std::string SecretMask::scan(std::string_view text, bool last) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    const std::string* found = nullptr;
    for (const std::string& secret : secrets_) {
      if (!last && rest.size() < secret.size() && std::string_view(secret).starts_with(rest)) {
        held_ = rest;  // a longer password may still follow in the next piece
        return shown;
      }
      if (rest.starts_with(secret)) {
        found = &secret;
        break;
      }
    }
    if (found) {
      shown += kMaskedPassword;
      at += found->size();
    } else {
      shown += text[at++];
    }
  }
  return shown;
}

}  // namespace yirl
