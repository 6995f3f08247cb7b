/*
 * Checks the reading of Steam's brace-nested text at two levels: steamLibraryFolders picks the
 * library paths out of whole files, and parseVdf gives the tree of entries. Damaged text is no
 * error, and what can still be read from it counts.
 */
#include <gtest/gtest.h>

#include "files/VdfText.h"

TEST(VdfText, ListsTheSteamLibraryFolders) {
  struct Case {
    const char* name;
    const char* text;
    // In file order. A path cut off by the end of the text still counts ("/y" in the unterminated
    // row), an empty one does not.
    std::vector<std::string> folders;
  } cases[] = {
      {"current layout",
       "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/u/.local/share/Steam\"\n\t\t\"apps\"\n\t\t{\n"
       "\t\t\t\"2320\"\t\t\"123\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"label\" \"\"\n\t\t\"path\" \"/mnt/Steam "
       "Lib\"\n\t}\n}\n",
       {"/home/u/.local/share/Steam", "/mnt/Steam Lib"}},
      {"older layout with numbered values",
       "\"LibraryFolders\" { \"TimeNextStatsReport\" \"1690000000\" \"1\" \"/mnt/a\" }",
       {"/mnt/a"}},
      {"escapes", R"("libraryfolders" { "1" { "path" "D:\\Games\\Steam \"X\"" } })", {R"(D:\Games\Steam "X")"}},
      {"comments and conditions", "// Steam\n\"libraryfolders\" [$LINUX] { \"1\" { \"path\" \"/x\" [$X] } }", {"/x"}},
      // A comment runs to the line's end, quoted text and braces included.
      {"comments holding entries",
       "\"libraryfolders\" {\n  // \"2\" { \"path\" \"/old\" }\n  \"1\" { \"path\" \"/x\" } // \"path\" \"/y\"\n}",
       {"/x"}},
      {"CR LF line ends",
       "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n\t\t\"path\"\t\t\"/a\"\r\n\t}\r\n\t// old\r\n\t\"1\"\r\n"
       "\t{\r\n\t\t\"path\"\t\t\"/b\"\r\n\t}\r\n}\r\n",
       {"/a", "/b"}},
      {"unterminated block and quote", "\"libraryfolders\" { \"1\" { \"path\" \"/y", {"/y"}},
      {"stray closing braces", "} } \"libraryfolders\" { \"1\" { \"path\" \"/z\" } } }", {"/z"}},
      {"another file", "\"config\" { \"1\" { \"path\" \"/not-a-library\" } }", {}},
      {"empty path", "\"libraryfolders\" { \"1\" { \"path\" \"\" } }", {}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(yirl::steamLibraryFolders(c.text), c.folders) << c.name;
}

TEST(VdfText, BlocksNestedTooDeepAreSkippedAndTheRestIsRead) {
  // Nested deeper than kVdfMaxDepth, where recursion without a limit could exhaust the stack. The
  // braces balance, so "after" stands at the top level again.
  const std::string deep = std::string(10000, '{') + std::string(10000, '}');
  const auto entries = yirl::parseVdf(deep + " \"after\" \"read\"");
  // Both entries are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1], (yirl::VdfEntry{"after", "read", {}, false}));
  int depth = 0;
  // Counts the steps from the outer block to its innermost kept child: kVdfMaxDepth levels are
  // kVdfMaxDepth - 1 steps.
  for (const yirl::VdfEntry* entry = &entries[0]; !entry->children.empty(); entry = &entry->children[0]) ++depth;
  EXPECT_EQ(depth, yirl::kVdfMaxDepth - 1);
}
