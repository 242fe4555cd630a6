#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/physics/physics_types.h"

namespace engine {

class Log;

// The project's 32 named layers and the matrix of which layer pairs collide. A game object's
// layer is the layer of all its colliders. Every pair collides until told otherwise; layer 0 is
// called "Default" until renamed.
class Layers {
public:
    static constexpr int kCount = 32;

    explicit Layers(Log& log);

    void SetLayerName(int layer, std::string_view name);
    // The layer carrying `name`, or -1 when none does.
    int NameToLayer(std::string_view name) const;
    // The layer's name; empty when unnamed or out of range.
    const std::string& LayerToName(int layer) const;
    // The mask of the named layers; unknown names are logged and left out.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    LayerMask GetMask(std::span<const std::string> names) const;

    // Symmetric: ignoring (a, b) also ignores (b, a).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Layers outside 0..31 count as layer 0.
    bool Collide(int a, int b) const { return (masks_[Clamp(a)] >> Clamp(b)) & 1u; }
    // The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const { return masks_[Clamp(layer)]; }

    static LayerMask Bit(int layer) { return 1u << Clamp(layer); }
    static int Clamp(int layer) { return layer >= 0 && layer < kCount ? layer : 0; }

private:
    bool CheckLayer(int layer, std::string_view what) const;
    LayerMask MaskOf(std::string_view name) const;

    Log& log_;
    std::array<std::string, kCount> names_;
    std::array<LayerMask, kCount> masks_;
};

}  // namespace engine
