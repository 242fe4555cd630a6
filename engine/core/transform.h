#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

// What a watcher (the UI layout) wants to hear of a transform: changes of its local position,
// of its rotation and scale, and of its place in the tree and its components.
enum TransformWatch : uint8_t {
    kWatchPosition = 1,
    kWatchPose = 2,
    kWatchStructure = 4,
};

// Position, rotation and scale of a game object, relative to its parent.
class Transform {
public:
    // Pooled: children come and go with clones.
    using ChildList = std::vector<Transform*, BlockAllocator<Transform*>>;

    // `clock` counts every change of every transform of one engine (see Stamp).
    Transform(GameObject& owner, uint64_t& clock) : owner_(owner), clock_(&clock) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`; otherwise keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const ChildList& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Local pose.
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Changed(kWatchPosition);
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        Changed(kWatchPose);
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Changed(kWatchPose);
    }
    Vec3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(Euler(deg)); }

    // World pose.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(Euler(deg)); }
    Vec3 LossyScale() const;
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    void SetForward(const Vec3& forward) { SetRotation(LookRotation(forward)); }

    void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);
    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns about the object's own axes by angles in degrees.
    void Rotate(const Vec3& eulerDeg) { SetLocalRotation(localRotation_ * Euler(eulerDeg)); }
    void RotateAround(const Vec3& point, const Vec3& axis, float deg);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const;

    // Which changes raise the engine's watched-change flag (TransformWatch bits).
    uint8_t Watched() const { return watch_; }
    void SetWatched(uint8_t watch) { watch_ = watch; }
    // The engine's transform clock at this transform's latest local change (or change of
    // parent). The world pose changed since clock value `t` when any transform up the chain
    // carries a later stamp.
    uint64_t Stamp() const { return stamp_; }
    bool PoseUnchangedSince(uint64_t t) const {
        for (const Transform* tr = this; tr != nullptr; tr = tr->parent_) {
            if (tr->stamp_ > t) {
                return false;
            }
        }
        return true;
    }
    uint64_t Clock() const { return *clock_; }
    // The clock at the latest change of what hangs at or below this transform: a child added,
    // taken away or moved among its siblings, an object switched on or off, a component added
    // or removed. A walk that found nothing new below a transform whose tree stamp has not
    // moved would find the same objects and components again, in the same order.
    uint64_t TreeStamp() const { return treeStamp_; }
    // Stamps this transform and every one above it.
    void TouchTree() {
        const uint64_t stamp = ++*clock_;
        for (Transform* t = this; t != nullptr; t = t->parent_) {
            t->treeStamp_ = stamp;
        }
    }
    // Stamps the change, and raises the flag when `what` is watched here.
    void Changed(uint8_t what) {
        stamp_ = ++*clock_;
        if ((watch_ & what) != 0) [[unlikely]] {
            RaiseWatched();
        }
    }

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    void RaiseWatched();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};
    uint64_t* clock_;
    uint64_t stamp_ = 0;
    uint64_t treeStamp_ = 0;
    // The world position as last worked out, and the clock then; it stands while no transform
    // up the chain has changed since.
    mutable Vec3 worldPosition_{0.0f};
    mutable uint64_t worldPositionAt_ = 0;
    uint8_t watch_ = 0;
};

}  // namespace engine
