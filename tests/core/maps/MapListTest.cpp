/*
 * Checks that a stored text selects the first list entry beginning with it, in any case, or gives
 * -1 when none does.
 */
#include <gtest/gtest.h>

#include "maps/MapList.h"

TEST(MapList, StoredEntrySelectsTheFirstEntryItBegins) {
  const auto& entries = yirl::builtInMapEntries();
  ASSERT_EQ(entries.size(), 13u);
  struct Case {
    const char* stored;
    // An empty text begins every entry and so gives 0, while "(D_M) Q2DM10" is longer than the
    // entry it resembles and gives -1.
    int index;
  } cases[] = {{"(D_M) Q2DM1", 0}, {"(ctf) q2ctf3", 10}, {"(CTF)", 8}, {"", 0}, {"(D_M) Q2DM10", -1}, {"MYMAP", -1}};
  for (const auto& c : cases) EXPECT_EQ(yirl::firstEntryStartingWith(entries, c.stored), c.index) << c.stored;
}
