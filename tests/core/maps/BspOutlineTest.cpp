/*
 * Checks how a Quake II map's bytes become an outline seen from above: floor polygons ordered and
 * shaded by height, marks for starts, bases and flags, and the bounds around them. Generated
 * sample maps give exact values to compare, first read directly, then from inside a pak. Damaged
 * copies of the same map then show what is lost with each kind of damage, and two stored maps are
 * read at the end. The small helpers count marks and read or change numbers at byte positions,
 * which is how the damage is done.
 */
#include "maps/BspOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "files/FileIo.h"
#include "support/SampleMap.h"
#include "support/TempDir.h"

using yirl::OutlineMarkKind;

namespace {

int marksOf(const yirl::MapOutline& outline, OutlineMarkKind kind) {
  return static_cast<int>(std::count_if(outline.marks.begin(), outline.marks.end(),
                                        [&](const yirl::OutlineMark& m) { return m.kind == kind; }));
}

// Where a lump's offset and length stand in the header.
size_t lumpAt(size_t lump) { return 8 + lump * 8; }

// Writes the lowest byte first, as the map format stores its numbers, whatever the byte order of
// the machine running the test.
void put32At(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}
// The cast to unsigned char matters: a byte of 0x80 or more could otherwise be sign-extended and
// overwrite the higher bytes already gathered.
uint32_t get32At(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

}  // namespace

TEST(BspOutline, FloorsFromAboveLowestFirstWithStartsBasesAndFlags) {
  const auto outline = yirl::readMapOutline(samplemap::twoBases(true));
  ASSERT_TRUE(outline);
  // Six floors; the wall beside each looks sideways and is left out.
  ASSERT_EQ(outline->polygons.size(), 6u);
  // Neighbours may have equal shades, as floors of the same height do; only a step down is wrong.
  // Shades run from 0 at the lowest floor to 1 at the highest.
  for (size_t i = 1; i < outline->polygons.size(); ++i)
    EXPECT_LE(outline->polygons[i - 1].shade, outline->polygons[i].shade);
  EXPECT_EQ(outline->polygons.front().shade, 0.0F) << "the hall at -64";
  EXPECT_EQ(outline->polygons.back().shade, 1.0F) << "the bridge at 160";
  EXPECT_EQ(outline->polygons.back().points,
            (std::vector<yirl::OutlinePoint>{{-128, -512}, {128, -512}, {128, 512}, {-128, 512}}));
  EXPECT_EQ(marksOf(*outline, OutlineMarkKind::Spawn), 4);
  EXPECT_EQ(marksOf(*outline, OutlineMarkKind::RedBase), 2);
  EXPECT_EQ(marksOf(*outline, OutlineMarkKind::BlueBase), 2);
  EXPECT_EQ(marksOf(*outline, OutlineMarkKind::RedFlag), 1);
  EXPECT_EQ(marksOf(*outline, OutlineMarkKind::BlueFlag), 1);
  const auto blueFlag = std::find_if(outline->marks.begin(), outline->marks.end(),
                                     [](const auto& m) { return m.kind == OutlineMarkKind::BlueFlag; });
  EXPECT_EQ(blueFlag->at, (yirl::OutlinePoint{960, 0}));
  EXPECT_EQ(outline->min, (yirl::OutlinePoint{-1024, -640}));
  EXPECT_EQ(outline->max, (yirl::OutlinePoint{1024, 640}));

  // The same map without its team entities keeps the four starts and loses the bases and flags.
  const auto deathmatch = yirl::readMapOutline(samplemap::twoBases(false));
  ASSERT_TRUE(deathmatch);
  EXPECT_EQ(deathmatch->marks.size(), 4u) << "deathmatch starts only";
}

TEST(BspOutline, ReadsTheMapInsideAPakAndRefusesOneTooLargeToRead) {
  TempDir dir;
  const std::string map = samplemap::twoBases(true);
  const std::string pak = dir.write("pak0.pak", samplemap::pak({{"maps/other.bsp", "junk"}, {"maps/a.bsp", map}}));
  // The map's bytes start after the pak's 12-byte header and the 4 bytes of "junk", the file
  // stored before it.
  const auto outline = yirl::readMapOutlineAt(pak, 12 + 4, map.size());
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->polygons.size(), 6u);
  EXPECT_FALSE(yirl::readMapOutlineAt(pak, 12 + 4, map.size() + 1000)) << "past the file's end";
  EXPECT_FALSE(yirl::readMapOutlineAt(pak, 0, yirl::kMaxOutlineMapBytes + 1));
}

