/*
 * Paints item and rune icons onto an IconCanvas from signed distance functions, where a negative
 * value means inside, min joins shapes and max intersects them. Coordinates are fractions of the
 * canvas, with y growing upwards. Paint looks a name up in one constant table and calls that row's
 * painter, which lays down its group's plate first and then adds layers from back to front, so the
 * order of calls within a painter decides what covers what. Names hands out the same table's
 * names, and no state is kept between calls.
 */
#include "app/render/item_icons.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

using Vec2 = engine::Vec2;
using Vec4 = engine::Vec4;
using C = IconCanvas;

// Picks the plate colours for every icon, and for runes the glyph as well. A new value needs a
// case in both PlateOf and RuneStone.
enum class Group { Weapon, Helmet, Ring, Belt };

struct PlateColors {
    Vec4 top;
    Vec4 bottom;
};

// The bottom colour is also what RuneStone uses for its glyph, so changing it recolours the runes
// of that group too.
PlateColors PlateOf(Group g) {
    switch (g) {
        case Group::Weapon:
            return {{0.98f, 0.52f, 0.42f, 1.0f}, {0.72f, 0.18f, 0.20f, 1.0f}};
        case Group::Helmet:
            return {{0.50f, 0.72f, 1.0f, 1.0f}, {0.18f, 0.36f, 0.78f, 1.0f}};
        case Group::Ring:
            return {{0.95f, 0.60f, 0.95f, 1.0f}, {0.68f, 0.22f, 0.70f, 1.0f}};
        case Group::Belt:
            return {{0.56f, 0.90f, 0.52f, 1.0f}, {0.20f, 0.58f, 0.30f, 1.0f}};
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

// Material colours come in pairs, handed to the canvas as top and then bottom. Some halves also
// serve alone as flat accents, such as kSteelBottom for the helm's rivets and kGoldBottom for the
// titan belt's stripes, so a change here reaches several icons.
constexpr Vec4 kSteelTop{0.92f, 0.95f, 1.0f, 1.0f};
constexpr Vec4 kSteelBottom{0.56f, 0.62f, 0.74f, 1.0f};
constexpr Vec4 kGoldTop{1.0f, 0.90f, 0.40f, 1.0f};
constexpr Vec4 kGoldBottom{0.90f, 0.56f, 0.10f, 1.0f};
constexpr Vec4 kWoodTop{0.72f, 0.48f, 0.28f, 1.0f};
constexpr Vec4 kWoodBottom{0.46f, 0.28f, 0.15f, 1.0f};
constexpr Vec4 kLeatherTop{0.82f, 0.56f, 0.34f, 1.0f};
constexpr Vec4 kLeatherBottom{0.56f, 0.33f, 0.18f, 1.0f};
constexpr Vec4 kFlameTop{1.0f, 0.95f, 0.45f, 1.0f};
constexpr Vec4 kFlameBottom{1.0f, 0.45f, 0.10f, 1.0f};
constexpr Vec4 kRubyTop{1.0f, 0.45f, 0.55f, 1.0f};
constexpr Vec4 kRubyBottom{0.75f, 0.05f, 0.20f, 1.0f};
constexpr Vec4 kStoneTop{0.80f, 0.80f, 0.84f, 1.0f};
constexpr Vec4 kStoneBottom{0.50f, 0.50f, 0.58f, 1.0f};

// The group's plate: a rounded square with a light rim.
void Plate(C& c, Group g) {
    // Three nested boxes around the centre. The ink box has half size 0.44 and the coloured one
    // 0.41, which leaves an ink border 0.03 wide.
    const PlateColors colors = PlateOf(g);
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.44f), 0.12f); }, C::kInk);
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.41f), 0.10f); }, colors.top,
           colors.bottom);
    c.Fill([](Vec2 p) { return std::abs(C::Box(p, Vec2(0.5f), Vec2(0.37f), 0.08f)) - 0.008f; },
           Vec4(1.0f, 1.0f, 1.0f, 0.35f));
}

