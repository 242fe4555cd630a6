#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/detail/shape.h"

namespace engine::detail {

// A uniform grid on the ground plane, hashed into a fixed table of buckets, that keeps what it
// holds between steps: filing an id again costs little when its box stays in the same cells,
// and only its changed cells are touched when it does not. Each id is filed with the box it was
// given (kept apart from the buckets, in one array), so a query visits only ids whose filed box
// overlaps its own. A bucket lists its ids in descending order, the cells hashed to it mixed,
// so the order of a query depends on what the grid holds, never on how it came to hold it. An
// id spanning two cells of one bucket is listed twice, side by side.
class BroadPhase {
public:
    struct CellRange {
        int32_t x0 = 0;
        int32_t z0 = 0;
        int32_t x1 = 0;
        int32_t z1 = 0;
    };

    // Hashed: cells far apart share buckets seldom, and the order of a query depends only on
    // what the grid holds. Tiled: the cells of a 64 x 64 tile each have their own bucket, side
    // by side in memory, row after row, and cells a tile apart share one; for a grid whose
    // users do not mind the order they meet ids in, it keeps a room's buckets in few cache lines.
    enum class Layout : uint8_t { kHashed, kTiled };

    explicit BroadPhase(Layout layout = Layout::kHashed);

    // Files `id` at `box`, or refiles it there.
    void Set(uint32_t id, const Aabb& box);
    void Remove(uint32_t id);

    bool Filed(uint32_t id) const { return id < items_.size() && items_[id].state != kNone; }
    // Filed in cells (not in the list of ids too large for them).
    bool InCells(uint32_t id) const { return id < items_.size() && items_[id].state == kCells; }
    const CellRange& Cells(uint32_t id) const { return items_[id].cells; }
    const Aabb& FiledBox(uint32_t id) const { return boxes_[id]; }
    // Ascending.
    const std::vector<uint32_t>& Oversize() const { return oversize_; }

    // Visits (id) of every entry whose filed box overlaps `box`: cell by cell (z outer, x
    // inner), each bucket's ids descending, then the oversize ids ascending. A query spanning
    // too many cells visits every filed id ascending instead. `visit` returns false to stop.
    template <typename Visit>
    void Query(const Aabb& box, Visit&& visit) const {
        CellRange r;
        if (!CellsOf(box, r) || CellCount(r) > kMaxQueryCells) {
            for (uint32_t id = 1; id < items_.size(); ++id) {
                if (items_[id].state != kNone && Overlaps(boxes_[id], box) && !visit(id)) {
                    return;
                }
            }
            return;
        }
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                const uint32_t bucket = BucketOf(x, z);
                if (!Occupied(bucket)) {
                    continue;
                }
                const Bucket& b = buckets_[bucket];
                const uint32_t* e = Ids(b);
                const uint32_t* end = e + b.count;
                for (; e != end; ++e) {
                    if (Overlaps(boxes_[*e], box) && !visit(*e)) {
                        return;
                    }
                }
            }
        }
        for (const uint32_t id : oversize_) {
            if (Overlaps(boxes_[id], box) && !visit(id)) {
                return;
            }
        }
    }

    // Visits (x, z, id) of every entry of the buckets of the cells in `r`, whatever its box; a
    // bucket's repeated ids once. Oversize ids are left out.
    template <typename Visit>
    void ForEachInCells(const CellRange& r, Visit&& visit) const {
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                const uint32_t bucket = BucketOf(x, z);
                if (!Occupied(bucket)) {
                    continue;
                }
                const Bucket& b = buckets_[bucket];
                const uint32_t* e = Ids(b);
                const uint32_t* end = e + b.count;
                uint32_t previous = 0;
                for (; e != end; ++e) {
                    if (*e != previous) {
                        previous = *e;
                        visit(x, z, *e);
                    }
                }
            }
        }
    }

    // Visits (id, cells) of every id filed in cells, ascending.
    template <typename Visit>
    void ForEachFiledInCells(Visit&& visit) const {
        for (uint32_t id = 1; id < items_.size(); ++id) {
            if (items_[id].state == kCells) {
                visit(id, items_[id].cells);
            }
        }
    }

    // The cells a ray from `origin` along `direction` (unit) crosses within `maxDistance`, in
    // order: `visit(cells, exitT)` takes a range of cells holding every point of the ray up to
    // distance exitT that any filed box could hold (cells are taken a little wide, so rounding
    // cannot hide one) and returns false to stop. Cells where nothing was ever filed may be left
    // out. False when the ray is not finite or too long to walk.
    template <typename Visit>
    bool Walk(const Vec3& origin, const Vec3& direction, float maxDistance, Visit&& visit) const;

    // The cells `box` covers; false when it is not finite or too far out for cells.
    static bool CellsOf(const Aabb& box, CellRange& r);
    static int64_t CellCount(const CellRange& r) {
        return (static_cast<int64_t>(r.x1) - r.x0 + 1) * (static_cast<int64_t>(r.z1) - r.z0 + 1);
    }
    // Grows `into` to take in `r` as well; an empty `into` (x0 > x1) becomes `r`.
    static void Unite(CellRange& into, const CellRange& r);
    // Every cell an id has ever been filed in lies within this range (empty: x0 > x1).
    const CellRange& Extent() const { return extent_; }

    static constexpr float kCellSize = 2.0f;  // units
    static constexpr float kInverseCellSize = 1.0f / kCellSize;
    // The cell of a coordinate; false when it is not finite or too far out for cells.
    static bool CellOf(float v, int32_t& out) {
        const float c = v * kInverseCellSize;
        if (!(c >= -kMaxCell && c <= kMaxCell)) {
            return false;
        }
        const auto truncated = static_cast<int32_t>(c);
        out = truncated - (c < static_cast<float>(truncated) ? 1 : 0);  // floor, without the call
        return true;
    }

