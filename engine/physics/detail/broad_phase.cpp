#include "engine/physics/detail/broad_phase.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Cells far beyond any room still get distinct, overflow-free coordinates.
constexpr float kMaxCell = 1.0e6f;

bool Cell(float v, float inverseCellSize, int32_t& out) {
    const float c = v * inverseCellSize;
    if (!(c >= -kMaxCell && c <= kMaxCell)) {
        return false;  // infinite or not a number
    }
    const auto truncated = static_cast<int32_t>(c);
    out = truncated - (c < static_cast<float>(truncated) ? 1 : 0);  // floor, without the call
    return true;
}

}  // namespace

BroadPhase::BroadPhase() : bucketStart_(kBuckets, 0), bucketCount_(kBuckets, 0) {
    all_.reserve(1024);
    items_.reserve(1024);
    oversize_.reserve(64);
    used_.reserve(kBuckets);
    entries_.reserve(4096);
}

bool BroadPhase::CellRange(const Aabb& box, int32_t& x0, int32_t& z0, int32_t& x1, int32_t& z1) {
    return Cell(box.min.x, kInverseCellSize, x0) && Cell(box.min.z, kInverseCellSize, z0) &&
           Cell(box.max.x, kInverseCellSize, x1) && Cell(box.max.z, kInverseCellSize, z1) &&
           x0 <= x1 && z0 <= z1;
}

void BroadPhase::Clear() {
    all_.clear();
    items_.clear();
    oversize_.clear();
    entries_.clear();
    ClearBuckets();
}

void BroadPhase::ClearBuckets() {
    for (const uint32_t b : used_) {
        bucketCount_[b] = 0;
    }
    used_.clear();
}

void BroadPhase::Add(uint32_t id, const Aabb& box) {
    Item item{0, 0, 0, 0, false};
    if (!CellRange(box, item.x0, item.z0, item.x1, item.z1) ||
        CellCount(item.x0, item.z0, item.x1, item.z1) > kMaxItemCells) {
        item.oversize = true;
        oversize_.push_back({box, id});
    }
    all_.push_back({box, id});
    items_.push_back(item);
}

void BroadPhase::Finish() {
    ClearBuckets();
    for (const Item& item : items_) {
        if (item.oversize) {
            continue;
        }
        for (int32_t z = item.z0; z <= item.z1; ++z) {
            for (int32_t x = item.x0; x <= item.x1; ++x) {
                const uint32_t b = Bucket(x, z);
                if (bucketCount_[b]++ == 0) {
                    used_.push_back(b);
                }
            }
        }
    }
    // Each bucket's range ends where the next used one begins; filling runs from the end.
    uint32_t total = 0;
    for (const uint32_t b : used_) {
        total += bucketCount_[b];
        bucketStart_[b] = total;
    }
    entries_.resize(total);
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.oversize) {
            continue;
        }
        for (int32_t z = item.z0; z <= item.z1; ++z) {
            for (int32_t x = item.x0; x <= item.x1; ++x) {
                entries_[--bucketStart_[Bucket(x, z)]] = all_[i];
            }
        }
    }
}

}  // namespace engine::detail