// Turns the sample point about the canvas centre, not the shape, so a shape tested against the
// result appears turned the opposite way. Parts given the same angle stay aligned and can be laid
// out as if upright.
Vec2 Along(Vec2 p, float degrees) {
    return C::Rotate(p, Vec2(0.5f), degrees);
}

// A flame of three stacked drops.
void Flame(C& c, Vec2 at, float size) {
    c.Shape(
        [at, size](Vec2 p) {
            // Works in units of the flame's size, with the origin at its centre. Distances
            // measured here are multiplied by size again on return, so that they are back in
            // canvas units and edges keep the same scale at any flame size.
            const Vec2 q = (p - at) / size;
            const float body = C::Circle(q, Vec2(0.0f, 0.0f), 0.5f);
            // The tip rises 1.1 sizes above the centre: the torch's flame at y 0.69 with size 0.16
            // peaks at 0.69 + 0.176 = 0.866.
            const std::array<Vec2, 3> tip{Vec2(-0.42f, 0.25f), Vec2(0.0f, 1.1f),
                                          Vec2(0.42f, 0.25f)};
            return std::min(body, C::Polygon(q, tip)) * size;
        },
        kFlameTop, kFlameBottom, false);
    // A pale core, set slightly below the centre and painted second so it lies over the body.
    c.Fill(
        [at, size](Vec2 p) { return C::Circle((p - at) / size, Vec2(0.0f, -0.05f), 0.24f) * size; },
        Vec4(1.0f, 1.0f, 0.85f, 1.0f));
}

void Torch(C& c) {
    Plate(c, Group::Weapon);
    c.Shape([](Vec2 p) { return C::Segment(p, Vec2(0.34f, 0.2f), Vec2(0.56f, 0.58f), 0.05f); },
            kWoodTop, kWoodBottom, false);
    c.Shape(
        [](Vec2 p) {
            return C::Box(Along(p, -30.0f), Vec2(0.58f, 0.60f), Vec2(0.08f, 0.05f), 0.02f);
        },
        kSteelTop, kSteelBottom, false);
    Flame(c, Vec2(0.60f, 0.69f), 0.16f);
}

void Dagger(C& c) {
    Plate(c, Group::Weapon);
    auto blade = [](Vec2 p) {
        const Vec2 q = Along(p, 40.0f);
        // This outline runs straight from the point back to the left base corner, so it has a
        // shoulder only on the right, at x 0.53. The triangle joined below adds the matching left
        // shoulder at x 0.47, making the blade symmetric about x 0.5.
        static constexpr std::array<Vec2, 4> b{Vec2(0.44f, 0.46f), Vec2(0.56f, 0.46f),
                                               Vec2(0.53f, 0.78f), Vec2(0.5f, 0.86f)};
        return std::min(C::Polygon(q, b),
                        C::Polygon(q, std::array<Vec2, 3>{Vec2(0.5f, 0.86f), Vec2(0.47f, 0.78f),
                                                          Vec2(0.44f, 0.46f)}));
    };
    c.Shape(blade, kSteelTop, kSteelBottom);
    c.Shape(
        [](Vec2 p) {
            return C::Box(Along(p, 40.0f), Vec2(0.5f, 0.30f), Vec2(0.04f, 0.12f), 0.03f);
        },
        kLeatherTop, kLeatherBottom, false);
    // Painted after blade and grip to hide their joint: it spans y 0.405 to 0.475, over the grip's
    // top at 0.42 and the blade's base at 0.46.
    c.Shape(
        [](Vec2 p) {
            return C::Box(Along(p, 40.0f), Vec2(0.5f, 0.44f), Vec2(0.14f, 0.035f), 0.03f);
        },
        kGoldTop, kGoldBottom, false);
}

