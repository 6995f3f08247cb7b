/*
 * Checks the folder of saved setups: which names it accepts, how it lists, finds, replaces and
 * removes them, and how files are copied in and out. Tests on the fixture work on real files under
 * config/setups, some placed there directly to see whether the store passes over them. The last
 * one takes permissions away and repeats a load and a save as an unprivileged user.
 */
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "core/setups/SetupFixture.h"
#include "setups/SetupLoad.h"
#include "setups/SetupNames.h"
#include "support/Unprivileged.h"

// Device names are refused in either case and with an ending, so "Nul.txt" fails while COM10 and
// CONSOLE pass. The length limit counts the ending: 251 bytes plus ".ini" make 255, the usual
// longest file name, and 252 go over it.
TEST(SetupNameTest, NamesThatCannotBeAFileNameSomewhereAreRefused) {
  const std::vector<std::string> refused = {
      "",          "   ",
      "a/b",       "a\\b",
      "C:",        "what?",
      "*",         "say \"hi\"",
      "<x>",       "a|b",
      "tab\there", std::string("nul\0x", 5),
      "dot.",      "blank ",
      "..",        "CON",
      "con",       "Nul.txt",
      "COM1",      "lpt9.ini",
      "AUX .x",    std::string(252, 'x'),
  };
  for (const std::string& name : refused) EXPECT_TRUE(yirl::setupNameRefusal(name)) << '"' << name << '"';
  const std::vector<std::string> accepted = {
      "CTF 4 on 4, hard bots", "dm.free-for-all", " leading blank", "COM10", "CONSOLE", "LPT0", "Ünïcødé 🎮",
      std::string(251, 'x'),
  };
  for (const std::string& name : accepted) EXPECT_FALSE(yirl::setupNameRefusal(name)) << '"' << name << '"';
}

// The entries written by hand are a wrong ending, a refused name, a folder and an ending in
// capitals; just the last belongs in the list. Plain byte order would put ALPHA2 before Alpha and
// Upper before beta.
TEST_F(SetupFixture, TheListIsSortedIgnoringCaseAndHoldsOnlySetupFiles) {
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"}) ASSERT_TRUE(store.save(name, {}));
  dir.write("config/setups/notes.txt", "");
  dir.write("config/setups/CON.ini", "[Map]\n");
  dir.write("config/setups/folder.ini/x", "");
  dir.write("config/setups/Upper.INI", "[Map]\n");
  EXPECT_EQ(store.names(), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma", "Upper"}));
}

TEST_F(SetupFixture, SavingUnderTheSameNameInOtherLettersReplacesTheSetup) {
  ASSERT_TRUE(store.save("Hard Bots", {}));
  // The answer is the spelling on disk, not the one asked for.
  EXPECT_EQ(store.find("HARD BOTS"), "Hard Bots");
  ASSERT_TRUE(store.save("HARD BOTS", yirl::takeSetupSnapshot(profile)));
  EXPECT_EQ(store.names(), (std::vector<std::string>{"HARD BOTS"}));
  EXPECT_TRUE(store.remove("HARD BOTS"));
  EXPECT_EQ(store.names(), (std::vector<std::string>{}));
  EXPECT_EQ(store.find("Hard Bots"), std::nullopt);
}

TEST_F(SetupFixture, ImportAndExportCopyTheFileByteForByteAndRefuseNonSetups) {
  // CR LF and the unknown key Later would reveal a copy that was parsed and written anew.
  const std::string bytes = "[Map]\r\nQ2MAP=(CTF) Q2CTF4\r\n[Bot Options]\r\nLater=1\r\n";
  const std::string source = dir.write("downloads/Friday CTF.ini", bytes);
  EXPECT_EQ(yirl::setupNameOfFile(source), "Friday CTF");
  ASSERT_TRUE(store.importFile(source, "Friday CTF"));
  EXPECT_EQ(dir.read("config/setups/Friday CTF.ini"), bytes);
  // Creates the folder usb, so that the export has somewhere to go.
  dir.write("usb/other", "");
  ASSERT_TRUE(store.exportTo("Friday CTF", dir.file("usb/copy.ini")));
  EXPECT_EQ(dir.read("usb/copy.ini"), bytes);

  const yirl::SetupResult refused = store.importFile(dir.write("downloads/x.ini", "hello"), "x");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.message.find(dir.file("downloads/x.ini")), std::string::npos) << refused.message;
  EXPECT_EQ(store.find("x"), std::nullopt);
}

#ifndef _WIN32  // permissions, as an unprivileged user in a forked child
TEST_F(SetupFixture, ASetupFileThisUserMayNotReadIsRefusedAndOneThatCannotBeWrittenIsReported) {
  ASSERT_TRUE(store.save("Mine", yirl::takeSetupSnapshot(profile)));
  const std::string path = store.pathOf("Mine");
  chmod(path.c_str(), 0);
  openFolderToEveryone(dir.file("config/setups"));
  chmod(dir.file("config").c_str(), 0755);
  // The child reports through its return code, since a failed expectation there would not count in
  // this process.
  const int code = runUnprivileged([&] {
    yirl::Profile own(dir.file("elsewhere.ini"));
    const yirl::SetupLoadResult loaded = yirl::loadSetupFile(own, path, "Mine");
    if (loaded.loaded) return 1;
    return loaded.message.find(path) == std::string::npos ? 2 : 0;
  });
  EXPECT_EQ(code, 0) << "1: loaded, 2: message does not name the file";

  chmod(path.c_str(), 0644);
  // Listing and entering stay allowed, but no file can be created in the folder.
  chmod(dir.file("config/setups").c_str(), 0555);
  const int saving = runUnprivileged([&] {
    const yirl::SetupResult saved = store.save("Other", {});
    return saved ? 1 : saved.message.find("\"Other\"") == std::string::npos ? 2 : 0;
  });
  // Gives write permission back, which deleting files from the folder needs too.
  chmod(dir.file("config/setups").c_str(), 0755);
  EXPECT_EQ(saving, 0) << "1: saved into a read-only folder, 2: message does not name the setup";
}
#endif
