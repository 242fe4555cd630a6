// The phone build's start-up: packed data files written out where the loaders read them.
#include "app/platform/asset_unpacker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file is complete when the next line runs.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Returns an empty string when the file cannot be opened, so a missing copy fails the comparison.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test an empty folder named after the process id, so that test processes running side
// by side do not meet. Only "packed" is created; "out" is left for Unpack to make. Log messages
// are captured for counting.
class AssetUnpackerTest : public ::testing::Test {
protected:
    AssetUnpackerTest() {
        root = fs::temp_directory_path() / ("onethumb-unpack-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "packed");
        log.SetEcho(false);
        log.StartCapture();
    }
    ~AssetUnpackerTest() override { fs::remove_all(root); }

    fs::path root;
    engine::Log log;
};

TEST_F(AssetUnpackerTest, WritesEveryFileOutAndGoesOnPastOnesThatFail) {
    Write(root / "packed" / "rooms.json", "{\"rooms\":[]}");
    // Bytes are copied as they are, a NUL included.
    Write(root / "packed" / "levels.json", std::string("{\"a\":1}\0x", 9));
    // The good file comes last, to show that the two failing names before it do not end the loop.
    // The third would land beside "out" instead of in it.
    const std::vector<std::string> names = {"rooms.json", "missing.json", "../escape.json",
                                            "levels.json"};
    // One failed file is enough to make the whole result false.
    EXPECT_FALSE(
        AssetUnpacker::Unpack((root / "packed").string(), names, (root / "out").string(), log));
    EXPECT_EQ(Read(root / "out" / "rooms.json"), "{\"rooms\":[]}");
    // The length 9 counts seven characters of JSON, the NUL and the x; without it the literal
    // would end at the NUL.
    EXPECT_EQ(Read(root / "out" / "levels.json"), std::string("{\"a\":1}\0x", 9));
    EXPECT_FALSE(fs::exists(root / "escape.json"));
    // One message for each of the two refused names.
    EXPECT_EQ(log.Captured().size(), 2u);

    // A later start with a changed package replaces the old copy.
    Write(root / "packed" / "rooms.json", "{\"rooms\":[1]}");
    EXPECT_TRUE(AssetUnpacker::Unpack((root / "packed").string(), {"rooms.json"},
                                      (root / "out").string(), log));
    EXPECT_EQ(Read(root / "out" / "rooms.json"), "{\"rooms\":[1]}");
}

TEST_F(AssetUnpackerTest, SplitsTheBuildsList) {
    using List = std::vector<std::string>;
    EXPECT_EQ(AssetUnpacker::SplitList("a.json:b.json"), (List{"a.json", "b.json"}));
    // Empty parts between, before and after colons are dropped.
    EXPECT_EQ(AssetUnpacker::SplitList(":a.json::"), (List{"a.json"}));
    EXPECT_EQ(AssetUnpacker::SplitList(""), List{});
}

}  // namespace
}  // namespace app
