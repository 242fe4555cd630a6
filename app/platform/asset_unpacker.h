#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace app {

// Copies packed files out to a folder the game reads with plain file calls. On a phone the
// game's data ships inside the package, where only SDL's file reader sees it (a relative path
// opens a packed asset); the game's loaders read real files, so each start writes the packed
// copies out first. A file that cannot be read or written is logged and the rest go on.
class AssetUnpacker {
public:
    // `names` relative to both `from` (empty: the package's asset root) and `to`. False when
    // any file failed.
    static bool Unpack(const std::string& from, const std::vector<std::string>& names,
                       const std::string& to, engine::Log& log);
    // The names of a list separated by ':' (as the build hands it over); empty parts dropped.
    static std::vector<std::string> SplitList(std::string_view list);
};

}  // namespace app
