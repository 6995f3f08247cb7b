/*
 * Checks how pak directories and the entity text of maps are read from bytes that may be cut short
 * or carry false offsets and lengths. Files are built whole by the fixtures and then damaged by
 * overwriting single header or record fields. A pak directory gives up only what does not fit,
 * whereas an entity lump that does not fit gives no text at all. The last test covers the size
 * limits that apply to both.
 */
#include "maps/PakDirectory.h"

#include <gtest/gtest.h>

#include "core/maps/MapFixtures.h"
#include "maps/BspEntities.h"
#include "support/TempDir.h"

using yirl::PakEntry;

namespace {

const std::string kThreeMaps = pakBytes(
    {{"maps/q2dm1.bsp", bspBytes(dmEntities())}, {"maps/ctfmap.bsp", bspBytes(ctfEntities())}, {"maps/dm2.bsp", "x"}});

}  // namespace

TEST(PakDirectory, ListsTheFilesOfAPak) {
  const auto entries = yirl::readPakDirectory(kThreeMaps);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[1].name, "maps/ctfmap.bsp");
  const PakEntry& ctf = (*entries)[1];
  // Offset and length count from the start of the pak, so they cut the map straight out of its
  // bytes.
  const auto text = yirl::bspEntityText(std::string_view(kThreeMaps).substr(ctf.offset, ctf.length));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, ctfEntities());
}

