/*
 * Files ids by bounding box in grid cells on the ground plane and keeps them current as boxes
 * move. Set turns a box into a cell range and touches just the cells that differ from the id's
 * previous range; boxes unfit for cells go to the sorted oversize_ list. Insert and Erase move a
 * bucket's ids between inline storage and pool_, and keep occupied_ in step with its count.
 * Growing or compacting the pool can move the ids, so pointers from Ids do not outlast either.
 */
#include "engine/physics/detail/broad_phase.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {

constexpr uint32_t kFirstCapacity = 16;

bool SameCells(const BroadPhase::CellRange& a, const BroadPhase::CellRange& b) {
    return a.x0 == b.x0 && a.z0 == b.z0 && a.x1 == b.x1 && a.z1 == b.z1;
}

}  // namespace

bool BroadPhase::CellsOf(const Aabb& box, CellRange& r) {
#if defined(__SSE2__)
    // CellOf of all four at once, by the very same steps.
    const __m128 c = _mm_mul_ps(_mm_setr_ps(box.min.x, box.min.z, box.max.x, box.max.z),
                                _mm_set1_ps(kInverseCellSize));
    // A NaN fails both comparisons, so it is rejected before the integer conversion, as are values
    // too large for it.
    const __m128 inRange =
        _mm_and_ps(_mm_cmpge_ps(c, _mm_set1_ps(-kMaxCell)), _mm_cmple_ps(c, _mm_set1_ps(kMaxCell)));
    if (_mm_movemask_ps(inRange) != 0xF) {
        return false;
    }
    // For a coordinate of -3, c is -1.5 and truncates to -1; the mask adds another -1, giving cell
    // -2, the floor.
    const __m128i truncated = _mm_cvttps_epi32(c);
    // All ones (minus one) where truncating went up.
    const __m128i up = _mm_castps_si128(_mm_cmplt_ps(c, _mm_cvtepi32_ps(truncated)));
    static_assert(sizeof(CellRange) == sizeof(__m128i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&r), _mm_add_epi32(truncated, up));
    // An inverted box fails here, and Set then files it as oversize.
    return r.x0 <= r.x1 && r.z0 <= r.z1;
#else
    return CellOf(box.min.x, r.x0) && CellOf(box.min.z, r.z0) && CellOf(box.max.x, r.x1) &&
           CellOf(box.max.z, r.z1) && r.x0 <= r.x1 && r.z0 <= r.z1;
#endif
}

BroadPhase::BroadPhase(Layout layout) : layout_(layout), buckets_(kBuckets) {
    items_.reserve(1024);
    boxes_.reserve(1024);
    oversize_.reserve(64);
    pool_.reserve(16384);
    spare_.reserve(16384);
    spareRooms_.reserve(kBuckets);
}

void BroadPhase::Grow(uint32_t id) {
    if (id >= items_.size()) {
        items_.resize(id + 1);
        boxes_.resize(id + 1);
    }
}

void BroadPhase::Set(uint32_t id, const Aabb& box) {
    Grow(id);
    Item& item = items_[id];
    // Stored even when the cells turn out unchanged, since queries test this box and not the
    // cells.
    boxes_[id] = box;
    CellRange r;
    // A box from 0 to 32 on both axes covers cells 0 to 16, 17 x 17 = 289, which is over the limit
    // of 256, so it becomes oversize.
    if (CellsOf(box, r) && CellCount(r) <= kMaxItemCells) {
        if (item.state == kCells) {
            if (SameCells(item.cells, r)) {
                return;
            }
            if (CellCount(r) == 1 && CellCount(item.cells) == 1) {
                // A small thing crossing into the next cell, the change a crowd makes most.
                Erase(BucketOf(item.cells.x0, item.cells.z0), id);
                Insert(BucketOf(r.x0, r.z0), id);
            } else {
                // Cells in both ranges are left alone: going from x cells 0..1 to 1..2 in the same
                // rows erases column 0 and inserts column 2.
                RemoveCells(item.cells, &r, id);
                AddCells(r, &item.cells, id);
            }
        } else {
            if (item.state == kOversize) {
                oversize_.erase(std::lower_bound(oversize_.begin(), oversize_.end(), id));
            }
            AddCells(r, nullptr, id);
        }
        item.cells = r;
        item.state = kCells;
        Unite(extent_, r);
        return;
    }
    if (item.state == kCells) {
        RemoveCells(item.cells, nullptr, id);
    }
    if (item.state != kOversize) {
        oversize_.insert(std::lower_bound(oversize_.begin(), oversize_.end(), id), id);
    }
    item.state = kOversize;
}

void BroadPhase::Remove(uint32_t id) {
    if (!Filed(id)) {
        return;
    }
    Item& item = items_[id];
    if (item.state == kCells) {
        RemoveCells(item.cells, nullptr, id);
    } else {
        oversize_.erase(std::lower_bound(oversize_.begin(), oversize_.end(), id));
    }
    item.state = kNone;
}

