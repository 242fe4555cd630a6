/*
 * Fills a GameData from one folder in a fixed order, ending at the first reader that fails. Folder
 * remembers which file names were requested; that record keeps a controller shared by several
 * enemies from being read twice and tells the final sweep which files are still unchecked. The
 * folder's location is process-wide state that SetDir writes and DefaultDir fills in on first use.
 */
#include "content/kit/data_loader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "content/kit/animator_files.h"
#include "content/kit/area_attacks_file.h"
#include "content/kit/bosses_file.h"
#include "content/kit/enemies_file.h"
#include "content/kit/game_data.h"
#include "content/kit/items_file.h"
#include "content/kit/levels_file.h"
#include "content/kit/progress_file.h"
#include "content/kit/rooms_file.h"
#include "content/kit/skill_list_loader.h"
#include "content/kit/transfer_file.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"

namespace content {

namespace {

constexpr const char* kAnimatorSuffix = "_animator.json";

// One folder's files, read on demand and remembered as checked.
class Folder {
public:
    Folder(std::string dir, std::string& error) : dir_(std::move(dir)), error_(error) {}

    std::optional<std::string> Text(const std::string& file) {
        // Marked before the read, so a file that fails counts as checked too. That holds up
        // because a failure ends the load.
        checked_.insert(file);
        std::string why;
        std::optional<std::string> text = engine::FileStore::ReadText(dir_ + "/" + file, &why);
        if (!text && error_.empty()) {
            error_ = file + ": cannot be read in the data folder '" + dir_ + "': " + why;
        }
        return text;
    }

    // The file as a JSON object, or none with the reader's first error.
    std::optional<engine::JsonReader> Document(const std::string& file) {
        std::optional<std::string> text = Text(file);
        if (!text) {
            return std::nullopt;
        }
        engine::JsonReader doc = engine::JsonReader::Parse(*text, file);
        if (!doc.Ok()) {
            error_ = doc.Error();
            return std::nullopt;
        }
        return doc;
    }

