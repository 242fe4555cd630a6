#include "engine/physics/detail/packed_grid.h"

namespace engine::detail {

void PackedGrid::Clear() {
    range_ = {1, 1, 0, 0};
    width_ = 0;
    starts_.clear();
    entries_.clear();
}

bool PackedGrid::Build(const BroadPhase& grid, int64_t maxWork) {
    Clear();
    // Every cell ever filed lies in the extent: a grid that ever spread that wide is left
    // to itself without a look.
    const BroadPhase::CellRange& extent = grid.Extent();
    if (extent.x0 <= extent.x1 && BroadPhase::CellCount(extent) > maxWork) {
        return false;
    }
    BroadPhase::CellRange range{1, 1, 0, 0};  // empty
    int64_t filled = 0;
    grid.ForEachFiledInCells([&](uint32_t, const BroadPhase::CellRange& r) {
        filled += BroadPhase::CellCount(r);
        BroadPhase::Unite(range, r);
    });
    if (range.x0 > range.x1) {
        // Nothing in cells: every look meets an empty range.
        return true;
    }
    if (filled + BroadPhase::CellCount(range) > maxWork) {
        return false;
    }
    range_ = range;
    width_ = static_cast<uint32_t>(range.x1 - range.x0 + 1);
    const auto cells = static_cast<size_t>(BroadPhase::CellCount(range));
    starts_.assign(cells + 1, 0u);
    auto cellOf = [this](int32_t x, int32_t z) {
        return static_cast<size_t>(z - range_.z0) * width_ + static_cast<size_t>(x - range_.x0);
    };
    // Counted per cell, then laid out cell after cell.
    grid.ForEachFiledInCells([&](uint32_t, const BroadPhase::CellRange& r) {
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                ++starts_[cellOf(x, z) + 1];
            }
        }
    });
    for (size_t c = 0; c < cells; ++c) {
        starts_[c + 1] += starts_[c];
    }
    entries_.resize(starts_[cells]);
    grid.ForEachFiledInCells([&](uint32_t id, const BroadPhase::CellRange& r) {
        const Entry entry{grid.FiledBox(id), id, r.x0, r.z0};
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                // Until the end starts_[c] is the fill point of cell c.
                entries_[starts_[cellOf(x, z)]++] = entry;
            }
        }
    });
    // Every fill point now stands at the start of the next cell: shift them back.
    for (size_t c = cells; c > 0; --c) {
        starts_[c] = starts_[c - 1];
    }
    starts_[0] = 0;
    return true;
}

}  // namespace engine::detail
