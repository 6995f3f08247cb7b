/*
 * Checks how player models and their skins are gathered from a Quake II folder, and how they are
 * merged into lists a user already has. The fixture writes a game folder whose baseq2 and yir
 * parts hold loose files and paks, among them damaged paks and names that must be left out. One
 * group of tests scans that folder or a single pak from it; the last test needs no files and
 * merges hand-made lists.
 */
#include "roster/InstalledModels.h"

#include <gtest/gtest.h>

#include "core/maps/MapFixtures.h"
#include "support/TempDir.h"

using yirl::InstalledModel;
using Names = std::vector<std::string>;

namespace yirl {
// Has to be in the namespace of InstalledModel, where GoogleTest looks it up to print a failed
// comparison.
void PrintTo(const InstalledModel& model, std::ostream* out) {
  *out << model.name << " {";
  for (const std::string& skin : model.skins) *out << " " << skin;
  *out << " }";
}
}  // namespace yirl

class InstalledModels : public ::testing::Test {
 protected:
  // A Quake II folder with models in folders and in paks, one pak damaged.
  void SetUp() override {
    // A folder counts as a model through its tris.md2, and a picture as a skin through an icon of
    // the same name with _i added. Upper and lower case are mixed on purpose: PLAYERS/Cyborg and
    // players/cyborg have to end up as one model.
    dir.write("q2/baseq2/pak0.pak",
              pakBytes({{"players/male/tris.md2", "md2"},
                        {"players/male/grunt.pcx", "pcx"},
                        {"players/male/grunt_i.pcx", "icon"},
                        {"players/male/weapon.md2", "md2"},
                        {"players/male/weapon.pcx", "pcx"},  // no icon: the weapon's picture, no skin
                        {"players/female/tris.md2", "md2"},
                        {"players/female/athena.pcx", "pcx"},
                        {"players/female/athena_i.pcx", "icon"},
                        {"players/female/sub/deep.pcx", "pcx"},
                        {"PLAYERS/Cyborg/TRIS.MD2", "md2"},
                        {"players/cyborg/Oni911.PCX", "pcx"},
                        {"players/cyborg/oni911_I.pcx", "icon"},
                        // Names the game refuses in a player's settings.
                        {"players/cyborg/semi;colon.pcx", "pcx"},
                        {"players/cyborg/semi;colon_i.pcx", "icon"},
                        {"players/quo\"te/tris.md2", "md2"},
                        {"players/noshape/lonely.pcx", "pcx"},
                        {"players/../tris.md2", "md2"},
                        {"players/a b/tris.md2", "md2"},
                        {"players/aVeryLongModelNameHere1/tris.md2", "md2"},  // no room left for a skin
                        {"players/male/wayTooLongSkinNameHere.pcx", "pcx"},
                        {"pics/colormap.pcx", "pcx"}}));
    // The pak is whole before the cut, so a model named lost in a result would mean that the
    // damaged file was used.
    const std::string damaged = pakBytes({{"players/lost/tris.md2", "md2"}});
    dir.write("q2/baseq2/pak1.pak", damaged.substr(0, damaged.size() - 20));  // a cut-off download
    dir.write("q2/baseq2/pak2.pak", "PACK and then nothing sensible");
    dir.write("q2/baseq2/players/Male/flak.pcx", "pcx");  // more skins for the packed male
    dir.write("q2/baseq2/players/Male/flak_i.pcx", "icon");
    // This picture has no icon beside it; grunt_i.pcx in pak0.pak serves for it. The skin must
    // appear once although the pak holds grunt.pcx as well.
    dir.write("q2/baseq2/players/Male/GRUNT.pcx", "pcx");
    // A folder without tris.md2 is no model.
    dir.write("q2/baseq2/players/empty/readme.txt", "");
    dir.write("q2/yir/players/ninja/tris.md2", "md2");
    dir.write("q2/yir/players/ninja/kw_red.pcx", "pcx");
    dir.write("q2/yir/players/ninja/kw_red_i.pcx", "icon");
    dir.write("q2/yir/players/ninja/ninja_i.pcx", "icon");  // an icon without its skin
    dir.write("q2/yir/players/ninja/back\\slash.pcx", "pcx");
    dir.write("q2/yir/players/ninja/back\\slash_i.pcx", "icon");
    // A skin and its icon may lie in different places of the game's files.
    dir.write("q2/yir/skins.pak", pakBytes({{"players/ninja/shadow.pcx", "pcx"},
                                            {"players/ninja/SHADOW_i.pcx", "icon"},
                                            {"players/robot/tris.md2", "x"}}));
  }
  TempDir dir;
};

TEST_F(InstalledModels, FindsModelsWithTheirSkinsInFoldersAndPaksOfBaseq2AndTheMod) {
  // The order ignores case, both for models and for skins: Cyborg, female, Male. Where a folder
  // and a pak differ in case, the folder's spelling is the one expected, so Male and GRUNT rather
  // than male and grunt. The shadow skin shows that a picture and icon from skins.pak join a model
  // whose shape lies in a folder.
  EXPECT_EQ(yirl::findInstalledModels(dir.file("q2")), (std::vector<InstalledModel>{{"Cyborg", {"Oni911"}},
                                                                                    {"female", {"athena"}},
                                                                                    {"Male", {"flak", "GRUNT"}},
                                                                                    {"ninja", {"kw_red", "shadow"}},
                                                                                    {"robot", {}}}));
  // A missing folder and an empty path both give an empty list, not an error.
  EXPECT_TRUE(yirl::findInstalledModels(dir.file("nothing")).empty());
  EXPECT_TRUE(yirl::findInstalledModels("").empty());
}

TEST_F(InstalledModels, OnePakAlone) {
  // The pak also holds the shadow skin of ninja, but no tris.md2 for ninja, so on its own it
  // yields robot alone.
  EXPECT_EQ(yirl::modelsInPak(dir.read("q2/yir/skins.pak")), (std::vector<InstalledModel>{{"robot", {}}}));
  const std::string damaged = dir.read("q2/baseq2/pak1.pak");
  EXPECT_TRUE(yirl::modelsInPak(damaged).empty());
  EXPECT_TRUE(yirl::modelsInPak("").empty());
}

TEST(InstalledModelLists, InstalledEntriesFollowTheOthersOnce) {
  const std::vector<InstalledModel> installed{{"Cyborg", {"oni911", "Bronze"}}, {"ninja", {"kw_red", "shadow"}}};
  // Cyborg matches the cyborg already listed, which keeps its place and spelling; only ninja is
  // new and goes to the end.
  EXPECT_EQ(yirl::withInstalledModels({"male", "female", "cyborg", "mine"}, installed),
            (Names{"male", "female", "cyborg", "mine", "ninja"}));
  // The model is looked up ignoring case, and kw_red is not repeated.
  EXPECT_EQ(yirl::withInstalledSkins({"myskin", "kw_red"}, installed, "NINJA"), (Names{"myskin", "kw_red", "shadow"}));
  EXPECT_EQ(yirl::withInstalledSkins({"ps9000", "oni911"}, installed, "cyborg"), (Names{"ps9000", "oni911", "Bronze"}));
  // The installed list has no male, so nothing is added.
  EXPECT_EQ(yirl::withInstalledSkins({"a"}, installed, "male"), (Names{"a"}));
}
