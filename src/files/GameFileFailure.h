// Why a file of the Quake II folder could not be written, in words that say
// what to do. When YIRL's own folder inside the mod's could not be made, the
// writer only hears "No such file or directory", whether the mod's folder is
// missing or this user may not write there, so the cause is looked for here.
#pragma once

#include <string>

#include "files/FileIo.h"

namespace yirl {

// The reason to show for the failed write of `file`, a path inside the
// Quake II folder `q2Folder`: that the folder holds no yir folder, or that
// this user may not write the file or into the folder that holds it (or
// would hold it), each with what to do; else the writer's own error.
std::string gameFileWriteFailure(const std::string& q2Folder, const std::string& file, const WriteResult& written);

}  // namespace yirl
