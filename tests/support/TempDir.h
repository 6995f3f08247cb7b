// A fresh folder for one test, removed afterwards, with helpers to lay out
// small fixture files in it.
#pragma once

#include <string>

class TempDir {
 public:
  TempDir();
  // The folder another process's test made: used as it is, and left there.
  explicit TempDir(std::string existing);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // In the system's own form: with backslashes on Windows, as the program
  // stores and shows the paths it is given.
  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const;
  // Writes `bytes` to `relative`, creating the folders on the way.
  std::string write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;

 private:
  std::string path_;
  bool owned_ = true;
};
