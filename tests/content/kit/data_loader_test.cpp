/*
 * Checks that the game's data folder loads as shipped and that a damaged copy is refused with a
 * message naming the file at fault. Each test works on its own copy in the temporary folder, which
 * the fixture creates before the test and removes after it, so the shipped files stay untouched.
 * The table-driven test changes one piece of text per case, loads the folder and looks for
 * fragments in the error. The last test follows such an error through level registration, the log
 * and the main menu's labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/kit/data_loader.h"
#include "content/kit/game_assets.h"
#include "content/kit/game_data.h"
#include "content/levels/level_content.h"
#include "content/menu/main_menu_scene.h"
#include "engine/core/engine.h"
#include "engine/ui/label.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that line ends come back unchanged when the text is written again. A
// file that cannot be opened gives an empty text, in which Replace then finds nothing to change.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file, or creates it. The stream closes when the function returns, so a load
// that follows sees the full text.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A private copy of the shipped data folder that a test may spoil.
class DataCopy : public ::testing::Test {
protected:
    // Runs once per test, as GoogleTest builds a new fixture for each, so a change made by one
    // test is not seen by the next.
    DataCopy() {
        // A case of a table is named "Test/Case": the folder takes it as one name, so that
        // removing the folder leaves nothing behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The test's name keeps the folders of different tests apart; the seed does the same for
        // runs that use different ones.
        dir = fs::temp_directory_path() /
              ("onethumb_data_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name);
        // A run that was cut short may have left this folder behind; without clearing it,
        // copy_file would fail on the files already there.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Copies the top level only: subfolders are passed over. File names stay the same, because
        // the tests and the error messages refer to the files by them.
        for (const auto& entry : fs::directory_iterator(content::DataLoader::DefaultDir())) {
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), dir / entry.path().filename());
            }
        }
    }
    // Runs after a failed assertion too, so a failing case does not leave its copy behind.
    ~DataCopy() override { fs::remove_all(dir); }

    // Replaces the first `from` in the file; the case is void when `from` is not there.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        // The search is on raw text, so `from` has to match the file's spacing and quoting
        // exactly.
        std::string text = ReadFile(dir / file);
        const size_t at = text.find(from);
        // ASSERT leaves only this helper: the calling test runs on with the file unchanged, but
        // already counts as failed.
        ASSERT_NE(at, std::string::npos) << file << " holds no \"" << from << "\"";
        text.replace(at, from.size(), to);
        WriteFile(dir / file, text);
    }

    // Loads the copy and hands back just the error, empty on success. It also checks on each call
    // that the returned flag and the error agree, so no caller has to.
    std::string Load() {
        content::GameData data;
        std::string error;
        const bool ok = content::DataLoader::Load(dir.string(), data, error);
        EXPECT_EQ(ok, error.empty());
        return error;
    }

    fs::path dir;
};

TEST_F(DataCopy, TheShippedDataLoadsWhole) {
    content::GameData data;
    std::string error;
    // Stops here on an error, because the checks below read the loaded items, starting with
    // front().
    ASSERT_TRUE(content::DataLoader::Load(dir.string(), data, error)) << error;
    // At least twelve items over the four groups, each of them worth upgrading.
    ASSERT_GE(data.items.size(), 12u);
    // A set compared as a whole catches both a group without items and a group outside the four.
    std::set<std::string> groups;
    for (const auto& item : data.items) {
        groups.insert(item->itemGroup);
        EXPECT_GE(item->maxUpgradeCount, 5) << item->name;
    }
    EXPECT_EQ(groups, (std::set<std::string>{"Weapon", "Helmet", "Ring", "Belt"}));
    // The order matters: the inventory check below takes the first item as the Torch.
    EXPECT_EQ(data.items.front()->name, "Torch");
    // Level1 stands at index 1, as the cases below show, so the six entries include one ahead of
    // it.
    ASSERT_EQ(data.levels.size(), 6u);
    EXPECT_EQ(data.bosses.size(), 5u);
    // A fresh inventory: the starting totals plus the Torch.
    const game::ItemBase& torch = *data.items.front();
    // The cases below show an attackDamage of 15 in transfer.json, so the Torch adds 5 to the base
    // of 10. The sum is built from the item, so a new Torch value needs no change in this line as
    // long as transfer.json follows it.
    EXPECT_FLOAT_EQ(data.startStats.attackDamage, 10.0f + torch.baseAttackDamage);
    EXPECT_FLOAT_EQ(data.startStats.charachterHP, 50.0f + torch.baseHp);
}

// One spoiled file and what its message must say. The first occurrence of `from` in `file` must
// lie in the entry that the fragments name.
struct BadData {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    // Every fragment must appear in the one message: the file, the entry, the reason.
    std::vector<std::string> fragments;
};

// DataCopy is already a Test, so the parameter comes in through WithParamInterface; TestWithParam
// would bring a second Test base.
class BadDataFile : public DataCopy, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadDataFile, IsReportedWithFileEntryAndReason) {
    const BadData& c = GetParam();
    Replace(c.file, c.from, c.to);
    const std::string error = Load();
    // An empty error means that the loader took the spoiled file, so there is no message to
    // examine further.
    ASSERT_FALSE(error.empty()) << "the spoiled data loaded";
    // rfind with position 0 matches only at the very start, so the message has to open with the
    // file name, which is the first fragment of each case.
    EXPECT_EQ(error.rfind(c.fragments.front(), 0), 0u) << error;
    // The fragments are looked up one by one: their order and the words between them are free, and
    // each absent one is reported.
    for (const std::string& fragment : c.fragments) {
        EXPECT_NE(error.find(fragment), std::string::npos)
            << "\"" << fragment << "\" not in: " << error;
    }
}

// Messages count entries from 0 and quote `name`, so moving the item shown as "Swift Dagger" to
// another group is reported at items[1] "Dagger". Huge values such as 1e30 or 2000000000 are still
// valid JSON numbers, which leaves the refusal to the range check and not to the parser. Several
// cases rely on the order of the data: "exp": 3, is expected to occur first in WalkerSingleShot,
// enemies[0], so reordering a data file can shift a case to another entry. Case names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFile,
    ::testing::Values(
        BadData{"ItemsNotJson",
                "items.json",
                "\"items\": [",
                "\"items\" [",
                {"items.json", "not valid JSON"}},
        BadData{"NoTorch",
                "items.json",
                "\"name\": \"Torch\"",
                "\"name\": \"OldTorch\"",
                {"items.json", "\"Torch\" is missing"}},
        BadData{"WeaponInHelmetGroup",
                "items.json",
                "\"itemName\": \"Swift Dagger\", \"itemGroup\": \"Weapon\"",
                "\"itemName\": \"Swift Dagger\", \"itemGroup\": \"Helmet\"",
                {"items.json", "items[1] \"Dagger\"", "group 'Weapon', not 'Helmet'"}},
        BadData{"MisspeltKey",
                "items.json",
                "\"maxUpgradeCount\": 8",
                "\"maxUpgradeCont\": 8",
                {"items.json", "items[1] \"Dagger\"", "unknown key 'maxUpgradeCont'"}},
        BadData{"StatsDisagreeWithTorch",
                "transfer.json",
                "\"attackDamage\": 15",
                "\"attackDamage\": 99",
                {"transfer.json", "characterStats", "attackDamage is 99", "gives 15"}},
        BadData{"UnknownEnemy",
                "rooms.json",
                "\"template\": \"WalkerSingleShot\", \"at\": [-2.5, 5]",
                "\"template\": \"Goblin\", \"at\": [-2.5, 5]",
                {"rooms.json", "rooms[0] \"MeadowGate\" enemies[0]", "\"Goblin\""}},
        BadData{"EnemyAtTheDoor",
                "rooms.json",
                "\"at\": [-2.5, 5]",
                "\"at\": [0.5, -6]",
                {"rooms.json", "rooms[0] \"MeadowGate\" enemies[0]", "closer than 4 units"}},
        BadData{"DepthNotANumber",
                "rooms.json",
                "\"depth\": 20",
                "\"depth\": \"deep\"",
                {"rooms.json", "rooms[0] \"MeadowGate\"", "'depth' must be a number"}},
        BadData{"TeleporterWithoutSpawnPoints",
                "rooms.json",
                "{\"template\": \"WalkerSingleShot\", \"at\": [-2.5, 5]}",
                "{\"template\": \"BeamerSingleShot\", \"at\": [-2.5, 5]}",
                {"rooms.json", "rooms[0] \"MeadowGate\"", "teleporting enemy"}},
        BadData{"TurretAgainstTheWall",
                "rooms.json",
                "{\"template\": \"TurretStatic\", \"at\": [2.75, 3.5]}",
                "{\"template\": \"TurretStatic\", \"at\": [5.5, 3.5]}",
                {"rooms.json", "rooms[2] \"MeadowPond\" enemies[1]", "too near a wall"}},
        BadData{"TurretBesideABlock",
                "rooms.json",
                "{\"template\": \"TurretStatic\", \"at\": [-2, 7.5]}",
                "{\"template\": \"TurretStatic\", \"at\": [-4, 7]}",
                {"rooms.json", "\"MagmaForge\" enemies[0]", "too near the Block at [-3, 3]"}},
        BadData{"UnknownTierRoom",
                "levels.json",
                "[\"MeadowGate\", \"MeadowCrates\", \"MeadowPond\",",
                "[\"MeadowGate\", \"Nowhere\", \"MeadowPond\",",
                {"levels.json", "levels[1] \"Level1\"", "\"Nowhere\""}},
        BadData{"TierTooSmall",
                "levels.json",
                "\"tier1RoomNumbers\": 4",
                "\"tier1RoomNumbers\": 6",
                {"levels.json", "levels[1] \"Level1\"", "tier1RoomNumbers is 6"}},
        BadData{"BossRoomThatDoesNotEnd",
                "levels.json",
                "\"bossRooms\": [\"BruteArena\"]",
                "\"bossRooms\": [\"MeadowGate\"]",
                {"levels.json", "levels[1] \"Level1\"", "does not end the run"}},
        BadData{"EasierLastLevel",
                "levels.json",
                "\"enemyHealth\": 5.5",
                "\"enemyHealth\": 0.9",
                {"levels.json", "\"Level5\"", "weaker than those of \"Level4\""}},
        BadData{"BossOfNothing",
                "bosses.json",
                "\"base\": \"WalkerTripleShot\"",
                "\"base\": \"Dragon\"",
                {"bosses.json", "bosses[0] \"BossBrute\"", "\"Dragon\""}},
        BadData{"BrokenEnemies",
                "enemies.json",
                "\"movement\": \"Walking\"",
                "\"movement\": \"Flying\"",
                {"enemies.json", "unknown movement 'Flying'"}},
        BadData{"AreaEnemyMisnamed",
                "enemies.json",
                "{\"name\": \"AreaMage\"",
                "{\"name\": \"AreaMagus\"",
                {"enemies.json", "areaEnemies[2] 'AreaMagus'", "is none of"}},
        BadData{
            "AreaEnemyWithNegativeGold",
            "enemies.json",
            "\"gold\": 8, \"exp\": 5, \"collisionDamage\": 0}",
            "\"gold\": -8, \"exp\": 5, \"collisionDamage\": 0}",
            {"enemies.json", "areaEnemies[3] 'ArtilleryShaman'", "'gold' must not be negative"}},
        BadData{
            "EnemyExpBeyondItsRange",
            "enemies.json",
            "\"exp\": 3,",
            "\"exp\": 2000000000,",
            {"enemies.json", "enemies[0] 'WalkerSingleShot'", "exp must be within [0..1000000]"}},
        BadData{
            "EnemyNegativeDamage",
            "enemies.json",
            "\"damage\": 8,",
            "\"damage\": -8,",
            {"enemies.json", "enemies[0] 'WalkerSingleShot'", "damage must be within [0..1e+06]"}},
        BadData{
            "EnemyEndlessSpeed",
            "enemies.json",
            "\"moveSpeed\": 3,",
            "\"moveSpeed\": 1e30,",
            {"enemies.json", "enemies[0] 'WalkerSingleShot'", "moveSpeed must be within [0..100]"}},
        BadData{"EnemyColourAboveOne",
                "enemies.json",
                "\"color\": [0.86,",
                "\"color\": [2.0,",
                {"enemies.json", "enemies[0] 'WalkerSingleShot'",
                 "color channels must be within [0, 1]"}},
        BadData{"EnemyMisspeltKey",
                "enemies.json",
                "\"moveDistance\": 7",
                "\"moveDistance\": 7, \"moveSped\": 3",
                {"enemies.json", "enemies[0] 'WalkerSingleShot'", "unknown key 'moveSped'"}},
        BadData{"EnemyWithoutMovement",
                "enemies.json",
                "\"movement\": \"Walking\",",
                "",
                {"enemies.json", "enemies[0] 'WalkerSingleShot'", "'movement' is missing"}},
        BadData{"EnemyAnimatorOutsideTheDataFolder",
                "enemies.json",
                "\"animator\": \"enemy_animator_walker.json\"",
                "\"animator\": \"../../../../etc/x.json\"",
                {"enemies.json", "enemies[0] 'WalkerSingleShot'",
                 "must be a .json file name inside the data folder"}},
        BadData{"ItemCountBeyondItsRange",
                "items.json",
                "\"maxUpgradeCount\": 8",
                "\"maxUpgradeCount\": 2000000000",
                {"items.json", "items[1] \"Dagger\"", "'maxUpgradeCount' must be within 1..1000"}},
        BadData{"LevelGoldScaleBeyondItsRange",
                "levels.json",
                "\"enemyGold\": 1.2",
                "\"enemyGold\": 1e9",
                {"levels.json", "'enemyGold' must be within 0..100"}},
        BadData{"RoomWidthBeyondItsRange",
                "rooms.json",
                "\"width\": 14, \"depth\": 20",
                "\"width\": 1e30, \"depth\": 20",
                {"rooms.json", "rooms[0] \"MeadowGate\"", "'width' must be within 10..20"}},
        BadData{"ObstacleTurnedBeyondItsRange",
                "rooms.json",
                "\"size\": [1.2, 1.2, 1.2], \"yaw\": 15",
                "\"size\": [1.2, 1.2, 1.2], \"yaw\": 1e30",
                {"rooms.json", "rooms[0] \"MeadowGate\" obstacles[0]",
                 "'yaw' must be within -360..360"}},
        BadData{"ObstacleBiggerThanAnyRoom",
                "rooms.json",
                "\"size\": [1.2, 1.2, 1.2]",
                "\"size\": [1.2, 1e30, 1.2]",
                {"rooms.json", "rooms[0] \"MeadowGate\" obstacles[0]",
                 "size must be at most 40 units"}},
        BadData{
            "EnemyTurnedBeyondItsRange",
            "rooms.json",
            "{\"template\": \"WalkerSingleShot\", \"at\": [-2.5, 5]}",
            "{\"template\": \"WalkerSingleShot\", \"at\": [-2.5, 5], \"yaw\": -1e30}",
            {"rooms.json", "rooms[0] \"MeadowGate\" enemies[0]", "'yaw' must be within -360..360"}},
        BadData{"StartLevelBeyondTheLevels",
                "transfer.json",
                "\"currentLevel\": 1",
                "\"currentLevel\": 2000000000",
                {"transfer.json", "'currentLevel' must be within 1..5"}},
        BadData{"HeroClipOfEndlessLength",
                "hero_animator.json",
                "\"length\": 1.0",
                "\"length\": 1e300",
                {"hero_animator.json", "'length' must be within 0..3600"}},
        BadData{"GateExitTimeBeyondItsRange",
                "gate_animator.json",
                "\"exitTime\": 1",
                "\"exitTime\": 1e30",
                {"gate_animator.json", "'exitTime' must be within 0..100"}},
        BadData{"RefillStepOfNoTime",
                "progress.json",
                "\"fillPeriodSeconds\": 300",
                "\"fillPeriodSeconds\": 0",
                {"progress.json", "fillPeriodSeconds must be within 1..31536000"}},
        BadData{"PlayCostAboveTheCap",
                "progress.json",
                "\"playCost\": 5",
                "\"playCost\": 2000000000",
                {"progress.json", "playCost must be within 0..maxEnergy"}},
        BadData{"AnimatorNestedWithoutEnd",
                "gate_animator.json",
                "\"defaultState\": \"Closed\"",
                "\"defaultState\": \"Closed\", \"x\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                "[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                "]]]]]]]]]]]]]]]]]]]",
                {"gate_animator.json", "nested deeper than 64 levels"}},
        BadData{"BrokenGateAnimator",
                "gate_animator.json",
                "\"defaultState\": \"Closed\"",
                "\"defaultState\": \"Ajar\"",
                {"gate_animator.json"}},
        // The privacy page opens in the browser: only a plain web address is taken.
        BadData{"PrivacyPageNotOnTheWeb",
                "progress.json",
                "\"https://example.com/onethumb/privacy\"",
                "\"file:///etc/passwd\"",
                {"progress.json", "privacyUrl must be an http:// or https:// address"}},
        BadData{"PrivacyPageWithASpace",
                "progress.json",
                "\"https://example.com/onethumb/privacy\"",
                "\"https://example.com/a b\"",
                {"progress.json", "privacyUrl"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataCopy, AnyOtherJsonFileMustBeWellFormed) {
    // The text breaks off inside an open array, so it fails in parsing, before its content could
    // matter.
    WriteFile(dir / "menu.json", "{\"views\": [1, 2,");
    // The message has to open with the file name and the reason; whatever detail follows is left
    // free.
    const std::string error = Load();
    EXPECT_EQ(error.rfind("menu.json: not valid JSON", 0), 0u) << error;
}

TEST_F(DataCopy, AMissingFileIsNamed) {
    // The rest of the copy stays intact, so the missing file is the one fault to report.
    fs::remove(dir / "rooms.json");
    EXPECT_EQ(Load().rfind("rooms.json: cannot be read", 0), 0u);
}

// Bad data stops the start: no level is registered, the fault is kept for the front end, and
// the menu shows it instead of offering a run.
TEST_F(DataCopy, BadDataRegistersNoLevelAndTheMenuSaysWhy) {
    // The same change as in the TierTooSmall case, here followed past the loader.
    Replace("levels.json", "\"tier1RoomNumbers\": 4", "\"tier1RoomNumbers\": 6");
    engine::Engine e;
    e.GetLog().SetEcho(false);
    // Capture has to be on before the registration, or the log line checked below would be missed.
    e.GetLog().StartCapture();
    EXPECT_FALSE(content::LevelContent::Register(e, dir.string()));
    // The menu is registered in spite of the failure, since it is the scene that has to show the
    // fault.
    content::MainMenuScene::Register(e);
    EXPECT_FALSE(e.Scenes().Has("Level1"));
    const std::string& error = content::GameAssets::Of(e).StartupError();
    // The fault is searched for inside the text, not compared with it, so other words may stand
    // around it.
    EXPECT_NE(error.find("levels.json: levels[1] \"Level1\": tier1RoomNumbers is 6"),
              std::string::npos)
        << error;
    // The log is asked for the place only, file and level; the reason is covered by the check
    // above.
    EXPECT_TRUE(e.GetLog().Contains("levels.json: levels[1] \"Level1\""));

    e.Scenes().LoadScene(content::MainMenuScene::kName);
    e.Frame(1.0f / 60.0f);
    bool shown = false;
    for (engine::GameObject* root : e.ActiveScene().Roots()) {
        std::vector<engine::Label*> labels;
        // Labels may sit below a root, so its children are searched as well.
        root->GetComponentsInChildren<engine::Label>(labels, true);
        for (engine::Label* label : labels) {
            // One match under any root is enough, so the result is carried along. The label must
            // hold the complete error, not a shortened form.
            shown = shown || label->text == error;
        }
        // Looks at the names of the root objects: the play button must not be among them.
        EXPECT_NE(root->Name(), content::MainMenuScene::kPlayButton);
    }
    EXPECT_TRUE(shown);
}

}  // namespace