void Crossbow(C& c) {
    Plate(c, Group::Weapon);
    // The bow: an arc across the top.
    c.Shape(
        [](Vec2 p) {
            // A band of radius 0.27 to 0.35, of which the max keeps only the part above y 0.52.
            // There its middle line sits at x of about 0.25 and 0.75, which is where the string's
            // ends are placed. Moving the arc or the cut means moving the string.
            const float arc = std::abs(C::Circle(p, Vec2(0.5f, 0.34f), 0.31f)) - 0.04f;
            return std::max(arc, 0.52f - p.y);
        },
        kWoodTop, kWoodBottom, false);
    c.Fill([](Vec2 p) { return C::Segment(p, Vec2(0.24f, 0.52f), Vec2(0.76f, 0.52f), 0.012f); },
           Vec4(0.95f, 0.92f, 0.85f, 1.0f));
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.42f), Vec2(0.06f, 0.27f), 0.03f); },
            kWoodTop, kWoodBottom, false);
    // The bolt.
    c.Shape(
        [](Vec2 p) {
            static constexpr std::array<Vec2, 3> head{Vec2(0.44f, 0.74f), Vec2(0.5f, 0.86f),
                                                      Vec2(0.56f, 0.74f)};
            return std::min(C::Polygon(p, head),
                            C::Box(p, Vec2(0.5f, 0.62f), Vec2(0.018f, 0.13f), 0.01f));
        },
        kSteelTop, kSteelBottom, false);
}

void FlameStaff(C& c) {
    Plate(c, Group::Weapon);
    c.Shape([](Vec2 p) { return C::Segment(p, Vec2(0.30f, 0.14f), Vec2(0.58f, 0.62f), 0.04f); },
            kWoodTop, kWoodBottom, false);
    // The setting's inner edge is at 0.12 - 0.025 = 0.095, so the gem of radius 0.09 just fits
    // inside. Both share the centre (0.62, 0.68) and must move together.
    c.Shape([](Vec2 p) { return std::abs(C::Circle(p, Vec2(0.62f, 0.68f), 0.12f)) - 0.025f; },
            kGoldTop, kGoldBottom, false);
    c.Shape([](Vec2 p) { return C::Circle(p, Vec2(0.62f, 0.68f), 0.09f); }, kRubyTop, kRubyBottom);
    Flame(c, Vec2(0.62f, 0.70f), 0.09f);
}

// A circle with everything below y = cut removed: cut - p.y is positive there, and max lets it
// win. A cut near the centre gives a half circle, as on the leather cap, while a lower one gives a
// deeper helmet.
float Dome(Vec2 p, Vec2 c, float r, float cut) {
    return std::max(C::Circle(p, c, r), cut - p.y);
}

void LeatherCap(C& c) {
    Plate(c, Group::Helmet);
    c.Shape([](Vec2 p) { return Dome(p, Vec2(0.5f, 0.40f), 0.30f, 0.38f); }, kLeatherTop,
            kLeatherBottom);
    // The brim spans y 0.325 to 0.415 and covers the dome's flat edge at 0.38.
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.37f), Vec2(0.35f, 0.045f), 0.04f); },
            kLeatherBottom, Vec4(0.42f, 0.24f, 0.12f, 1.0f), false);
    // Three seams that start apart at y 0.45 and meet at (0.5, 0.68), just below the dome's top at
    // 0.70.
    for (float x : {0.40f, 0.5f, 0.60f}) {
        c.Fill([x](Vec2 p) { return C::Segment(p, Vec2(x, 0.45f), Vec2(0.5f, 0.68f), 0.008f); },
               Vec4(0.45f, 0.26f, 0.14f, 0.9f));
    }
}

void IronHelm(C& c) {
    Plate(c, Group::Helmet);
    c.Shape([](Vec2 p) { return Dome(p, Vec2(0.5f, 0.44f), 0.30f, 0.22f); }, kSteelTop,
            kSteelBottom);
    // Eye slit and nose guard.
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.44f), Vec2(0.2f, 0.035f), 0.02f); },
           Vec4(0.12f, 0.14f, 0.24f, 1.0f));
    // Has to follow the slit: it crosses the slit's middle and so splits it into two eye openings.
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.38f), Vec2(0.035f, 0.12f), 0.02f); },
            kSteelTop, kSteelBottom, false);
    for (float x : {0.30f, 0.70f}) {
        c.Fill([x](Vec2 p) { return C::Circle(p, Vec2(x, 0.58f), 0.022f); }, kSteelBottom);
    }
}

