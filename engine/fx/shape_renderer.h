#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The unit meshes the front end knows. Box, Sphere and Cylinder span -0.5..0.5 on every axis
// before `size`; Capsule and Cylinder stand along y (size.x is the diameter, size.y the full
// height); Quad lies in the local x-z plane facing +y (size.x by size.z), for marks on the ground.
enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Quad };

const char* ShapeKindName(ShapeKind kind);

// The visible body of an object: one primitive with one material colour, drawn with the
// object's world transform.
class ShapeRenderer : public Component {
public:
    ONETHUMB_COMPONENT(ShapeRenderer)

    ShapeKind shape = ShapeKind::Box;
    Vec3 size{1.0f};    // units, before the transform's scale
    Vec3 center{0.0f};  // local offset of the mesh from the object's origin
    Color color = Color::kWhite;
    bool visible = true;
    bool castShadows = true;

    // The colour of the first (and only) material: what a hit flash swaps and restores.
    Color GetMaterialColor() const { return color; }
    void SetMaterialColor(const Color& c) { color = c; }

    // Mesh to world: the object's transform, then `center`; `size` is left to the drawer so a
    // capsule keeps round ends.
    Mat4 WorldMatrix() const;
    bool IsDrawn() const;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
