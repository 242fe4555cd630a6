/*
 * Reads the stats of a fixed set of enemies from a list inside the enemies' JSON file. Parse
 * checks the document, then each entry's name and stats, then whether a name is absent altogether.
 * An entry with a problem is left out of the result and described by one message in `errors`. The
 * stat readers pass a single `problem` text along, so the first failure is the one reported.
 * LoadDefault fetches the text, runs Parse and logs the messages as warnings.
 */
#include "content/kit/area_attacks_file.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "content/kit/enemies_file.h"
#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"

namespace content {

namespace {

// The keys allowed in an entry besides 'name'. They must match the reads in ReadStats: a stat read
// there but absent here would be refused as unknown.
constexpr std::array<std::string_view, 5> kStatKeys{"maxHealth", "damage", "gold", "exp",
                                                    "collisionDamage"};

bool IsKind(std::string_view name) {
    return std::any_of(AreaAttacksFile::kNames.begin(), AreaAttacksFile::kNames.end(),
                       [name](const char* kind) { return name == kind; });
}

// Joins the names for use in messages. The first has nothing before it, the last has ' or ' and
// the others a comma, so four names A to D give 'A, B, C or D'.
std::string KindNames() {
    const auto& kinds = AreaAttacksFile::kNames;
    std::string names;
    for (size_t i = 0; i < kinds.size(); ++i) {
        names += i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ";
        names += kinds[i];
    }
    return names;
}

// A stat in health or damage points; once `problem` is set, later reads give 0 and keep it.
float Amount(const engine::JsonReader& entry, std::string_view key, bool aboveZero,
             std::string& problem) {
    if (!problem.empty()) {
        return 0.0f;
    }
    const std::string name(key);
    // HasKey is asked first, so a missing key and a value of the wrong type stay apart and get
    // different messages.
    std::optional<engine::JsonReader> field =
        entry.HasKey(key) ? entry.Get(key) : std::optional<engine::JsonReader>();
    std::optional<float> value =
        field && field->IsNumber() ? field->AsFloat() : std::optional<float>();
    if (!field) {
        problem = "key '" + name + "' is missing";
    } else if (!value) {
        problem = "'" + name + "' must be a number";
    } else if (aboveZero && *value <= 0.0f) {
        // Zero is refused only here. Where `aboveZero` is false, 0 passes and -1 gets the message
        // below.
        problem = "'" + name + "' must be above 0";
    } else if (*value < 0.0f) {
        problem = "'" + name + "' must not be negative";
    }
    return problem.empty() ? *value : 0.0f;
}

// A kill reward; read like Amount.
int Count(const engine::JsonReader& entry, std::string_view key, std::string& problem) {
    if (!problem.empty()) {
        return 0;
    }
    const std::string name(key);
    std::optional<engine::JsonReader> field =
        entry.HasKey(key) ? entry.Get(key) : std::optional<engine::JsonReader>();
    // A number that AsInt cannot give leaves `value` empty, and so gets the same message as a text
    // would.
    std::optional<int32_t> value =
        field && field->IsNumber() ? field->AsInt() : std::optional<int32_t>();
    if (!field) {
        problem = "key '" + name + "' is missing";
    } else if (!value) {
        problem = "'" + name + "' must be a whole number";
    } else if (*value < 0) {
        problem = "'" + name + "' must not be negative";
    }
    return problem.empty() ? *value : 0;
}

// The first problem of one entry's stats, or empty with `stats` filled.
std::string ReadStats(const engine::JsonReader& entry, SoldierStats& stats) {
    // A misspelt key must not leave a stat at a value nobody chose.
    for (const std::string& key : entry.Keys()) {
        if (key != "name" &&
            std::find(kStatKeys.begin(), kStatKeys.end(), key) == kStatKeys.end()) {
            return "unknown key '" + key + "'";
        }
    }
    std::string problem;
    // Once one read fails, the rest return 0 at once: with a negative damage and no gold, only the
    // damage is reported. The caller drops the entry, so these zeros go no further.
    stats.maxHealth = Amount(entry, "maxHealth", true, problem);
    stats.damage = Amount(entry, "damage", false, problem);
    stats.gold = Count(entry, "gold", problem);
    stats.exp = Count(entry, "exp", problem);
    stats.collisionDamage = Amount(entry, "collisionDamage", false, problem);
    return problem;
}

}  // namespace

// The three early returns, for text that does not parse, a missing list and a list that cannot be
// read as an array, give an empty result. Messages are appended to `errors`; whatever it held
// before stays.
std::vector<AreaAttacksFile::AreaEnemy> AreaAttacksFile::Parse(std::string_view text,
                                                               std::string_view fileName,
                                                               std::vector<std::string>& errors) {
    std::vector<AreaEnemy> out;
    const std::string file(fileName);
    const std::string list(kListKey);
    engine::JsonReader doc = engine::JsonReader::Parse(text, fileName);
    if (!doc.Ok()) {
        errors.push_back(doc.Error());
        return out;
    }
    if (!doc.HasKey(kListKey)) {
        errors.push_back(file + ": key '" + list + "' is missing; it holds the stats of " +
                         KindNames());
        return out;
    }
    std::optional<std::vector<engine::JsonReader>> entries = doc.GetArray(kListKey);
    if (!entries) {
        errors.push_back(doc.Error());
        return out;
    }
    // The first entry of each of the four, bad or not, so that a bad entry is not also
    // reported as a missing one.
    std::map<std::string, size_t, std::less<>> listed;
    for (size_t i = 0; i < entries->size(); ++i) {
        const engine::JsonReader& entry = (*entries)[i];
        std::optional<engine::JsonReader> nameField = entry.IsObject() && entry.HasKey("name")
                                                          ? entry.Get("name")
                                                          : std::optional<engine::JsonReader>();
        const std::string name =
            nameField && nameField->IsString() ? nameField->AsString().value_or("") : "";
        const std::string where = list + "[" + std::to_string(i) + "]";
        std::string problem;
        AreaEnemy read{name, {}};
        if (!entry.IsObject()) {
            problem = "must be an object";
        } else if (!nameField) {
            problem = "key 'name' is missing";
        } else if (!nameField->IsString()) {
            problem = "'name' must be a text";
        } else if (!IsKind(name)) {
            problem = "'" + name + "' is none of " + KindNames();
        } else if (auto first = listed.find(name); first != listed.end()) {
            problem = "'" + name + "' is listed already at " + list + "[" +
                      std::to_string(first->second) + "]";
        } else {
            // Noted before the stats are read, so a second entry of the same name is a duplicate
            // even if the first one is bad. With one name at 0 and 2, entry 2 is reported and its
            // message points to [0].
            listed.emplace(name, i);
            problem = ReadStats(entry, read.stats);
        }
        if (!problem.empty()) {
            errors.push_back(file + ": " + where + (name.empty() ? "" : " '" + name + "'") + ": " +
                             problem);
            continue;
        }
        out.push_back(std::move(read));
    }
    for (const char* kind : kNames) {
        // A misspelt name never enters `listed`, so it gives two messages: one for its own entry
        // and one here for the name that is absent.
        if (!listed.contains(kind)) {
            errors.push_back(file + ": " + list + ": '" + kind + "' is missing");
        }
    }
    return out;
}

// Good entries are returned even when others gave warnings; an unreadable file gives an empty
// list.
std::vector<AreaAttacksFile::AreaEnemy> AreaAttacksFile::LoadDefault(engine::Log& log) {
    std::vector<std::string> errors;
    std::vector<AreaEnemy> stats;
    if (std::optional<std::string> text = engine::FileStore::ReadText(EnemiesFile::DefaultPath())) {
        stats = Parse(*text, EnemiesFile::kFileName, errors);
    } else {
        errors.push_back(std::string(EnemiesFile::kFileName) + ": cannot be read at '" +
                         EnemiesFile::DefaultPath() + "'; no line and area enemies");
    }
    for (const std::string& error : errors) {
        log.Warning(error);
    }
    return stats;
}

}  // namespace content
