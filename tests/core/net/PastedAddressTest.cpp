/*
 * Runs one table of pasted texts through readPastedAddress, comparing each result with the four
 * address parts and optional port expected, or with nothing.
 */
#include "net/PastedAddress.h"

#include <gtest/gtest.h>

using yirl::PastedAddress;

TEST(PastedAddress, AnAddressWithOrWithoutAPortFillsEveryPart) {
  const struct {
    const char* text;
    std::optional<PastedAddress> expected;
  } cases[] = {
      {"192.168.0.1", PastedAddress{{"192", "168", "0", "1"}, std::nullopt}},
      {"10.0.0.5:27960", PastedAddress{{"10", "0", "0", "5"}, "27960"}},
      {"  127.0.0.1:27910\n", PastedAddress{{"127", "0", "0", "1"}, "27910"}},
      {"010.1.1.1", PastedAddress{{"010", "1", "1", "1"}, std::nullopt}},  // shown as pasted
      {"999.1.1.1", PastedAddress{{"999", "1", "1", "1"}, std::nullopt}},
      {"192.168.0", std::nullopt},
      {"192.168.0.1.5", std::nullopt},
      {"1922.168.0.1", std::nullopt},
      {"192.168..1", std::nullopt},
      {"192.168.0.1:", std::nullopt},
      {"192.168.0.1:279100", std::nullopt},
      {"192.168.0.1:port", std::nullopt},
      {"192 .168.0.1", std::nullopt},
      {"quake.example.org:27910", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
  };
  for (const auto& test : cases) EXPECT_EQ(yirl::readPastedAddress(test.text), test.expected) << test.text;
}
