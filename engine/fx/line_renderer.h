#pragma once

#include <array>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A polyline of up to kMaxPositions points, drawn as flat strips of `width`. Points are in
// world space unless `useWorldSpace` is off (then local to the object).
class LineRenderer : public Component {
public:
    ONETHUMB_COMPONENT(LineRenderer)

    static constexpr int kMaxPositions = 16;

    int positionCount = 2;  // clamped to 0..kMaxPositions
    float width = 0.1f;     // units
    Color startColor = Color::kWhite;
    Color endColor = Color::kWhite;
    bool useWorldSpace = true;

    // An index outside 0..positionCount-1 is logged and ignored (GetPosition gives zero).
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetColor(const Color& c) {
        startColor = c;
        endColor = c;
    }
    int Count() const;
    // Point `index` in world space, whatever `useWorldSpace` says.
    Vec3 WorldPosition(int index) const;
    bool IsDrawn() const { return IsActiveAndEnabled() && Count() >= 2; }

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    bool CheckIndex(int index, const char* operation) const;

    std::array<Vec3, kMaxPositions> positions_{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};
};

}  // namespace engine
