/*
 * Runs jsonInstallPaths over a table of small JSON texts and compares the install_path values it
 * returns, in the order of the text. A value that is no string, is empty, never closes or holds an
 * escape the reader refuses is left out whole, while good values before it are kept.
 */
#include "files/JsonPaths.h"

#include <gtest/gtest.h>

TEST(JsonPaths, ReadsEveryInstallPathWhereverItIs) {
  struct Case {
    const char* name;
    const char* json;
    // In the cut row "/a" is complete and stays, while "/b)" has no closing quote and is dropped.
    std::vector<std::string> paths;
  } cases[] = {
      {"Heroic's GOG list",
       R"({"installed": [{"install_path": "/home/u/Games/Heroic/Quake II", "platform": "windows"}]})",
       {"/home/u/Games/Heroic/Quake II"}},
      {"legendary's map of games",
       "{\"Q2\": {\"install_path\" :\n \"/a\"}, \"X\": {\"install_path\": \"/b\"}}",
       {"/a", "/b"}},
      {"escapes", R"({"install_path": "C:\\Games\\Quake \"II\"\/x \u00e9"})", {"C:\\Games\\Quake \"II\"/x \xc3\xa9"}},
      // Each end of the one-, two- and three-byte forms of UTF-8.
      {"escapes at the UTF-8 limits",
       R"({"install_path": "\u007f|\u0080|\u07FF|\u0800|\u20AC|\uffff"})",
       {"\x7f|\xc2\x80|\xdf\xbf|\xe0\xa0\x80|\xe2\x82\xac|\xef\xbf\xbf"}},
      {"not a string", R"({"install_path": null, "install_path": 3})", {}},
      {"empty", R"({"install_path": ""})", {}},
      {"cut in the middle", R"({"install_path": "/a"}, {"install_path": "/b)", {"/a"}},
      {"bad escape", R"({"install_path": "/a\q"})", {}},
      {"surrogate", R"({"install_path": "/a\ud83d\ude00"})", {}},
      {"the key as a value", R"({"name": "install_path", "install_path": "/c"})", {"/c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(yirl::jsonInstallPaths(c.json), c.paths) << c.name;
}
