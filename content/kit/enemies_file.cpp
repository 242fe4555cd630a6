#include "content/kit/enemies_file.h"

#include <array>
#include <optional>
#include <set>
#include <utility>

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
        return std::nullopt;
    }
    std::vector<float> out;
    for (const engine::JsonReader& item : *items) {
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

void ReadFloat(const engine::JsonReader& entry, std::string_view key, float& field) {
    if (entry.HasKey(key)) {
        if (std::optional<float> v = entry.GetFloat(key)) {
            field = *v;
        }
    }
}

void ReadInt(const engine::JsonReader& entry, std::string_view key, int32_t& field) {
    if (entry.HasKey(key)) {
        if (std::optional<int32_t> v = entry.GetInt(key)) {
            field = *v;
        }
    }
}

}  // namespace

std::string EnemiesFile::DefaultPath() {
    return std::string(ONETHUMB_DATA_DIR) + "/" + kFileName;
}

std::vector<EnemyDef> EnemiesFile::Parse(std::string_view text, std::string_view fileName,
                                         std::vector<std::string>& errors) {
    std::vector<EnemyDef> defs;
    engine::JsonReader doc = engine::JsonReader::Parse(text, fileName);
    std::optional<std::vector<engine::JsonReader>> entries = doc.GetArray("enemies");
    if (!entries) {
        errors.insert(errors.end(), doc.Errors().begin(), doc.Errors().end());
        return defs;
    }
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < entries->size(); ++i) {
        const engine::JsonReader& entry = (*entries)[i];
        const size_t readerErrors = doc.Errors().size();
        std::vector<std::string> problems;
        EnemyDef def;
        def.name = entry.GetString("name").value_or("");
        const std::string prefix =
            std::string(fileName) + ": enemies[" + std::to_string(i) + "] '" + def.name + "': ";
        if (def.name.empty()) {
            problems.push_back("the name is empty");
        } else if (names.contains(def.name)) {
            problems.push_back("the name is already taken by an earlier enemy");
        }
        def.movement = entry.GetString("movement").value_or("");
        if (!Known(kMovements, def.movement)) {
            problems.push_back("unknown movement '" + def.movement + "'");
        }
        def.attack = entry.GetString("attack").value_or("");
        if (!Known(kAttacks, def.attack)) {
            problems.push_back("unknown attack '" + def.attack + "'");
        }
        if (entry.HasKey("animator")) {
            def.animator = entry.GetString("animator").value_or("");
        }
        if (entry.HasKey("animatorOnChild")) {
            def.animatorOnChild = entry.GetBool("animatorOnChild").value_or(false);
        }
        ReadFloat(entry, "maxHealth", def.maxHealth);
        ReadFloat(entry, "damage", def.damage);
        ReadInt(entry, "gold", def.gold);
        ReadInt(entry, "exp", def.exp);
        ReadFloat(entry, "collisionDamage", def.collisionDamage);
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
                def.color = engine::Color((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
            }
        }
        if (entry.HasKey("size")) {
            if (auto s = Numbers(entry, "size", 3, problem)) {
                def.size = engine::Vec3((*s)[0], (*s)[1], (*s)[2]);
            }
        }
        if (!problem.empty()) {
            problems.push_back(problem);
        }
        ReadFloat(entry, "moveSpeed", def.moveSpeed);
        ReadFloat(entry, "moveDistance", def.moveDistance);
        ReadFloat(entry, "angleDiff", def.angleDiff);
        ReadFloat(entry, "timeDiff", def.timeDiff);
        if (def.maxHealth <= 0.0f) {
            problems.push_back("maxHealth must be above 0");
        }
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
            errors.push_back(prefix + "left out");
            continue;
        }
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
        errors.push_back(std::string(kFileName) + ": cannot be read at '" + DefaultPath() +
                         "'; no enemy templates");
    }
    for (const std::string& error : errors) {
        log.Warning(error);
    }
    return defs;
}

}  // namespace content
