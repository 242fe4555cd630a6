/*
 * Keeps the layer names and a symmetric collision matrix, stored as one bit mask per layer. Names
 * become indices by a linear search, and indices become mask bits. Changes to the matrix check
 * both layers first and then write both halves, so a lookup can read either row.
 */
#include "engine/physics/layers.h"

#include "engine/core/log.h"

namespace engine {

namespace {

// LayerToName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;

}  // namespace

Layers::Layers(Log& log) : log_(log) {
    names_[0] = "Default";
    masks_.fill(kAllLayers);
}

bool Layers::CheckLayer(int layer, std::string_view what) const {
    if (layer >= 0 && layer < kCount) {
        return true;
    }
    log_.Warning(std::string(what) + ": layer " + std::to_string(layer) + " is not in 0..31");
    return false;
}

void Layers::SetLayerName(int layer, std::string_view name) {
    if (CheckLayer(layer, "SetLayerName")) {
        names_[static_cast<size_t>(layer)] = std::string(name);
    }
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would match the first of them. If two
    // layers share a name, the lower index wins.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : kNoName;
}

LayerMask Layers::MaskOf(std::string_view name) const {
    const int layer = NameToLayer(name);
    // Bit() clamps -1 to layer 0, so without this check an unknown name would select layer 0.
    if (layer < 0) {
        log_.Warning("Unknown layer '" + std::string(name) + "' left out of the mask");
        return 0;
    }
    return Bit(layer);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        mask |= MaskOf(n);
    }
    return mask;
}

LayerMask Layers::GetMask(std::span<const std::string> names) const {
    LayerMask mask = 0;
    for (const std::string& n : names) {
        mask |= MaskOf(n);
    }
    return mask;
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!CheckLayer(a, "IgnoreLayerCollision") || !CheckLayer(b, "IgnoreLayerCollision")) {
        return;
    }
    const auto ua = static_cast<size_t>(a);
    const auto ub = static_cast<size_t>(b);
    if (ignore) {
        // Ignoring (3, 5) clears bit 5 of row 3 and bit 3 of row 5.
        masks_[ua] &= ~Bit(b);
        masks_[ub] &= ~Bit(a);
    } else {
        masks_[ua] |= Bit(b);
        masks_[ub] |= Bit(a);
    }
}

bool Layers::GetIgnoreLayerCollision(int a, int b) const {
    if (!CheckLayer(a, "GetIgnoreLayerCollision") || !CheckLayer(b, "GetIgnoreLayerCollision")) {
        return false;
    }
    return !Collide(a, b);
}

}  // namespace engine
