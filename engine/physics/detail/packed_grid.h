#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/broad_phase.h"
#include "engine/physics/detail/shape.h"

namespace engine::detail {

// A frozen copy of the cell lists of a grid whose contents seldom change (the resting proxies),
// packed for a crowd of small movers that each look up the few cells they cover every step.
// Every cell of the range the grid's ids cover has its own run of entries, each with the id's
// filed box and first cell beside it, so a look touches a few cache lines in one small block
// instead of a bucket line per cell and the id's own records. Ids too large for cells are left
// out, as the grid keeps them apart too.
class PackedGrid {
public:
    // Copies what `grid` files in cells now; false (and empty) when the cells their range spans
    // and the entries they fill come to more than `maxWork`, so the copy would outweigh the
    // lookups it saves.
    bool Build(const BroadPhase& grid, int64_t maxWork);
    void Clear();

    // Visits (id) of every copied id whose box overlaps `box` and whose cells meet `r`, once
    // each: in the first cell of `r` the two share. The order is by cell, and within a cell by
    // the order of filing; callers must not depend on it.
    template <typename Visit>
    void ForEachOverlapping(const BroadPhase::CellRange& r, const Aabb& box, Visit&& visit) const {
        const int32_t x0 = std::max(r.x0, range_.x0);
        const int32_t x1 = std::min(r.x1, range_.x1);
        const int32_t z0 = std::max(r.z0, range_.z0);
        const int32_t z1 = std::min(r.z1, range_.z1);
        for (int32_t z = z0; z <= z1; ++z) {
            const uint32_t row = static_cast<uint32_t>(z - range_.z0) * width_;
            for (int32_t x = x0; x <= x1; ++x) {
                const uint32_t cell = row + static_cast<uint32_t>(x - range_.x0);
                const Entry* e = entries_.data() + starts_[cell];
                const Entry* end = entries_.data() + starts_[cell + 1];
                for (; e != end; ++e) {
                    // Met again in a later cell of `r`: only its first shared cell counts.
                    if (x == std::max(r.x0, e->x0) && z == std::max(r.z0, e->z0) &&
                        Overlaps(e->box, box)) {
                        visit(e->id);
                    }
                }
            }
        }
    }

private:
    struct Entry {
        Aabb box;
        uint32_t id = 0;
        int32_t x0 = 0;  // the id's first cell
        int32_t z0 = 0;
    };

    BroadPhase::CellRange range_{1, 1, 0, 0};  // empty while x0 > x1
    uint32_t width_ = 0;
    std::vector<uint32_t> starts_;  // by cell of range_, row after row; one more at the end
    std::vector<Entry> entries_;
};

}  // namespace engine::detail