void DragonHelm(C& c) {
    Plate(c, Group::Helmet);
    // The side factor mirrors the horn about x 0.5, putting the tips at x 0.12 and 0.88. Horns
    // come before the dome so that it covers their inner base corners.
    for (float side : {-1.0f, 1.0f}) {
        c.Shape(
            [side](Vec2 p) {
                const std::array<Vec2, 3> horn{Vec2(0.5f + side * 0.16f, 0.58f),
                                               Vec2(0.5f + side * 0.38f, 0.86f),
                                               Vec2(0.5f + side * 0.28f, 0.52f)};
                return C::Polygon(p, horn);
            },
            Vec4(1.0f, 0.96f, 0.82f, 1.0f), Vec4(0.82f, 0.74f, 0.55f, 1.0f), false);
    }
    c.Shape([](Vec2 p) { return Dome(p, Vec2(0.5f, 0.42f), 0.28f, 0.20f); },
            Vec4(0.45f, 0.80f, 0.45f, 1.0f), Vec4(0.12f, 0.42f, 0.24f, 1.0f));
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.42f), Vec2(0.18f, 0.035f), 0.02f); },
           Vec4(0.10f, 0.10f, 0.16f, 1.0f));
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.60f), 0.05f); }, kRubyTop);
}

// The thickness is half the band's width: 0.055 gives a ring from radius 0.165 to 0.275. The
// centre sits at y 0.42, below the middle of the plate, to leave room for a stone on top.
void RingBand(C& c, Vec4 top, Vec4 bottom, float thickness) {
    c.Shape([thickness](
                Vec2 p) { return std::abs(C::Circle(p, Vec2(0.5f, 0.42f), 0.22f)) - thickness; },
            top, bottom, false);
}

void CopperRing(C& c) {
    Plate(c, Group::Ring);
    RingBand(c, Vec4(0.98f, 0.70f, 0.48f, 1.0f), Vec4(0.70f, 0.38f, 0.20f, 1.0f), 0.055f);
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.66f), Vec2(0.08f, 0.045f), 0.03f); },
            Vec4(0.98f, 0.70f, 0.48f, 1.0f), Vec4(0.70f, 0.38f, 0.20f, 1.0f), false);
}

void RubyRing(C& c) {
    Plate(c, Group::Ring);
    RingBand(c, kGoldTop, kGoldBottom, 0.045f);
    static constexpr std::array<Vec2, 6> gem{Vec2(0.40f, 0.70f), Vec2(0.45f, 0.62f),
                                             Vec2(0.55f, 0.62f), Vec2(0.60f, 0.70f),
                                             Vec2(0.55f, 0.80f), Vec2(0.45f, 0.80f)};
    // Subtracting 0.02 from the distance grows the hexagon by that much on each side and rounds
    // its corners.
    c.Shape([](Vec2 p) { return C::Polygon(p, gem) - 0.02f; }, kRubyTop, kRubyBottom);
}

void MoonRing(C& c) {
    Plate(c, Group::Ring);
    RingBand(c, kSteelTop, kSteelBottom, 0.04f);
    c.Shape([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.70f), 0.10f); },
            Vec4(0.92f, 0.97f, 1.0f, 1.0f), Vec4(0.55f, 0.75f, 0.98f, 1.0f));
    // A crescent on the stone.
    c.Fill(
        [](Vec2 p) {
            // Taking max with a negated distance subtracts the second circle from the first. The
            // second is shifted up and to the right, so the crescent remains at the lower left.
            return std::max(C::Circle(p, Vec2(0.48f, 0.71f), 0.055f),
                            -C::Circle(p, Vec2(0.51f, 0.73f), 0.05f));
        },
        Vec4(0.35f, 0.45f, 0.75f, 1.0f));
}

// The half argument is half the strap's height: 0.07 covers y 0.43 to 0.57. The width is the same
// for each belt, from x 0.14 to 0.86.
void Strap(C& c, Vec4 top, Vec4 bottom, float half) {
    c.Shape([half](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.36f, half), 0.04f); }, top, bottom,
            false);
}

