/*
 * Edits the transform tree and converts between local and world poses by walking up the parents.
 * Only local values are the source of truth: world setters turn their input into local values
 * through the parent, then call Changed, which stamps the transform from the shared clock.
 * Position compares those stamps with the clock of its cached result to tell whether it still
 * stands. Changes of the tree also go through TouchTree, which stamps the ancestors.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

void Transform::RaiseWatched() {
    owner_.GetEngine().NoteWatchedChange(*this);
}

void Transform::DetachFromParent() {
    // Both stamps come before the unlinking, while parent_ still leads to the old ancestors that
    // must learn of the loss.
    Changed(kWatchStructure);
    TouchTree();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent at or below this transform would close a loop, and the walks up the chain would
    // never end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // The world pose and active state are read before the move, since afterwards they would be
    // worked out from the new parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();
    const bool wasRoot = parent_ == nullptr;
    Changed(kWatchStructure);
    DetachFromParent();
    parent_ = parent;
    // Told only when the object becomes a root or stops being one, not when it moves from one
    // parent to another.
    if (wasRoot != (parent_ == nullptr)) {
        owner_.OnParentChanged();
    }
    // Stamped again now that the new parent is in place: whatever was worked out from the
    // pose while the move was being told about is out of date.
    stamp_ = ++*clock_;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    // DetachFromParent stamped the old ancestors; this stamps the new ones.
    TouchTree();
    // Whoever watches the new place hears of the arrival too (the change above was told while
    // this transform still hung at its old place).
    if ((watch_ & kWatchStructure) != 0) {
        RaiseWatched();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ != nullptr ? parent_->LossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3; an axis the parent flattens to 0
        // cannot be recovered and gets 0.
        localScale_ = Vec3(ps.x != 0.0f ? worldScale.x / ps.x : 0.0f,
                           ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                           ps.z != 0.0f ? worldScale.z / ps.z : 0.0f);
        Changed(kWatchPose);
    }
    owner_.RefreshActiveInHierarchy();
    owner_.OnHierarchyActiveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A, B, C
    // leaves B, C and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    TouchTree();
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.Name() == head) {
            if (slash == std::string_view::npos) {
                return c;
            }
            // Commits to the first child of that name; a later sibling with the same name is not
            // tried.
            return c->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

Mat4 Transform::LocalToWorldMatrix() const {
    // Scale applies first, then rotation, then translation, the same order as in TransformPoint.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->LocalToWorldMatrix() * m : m;
}

Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vec3 Transform::Position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    // A result cached at clock 40 is dropped once this transform or an ancestor carries stamp 41;
    // changes elsewhere in the tree leave it standing. 0 means nothing is cached yet.
    if (worldPositionAt_ == 0 || !PoseUnchangedSince(worldPositionAt_)) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldPositionAt_ = *clock_;
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
    Changed(kWatchPosition);
}

Quat Transform::Rotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->Rotation() * localRotation_;
}

void Transform::SetRotation(const Quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up.
    localRotation_ = parent_ == nullptr ? q : glm::normalize(glm::inverse(parent_->Rotation()) * q);
    Changed(kWatchPose);
}

Vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it
    // only approximates the matrix.
    return parent_ == nullptr ? localScale_ : parent_->LossyScale() * localScale_;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 d = worldTarget - Position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (glm::dot(d, d) > 1e-12f) {
        SetRotation(LookRotation(d, up));
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float deg) {
    const Quat q = AngleAxis(deg, axis);
    // Turns the offset from the point, then the object itself: at (1, 0, 0), 180 degrees about y
    // through the origin leads to (-1, 0, 0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ == nullptr ? p : parent_->TransformPoint(p);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: with position 10, scale 2 and no
    // rotation, 14 becomes 2. An axis of zero scale gives 0 instead of a division by zero.
    const Vec3 inParent = parent_ == nullptr ? world : parent_->InverseTransformPoint(world);
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return Vec3(localScale_.x != 0.0f ? unrotated.x / localScale_.x : 0.0f,
                localScale_.y != 0.0f ? unrotated.y / localScale_.y : 0.0f,
                localScale_.z != 0.0f ? unrotated.z / localScale_.z : 0.0f);
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    // Uses rotation alone, so position and scale do not affect the direction.
    return glm::inverse(Rotation()) * world;
}

}  // namespace engine
