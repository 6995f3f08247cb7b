/*
 * Checks the search for maps in a game folder, which combines pak directories and loose files of
 * baseq2 and yir into one sorted list. The fixture writes a folder with good, misplaced, repeated
 * and damaged maps, and the tests compare the full result, the names alone, and the completions
 * left after subtracting a given list. The exact order and kind of each map matter, since whole
 * vectors are compared.
 */
#include "maps/MapFinder.h"

#include <gtest/gtest.h>

#include "core/maps/MapFixtures.h"
#include "maps/MapList.h"
#include "support/TempDir.h"

using yirl::FoundMap;

namespace yirl {
// GoogleTest finds this printer by argument-dependent lookup, so it has to live in the namespace
// of FoundMap.
void PrintTo(const FoundMap& map, std::ostream* out) { *out << map.name << (map.ctf ? " (CTF)" : " (D_M)"); }
}  // namespace yirl

class MapFinder : public ::testing::Test {
 protected:
  // A Quake II folder with maps in paks and loose files, one pak damaged.
  void SetUp() override {
    // Only .bsp files directly under maps/ count, in any letter case, so "MAPS/Upper.BSP" is
    // found. The nested, nameless and textures/ entries must not appear in the results.
    dir.write("q2/baseq2/pak0.pak", pakBytes({{"maps/q2dm1.bsp", bspBytes(dmEntities())},
                                              {"maps/MyCtf.bsp", bspBytes(ctfEntities())},
                                              {"maps/mydm.bsp", bspBytes(dmEntities())},
                                              {"pics/colormap.pcx", "pcx"},
                                              {"maps/sub/deep.bsp", bspBytes(dmEntities())},
                                              {"maps/.bsp", bspBytes(dmEntities())},
                                              {"textures/outside.bsp", bspBytes(dmEntities())},
                                              {"MAPS/Upper.BSP", bspBytes(dmEntities())}}));
    const std::string damaged = pakBytes({{"maps/lost.bsp", bspBytes(ctfEntities())}});
    // The cut removes 20 bytes of the only 64-byte directory record, so no whole entry remains and
    // "lost" is not listed.
    dir.write("q2/baseq2/pak1.pak", damaged.substr(0, damaged.size() - 20));  // a cut-off download
    // Unreadable contents do not hide a map: "garbage" is still listed, as not CTF. The second
    // mydm must not replace the one from pak0.
    dir.write("q2/baseq2/pak2.pak", pakBytes({{"maps/garbage.bsp", "not a map"}, {"maps/mydm.bsp", "again"}}));
    dir.write("q2/baseq2/MAPS/Loose.BSP", bspBytes("{ \"classname\" \"item_flag_team1\" }"));
    dir.write("q2/baseq2/MAPS/readme.txt", "");
    dir.write("q2/yir/maps/yirmap.bsp", bspBytes(dmEntities()));
    dir.write("q2/yir/maps/broken.bsp", "IBSP");
    dir.write("q2/yir/maps/MYDM.bsp", bspBytes(ctfEntities()));  // found before, in other letters
    dir.write("q2/yir/maps/.bsp", bspBytes(dmEntities()));
  }
  TempDir dir;
};

TEST_F(MapFinder, FindsLooseAndPackedMapsOfBaseq2AndTheModWithTheirKind) {
  // Sorting ignores case: by byte value "Upper" would come before "mydm". The name mydm occurs
  // three times but is listed once, with the spelling and kind of pak0.
  EXPECT_EQ(yirl::findMaps(dir.file("q2")), (std::vector<FoundMap>{{"broken", false},
                                                                   {"garbage", false},
                                                                   {"Loose", true},
                                                                   {"MyCtf", true},
                                                                   {"mydm", false},
                                                                   {"q2dm1", false},
                                                                   {"Upper", false},
                                                                   {"yirmap", false}}));
  EXPECT_TRUE(yirl::findMaps(dir.file("nothing")).empty());
  EXPECT_TRUE(yirl::findMaps("").empty());
}

TEST_F(MapFinder, NamesAloneAreTheSameMapsInTheSameOrder) {
  std::vector<std::string> names;
  for (const FoundMap& map : yirl::findMaps(dir.file("q2"))) names.push_back(map.name);
  EXPECT_EQ(yirl::findMapNames(dir.file("q2")), names);
  EXPECT_TRUE(yirl::findMapNames("").empty());
}

TEST_F(MapFinder, CompletionsLeaveOutWhatTheListHolds) {
  std::vector<std::string> list = yirl::builtInMapEntries();
  list.push_back("(D_M) MYDM");
  list.push_back("LOOSE");
  // Entries match with or without a mode prefix and in any case. Of the eight maps found, q2dm1 is
  // dropped as a built-in, mydm through "(D_M) MYDM" and Loose through "LOOSE", which leaves five.
  EXPECT_EQ(yirl::mapCompletions(dir.file("q2"), list),
            (std::vector<FoundMap>{
                {"broken", false}, {"garbage", false}, {"MyCtf", true}, {"Upper", false}, {"yirmap", false}}));
}
