/*
 * Turns the skill JSON into a SkillList and collects messages instead of failing. Load reads the
 * text and hands it to Parse, which takes the draw size and then the entries one by one, creating
 * each entry's upgrade object from a table of kinds. An entry with any error is left out while the
 * others are kept, so callers get a usable, possibly empty, list. LoadDefault does this for the
 * default path and writes the messages to the log.
 */
#include "content/kit/skill_list_loader.h"
#include "content/kit/data_loader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"
#include "game/skills/attack_damage_upgrade.h"
#include "game/skills/attack_speed_upgrade.h"
#include "game/skills/current_health_upgrade.h"
#include "game/skills/diagonal_shot_upgrade.h"
#include "game/skills/front_shot_upgrade.h"
#include "game/skills/max_health_upgrade.h"
#include "game/skills/multi_shot_upgrade.h"

namespace content {

namespace {

// One row of the table below: the text an entry's "upgrade" key must hold, and the function that
// creates that upgrade.
struct UpgradeKind {
    std::string_view name;
    std::shared_ptr<game::UpgradeBase> (*make)();
};

// Gives each upgrade type a function of the same signature, so that the table can hold plain
// function pointers.
template <typename T>
std::shared_ptr<game::UpgradeBase> Make() {
    return std::make_shared<T>();
}

// The array size must equal the number of rows: a spare row would have an empty name and a null
// make, which MakeUpgrade would call for an empty kind.
constexpr std::array<UpgradeKind, 7> kUpgradeKinds{{
    {"AttackDamageUpgrade", Make<game::AttackDamageUpgrade>},
    {"AttackSpeedUpgrade", Make<game::AttackSpeedUpgrade>},
    {"CurrentHealthUpgrade", Make<game::CurrentHealthUpgrade>},
    {"MaxHealthUpgrade", Make<game::MaxHealthUpgrade>},
    {"DiagonalShotUpgrade", Make<game::DiagonalShotUpgrade>},
    {"FrontShotUpgrade", Make<game::FrontShotUpgrade>},
    {"MultiShotUpgrade", Make<game::MultiShotUpgrade>},
}};

// Built from the table, so the error message stays right when a kind is added.
std::string KnownKinds() {
    std::string out;
    for (const UpgradeKind& kind : kUpgradeKinds) {
        out += out.empty() ? "" : ", ";
        out += kind.name;
    }
    return out;
}

// "skills.json: skills[2] 'Side Arrows': " — the entry's name when it has one.
std::string EntryPrefix(std::string_view fileName, size_t index, const std::string& name) {
    std::string out = std::string(fileName) + ": skills[" + std::to_string(index) + "]";
    if (!name.empty()) {
        out += " '" + name + "'";
    }
    return out + ": ";
}

}  // namespace

std::string SkillListLoader::DefaultPath() {
    return DataLoader::DefaultDir() + "/" + kFileName;
}

// Creates a new object on each call, so two skills of the same kind do not share one. An unknown
// kind gives nullptr, which Parse reports.
std::shared_ptr<game::UpgradeBase> SkillListLoader::MakeUpgrade(std::string_view kind) {
    for (const UpgradeKind& k : kUpgradeKinds) {
        if (k.name == kind) {
            return k.make();
        }
    }
    return nullptr;
}

SkillList SkillListLoader::Load(const std::string& path, std::vector<std::string>& errors) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken
    // as the file name.
    const std::string fileName = path.substr(path.find_last_of('/') + 1);
    std::optional<std::string> text = engine::FileStore::ReadText(path);
    if (!text) {
        errors.push_back(fileName + ": cannot be read at '" + path + "'; no skills are offered");
        // Still a valid list, just with nothing to offer.
        return SkillList{.sceneSkillNumber = 3, .skills = {}};
    }
    return Parse(*text, fileName, errors);
}

