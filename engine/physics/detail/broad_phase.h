#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/detail/shape.h"

namespace engine::detail {

// A uniform grid on the ground plane, hashed into a fixed table of buckets and rebuilt whole
// (Clear, Add..., Finish, adding ids in ascending order) from reused storage, so steady
// rebuilding does not allocate. Each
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
        static const BroadPhase empty;
        QueryBoth(*this, empty, box, visit);
    }

    // Visits what two grids hold, in the very order one grid holding both would visit it: ids
    // descending in each bucket, ascending in the lists. An id sits in one grid only.
    template <typename Visit>
    static void QueryBoth(const BroadPhase& a, const BroadPhase& b, const Aabb& box,
                          Visit&& visit) {
        int32_t x0 = 0;
        int32_t z0 = 0;
        int32_t x1 = 0;
        int32_t z1 = 0;
        if (!CellRange(box, x0, z0, x1, z1) || CellCount(x0, z0, x1, z1) > kMaxQueryCells) {
            VisitAscending(a.all_, b.all_, box, visit);
            return;
        }
        for (int32_t z = z0; z <= z1; ++z) {
            for (int32_t x = x0; x <= x1; ++x) {
                const uint32_t bucket = Bucket(x, z);
                const Entry* ea = a.entries_.data() + a.bucketStart_[bucket];
                const Entry* enda = ea + a.bucketCount_[bucket];
                const Entry* eb = b.entries_.data() + b.bucketStart_[bucket];
                const Entry* endb = eb + b.bucketCount_[bucket];
                while (ea != enda || eb != endb) {
                    const Entry* e = eb == endb || (ea != enda && ea->id > eb->id) ? ea++ : eb++;
                    if (Overlaps(e->box, box)) {
                        visit(e->id);
                    }
                }
            }
        }
        VisitAscending(a.oversize_, b.oversize_, box, visit);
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

    void ClearBuckets();
    template <typename Visit>
    static void VisitAscending(const std::vector<Entry>& a, const std::vector<Entry>& b,
                               const Aabb& box, Visit& visit) {
        size_t i = 0;
        size_t j = 0;
        while (i < a.size() || j < b.size()) {
            const Entry& e = j == b.size() || (i < a.size() && a[i].id < b[j].id) ? a[i++] : b[j++];
            if (Overlaps(e.box, box)) {
                visit(e.id);
            }
        }
    }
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
    // Each bucket's entries sit together in entries_, the latest filed first. Only the buckets
    // in use_ are touched by a rebuild; the others hold no entries.
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> bucketCount_;
    std::vector<uint32_t> used_;
    std::vector<Entry> entries_;
};

}  // namespace engine::detail
