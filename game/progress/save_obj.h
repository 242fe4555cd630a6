#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/i_save_object.h"

namespace engine {
class JsonReader;
}

namespace game {

// The JSON form of the save files: keys stay in the order they are written, and floats are
// 32-bit, so each is printed in the shortest text that reads back to the same value.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, float>;

// Base of the four save records the SaveManager writes and reads.
class SaveObj : public ISaveObject {
public:
    void Serialize() override {}
    void Deserialize() override {}
    virtual void SetDefault() {}

    // The written fields, in declaration order, and nothing else.
    virtual void WriteFields(SaveJson& out) const = 0;
    // Takes the written fields from a file. False, with the reason, for a file of the wrong
    // shape or with a value the game cannot hold; the record is then left to be thrown away.
    virtual bool ReadFields(const engine::JsonReader& in, std::string& reason) = 0;
};

}  // namespace game