void BroadPhase::Unite(CellRange& into, const CellRange& r) {
    if (into.x0 > into.x1) {
        into = r;
        return;
    }
    into.x0 = std::min(into.x0, r.x0);
    into.z0 = std::min(into.z0, r.z0);
    into.x1 = std::max(into.x1, r.x1);
    into.z1 = std::max(into.z1, r.z1);
}

void BroadPhase::AddCells(const CellRange& add, const CellRange* keep, uint32_t id) {
    for (int32_t z = add.z0; z <= add.z1; ++z) {
        for (int32_t x = add.x0; x <= add.x1; ++x) {
            if (keep == nullptr || !Contains(*keep, x, z)) {
                Insert(BucketOf(x, z), id);
            }
        }
    }
}

void BroadPhase::RemoveCells(const CellRange& remove, const CellRange* keep, uint32_t id) {
    for (int32_t z = remove.z0; z <= remove.z1; ++z) {
        for (int32_t x = remove.x0; x <= remove.x1; ++x) {
            if (keep == nullptr || !Contains(*keep, x, z)) {
                Erase(BucketOf(x, z), id);
            }
        }
    }
}

void BroadPhase::Insert(uint32_t bucket, uint32_t id) {
    Bucket& b = buckets_[bucket];
    // Capacity 0 stands for the 13 inline slots. The 14th id moves the bucket to a room of 16, the
    // 17th to one of 32.
    if (b.count == (b.capacity == 0 ? kInline : b.capacity)) {
        const uint32_t capacity = b.capacity == 0 ? kFirstCapacity : 2 * b.capacity;
        uint32_t offset = 0;
        if (capacity == kFirstCapacity && !spareRooms_.empty()) {
            offset = spareRooms_.back();
            spareRooms_.pop_back();
        } else {
            // Room that moved buckets left behind is taken back once it outweighs the rest.
            if (pool_.size() + capacity > pool_.capacity() && pool_.size() > 2 * poolUsed_) {
                Compact();
            }
            offset = static_cast<uint32_t>(pool_.size());
            pool_.resize(pool_.size() + capacity);
        }
        // Taken after the pool may have moved, and before b.offset and b.capacity change, so it
        // still finds the old ids.
        const uint32_t* from = Ids(b);
        std::copy_n(from, b.count, pool_.begin() + offset);
        // Rooms of the first size are reused through spareRooms_; larger ones stay behind until
        // Compact drops them.
        if (b.capacity == kFirstCapacity) {
            spareRooms_.push_back(b.offset);
        }
        poolUsed_ += capacity - b.capacity;
        b.offset = offset;
        b.capacity = capacity;
    }
    uint32_t* e = Ids(b);
    uint32_t at = b.count++;
    // Shifts smaller ids up to keep descending order. Putting 5 into 9, 5, 2 gives 9, 5, 5, 2, so
    // repeats end up side by side, as ForEachInCells needs to skip them.
    for (; at > 0 && e[at - 1] < id; --at) {
        e[at] = e[at - 1];
    }
    e[at] = id;
    occupied_[bucket >> 6] |= uint64_t{1} << (bucket & 63u);
}

void BroadPhase::Erase(uint32_t bucket, uint32_t id) {
    Bucket& b = buckets_[bucket];
    uint32_t* e = Ids(b);
    uint32_t* end = e + b.count;
    // Removes a single entry, so an id filed through two cells of this bucket keeps the other one.
    uint32_t* at = std::find(e, end, id);
    if (at == end) {
        return;
    }
    std::copy(at + 1, end, at);
    if (--b.count == 0) {
        occupied_[bucket >> 6] &= ~(uint64_t{1} << (bucket & 63u));
    }
    // Moving back at 6 ids rather than 13 keeps a bucket hovering around the inline limit from
    // copying its ids back and forth.
    if (b.capacity != 0 && b.count <= kBackInline) {
        std::copy_n(e, b.count, b.local);
        if (b.capacity == kFirstCapacity) {
            spareRooms_.push_back(b.offset);
        }
        poolUsed_ -= b.capacity;
        b.capacity = 0;
        b.offset = 0;
    }
}

void BroadPhase::Compact() {
    spare_.clear();
    // These offsets point into the old layout; unowned rooms are not copied, so none remain to
    // hand out.
    spareRooms_.clear();
    for (Bucket& b : buckets_) {
        if (b.capacity == 0) {
            continue;
        }
        const auto offset = static_cast<uint32_t>(spare_.size());
        // Copies the whole room, unused slots included, so the bucket's capacity still holds after
        // the move.
        spare_.insert(spare_.end(), pool_.begin() + b.offset,
                      pool_.begin() + b.offset + b.capacity);
        b.offset = offset;
    }
    // The old storage becomes spare_, ready for the next compaction.
    pool_.swap(spare_);
}

}  // namespace engine::detail