void RopeBelt(C& c) {
    Plate(c, Group::Belt);
    const Vec4 ropeTop{0.95f, 0.86f, 0.62f, 1.0f};
    const Vec4 ropeBottom{0.74f, 0.60f, 0.36f, 1.0f};
    Strap(c, ropeTop, ropeBottom, 0.07f);
    for (int i = 0; i < 9; ++i) {
        // Nine slanted strokes start at x 0.18, 0.26 and so on up to 0.82. Their ends at y 0.44
        // and 0.56 plus the 0.01 radius just reach the strap's edges, so a different strap height
        // needs different ends.
        const float x = 0.18f + 0.08f * static_cast<float>(i);
        c.Fill([x](Vec2 p) { return C::Segment(p, Vec2(x, 0.44f), Vec2(x + 0.05f, 0.56f), 0.01f); },
               Vec4(0.58f, 0.44f, 0.24f, 1.0f));
    }
    // The knot and its hanging ends.
    c.Shape([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.5f), 0.07f); }, ropeTop, ropeBottom,
            false);
    for (float dx : {-0.05f, 0.05f}) {
        c.Shape(
            [dx](Vec2 p) {
                // Each end starts inside the knot, 0.02 from the middle, and spreads to 0.05 at
                // the bottom.
                return C::Segment(p, Vec2(0.5f + dx * 0.4f, 0.44f), Vec2(0.5f + dx, 0.26f), 0.022f);
            },
            ropeTop, ropeBottom, false);
    }
}

void GuardBelt(C& c) {
    Plate(c, Group::Belt);
    Strap(c, kLeatherTop, kLeatherBottom, 0.09f);
    // The rivets keep clear of the buckle, whose outer edge lies at x 0.36 and 0.64.
    for (float x : {0.24f, 0.32f, 0.68f, 0.76f}) {
        c.Fill([x](Vec2 p) { return C::Circle(p, Vec2(x, 0.5f), 0.018f); }, kSteelTop);
    }
    c.Shape(
        [](Vec2 p) { return std::abs(C::Box(p, Vec2(0.5f), Vec2(0.11f, 0.13f), 0.03f)) - 0.03f; },
        kSteelTop, kSteelBottom, false);
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.02f, 0.09f), 0.015f); }, kSteelBottom);
}

void TitanBelt(C& c) {
    Plate(c, Group::Belt);
    Strap(c, Vec4(0.50f, 0.42f, 0.40f, 1.0f), Vec4(0.28f, 0.22f, 0.22f, 1.0f), 0.13f);
    for (float y : {0.40f, 0.60f}) {
        c.Fill([y](Vec2 p) { return C::Box(p, Vec2(0.5f, y), Vec2(0.34f, 0.012f), 0.01f); },
               kGoldBottom);
    }
    // Painted over the two gold stripes, so they show only to its left and right.
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.15f, 0.17f), 0.05f); }, kGoldTop,
            kGoldBottom);
    static constexpr std::array<Vec2, 4> gem{Vec2(0.5f, 0.40f), Vec2(0.59f, 0.5f),
                                             Vec2(0.5f, 0.60f), Vec2(0.41f, 0.5f)};
    c.Shape([](Vec2 p) { return C::Polygon(p, gem); }, Vec4(0.55f, 1.0f, 0.75f, 1.0f),
            Vec4(0.10f, 0.62f, 0.40f, 1.0f), false);
}

