/*
 * Exercises a store that keeps each setup as one .ini file in the folder config/setups, together
 * with the rules for a setup's name. Apart from the first test, which calls the name rules
 * directly, the tests drive the fixture's store and then look at the disk through its temporary
 * folder, so both the store's answer and the files left behind are checked. GoogleTest builds a
 * fresh fixture for each test, so no setup carries over from one to the next. Two ideas recur:
 * names that differ only in letter case mean one setup, and a refused operation leaves the files
 * around it unchanged.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/setups/SetupFixture.h"
#include "files/TempFiles.h"
#include "setups/SetupLoad.h"
#include "setups/SetupNames.h"
#include "support/WriteFaults.h"

TEST(SetupNameTest, NamesThatCannotBeAFileNameSomewhereAreRefused) {
  // The device names are refused in any letter case, with an extension or a blank before it, and
  // with the superscript digits ¹ ² ³. The string with a zero byte is given its length, 5, because
  // a plain literal would end at "nul". The 244-byte name is the first too long: a dot, 244,
  // ".ini" and a dot with six characters make 1 + 244 + 4 + 7 = 256 bytes, one over the usual
  // limit of 255 for a file name.
  const std::vector<std::string> refused = {
      "",
      "   ",
      "a/b",
      "a\\b",
      "C:",
      "what?",
      "*",
      "say \"hi\"",
      "<x>",
      "a|b",
      "tab\there",
      std::string("nul\0x", 5),
      "dot.",
      "blank ",
      "..",
      "CON",
      "con",
      "Nul.txt",
      "COM1",
      "lpt9.ini",
      "AUX .x",
      "NUL.a.b",
      "CONIN$",
      "conout$.txt",
      "COM¹",
      "com².x",
      "COM³",
      "LPT¹",
      "LPT²",
      "lpt³.ini",
      // The temporary name a save writes first, ".<name>.ini.XXXXXX", must
      // make a file name too.
      std::string(244, 'x'),
      std::string(251, 'x'),
  };
  // A refusal is an optional message, so a value means the name is refused and an empty optional
  // means it may be used.
  for (const std::string& name : refused) EXPECT_TRUE(yirl::setupNameRefusal(name)) << '"' << name << '"';
  for (const char c : std::string_view("/\\:*?\"<>|"))
    EXPECT_EQ(yirl::setupNameRefusal(std::string("a") + c + "b"),
              "A setup's name cannot hold any of these characters: / \\ : * ? \" < > | (nor a control character).")
        << c;
  // Near misses of the refused names, which keep the rules from growing too wide: COM10 and LPT0
  // are outside the digits 1 to 9, CONIN lacks its dollar sign, and a blank matters at the end but
  // not at the start. With 243 bytes the temporary name is exactly 255 long.
  const std::vector<std::string> accepted = {
      "CTF 4 on 4, hard bots",
      "dm.free-for-all",
      " leading blank",
      "COM10",
      "CONSOLE",
      "LPT0",
      "Ünïcødé 🎮",
      "COM⁴",
      "CONIN",
      std::string(243, 'x'),
  };
  for (const std::string& name : accepted) EXPECT_FALSE(yirl::setupNameRefusal(name)) << '"' << name << '"';
}

TEST_F(SetupFixture, TheLongestNameIsSavedAndRenamedInOtherLetters) {
  const std::string longest(243, 'x');
  // The second save, in the failure text, runs only if the first one fails, because GoogleTest
  // evaluates what is streamed after an assertion only then.
  ASSERT_TRUE(store.save(longest, {})) << store.save(longest, {}).message;
  const yirl::SetupResult renamed = store.save(std::string(243, 'X'), {});
  EXPECT_TRUE(renamed) << renamed.message;
  EXPECT_EQ(store.names(), std::vector<std::string>{std::string(243, 'X')});
}

// Every operation checks the name itself, whoever calls it.
TEST_F(SetupFixture, NoNameReachesOutsideTheSetupsFolder) {
  // From config/setups, "../victim" with .ini added is this very file, so a store that joined the
  // name to its folder unchecked would overwrite, export or delete it.
  const std::string outside = dir.write("config/victim.ini", "[Map]\nQ2MAP=(D_M) Q2DM1\n");
  // A setup that could be imported under a proper name, so that the name is the reason for the
  // refusal.
  const std::string source = dir.write("downloads/s.ini", "[Map]\nQ2MAP=(D_M) Q2DM2\n");
  for (const std::string& name : {std::string("../victim"), std::string("../../x"), std::string("sub/x")}) {
    EXPECT_FALSE(store.save(name, {})) << name;
    EXPECT_FALSE(store.importFile(source, name)) << name;
    EXPECT_FALSE(store.remove(name)) << name;
    EXPECT_FALSE(store.exportTo(name, dir.file("usb/x.ini"))) << name;
  }
  EXPECT_EQ(dir.read("config/victim.ini"), "[Map]\nQ2MAP=(D_M) Q2DM1\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("usb/x.ini")));
  EXPECT_EQ(store.save("../victim", {}).message, *yirl::setupNameRefusal("../victim"));
  (void)outside;
}

TEST_F(SetupFixture, KilledSavesOfAnySetupLeaveNoTemporaryFileForLong) {
  namespace fs = std::filesystem;
  // One minute past the age at which a temporary file counts as stale, so the files given this
  // time are clearly over the limit.
  const auto old = fs::file_time_type::clock::now() - yirl::kStaleTempFileAge - std::chrono::minutes(1);
  // A leftover goes only if it is both old and named exactly as a save names its temporary file.
  // The third lacks ".ini" before its ending and the fourth has four characters there instead of
  // six, so both stay despite their age.
  struct Leftover {
    const char* name;
    bool old;
    bool removed;
  } leftovers[] = {
      {".Never saved again.ini.Ab12Cd", true, true},
      {".Other.ini.Zz99Yy", false, false},  // may be another instance's save running now
      {".notes.txt.Ab12Cd", true, false},
      {".Short.ini.Ab12", true, false},
  };
  for (const Leftover& leftover : leftovers) {
    dir.write(std::string("config/setups/") + leftover.name, "partial");
    if (leftover.old) fs::last_write_time(dir.file(std::string("config/setups/") + leftover.name), old);
  }
  // Saving one setup clears the leftovers of others, which matters for a name that is never saved
  // again.
  ASSERT_TRUE(store.save("Today", {}));
  for (const Leftover& leftover : leftovers)
    EXPECT_EQ(fs::exists(dir.file(std::string("config/setups/") + leftover.name)), !leftover.removed) << leftover.name;
}

// Two instances saving one setup in two letter cases at the same moment.
TEST_F(SetupFixture, TwoInstancesSavingOneNameInTwoCasesLeaveOneFile) {
  // Whether the two saves really overlap depends on the scheduler, so one round proves little and
  // the race is run many times.
  for (int round = 0; round < 40; ++round) {
    std::vector<std::thread> instances;
    // The name is captured by value, since the loop variable changes while the thread may still be
    // starting.
    for (const char* name : {"Dup", "DUP"})
      instances.emplace_back([&, name] {
        // Each thread has a store object of its own, as two running programs would, so only what
        // the stores do on disk can keep them apart.
        const yirl::SetupStore own(yirl::setupsFolderFor(profile.path()));
        EXPECT_TRUE(own.save(name, {}));
      });
    for (std::thread& instance : instances) instance.join();
    ASSERT_EQ(store.names().size(), 1u) << "round " << round;
    // Either spelling may have won, so the one listed is removed, and the next round starts with
    // an empty folder.
    ASSERT_TRUE(store.remove(store.names()[0]));
  }
}

TEST_F(SetupFixture, TheListIsSortedIgnoringCaseAndHoldsOnlySetupFiles) {
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"}) ASSERT_TRUE(store.save(name, {}));
  dir.write("config/setups/notes.txt", "");
  // The extension alone does not make a setup: CON is refused by the name rules, and folder.ini
  // below is a directory. Upper.INI does count, as the extension is matched in any letter case.
  dir.write("config/setups/CON.ini", "[Map]\n");
  dir.write("config/setups/folder.ini/x", "");
  dir.write("config/setups/Upper.INI", "[Map]\n");
  EXPECT_EQ(store.names(), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma", "Upper"}));
}

TEST_F(SetupFixture, SavingUnderTheSameNameInOtherLettersReplacesTheSetup) {
  ASSERT_TRUE(store.save("Hard Bots", {}));
  // A lookup in other letters returns the spelling on disk, not the one asked for.
  EXPECT_EQ(store.find("HARD BOTS"), "Hard Bots");
  ASSERT_TRUE(store.save("HARD BOTS", yirl::takeSetupSnapshot(profile)));
  EXPECT_EQ(store.names(), (std::vector<std::string>{"HARD BOTS"}));
  EXPECT_TRUE(store.remove("HARD BOTS"));
  EXPECT_EQ(store.names(), (std::vector<std::string>{}));
  EXPECT_EQ(store.find("Hard Bots"), std::nullopt);
}

TEST_F(SetupFixture, ImportAndExportCopyTheFileByteForByteAndRefuseNonSetups) {
  // The Windows line ends and the extra key would show up a copy that was parsed and written anew
  // instead of taken byte for byte.
  const std::string bytes = "[Map]\r\nQ2MAP=(CTF) Q2CTF4\r\n[Bot Options]\r\nLater=1\r\n";
  const std::string source = dir.write("downloads/Friday CTF.ini", bytes);
  EXPECT_EQ(yirl::setupNameOfFile(source), "Friday CTF");
  ASSERT_TRUE(store.importFile(source, "Friday CTF"));
  EXPECT_EQ(dir.read("config/setups/Friday CTF.ini"), bytes);
  // Puts a file in the usb folder so that the folder is there for the export.
  dir.write("usb/other", "");
  ASSERT_TRUE(store.exportTo("Friday CTF", dir.file("usb/copy.ini")));
  EXPECT_EQ(dir.read("usb/copy.ini"), bytes);

  const yirl::SetupResult refused = store.importFile(dir.write("downloads/x.ini", "hello"), "x");
  EXPECT_FALSE(refused);
  // The message names the file the user picked, and the failed import must leave no setup behind.
  EXPECT_NE(refused.message.find(dir.file("downloads/x.ini")), std::string::npos) << refused.message;
  EXPECT_EQ(store.find("x"), std::nullopt);
}

// Two files whose names differ only in letter case: side by side where the
// file system keeps the cases apart, one file (under the first name, with
// the last bytes written) where it ignores them, as on Windows.
TEST_F(SetupFixture, NamesInOtherLettersFollowEachOtherAndZComesAfterA) {
  for (const std::string file : {"dup.ini", "Zebra.ini", "DUP.ini", "apple.ini", "zz.ini", "Dupe.ini"})
    dir.write("config/setups/" + file, "[Map]\nQ2MAP=" + file + "\n");
#ifdef _WIN32
  EXPECT_EQ(store.names(), (std::vector<std::string>{"apple", "dup", "Dupe", "Zebra", "zz"}));
  EXPECT_EQ(dir.read("config/setups/dup.ini"), "[Map]\nQ2MAP=DUP.ini\n");
  // Saved in other letters, the one file takes them.
  ASSERT_TRUE(store.save("DUP", {}));
  EXPECT_EQ(store.names(), (std::vector<std::string>{"apple", "DUP", "Dupe", "Zebra", "zz"}));
#else
  // DUP and dup are equal when case is ignored, so the tie is settled by the bytes, capitals
  // first. Dupe follows both because it is longer, and Zebra comes after apple although a capital
  // Z sorts before a small a in plain byte order.
  EXPECT_EQ(store.names(), (std::vector<std::string>{"apple", "DUP", "dup", "Dupe", "Zebra", "zz"}));
#endif
}

TEST_F(SetupFixture, NoSetupIsWrittenThroughALinkInTheFolder) {
  const std::string outside = dir.write("elsewhere/.bashrc", "echo hello\n");
  ASSERT_TRUE(store.save("Real", yirl::takeSetupSnapshot(profile)));
  // A hard link (which any user may make, on Windows too) is replaced by a
  // file of the setup's own.
  std::filesystem::create_hard_link(outside, dir.file("config/setups/Hard.ini"));
  // Both names of a hard link share one content, so writing into Hard.ini in place would change
  // .bashrc too. Only a new file put in its place leaves the other name alone.
  EXPECT_TRUE(store.save("hard", yirl::takeSetupSnapshot(profile)));
  EXPECT_TRUE(store.importFile(store.pathOf("Real"), "Hard"));
  EXPECT_EQ(dir.read("elsewhere/.bashrc"), "echo hello\n");
  ASSERT_TRUE(store.remove("Hard"));
  EXPECT_EQ(dir.read("elsewhere/.bashrc"), "echo hello\n");
#ifndef _WIN32  // a symbolic link takes an administrator on Windows (and wine's lead nowhere)
  std::filesystem::create_symlink(outside, dir.file("config/setups/Linked.ini"));
  // Unlike a hard link, a symbolic link is refused rather than replaced, and the user is told why.
  const yirl::SetupResult saved = store.save("linked", yirl::takeSetupSnapshot(profile));
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.message.find("is a link to another file"), std::string::npos) << saved.message;
  EXPECT_EQ(dir.read("elsewhere/.bashrc"), "echo hello\n");
  EXPECT_FALSE(store.importFile(store.pathOf("Real"), "Linked"));
  EXPECT_EQ(dir.read("elsewhere/.bashrc"), "echo hello\n");
  // Deleting the setup takes the link away, and the name is free again.
  ASSERT_TRUE(store.remove("Linked"));
  EXPECT_EQ(dir.read("elsewhere/.bashrc"), "echo hello\n");
  // This save succeeds only if the link itself was removed; had it stayed, the name would still be
  // refused as above.
  EXPECT_TRUE(store.save("Linked", {}));
#endif
}

TEST_F(SetupFixture, ASetupFileThisUserMayNotReadIsRefusedAndOneThatCannotBeWrittenIsReported) {
  ASSERT_TRUE(store.save("Mine", yirl::takeSetupSnapshot(profile)));
  const std::string path = store.pathOf("Mine");
  letEveryoneWrite(dir.file("config/setups/.setups"));
  // The lambda reports through its return value, 0 for the expected outcome and another number for
  // each way to fail, which the check after it spells out.
  const int code = runWithFileUnreadable(path, [&] {
    // A profile in a file of its own, so this load cannot touch the fixture's profile.
    yirl::Profile own(dir.file("elsewhere.ini"));
    const yirl::SetupLoadResult loaded = yirl::loadSetupFile(own, path, "Mine");
    if (loaded.loaded) return 1;
    return loaded.message.find(path) == std::string::npos ? 2 : 0;
  });
  EXPECT_EQ(code, 0) << "1: loaded, 2: message does not name the file";

  // Saved again: a new file in a folder is the one write that wine, run as
  // root, never refuses, so on Windows a setup already there is what is held.
  const int saving = runWithFolderWriteProtected(dir.file("config/setups"), [&] {
    const yirl::SetupResult saved = store.save("Mine", {});
    return saved ? 1 : saved.message.find("\"Mine\"") == std::string::npos ? 2 : 0;
  });
  EXPECT_EQ(saving, 0) << "1: saved into a read-only folder, 2: message does not name the setup";

  // A profile this user may not write: the setup is not loaded, and is told.
  const std::string profileBefore = profileText();
  // The setup file is readable here, so the load gets as far as storing into the profile and fails
  // there. The text read before and after shows that no part of the setup was left in it.
  const int loading = runWithFileWriteProtected(profile.path(), [&] {
    yirl::Profile own(profile.path());
    const yirl::SetupLoadResult loaded = yirl::loadSetupFile(own, path, "Mine");
    if (loaded.loaded) return 1;
    return loaded.message == "YIRL could not store the setup \"Mine\" in its settings, so nothing of it was loaded."
               ? 0
               : 2;
  });
  EXPECT_EQ(loading, 0) << "1: loaded, 2: another message";
  EXPECT_EQ(profileText(), profileBefore);
}