    bool Checked(const std::string& file) const { return checked_.contains(file); }
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    std::string& error_;
    std::set<std::string, std::less<>> checked_;
};

// Bridges the parsers that collect many messages and the load's single one. A bad enemy adds its
// reasons first and "left out" last, so the front message is the one that explains the fault.
bool FirstOf(const std::vector<std::string>& errors, std::string& error) {
    if (errors.empty()) {
        return true;
    }
    error = errors.front();
    return false;
}

bool CheckAnimator(Folder& folder, const std::string& file, GameData& out, std::string& error) {
    // Enemies may share a controller. A repeated name is accepted without a second read, since a
    // failure would already have ended the load.
    if (folder.Checked(file)) {
        return true;
    }
    std::optional<std::string> text = folder.Text(file);
    if (!text) {
        return false;
    }
    engine::AnimatorControllerResult result =
        engine::AnimatorControllerLoader::FromText(*text, file);
    if (!result) {
        error = result.error;
        return false;
    }
    out.animators.emplace(file, result.controller);
    return true;
}

bool ReadEnemies(Folder& folder, GameData& out, std::string& error) {
    std::optional<std::string> text = folder.Text(EnemiesFile::kFileName);
    if (!text) {
        return false;
    }
    std::vector<std::string> errors;
    out.enemies = EnemiesFile::Parse(*text, EnemiesFile::kFileName, errors);
    // The same text is parsed a second time for the area enemies' own list. Both parsers append to
    // `errors`, so problems of the ordinary enemies are reported first.
    out.areaEnemies = AreaAttacksFile::Parse(*text, EnemiesFile::kFileName, errors);
    if (!FirstOf(errors, error)) {
        return false;
    }
    for (const EnemyDef& enemy : out.enemies) {
        if (!enemy.animator.empty() && !CheckAnimator(folder, enemy.animator, out, error)) {
            return false;
        }
    }
    return true;
}

bool ReadSkills(Folder& folder, GameData& out, std::string& error) {
    std::optional<std::string> text = folder.Text(SkillListLoader::kFileName);
    if (!text) {
        return false;
    }
    std::vector<std::string> errors;
    out.skills = std::make_shared<const SkillList>(
        SkillListLoader::Parse(*text, SkillListLoader::kFileName, errors));
    return FirstOf(errors, error);
}

template <typename File>
bool ReadLevelFile(Folder& folder, GameData& out, std::string& error) {
    // Works for any type with a kFileName and a static Read(doc, out, error). A document that
    // cannot be read or parsed has already set `error`, and Read is then skipped.
    std::optional<engine::JsonReader> doc = folder.Document(File::kFileName);
    return doc && File::Read(*doc, out, error);
}

// Files no reader above knows (new tuning data) must at least be well-formed JSON objects.
bool CheckTheRest(Folder& folder, GameData& out, std::string& error) {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder.Dir(), ec)) {
        if (item.is_regular_file() && item.path().extension() == ".json") {
            names.push_back(item.path().filename().string());
        }
    }
    // A folder that cannot be opened gives an empty loop above and leaves the reason in `ec`, so
    // the test can wait until here.
    if (ec) {
        error = "the data folder '" + folder.Dir() + "' cannot be listed: " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the same fault come up first on each run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (folder.Checked(name)) {
            continue;
        }
        // The name needs something before the suffix: "hero_animator.json" is parsed as a
        // controller, while a file called just "_animator.json" is checked as plain JSON.
        const bool animator = name.size() > std::string_view(kAnimatorSuffix).size() &&
                              name.ends_with(kAnimatorSuffix);
        if (animator ? !CheckAnimator(folder, name, out, error) : !folder.Document(name)) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

std::string& ChosenDir() {
    // Empty means that no folder has been chosen or found yet.
    static std::string dir;
    return dir;
}

std::string ExecutableFolder() {
    std::error_code ec;
    // Linux exposes the running program's path through this link. If it cannot be read, the empty
    // result makes DefaultDir skip both places that depend on the executable.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

// A folder that holds the game's data: its enemies file is the first thing read.
bool HoldsData(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(dir) / EnemiesFile::kFileName,
                                            ec);
}

}  // namespace

std::string DataLoader::DefaultDir() {
    // A reference, so the assignments below store the answer for later calls. SetDir can still
    // replace it, and setting an empty text starts the search again.
    std::string& dir = ChosenDir();
    if (dir.empty()) {
        const std::string exe = ExecutableFolder();
        if (!exe.empty() && HoldsData(exe + "/data")) {
            dir = exe + "/data";
        } else if (!exe.empty() && HoldsData(exe + "/../share/onethumb/data")) {
            // Resolves the "..", so a program in /usr/bin gives /usr/share/onethumb/data in paths
            // and messages.
            dir = std::filesystem::weakly_canonical(exe + "/../share/onethumb/data").string();
        } else {
            // Taken without looking for data in it; Load reports the folder if it does not exist.
            dir = ONETHUMB_DATA_DIR;
        }
    }
    return dir;
}

void DataLoader::SetDir(std::string dir) {
    // File names are joined on with their own slash, so "data//" becomes "data". A lone "/" is
    // kept because it is the root folder.
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    ChosenDir() = std::move(dir);
}

bool DataLoader::Load(const std::string& dir, GameData& out, std::string& error) {
    // Text left from an earlier load would make each DataEntry refuse to read and would hide new
    // messages from Folder::Text.
    error.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "the data folder '" + dir + "' does not exist";
        return false;
    }
    Folder folder(dir, error);
    // The order matters: bosses look up their base among the enemies, and CheckTheRest must come
    // last. Run earlier, it could mark an enemy's controller without the usual suffix as checked
    // plain JSON, and CheckAnimator would then skip it and leave it out of `animators`.
    return ReadEnemies(folder, out, error) && ReadSkills(folder, out, error) &&
           CheckAnimator(folder, AnimatorFiles::kHero, out, error) &&
           CheckAnimator(folder, AnimatorFiles::kGate, out, error) &&
           CheckAnimator(folder, AnimatorFiles::kChest, out, error) &&
           ReadLevelFile<ItemsFile>(folder, out, error) &&
           ReadLevelFile<TransferFile>(folder, out, error) &&
           ReadLevelFile<BossesFile>(folder, out, error) &&
           ReadLevelFile<RoomsFile>(folder, out, error) &&
           ReadLevelFile<LevelsFile>(folder, out, error) &&
           ReadLevelFile<ProgressFile>(folder, out, error) && CheckTheRest(folder, out, error);
}

}  // namespace content