// A rune: a carved stone on the group's plate, its glyph in the group's colour.
void RuneStone(C& c, Group g) {
    Plate(c, g);
    static constexpr std::array<Vec2, 6> stone{Vec2(0.30f, 0.20f), Vec2(0.70f, 0.18f),
                                               Vec2(0.80f, 0.52f), Vec2(0.66f, 0.84f),
                                               Vec2(0.34f, 0.84f), Vec2(0.20f, 0.50f)};
    c.Shape([](Vec2 p) { return C::Polygon(p, stone) - 0.01f; }, kStoneTop, kStoneBottom);
    const Vec4 glyph = PlateOf(g).bottom;
    // Mixes the glyph colour 60 to 40 with white: the weapon red 0.72, 0.18, 0.20 becomes about
    // 0.83, 0.51, 0.52.
    const Vec4 glow{glyph.x * 0.6f + 0.4f, glyph.y * 0.6f + 0.4f, glyph.z * 0.6f + 0.4f, 0.7f};
    // Every group has to set this in the switch, because both fills at the end call it.
    C::Sdf mark;
    switch (g) {
        case Group::Weapon:  // a blade
            mark = [](Vec2 p) {
                return std::min(C::Segment(p, Vec2(0.5f, 0.30f), Vec2(0.5f, 0.72f), 0.03f),
                                C::Segment(p, Vec2(0.38f, 0.42f), Vec2(0.62f, 0.42f), 0.03f));
            };
            break;
        case Group::Helmet:  // a dome
            mark = [](Vec2 p) {
                return std::max(std::abs(C::Circle(p, Vec2(0.5f, 0.44f), 0.17f)) - 0.03f,
                                0.42f - p.y);
            };
            break;
        case Group::Ring:  // a band
            mark = [](Vec2 p) { return std::abs(C::Circle(p, Vec2(0.5f, 0.5f), 0.15f)) - 0.03f; };
            break;
        case Group::Belt:  // a strap with its buckle
            mark = [](Vec2 p) {
                return std::min(
                    C::Segment(p, Vec2(0.30f, 0.5f), Vec2(0.70f, 0.5f), 0.03f),
                    std::abs(C::Box(p, Vec2(0.5f), Vec2(0.07f, 0.09f), 0.02f)) - 0.025f);
            };
            break;
    }
    // The glow is the same mark grown by 0.025. It goes first, so the glyph covers its middle and
    // leaves a halo around the edge.
    c.Fill([mark](Vec2 p) { return mark(p) - 0.025f; }, glow);
    c.Fill(mark, glyph);
}

// One drawable name and its painter. The painter is a plain function pointer, so a lambda used in
// the table can't capture anything.
struct Entry {
    std::string_view name;
    void (*paint)(C&);
};

// The single list behind both Names and Paint. The size must equal the number of rows: too many
// rows fail to compile, while too few leave entries with an empty name and a null painter, which
// Paint would call for an empty name.
constexpr std::array<Entry, 17> kItems{{
    {"item_torch", Torch},
    {"item_dagger", Dagger},
    {"item_crossbow", Crossbow},
    {"item_flame_staff", FlameStaff},
    {"item_leather_cap", LeatherCap},
    {"item_iron_helm", IronHelm},
    {"item_dragon_helm", DragonHelm},
    {"item_copper_ring", CopperRing},
    {"item_ruby_ring", RubyRing},
    {"item_moon_ring", MoonRing},
    {"item_rope_belt", RopeBelt},
    {"item_guard_belt", GuardBelt},
    {"item_titan_belt", TitanBelt},
    {"Weapon_Rune_", [](C& c) { RuneStone(c, Group::Weapon); }},
    {"Helmet_Rune_", [](C& c) { RuneStone(c, Group::Helmet); }},
    {"Ring_Rune_", [](C& c) { RuneStone(c, Group::Ring); }},
    {"Belt_Rune_", [](C& c) { RuneStone(c, Group::Belt); }},
}};

// Copies the names in table order at compile time, so the list can't drift from what Paint
// accepts.
constexpr std::array<std::string_view, kItems.size()> MakeNames() {
    std::array<std::string_view, kItems.size()> names{};
    for (size_t i = 0; i < kItems.size(); ++i) {
        names[i] = kItems[i].name;
    }
    return names;
}

constexpr std::array<std::string_view, kItems.size()> kNames = MakeNames();

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const std::string_view> ItemIcons::Names() {
    return kNames;
}

// Compares whole names in table order. Rune names match only with their trailing underscore and
// nothing after it. An unknown name returns false before anything is drawn.
bool ItemIcons::Paint(std::string_view name, IconCanvas& canvas) {
    for (const Entry& e : kItems) {
        if (e.name == name) {
            e.paint(canvas);
            return true;
        }
    }
    return false;
}

}  // namespace app
