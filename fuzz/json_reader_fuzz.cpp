// Any bytes as a JSON record: the reader must give values or errors, never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/json_reader.h"

namespace {

// Walks every value the way the game's readers do, a few levels deep.
void Walk(const engine::JsonReader& node, int depth) {
    if (depth > 4) {
        return;
    }
    for (const std::string& key : node.Keys()) {
        node.GetInt(key);
        node.GetFloat(key);
        node.GetBool(key);
        node.GetString(key);
        node.GetIntList(key);
        node.GetStringList(key);
        if (auto child = node.GetObject(key)) {
            Walk(*child, depth + 1);
        }
        if (auto items = node.GetArray(key)) {
            for (const engine::JsonReader& item : *items) {
                item.AsInt();
                item.AsFloat();
                item.AsString();
                item.Text();
                if (item.IsObject()) {
                    Walk(item, depth + 1);
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::JsonReader doc = engine::JsonReader::Parse(text, "fuzz.json");
    Walk(doc, 0);
    doc.Error();
    return 0;
}
