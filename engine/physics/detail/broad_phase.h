#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/detail/shape.h"

namespace engine::detail {

// A uniform grid on the ground plane, hashed into a fixed table of buckets and rebuilt whole
// (Clear, Add..., Finish) from reused storage, so steady rebuilding does not allocate. Each
// entry keeps the box it was filed with, so a query visits only ids whose filed box overlaps
// its own, some of them more than once: callers remove repeats.
class BroadPhase {
public:
    BroadPhase();

    void Clear();
    void Add(uint32_t id, const Aabb& box);
    void Finish();

    template <typename Visit>
    void Query(const Aabb& box, Visit&& visit) const {
        int32_t x0 = 0;
        int32_t z0 = 0;
        int32_t x1 = 0;
        int32_t z1 = 0;
        if (!CellRange(box, x0, z0, x1, z1) || CellCount(x0, z0, x1, z1) > kMaxQueryCells) {
            for (const Entry& e : all_) {
                if (Overlaps(e.box, box)) {
                    visit(e.id);
                }
            }
            return;
        }
        for (int32_t z = z0; z <= z1; ++z) {
            for (int32_t x = x0; x <= x1; ++x) {
                const uint32_t b = Bucket(x, z);
                const Entry* end = entries_.data() + bucketStart_[b + 1];
                for (const Entry* e = entries_.data() + bucketStart_[b]; e != end; ++e) {
                    if (Overlaps(e->box, box)) {
                        visit(e->id);
                    }
                }
            }
        }
        for (const Entry& e : oversize_) {
            if (Overlaps(e.box, box)) {
                visit(e.id);
            }
        }
    }

private:
    struct Entry {
        Aabb box;
        uint32_t id;
    };
    struct Item {
        int32_t x0, z0, x1, z1;
        bool oversize;
    };

    static constexpr float kCellSize = 2.0f;  // units
    static constexpr float kInverseCellSize = 1.0f / kCellSize;
    static constexpr uint32_t kBuckets = 4096;
    // Items spanning more cells sit in a list every query visits.
    static constexpr int64_t kMaxItemCells = 256;
    // Queries spanning more cells visit everything.
    static constexpr int64_t kMaxQueryCells = 256;

    static bool CellRange(const Aabb& box, int32_t& x0, int32_t& z0, int32_t& x1, int32_t& z1);
    static int64_t CellCount(int32_t x0, int32_t z0, int32_t x1, int32_t z1) {
        return (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1);
    }
    static uint32_t Bucket(int32_t x, int32_t z) {
        return ((static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u)) &
               (kBuckets - 1);
    }

    std::vector<Entry> all_;
    std::vector<Item> items_;  // cells of all_[i]
    std::vector<Entry> oversize_;
    std::vector<uint32_t> bucketStart_;  // kBuckets + 1 offsets into entries_
    std::vector<Entry> entries_;
};

}  // namespace engine::detail