TEST(PakDirectory, DamagedPaksGiveWhatLiesWhollyInsideTheFile) {
  // The whole pak has 80 bytes: a 12-byte header, 4 bytes of data and one record. The record is 56
  // bytes of name, then 4 of offset and 4 of length, which explains the distances from the end
  // used below. In the header the directory's offset is at byte 4 and its length at byte 8.
  const std::string oneEntry = pakBytes({{"maps/a.bsp", "abcd"}});  // the entry's record is the last 64 bytes
  std::string longName = oneEntry;
  std::fill(longName.end() - 64, longName.end() - 8, 'n');  // 56 characters, no end mark
  std::string entryPastTheEnd = oneEntry;
  entryPastTheEnd.replace(entryPastTheEnd.size() - 4, 4, int32Bytes(5000));
  std::string negativeEntry = oneEntry;
  negativeEntry.replace(negativeEntry.size() - 8, 4, int32Bytes(-1));
  std::string directoryTooLong = oneEntry;
  directoryTooLong.replace(8, 4, int32Bytes(1 << 30));
  std::string negativeDirectory = oneEntry;
  negativeDirectory.replace(4, 4, int32Bytes(-12));
  std::string directoryPastTheEnd = oneEntry;
  directoryPastTheEnd.replace(4, 4, int32Bytes(5000));
  std::string emptyName = oneEntry;
  emptyName[emptyName.size() - 64] = '\0';

  struct Case {
    const char* name;
    std::string bytes;
    // No value means the bytes are not accepted as a pak; an empty list means a pak from which no
    // entry could be used. Cutting 10 bytes leaves 54 of the record's 64, hence an empty list. A
    // directory claiming 1 << 30 bytes is cut back to the 64 present, so its entry is still found.
    std::optional<std::vector<std::string>> names;
  } cases[] = {
      {"whole", oneEntry, std::vector<std::string>{"maps/a.bsp"}},
      {"not a pak", "PKCK" + oneEntry.substr(4), std::nullopt},
      {"cut in the header", oneEntry.substr(0, 7), std::nullopt},
      {"negative directory", negativeDirectory, std::nullopt},
      {"cut in the directory", oneEntry.substr(0, oneEntry.size() - 10), std::vector<std::string>{}},
      {"directory claims more than the file", directoryTooLong, std::vector<std::string>{"maps/a.bsp"}},
      {"directory past the end", directoryPastTheEnd, std::vector<std::string>{}},
      {"entry past the end", entryPastTheEnd, std::vector<std::string>{}},
      {"negative entry", negativeEntry, std::vector<std::string>{}},
      {"empty name", emptyName, std::vector<std::string>{}},
      {"name without an end mark", longName, std::vector<std::string>{std::string(56, 'n')}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    const auto fromBytes = yirl::readPakDirectory(c.bytes);
    const auto fromFile = yirl::readPakFile(dir.write("case.pak", c.bytes));
    EXPECT_EQ(fromBytes, fromFile) << c.name << ": the file is read as its bytes are";
    // This has to stop the test on a mismatch, because the expected names are dereferenced further
    // down.
    ASSERT_EQ(fromBytes.has_value(), c.names.has_value()) << c.name;
    if (!fromBytes) continue;
    std::vector<std::string> names;
    for (const PakEntry& entry : *fromBytes) names.push_back(entry.name);
    EXPECT_EQ(names, *c.names) << c.name;
  }
  EXPECT_FALSE(yirl::readPakFile(dir.file("missing.pak")));
}

// The version is at byte 4, the entity lump's offset at byte 8 and its length at byte 12. Cutting
// the map to 15 bytes therefore loses the last byte of the length. Either a team start or a team
// flag is enough to make a map CTF.
TEST(BspEntities, FindsTheEntityTextAndTellsCtfMaps) {
  std::string wrongVersion = bspBytes(ctfEntities());
  wrongVersion.replace(4, 4, int32Bytes(29));  // a Quake I map
  std::string lumpPastTheEnd = bspBytes(ctfEntities());
  lumpPastTheEnd.replace(12, 4, int32Bytes(100000));
  std::string negativeLumpOffset = bspBytes(ctfEntities());
  negativeLumpOffset.replace(8, 4, int32Bytes(-8));
  std::string negativeLumpLength = bspBytes(ctfEntities());
  negativeLumpLength.replace(12, 4, int32Bytes(-1));
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<bool> ctf;  // nothing: no entity text
  } cases[] = {
      {"team start", bspBytes(ctfEntities()), true},
      {"team flag", bspBytes("{ \"classname\" \"item_flag_team1\" }"), true},
      {"deathmatch", bspBytes(dmEntities()), false},
      {"wrong version", wrongVersion, std::nullopt},
      {"lump past the end", lumpPastTheEnd, std::nullopt},
      {"negative lump offset", negativeLumpOffset, std::nullopt},
      {"negative lump length", negativeLumpLength, std::nullopt},
      {"cut in the header", bspBytes(ctfEntities()).substr(0, 15), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto text = yirl::bspEntityText(c.bytes);
    ASSERT_EQ(text.has_value(), c.ctf.has_value()) << c.name;
    if (text) {
      EXPECT_EQ(yirl::isCtfEntityText(*text), *c.ctf) << c.name;
    }
  }
}

// A damaged header may claim two thousand million bytes of directory or
// entity text: only the first few MiB are ever read, and they still tell.
TEST(PakDirectory, AHugeDirectoryOrEntityTextIsReadOnlyAsFarAsTheLimit) {
  // The claimed length, 2147483647, fits into a file of 3221225472 bytes, so the shorter span can
  // only come from the limit and not from the end of the file. Passing the size as a number avoids
  // creating such a file.
  const uint64_t threeGiB = uint64_t{3} << 30;
  const auto span = yirl::pakDirectorySpan("PACK" + int32Bytes(12) + int32Bytes(0x7fffffff), threeGiB);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->offset, 12u);
  EXPECT_EQ(span->length, yirl::kMaxPakDirectoryBytes);

  // The lump's length is the last field of the header prefix, so the final four bytes are
  // exchanged for the huge value.
  const std::string bspHeader = bspBytes("").substr(0, yirl::kBspHeaderPrefix - 4) + int32Bytes(0x7fffffff);
  const auto lump = yirl::bspEntityLump(bspHeader, threeGiB);
  ASSERT_TRUE(lump);
  EXPECT_EQ(lump->length, yirl::kMaxEntityTextBytes);

  // The CTF entities come first and the padding after them, so cutting at the limit removes only
  // spaces and the map is still recognised.
  const std::string longText = ctfEntities() + std::string(yirl::kMaxEntityTextBytes, ' ');
  const std::string bsp = bspBytes(longText);
  const auto text = yirl::bspEntityText(bsp);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), yirl::kMaxEntityTextBytes);
  EXPECT_TRUE(yirl::isCtfEntityText(*text));
}
