// What a test expects differently on Windows: the separator that joins a
// fixed relative path to a folder, the line end of a newly made file, and
// the variable that says where the profile's folder is.
#pragma once

#include <algorithm>
#include <string>

#ifdef _WIN32
inline constexpr const char* kNewFileLineEnd = "\r\n";
inline constexpr const char* kProfileHomeVariable = "APPDATA";
// A folder name that Qt would draw as markup: Windows allows no < or > in
// a name, so there it holds an entity.
inline constexpr const char* kMarkupFolderName = "No&lt;b&gt;Mod&amp;";
#else
inline constexpr const char* kNewFileLineEnd = "\n";
inline constexpr const char* kProfileHomeVariable = "XDG_CONFIG_HOME";
inline constexpr const char* kMarkupFolderName = "No<b>Mod</b>";
#endif

// `relative` ("/yir/bots.cfg") with the platform's separator.
inline std::string nativePath(std::string relative) {
#ifdef _WIN32
  std::replace(relative.begin(), relative.end(), '/', '\\');
#endif
  return relative;
}

// `text` with every "\n" made the line end of a new file (and of a line
// written to a file as text, standard error going to one).
inline std::string withNewFileLineEnds(const std::string& text) {
  std::string out;
  for (const char c : text) c == '\n' ? out += kNewFileLineEnd : out += c;
  return out;
}