TEST(BspOutline, DamagedMapsGiveLessOrNothingAndNeverReadOutsideTheirBytes) {
  const std::string sound = samplemap::twoBases(true);
  // Both positions are taken from the sound map. The damages use them on copies whose header may
  // by then be changed or cut.
  const size_t faces = get32At(sound, lumpAt(6));
  const size_t vertices = get32At(sound, lumpAt(2));
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    size_t polygons;  // what is left of the six floors; 0 for no outline at all
  };
  // Damage to the header or a lump's place costs the whole outline, while a bad face or corner
  // costs only the floor that uses it. In a face the plane stands at byte 0, the first edge at 4
  // and the 16-bit edge count at 8, so 0xfff0 there reads as -16. A model's face count stands at
  // byte 44.
  const Damage damages[] = {
      {"not a map", [](std::string& b) { b[0] = 'X'; }, 0},
      {"another version", [](std::string& b) { put32At(b, 4, 39); }, 0},
      {"cut inside the header", [](std::string& b) { b.resize(100); }, 0},
      {"cut before the faces", [&](std::string& b) { b.resize(faces); }, 0},
      {"faces lump past the end", [](std::string& b) { put32At(b, lumpAt(6) + 4, 0x7fffffff); }, 0},
      {"negative lump offset", [](std::string& b) { put32At(b, lumpAt(2), 0x80000000u); }, 0},
      {"first floor's plane out of range", [&](std::string& b) { put32At(b, faces, 0xffff); }, 5},
      {"first floor's edges past the list", [&](std::string& b) { put32At(b, faces + 4, 0x7ffffff0); }, 5},
      {"first floor with a negative edge count", [&](std::string& b) { put32At(b, faces + 8, 0xfff0); }, 5},
      {"first floor with 30,000 edges", [&](std::string& b) { put32At(b, faces + 8, 30000); }, 5},
      {"first corner not a number", [&](std::string& b) { put32At(b, vertices, 0x7fc00000u); }, 5},
      {"first corner beyond the world", [&](std::string& b) { put32At(b, vertices, 0x7f000000u); }, 5},
      {"world model claims every face and more",
       [&](std::string& b) { put32At(b, get32At(b, lumpAt(13)) + 44, 0x7fffffff); }, 6},
      {"entity text without an end",
       [&](std::string& b) {
         // Opens a quote at the fourth byte and fills the rest of the lump with x, exactly to its
         // end, so the closing quote never comes. The floors do not depend on this text and all
         // six remain.
         const size_t at = get32At(b, lumpAt(0));
         b[at + 3] = '"';
         std::memset(&b[at + 4], 'x', get32At(b, lumpAt(0) + 4) - 4);
       },
       6},
  };
  for (const Damage& damage : damages) {
    // Each damage gets a new copy, so none adds to the one before.
    std::string bytes = sound;
    damage.apply(bytes);
    const auto outline = yirl::readMapOutline(bytes);
    // No outline and an outline without floors both count as 0 here.
    EXPECT_EQ(outline ? outline->polygons.size() : 0u, damage.polygons) << damage.what;
    if (!outline) continue;
    for (const auto& polygon : outline->polygons)
      for (const auto& p : polygon.points) {
        // A comparison with a value that is not a number is false, so such a corner would fail
        // here as surely as one outside the bounds.
        EXPECT_TRUE(p.x >= outline->min.x && p.x <= outline->max.x) << damage.what;
        EXPECT_TRUE(std::abs(p.y) <= yirl::kMaxOutlineCoordinate) << damage.what;
      }
  }
}

// The maps the real server test plays (../shared/realq2/make_map.py), kept
// among the fuzz target's inputs: a box room with four deathmatch starts,
// and its longer CTF form with the team starts and flags.
TEST(BspOutline, MapsOfTheRealServerTestShowTheirRoomAndMarks) {
  // The folder is a string literal set by the build, which the compiler joins with the file's
  // name.
  const auto room = yirl::readFileBytes(YIRL_FUZZ_CORPUS "/BspOutline/make_map_test1.bsp");
  ASSERT_TRUE(room);
  const auto outline = yirl::readMapOutline(*room);
  ASSERT_TRUE(outline);
  EXPECT_FALSE(outline->polygons.empty());
  EXPECT_EQ(marksOf(*outline, OutlineMarkKind::Spawn), 4);

  const auto ctf = yirl::readFileBytes(YIRL_FUZZ_CORPUS "/BspOutline/make_map_ctf1.bsp");
  ASSERT_TRUE(ctf);
  const auto ctfOutline = yirl::readMapOutline(*ctf);
  ASSERT_TRUE(ctfOutline);
  // A team may have several starts, so one is enough here, but each flag must appear exactly once.
  EXPECT_GE(marksOf(*ctfOutline, OutlineMarkKind::RedBase), 1);
  EXPECT_GE(marksOf(*ctfOutline, OutlineMarkKind::BlueBase), 1);
  EXPECT_EQ(marksOf(*ctfOutline, OutlineMarkKind::RedFlag), 1);
  EXPECT_EQ(marksOf(*ctfOutline, OutlineMarkKind::BlueFlag), 1);
  EXPECT_GT(ctfOutline->max.x - ctfOutline->min.x, outline->max.x - outline->min.x) << "the longer room";
}
