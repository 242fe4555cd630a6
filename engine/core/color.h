/*
 * Defines a plain four-channel colour value with named constants, blending and a JSON hook. The
 * JSON library is only forward-declared here, which keeps its full header out of files that just
 * use colours.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace engine {

// Linear RGBA, each channel 0..1 (not clamped: effects may overshoot on purpose).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
    Vec4 ToVec4() const { return Vec4(r, g, b, a); }
    // Compares channels exactly, with no tolerance for rounding.
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // Declared const here and defined constexpr below the struct, because Color is still
    // incomplete inside its own body.
    static const Color kWhite;
    static const Color kBlack;
    static const Color kClear;
    static const Color kRed;
    static const Color kGreen;
    static const Color kBlue;
    static const Color kYellow;
    static const Color kGray;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::kYellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f, 1.0f};

// Channel-wise; `t` is not clamped.
constexpr Color LerpColor(const Color& a, const Color& b, float t) {
    // From 0.2 to 0.6, t = 0.5 gives 0.4 and t = 1.5 overshoots to 0.8.
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t);
}

// [r, g, b, a] in dumps.
void to_json(nlohmann::json& out, const Color& c);

}  // namespace engine
