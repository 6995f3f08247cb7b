/*
 * Makes a folder with a random name, or adopts an existing one, and resolves the helpers' relative
 * names under it. The ownership flag set at construction decides whether the destructor deletes
 * the tree.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

TempDir::TempDir() {
#ifdef _WIN32
  // No mkdtemp here: a random name, taken only when the folder is new.
  std::random_device random;
  for (int attempt = 0; path_.empty(); ++attempt) {
    // A name already taken makes create_directory return false, so path_ stays empty and the loop
    // draws another.
    const fs::path candidate = fs::temp_directory_path() / ("yirl-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) path_ = fs::path(candidate).make_preferred().string();
    if (attempt == 100) throw std::runtime_error("cannot create a temporary folder");
  }
#else
  std::string pattern = (fs::temp_directory_path() / "yirl-test-XXXXXX").string();
  // mkdtemp creates the folder and overwrites the X's in place, so pattern then holds the real
  // path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempDir::TempDir(std::string existing) : path_(std::move(existing)), owned_(false) {}

TempDir::~TempDir() {
  if (!owned_) return;
  // Errors land in ec because a destructor must not throw.
  std::error_code ec;
  // Tests may take write permission away; give it back so cleanup works.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator visits only what is inside, so the folder itself needs its own turn.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& relative) const {
  std::string joined = path_ + "/" + relative;
#ifdef _WIN32
  std::replace(joined.begin(), joined.end(), '/', '\\');
#endif
  return joined;
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
  const fs::path target = fs::path(path_) / relative;
  fs::create_directories(target.parent_path());
  // The temporary stream closes at the semicolon, so the bytes are written out before the path is
  // returned.
  std::ofstream(target, std::ios::binary) << bytes;
  return file(relative);
}

std::string TempDir::read(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(fs::path(path_) / relative, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