private:
    enum State : uint8_t { kNone, kCells, kOversize };
    struct Item {
        CellRange cells;
        State state = kNone;
    };
    // A bucket keeps a dozen ids in itself, so a visit costs one cache line; one outgrowing
    // them moves its ids to pool_, and from one room there to a larger one at the end. When
    // its crowd thins out again, the ids come back home and the room goes to spareRooms_.
    static constexpr uint32_t kInline = 13;
    static constexpr uint32_t kBackInline = kInline / 2;
    struct alignas(64) Bucket {
        uint32_t count = 0;
        uint32_t capacity = 0;  // in pool_; 0 while inline
        uint32_t offset = 0;
        uint32_t local[kInline] = {};
    };
    const uint32_t* Ids(const Bucket& b) const {
        return b.capacity == 0 ? b.local : pool_.data() + b.offset;
    }
    uint32_t* Ids(Bucket& b) { return b.capacity == 0 ? b.local : pool_.data() + b.offset; }

    // Cells far beyond any room still get distinct, overflow-free coordinates.
    static constexpr float kMaxCell = 1.0e6f;
    // Longer rays are not walked.
    static constexpr int32_t kMaxWalkColumns = 4096;
    static constexpr uint32_t kBuckets = 4096;
    // Items spanning more cells sit in a list every query visits.
    static constexpr int64_t kMaxItemCells = 256;
    // Queries spanning more cells visit everything.
    static constexpr int64_t kMaxQueryCells = 256;

    static constexpr uint32_t kTile = 64;
    static_assert(kTile * kTile == kBuckets);
    uint32_t BucketOf(int32_t x, int32_t z) const {
        if (layout_ == Layout::kTiled) {
            return (static_cast<uint32_t>(x) & (kTile - 1)) |
                   ((static_cast<uint32_t>(z) & (kTile - 1)) * kTile);
        }
        return ((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u)) &
               (kBuckets - 1);
    }
    // A bit per bucket, set while it holds any id: a look at an empty cell stays in a few
    // cache lines instead of touching the bucket.
    bool Occupied(uint32_t bucket) const {
        return (occupied_[bucket >> 6] >> (bucket & 63u) & 1u) != 0;
    }
    static bool Contains(const CellRange& r, int32_t x, int32_t z) {
        return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1;
    }
    void Grow(uint32_t id);
    void Insert(uint32_t bucket, uint32_t id);
    void Erase(uint32_t bucket, uint32_t id);
    // Adds the cells of `add` that are not in `keep` (none when keep is null).
    void AddCells(const CellRange& add, const CellRange* keep, uint32_t id);
    void RemoveCells(const CellRange& remove, const CellRange* keep, uint32_t id);
    void Compact();

    Layout layout_;
    std::vector<Item> items_;  // by id
    std::vector<Aabb> boxes_;  // by id: the box each was filed with
    std::vector<uint32_t> oversize_;
    std::vector<Bucket> buckets_;
    std::array<uint64_t, kBuckets / 64> occupied_{};
    std::vector<uint32_t> pool_;
    std::vector<uint32_t> spare_;  // the next pool, when compacting
    // Offsets of rooms of the first size in pool_ no bucket owns.
    std::vector<uint32_t> spareRooms_;
    uint32_t poolUsed_ = 0;  // slots of pool_ some bucket owns
    CellRange extent_{1, 1, 0, 0};
};

