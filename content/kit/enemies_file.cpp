/*
 * Turns the "enemies" list into EnemyDef values, collecting messages across entries where the
 * single-error readers stop at the first. An entry is read over a default EnemyDef, so an absent
 * optional key keeps its default, and it joins the result only if its own problem list is empty at
 * the end. A bad entry is dropped and reading goes on with the next. Parse works on text alone;
 * LoadDefault adds the file access and logs the messages as warnings, while DataLoader ends its
 * load on the first of them.
 */
#include "content/kit/enemies_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "content/kit/data_entry.h"
#include "content/kit/data_loader.h"
#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"

namespace content {

namespace {

constexpr std::array<std::pair<std::string_view, engine::ShapeKind>, 4> kShapes{{
    {"Box", engine::ShapeKind::Box},
    {"Sphere", engine::ShapeKind::Sphere},
    {"Capsule", engine::ShapeKind::Capsule},
    {"Cylinder", engine::ShapeKind::Cylinder},
}};
constexpr std::array<std::string_view, 3> kMovements{"Walking", "Static", "Beam"};
constexpr std::array<std::string_view, 3> kAttacks{"SingleProjectile", "TripleProjectile",
                                                   "TurretProjectile"};

template <size_t N>
bool Known(const std::array<std::string_view, N>& names, std::string_view name) {
    // The match is exact, case included, so "walking" is an unknown movement.
    for (std::string_view n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

std::optional<engine::ShapeKind> ShapeNamed(std::string_view name) {
    for (const auto& [n, kind] : kShapes) {
        if (n == name) {
            return kind;
        }
    }
    return std::nullopt;
}

// A list of `count` numbers, or nothing (with the reason in `problem`).
std::optional<std::vector<float>> Numbers(const engine::JsonReader& entry, std::string_view key,
                                          size_t count, std::string& problem) {
    std::optional<std::vector<engine::JsonReader>> items = entry.GetArray(key);
    if (!items) {
        // `problem` stays empty here; Parse adds whatever the reader itself recorded for this
        // entry.
        return std::nullopt;
    }
    std::vector<float> out;
    for (const engine::JsonReader& item : *items) {
        // An item that yields no number is not stored, so a three-item size with one such item
        // ends up with two numbers and fails the count below.
        if (std::optional<float> v = item.AsFloat()) {
            out.push_back(*v);
        }
    }
    if (out.size() != count) {
        problem = std::string(key) + " needs " + std::to_string(count) + " numbers";
        return std::nullopt;
    }
    return out;
}

// The keys of an entry; anything else is a typo that must not pass as a default.
constexpr std::array<std::string_view, 17> kKeys{
    "name",   "movement",  "attack",       "animator",        "animatorOnChild", "maxHealth",
    "damage", "gold",      "exp",          "collisionDamage", "shape",           "color",
    "size",   "moveSpeed", "moveDistance", "angleDiff",       "timeDiff"};

// An optional number with its range; out of range is a problem. `above` makes `lo` excluded.
void ReadFloat(const engine::JsonReader& entry, std::string_view key, float& field, float lo,
               float hi, std::vector<std::string>& problems, bool above = false) {
    if (!entry.HasKey(key)) {
        return;
    }
    // When the value cannot be read as a number, the field keeps its default and nothing is added
    // here; Parse picks up the reader's own errors later.
    if (std::optional<float> v = entry.GetFloat(key)) {
        // With `above` set, 0 is refused for maxHealth; without it, 0 is accepted for damage. The
        // negated form also refuses NaN. The message shows the difference by its bracket:
        // "(0..1e+06]" against "[0..1e+06]".
        if (!(*v <= hi && (above ? *v > lo : *v >= lo))) {
            problems.push_back(std::string(key) + " must be within " + (above ? "(" : "[") +
                               DataEntry::RangeText(lo, hi) + "]");
            return;
        }
        field = *v;
    }
}

void ReadInt(const engine::JsonReader& entry, std::string_view key, int32_t& field, int32_t lo,
             int32_t hi, std::vector<std::string>& problems) {
    if (!entry.HasKey(key)) {
        return;
    }
    if (std::optional<int32_t> v = entry.GetInt(key)) {
        // Both ends are allowed. A refused value is not stored, so the field still holds its
        // default for the checks that follow.
        if (*v < lo || *v > hi) {
            problems.push_back(std::string(key) + " must be within [" + std::to_string(lo) + ".." +
                               std::to_string(hi) + "]");
            return;
        }
        field = *v;
    }
}

// A controller file directly inside the data folder: a plain "*.json" name, so data can never
// make the game read elsewhere.
bool PlainDataFileName(std::string_view name) {
    // The ending takes five characters, so a longer name has something before it. Both kinds of
    // slash are refused, which rules out "../x.json" and "sub/x.json", and so is a NUL, which
    // would cut the path short once it is passed on as a C string.
    return name.size() > 5 && name.ends_with(".json") && name.front() != '.' &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string EnemiesFile::DefaultPath() {
    return DataLoader::DefaultDir() + "/" + kFileName;
}

std::vector<EnemyDef> EnemiesFile::Parse(std::string_view text, std::string_view fileName,
                                         std::vector<std::string>& errors) {
    std::vector<EnemyDef> defs;
    engine::JsonReader doc = engine::JsonReader::Parse(text, fileName);
    std::optional<std::vector<engine::JsonReader>> entries = doc.GetArray("enemies");
    if (!entries) {
        // Without a readable list there are no entries to blame, so the reader's messages are
        // passed on unchanged and the result is empty.
        errors.insert(errors.end(), doc.Errors().begin(), doc.Errors().end());
        return defs;
    }
    // Holds accepted names only, so a later entry may use the name of one that was left out.
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < entries->size(); ++i) {
        const engine::JsonReader& entry = (*entries)[i];
        // The document's error list grows across entries. Remembering its length lets the loop
        // near the end take just this entry's share: with 2 errors before and 3 after, the one at
        // index 2 belongs here.
        const size_t readerErrors = doc.Errors().size();
        std::vector<std::string> problems;
        for (const std::string& key : entry.Keys()) {
            if (!Known(kKeys, key)) {
                problems.push_back("unknown key '" + key + "'");
            }
        }
        EnemyDef def;
        def.name = entry.GetString("name").value_or("");
        // Built as soon as the name is known, giving for example "enemies.json: enemies[0]
        // 'WalkerTripleShot': ". The index still identifies an entry whose name is empty.
        const std::string prefix =
            std::string(fileName) + ": enemies[" + std::to_string(i) + "] '" + def.name + "': ";
        if (def.name.empty()) {
            problems.push_back("the name is empty");
        } else if (names.contains(def.name)) {
            problems.push_back("the name is already taken by an earlier enemy");
        }
        def.movement = entry.GetString("movement").value_or("");
        // Testing for the key first makes an absent movement read as missing and not as an unknown
        // movement ''. The attack below follows the same pattern.
        if (!entry.HasKey("movement")) {
            problems.push_back("'movement' is missing");
        } else if (!Known(kMovements, def.movement)) {
            problems.push_back("unknown movement '" + def.movement + "'");
        }
        def.attack = entry.GetString("attack").value_or("");
        if (!entry.HasKey("attack")) {
            problems.push_back("'attack' is missing");
        } else if (!Known(kAttacks, def.attack)) {
            problems.push_back("unknown attack '" + def.attack + "'");
        }
        // An absent key leaves the name empty, which DataLoader takes as no controller to check. A
        // key that is present with an empty text is refused.
        if (entry.HasKey("animator")) {
            def.animator = entry.GetString("animator").value_or("");
            if (!PlainDataFileName(def.animator)) {
                // Clipped to 80 characters so that an overlong name does not swamp the message.
                problems.push_back("animator '" + def.animator.substr(0, 80) +
                                   "' must be a .json file name inside the data folder");
            }
        }
        if (entry.HasKey("animatorOnChild")) {
            def.animatorOnChild = entry.GetBool("animatorOnChild").value_or(false);
        }
        ReadFloat(entry, "maxHealth", def.maxHealth, 0.0f, 1e6f, problems, true);
        ReadFloat(entry, "damage", def.damage, 0.0f, 1e6f, problems);
        ReadInt(entry, "gold", def.gold, 0, 1000000, problems);
        ReadInt(entry, "exp", def.exp, 0, 1000000, problems);
        ReadFloat(entry, "collisionDamage", def.collisionDamage, 0.0f, 1e6f, problems);
        if (entry.HasKey("shape")) {
            const std::string shape = entry.GetString("shape").value_or("");
            if (std::optional<engine::ShapeKind> kind = ShapeNamed(shape)) {
                def.shape = *kind;
            } else {
                problems.push_back("unknown shape '" + shape + "'");
            }
        }
        std::string problem;
        if (entry.HasKey("color")) {
            if (auto c = Numbers(entry, "color", 4, problem)) {
                if (std::all_of(c->begin(), c->end(), [](float v) { return v >= 0 && v <= 1; })) {
                    def.color = engine::Color((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
                } else {
                    problems.push_back("color channels must be within [0, 1]");
                }
            }
        }
        if (entry.HasKey("size")) {
            if (auto s = Numbers(entry, "size", 3, problem)) {
                // Zero is excluded and 100 included on each axis, depth among them.
                if (std::all_of(s->begin(), s->end(), [](float v) { return v > 0 && v <= 100; })) {
                    def.size = engine::Vec3((*s)[0], (*s)[1], (*s)[2]);
                } else {
                    problems.push_back("size must be within (0, 100] on each axis");
                }
            }
        }
        if (!problem.empty()) {
            problems.push_back(problem);
        }
        ReadFloat(entry, "moveSpeed", def.moveSpeed, 0.0f, 100.0f, problems);
        ReadFloat(entry, "moveDistance", def.moveDistance, 0.0f, 1000.0f, problems);
        ReadFloat(entry, "angleDiff", def.angleDiff, 0.0f, 360.0f, problems);
        ReadFloat(entry, "timeDiff", def.timeDiff, 0.01f, 60.0f, problems);
        // Tests the final value, so it also covers a default left in place because the key was
        // absent.
        if (def.maxHealth <= 0.0f) {
            problems.push_back("maxHealth must be above 0");
        }
        // Compares the axes with each other, which the per-axis limits cannot do: [1.2, 0.9, 1]
        // passes those but fails here, as 0.9 is less than 1.2.
        if (def.size.x <= 0.0f || def.size.y < def.size.x) {
            problems.push_back("size needs a positive width no larger than the height");
        }
        for (size_t e = readerErrors; e < doc.Errors().size(); ++e) {
            problems.push_back(doc.Errors()[e]);
        }
        if (!problems.empty()) {
            for (const std::string& p : problems) {
                errors.push_back(prefix + p);
            }
            // Added after the reasons, so an entry with two problems produces three messages.
            errors.push_back(prefix + "left out");
            continue;
        }
        // The name must be copied into the set before the next line moves `def` away.
        names.insert(def.name);
        defs.push_back(std::move(def));
    }
    return defs;
}

std::vector<EnemyDef> EnemiesFile::LoadDefault(engine::Log& log) {
    std::vector<std::string> errors;
    std::vector<EnemyDef> defs;
    if (std::optional<std::string> text = engine::FileStore::ReadText(DefaultPath())) {
        defs = Parse(*text, kFileName, errors);
    } else {
        // An unreadable file becomes a single message and an empty list, reported through the same
        // loop as the parse problems.
        errors.push_back(std::string(kFileName) + ": cannot be read at '" + DefaultPath() +
                         "'; no enemy templates");
    }
    // Problems do not stop this path: the caller still receives the entries that were accepted.
    for (const std::string& error : errors) {
        log.Warning(error);
    }
    return defs;
}

}  // namespace content