SkillList SkillListLoader::Parse(std::string_view text, std::string_view fileName,
                                 std::vector<std::string>& errors) {
    SkillList list;
    engine::JsonReader doc = engine::JsonReader::Parse(text, fileName);
    // How many of the reader's errors have been copied already, so that repeated calls below do
    // not report one twice.
    size_t reported = 0;
    // The reader keeps its own error list; carry over what a read just added.
    auto takeReaderErrors = [&] {
        const std::vector<std::string>& all = doc.Errors();
        for (; reported < all.size(); ++reported) {
            errors.push_back(all[reported]);
        }
    };

    // A missing, unreadable or out-of-range number leaves the list's default of 3, and reading
    // goes on to the skills.
    if (std::optional<int32_t> number = doc.GetInt("sceneSkillNumber")) {
        if (*number < 1 || *number > kMaxCount) {
            errors.push_back(std::string(fileName) + ": sceneSkillNumber " +
                             std::to_string(*number) + " must be within 1.." +
                             std::to_string(kMaxCount) + "; 3 is used");
        } else {
            list.sceneSkillNumber = *number;
        }
    }
    takeReaderErrors();

    std::optional<std::vector<engine::JsonReader>> entries = doc.GetArray("skills");
    takeReaderErrors();
    // Without a skills array the draw size read above is still returned.
    if (!entries) {
        return list;
    }
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < entries->size(); ++i) {
        const engine::JsonReader& entry = (*entries)[i];
        if (!entry.IsObject()) {
            errors.push_back(EntryPrefix(fileName, i, "") + "is not an object");
            continue;
        }
        // Compared with the size at the end of the loop body: any growth means that this entry had
        // an error.
        const size_t before = errors.size();
        std::string unknown;
        for (const std::string& key : entry.Keys()) {
            if (key != "name" && key != "upgrade" && key != "count" && key != "skillImage" &&
                key != "description") {
                // Collects the unknown keys into one message, quoted and separated by commas.
                unknown += (unknown.empty() ? "'" : ", '") + key + "'";
            }
        }
        // An optional one-line text for the skill's button.
        if (entry.HasKey("description")) {
            entry.GetString("description");
        }
        std::optional<std::string> name = entry.GetString("name");
        std::optional<std::string> kind = entry.GetString("upgrade");
        std::optional<int32_t> count = entry.GetInt("count");
        std::optional<std::string> image = entry.GetString("skillImage");
        // Optional: a card without it shows the name alone.
        std::optional<std::string> description;
        if (entry.HasKey("description")) {
            description = entry.GetString("description");
        }
        // Must come before the size comparison below, because a failed read of a required key
        // shows up there only once its error has been copied.
        takeReaderErrors();
        const std::string shown = name.value_or("");
        const std::string prefix = EntryPrefix(fileName, i, shown);
        if (name && name->empty()) {
            errors.push_back(prefix + "the name is empty");
        } else if (name && names.contains(*name)) {
            errors.push_back(prefix + "the name is already taken by an earlier skill");
        }
        // A missing kind was already reported by the reader, so just a kind that was read but is
        // not in the table gets a message here.
        std::shared_ptr<game::UpgradeBase> upgrade = kind ? MakeUpgrade(*kind) : nullptr;
        if (kind && upgrade == nullptr) {
            errors.push_back(prefix + "unknown upgrade '" + *kind + "' (known: " + KnownKinds() +
                             ")");
        }
        if (!unknown.empty()) {
            errors.push_back(prefix + "unknown key " + unknown);
        }
        // Zero is accepted as a count, unlike for sceneSkillNumber.
        if (count && (*count < 0 || *count > kMaxCount)) {
            errors.push_back(prefix + "count " + std::to_string(*count) + " must be within 0.." +
                             std::to_string(kMaxCount));
        }
        if (image && image->empty()) {
            errors.push_back(prefix + "skillImage is empty");
        }
        if (description && description->find('\n') != std::string::npos) {
            errors.push_back(prefix + "the description must be one line");
        }
        // Checked once at the end, so all the faults of an entry are reported together. It also
        // guards the dereferences below: name, kind, count and image are set when no error was
        // added.
        if (errors.size() != before) {
            errors.push_back(prefix + "left out of the skill list");
            continue;
        }
        // A name is taken only by an accepted entry, so a later skill may reuse the name of one
        // that was left out.
        names.insert(*name);
        list.skills.push_back(game::UpgadeNamePair{.name = *name,
                                                   .upgrade = std::move(upgrade),
                                                   .count = *count,
                                                   .skillImage = *image,
                                                   .description = description.value_or("")});
    }
    return list;
}

SkillList SkillListLoader::LoadDefault(engine::Log& log) {
    std::vector<std::string> errors;
    SkillList list = Load(DefaultPath(), errors);
    // Problems end up as warnings, and the caller gets the list in any case.
    for (const std::string& error : errors) {
        log.Warning(error);
    }
    return list;
}

}  // namespace content
