#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Material counts by name, enumerated in the order the names first arrived (the order the
// save file and the inventory view list them in). There are only a handful of names.
class MaterialMap {
public:
    using Entry = std::pair<std::string, int32_t>;

    // The count of a name, or null when the map lacks it.
    int32_t* Find(std::string_view name);
    const int32_t* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // 0 for a name the map lacks.
    int32_t CountOf(std::string_view name) const;
    // Adds the name at the end, or replaces its count where it stands.
    void Set(std::string_view name, int32_t count);

    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

    friend bool operator==(const MaterialMap&, const MaterialMap&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace game
