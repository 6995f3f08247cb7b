#include "files/GamePaths.h"

#include <algorithm>

namespace yirl {

std::string gamePath(std::string_view q2Folder, std::string_view relativePath) {
  std::string relative(relativePath);
#ifndef _WIN32
  std::replace(relative.begin(), relative.end(), '\\', '/');
#endif
  return std::string(q2Folder) + relative;
}

}  // namespace yirl