template <typename Visit>
bool BroadPhase::Walk(const Vec3& origin, const Vec3& direction, float maxDistance,
                      Visit&& visit) const {
    const float o[2] = {origin.x, origin.z};
    const float d[2] = {direction.x, direction.z};
    if (!(std::isfinite(o[0]) && std::isfinite(o[1]) && std::isfinite(d[0]) &&
          std::isfinite(d[1]) && maxDistance >= 0.0f)) {
        return false;
    }
    if (extent_.x0 > extent_.x1) {
        return true;
    }
    // Rounding in a hit point or a box stays far below this, at any distance the grid reaches.
    auto padFor = [](float magnitude) { return 1e-3f + 2e-5f * magnitude; };
    const float lo[2] = {static_cast<float>(extent_.x0) * kCellSize,
                         static_cast<float>(extent_.z0) * kCellSize};
    const float hi[2] = {static_cast<float>(extent_.x1 + 1) * kCellSize,
                         static_cast<float>(extent_.z1 + 1) * kCellSize};
    const float reach = std::max({std::abs(lo[0]), std::abs(lo[1]), std::abs(hi[0]),
                                  std::abs(hi[1]), std::abs(o[0]), std::abs(o[1])});
    const float pad = padFor(reach);
    // Only the stretch of the ray over the cells ever filed.
    float t0 = 0.0f;
    float t1 = maxDistance;
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0.0f) {
            if (o[k] < lo[k] - pad || o[k] > hi[k] + pad) {
                return true;
            }
            continue;
        }
        float ta = (lo[k] - pad - o[k]) / d[k];
        float tb = (hi[k] + pad - o[k]) / d[k];
        if (ta > tb) {
            std::swap(ta, tb);
        }
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (!(t0 <= t1)) {
        return true;
    }
    auto cells = [pad](float a0, float a1, int32_t& c0, int32_t& c1) {
        return CellOf(std::min(a0, a1) - pad, c0) && CellOf(std::max(a0, a1) + pad, c1);
    };
    const int a = std::abs(d[0]) >= std::abs(d[1]) ? 0 : 1;
    const int b = 1 - a;
    CellRange r;
    int32_t* ra0 = a == 0 ? &r.x0 : &r.z0;
    int32_t* ra1 = a == 0 ? &r.x1 : &r.z1;
    int32_t* rb0 = a == 0 ? &r.z0 : &r.x0;
    int32_t* rb1 = a == 0 ? &r.z1 : &r.x1;
    if (d[a] == 0.0f) {
        // Straight up or down: one spot of the ground plane.
        if (cells(o[0], o[0], r.x0, r.x1) && cells(o[1], o[1], r.z0, r.z1)) {
            visit(r, maxDistance);
            return true;
        }
        return false;
    }
    // Column by column along the axis the ray runs most along.
    const float step = d[a] > 0.0f ? 1.0f : -1.0f;
    int32_t c = 0;
    int32_t cEnd = 0;
    if (!CellOf(o[a] + d[a] * t0 - step * pad, c) || !CellOf(o[a] + d[a] * t1 + step * pad, cEnd) ||
        std::abs(static_cast<int64_t>(cEnd) - c) > kMaxWalkColumns) {
        return false;
    }
    // A hit this far short of a column's end cannot lie in a later column.
    const float padT = pad / std::abs(d[a]);
    const int32_t dc = d[a] > 0.0f ? 1 : -1;
    float ta = t0;
    for (;; c += dc) {
        float tb = t1;
        if (c != cEnd) {
            const float boundary = static_cast<float>(d[a] > 0.0f ? c + 1 : c) * kCellSize;
            tb = std::clamp((boundary - o[a]) / d[a], ta, t1);
        }
        *ra0 = c;
        *ra1 = c;
        if (!cells(o[b] + d[b] * ta, o[b] + d[b] * tb, *rb0, *rb1)) {
            return false;
        }
        if (!visit(r, tb - padT) || c == cEnd) {
            return true;
        }
        ta = tb;
    }
}

}  // namespace engine::detail
