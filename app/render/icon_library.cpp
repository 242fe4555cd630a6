/*
 * Paints named pictures by laying distance shapes over each other on an IconCanvas. Paint looks
 * for the name in kIcons, then asks ItemIcons, and for other names that begin with skill_ picks a
 * picture by the words in them. Names gives the names of kIcons and ItemIcons as one list. The
 * painters keep no state of their own, and the order of calls in a painter is the stacking order,
 * from back to front.
 */
#include "app/render/icon_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/render/item_icons.h"

namespace app {

namespace {

using Vec2 = engine::Vec2;
using Vec4 = engine::Vec4;
using C = IconCanvas;

// Gradient ends shared by several pictures, with straight alpha; a change here shows in each
// picture that uses them.
constexpr Vec4 kGoldTop{1.0f, 0.88f, 0.36f, 1.0f};
constexpr Vec4 kGoldBottom{0.94f, 0.58f, 0.10f, 1.0f};
constexpr Vec4 kSteelTop{0.88f, 0.92f, 0.98f, 1.0f};
constexpr Vec4 kSteelBottom{0.55f, 0.62f, 0.74f, 1.0f};
constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kWhiteShade{0.86f, 0.89f, 0.95f, 1.0f};
constexpr Vec4 kRedTop{1.0f, 0.45f, 0.45f, 1.0f};
constexpr Vec4 kRedBottom{0.85f, 0.16f, 0.24f, 1.0f};
constexpr Vec4 kLeatherTop{0.78f, 0.50f, 0.30f, 1.0f};
constexpr Vec4 kLeatherBottom{0.55f, 0.32f, 0.18f, 1.0f};

// A disc with a ring and an upright bar on it. Taking abs of a circle's distance leaves only a
// band round its edge: radius 0.29 with 0.025 to each side covers 0.265 to 0.315.
void Coin(C& c) {
    c.Shape([](Vec2 p) { return C::Circle(p, Vec2(0.5f), 0.40f); }, kGoldTop, kGoldBottom);
    c.Fill([](Vec2 p) { return std::abs(C::Circle(p, Vec2(0.5f), 0.29f)) - 0.025f; },
           Vec4(0.80f, 0.47f, 0.08f, 0.9f));
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.05f, 0.15f), 0.05f); },
           Vec4(0.85f, 0.52f, 0.10f, 1.0f));
}

// The corners go round the bolt in order, as Polygon needs. The 0.01 shrinks the body, so the
// outline ends 0.035 beyond the corners and the top one at 0.94 stays in the cell.
void Energy(C& c) {
    static constexpr std::array<Vec2, 6> bolt{Vec2(0.60f, 0.94f), Vec2(0.22f, 0.44f),
                                              Vec2(0.47f, 0.44f), Vec2(0.38f, 0.06f),
                                              Vec2(0.80f, 0.58f), Vec2(0.54f, 0.58f)};
    c.Shape([](Vec2 p) { return C::Polygon(p, bolt) + 0.01f; }, Vec4(0.55f, 0.95f, 1.0f, 1.0f),
            Vec4(0.18f, 0.62f, 0.98f, 1.0f));
}

// Both bars are one shape through min, so they share a single gradient. Fill is used directly,
// which leaves out the dark outline.
void Pause(C& c) {
    c.Fill(
        [](Vec2 p) {
            return std::min(C::Box(p, Vec2(0.36f, 0.5f), Vec2(0.09f, 0.3f), 0.05f),
                            C::Box(p, Vec2(0.64f, 0.5f), Vec2(0.09f, 0.3f), 0.05f));
        },
        kWhite, kWhiteShade);
}

void Play(C& c) {
    static constexpr std::array<Vec2, 3> tri{Vec2(0.33f, 0.22f), Vec2(0.80f, 0.5f),
                                             Vec2(0.33f, 0.78f)};
    // Subtracting 0.04 grows the triangle and rounds its corners; the right tip moves from 0.80 to
    // 0.84.
    c.Fill([](Vec2 p) { return C::Polygon(p, tri) - 0.04f; }, kWhite, kWhiteShade);
}

void JoystickBase(C& c) {
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f), 0.47f); },
           Vec4(0.05f, 0.07f, 0.16f, 0.30f));
    // A thin band from 0.441 to 0.469, just inside the disc's edge at 0.47.
    c.Fill([](Vec2 p) { return std::abs(C::Circle(p, Vec2(0.5f), 0.455f)) - 0.014f; },
           Vec4(1.0f, 1.0f, 1.0f, 0.55f));
    // One triangle near the top is measured at points turned by 0, 90, 180 and 270 degrees, which
    // puts a mark on each side.
    for (int i = 0; i < 4; ++i) {
        const float deg = 90.0f * static_cast<float>(i);
        c.Fill(
            [deg](Vec2 p) {
                const Vec2 q = C::Rotate(p, Vec2(0.5f), deg);
                static constexpr std::array<Vec2, 3> tip{Vec2(0.5f, 0.90f), Vec2(0.44f, 0.83f),
                                                         Vec2(0.56f, 0.83f)};
                return C::Polygon(q, tip) - 0.01f;
            },
            Vec4(1.0f, 1.0f, 1.0f, 0.6f));
    }
}

void JoystickHandle(C& c) {
    // The shadow goes down first. It is 0.02 larger than the handle and 0.03 lower, so it shows
    // mainly beneath it.
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.47f), 0.44f); },
           Vec4(0.0f, 0.0f, 0.1f, 0.25f));
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f), 0.42f); }, kWhite,
           Vec4(0.80f, 0.84f, 0.92f, 1.0f));
    // The gradient runs the other way here, lighter at the bottom, so the middle looks hollowed.
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f), 0.28f); }, Vec4(0.86f, 0.89f, 0.95f, 1.0f),
           kWhite);
}

void Heart(C& c) {
    // The point ends at 0.54 - 0.64 * 0.62 = 0.14, which leaves room for the outline below it.
    c.Shape([](Vec2 p) { return C::Heart(p, Vec2(0.5f, 0.54f), 0.62f); }, kRedTop, kRedBottom);
}

// Blade, guard and grip are laid out upright and share one turn about the centre. Turning the
// measured point counter-clockwise leans the picture clockwise, so the tip points to the upper
// right. All three angles must stay equal or the parts come apart.
void Sword(C& c) {
    auto blade = [](Vec2 p) {
        const Vec2 q = C::Rotate(p, Vec2(0.5f), 45.0f);
        static constexpr std::array<Vec2, 5> b{Vec2(0.44f, 0.40f), Vec2(0.56f, 0.40f),
                                               Vec2(0.56f, 0.84f), Vec2(0.5f, 0.95f),
                                               Vec2(0.44f, 0.84f)};
        return C::Polygon(q, b);
    };
    auto guard = [](Vec2 p) {
        const Vec2 q = C::Rotate(p, Vec2(0.5f), 45.0f);
        return C::Box(q, Vec2(0.5f, 0.37f), Vec2(0.17f, 0.04f), 0.03f);
    };
    auto grip = [](Vec2 p) {
        const Vec2 q = C::Rotate(p, Vec2(0.5f), 45.0f);
        return std::min(C::Box(q, Vec2(0.5f, 0.23f), Vec2(0.04f, 0.11f), 0.02f),
                        C::Circle(q, Vec2(0.5f, 0.1f), 0.055f));
    };
    c.Shape(blade, kSteelTop, kSteelBottom);
    c.Shape(grip, kLeatherTop, kLeatherBottom, false);
    // The guard comes last because it covers the joint between blade and grip.
    c.Shape(guard, kGoldTop, kGoldBottom, false);
}

void Helmet(C& c) {
    auto dome = [](Vec2 p) {
        // The max cuts the circle off below y 0.26, which makes the flat rim.
        return std::max(C::Circle(p, Vec2(0.5f, 0.42f), 0.36f), 0.26f - p.y);
    };
    c.Shape(dome, kSteelTop, kSteelBottom);
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.42f), Vec2(0.22f, 0.045f), 0.03f); },
           Vec4(0.16f, 0.18f, 0.3f, 1.0f));
    // The crest starts at 0.73, below the dome's top at 0.78, so no gap opens between them.
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.83f), Vec2(0.05f, 0.1f), 0.04f); }, kRedTop,
            kRedBottom, false);
}

// The band covers radii 0.21 to 0.33, so its top lies between y 0.61 and 0.73. The gem starts at
// 0.60 and is painted after it, which hides that part of the band and makes the stone look set
// into it.
void Ring(C& c) {
    c.Shape([](Vec2 p) { return std::abs(C::Circle(p, Vec2(0.5f, 0.40f), 0.27f)) - 0.06f; },
            kGoldTop, kGoldBottom, false);
    static constexpr std::array<Vec2, 4> gem{Vec2(0.5f, 0.60f), Vec2(0.66f, 0.76f),
                                             Vec2(0.5f, 0.92f), Vec2(0.34f, 0.76f)};
    c.Shape([](Vec2 p) { return C::Polygon(p, gem); }, Vec4(0.6f, 0.98f, 1.0f, 1.0f),
            Vec4(0.2f, 0.6f, 0.95f, 1.0f));
}

void Belt(C& c) {
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.42f, 0.12f), 0.05f); }, kLeatherTop,
            kLeatherBottom);
    // The abs leaves a frame 0.07 thick along the box's edge, open in the middle, so the strap
    // shows through the buckle.
    c.Shape(
        [](Vec2 p) { return std::abs(C::Box(p, Vec2(0.5f), Vec2(0.13f, 0.16f), 0.04f)) - 0.035f; },
        kGoldTop, kGoldBottom, false);
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.025f, 0.1f), 0.02f); }, kGoldBottom);
}

// Points up: the joystick turns its cursor so that the picture's up runs along the stick.
void Arrow(C& c) {
    // The shaft ends at 0.63 and the head starts at 0.60. The overlap makes them one shape, with
    // one outline round both.
    auto arrow = [](Vec2 p) {
        static constexpr std::array<Vec2, 3> head{Vec2(0.28f, 0.60f), Vec2(0.5f, 0.88f),
                                                  Vec2(0.72f, 0.60f)};
        return std::min(C::Polygon(p, head),
                        C::Box(p, Vec2(0.5f, 0.38f), Vec2(0.07f, 0.25f), 0.04f));
    };
    c.Shape(arrow, kWhite, kWhiteShade, false);
}

// Red at the edges of the screen, clear in the middle; stretched over the whole screen. The
// shape's distance is shrunk so its soft edge runs from the centre out to the corners.
void Vignette(C& c) {
    // Must be the same pixel size that Fill uses, as the returned distance is meant to cancel its
    // division.
    const float pixel = 1.0f / static_cast<float>(c.Size());
    c.Fill(
        [pixel](Vec2 p) {
            const float r = glm::length(p - Vec2(0.5f));
            const float t = std::clamp((r - 0.28f) / 0.24f, 0.0f, 1.0f);
            // Fill takes 0.5 - d / pixel as coverage, so this makes the coverage exactly t * t. At
            // radius 0.40, t is 0.12 / 0.24 = 0.5 and a quarter of the red shows; up to 0.28 there
            // is none, and from 0.52 it is full.
            return pixel * (0.5f - t * t);
        },
        Vec4(0.86f, 0.04f, 0.06f, 1.0f));
}

// Five corners: the point at the bottom, the widest place at y 0.56 and the flat top at 0.8.
void Gem(C& c) {
    static constexpr std::array<Vec2, 5> gem{Vec2(0.5f, 0.1f), Vec2(0.88f, 0.56f),
                                             Vec2(0.72f, 0.8f), Vec2(0.28f, 0.8f),
                                             Vec2(0.12f, 0.56f)};
    c.Shape([](Vec2 p) { return C::Polygon(p, gem); }, Vec4(0.92f, 0.6f, 1.0f, 1.0f),
            Vec4(0.56f, 0.24f, 0.9f, 1.0f));
}

void Star(C& c) {
    // The inner corners lie at 0.45 of the outer radius; the added 0.01 slims the star slightly
    // within its outline.
    c.Shape([](Vec2 p) { return C::Star(p, Vec2(0.5f, 0.48f), 0.42f, 0.45f, 5) + 0.01f; }, kGoldTop,
            kGoldBottom);
}

void Lock(C& c) {
    c.Shape(
        [](Vec2 p) {
            // A ring cut off below y 0.5 makes the shackle. The body painted next reaches up to
            // 0.56 and so hides the cut ends.
            return std::max(std::abs(C::Circle(p, Vec2(0.5f, 0.56f), 0.18f)) - 0.05f, 0.5f - p.y);
        },
        kSteelTop, kSteelBottom, false);
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.36f), Vec2(0.28f, 0.2f), 0.06f); }, kGoldTop,
            kGoldBottom);
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.38f), 0.05f); }, C::kInk);
}

// Level markers on the map: a played level, the level reached, and a level still locked.
void MarkerDisc(C& c, Vec4 top, Vec4 bottom) {
    // The shadow reaches down to 0.08, just past the disc's outline at 0.095, so it shows as a
    // thin crescent.
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.48f), 0.40f); },
           Vec4(0.0f, 0.0f, 0.1f, 0.30f));
    c.Shape([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.52f), 0.38f); }, top, bottom);
    c.Fill([](Vec2 p) { return std::abs(C::Circle(p, Vec2(0.5f, 0.52f), 0.30f)) - 0.018f; },
           Vec4(1.0f, 1.0f, 1.0f, 0.55f));
}

// The star follows the disc, so it lies over the disc's lower edge.
void LevelDone(C& c) {
    MarkerDisc(c, Vec4(0.45f, 0.88f, 0.55f, 1.0f), Vec4(0.16f, 0.58f, 0.34f, 1.0f));
    c.Shape([](Vec2 p) { return C::Star(p, Vec2(0.5f, 0.2f), 0.11f, 0.45f, 5); }, kGoldTop,
            kGoldBottom, false);
}

void LevelCurrent(C& c) {
    // Painted before the disc, which covers all but its edge: the glow reaches 0.43 and the disc's
    // outline 0.425.
    c.Fill([](Vec2 p) { return C::Circle(p, Vec2(0.5f, 0.52f), 0.43f); },
           Vec4(1.0f, 0.95f, 0.60f, 0.45f));
    MarkerDisc(c, kGoldTop, kGoldBottom);
}

void LevelLocked(C& c) {
    MarkerDisc(c, Vec4(0.62f, 0.65f, 0.74f, 1.0f), Vec4(0.36f, 0.39f, 0.50f, 1.0f));
    // The same build as Lock, made small at the lower right: the ring is cut at 0.28 and the body,
    // up to 0.29, covers the cut.
    c.Shape(
        [](Vec2 p) {
            return std::max(std::abs(C::Circle(p, Vec2(0.72f, 0.3f), 0.07f)) - 0.025f, 0.28f - p.y);
        },
        kSteelTop, kSteelBottom, false);
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.72f, 0.21f), Vec2(0.11f, 0.08f), 0.03f); },
            kGoldTop, kGoldBottom, false);
}

void Chest(C& c) {
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.36f), Vec2(0.38f, 0.2f), 0.04f); },
            kLeatherTop, kLeatherBottom, false);
    c.Shape(
        [](Vec2 p) {
            // Only the part of the rounded box above 0.56 is kept. That is exactly the height at
            // which the chest's body ends, so lid and body meet without a gap.
            return std::max(C::Box(p, Vec2(0.5f, 0.58f), Vec2(0.38f, 0.16f), 0.1f), 0.56f - p.y);
        },
        Vec4(0.88f, 0.6f, 0.36f, 1.0f), kLeatherTop);
    // The clasp spans 0.44 to 0.62, across the seam between lid and body, and is therefore painted
    // last.
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f, 0.53f), Vec2(0.07f, 0.09f), 0.03f); },
            kGoldTop, kGoldBottom, false);
}

void Gate(C& c) {
    // `grow` widens the arch on all sides, so one outline serves both the stone frame at +0.06 and
    // the opening at -0.06. The stone between them is 0.12 thick.
    auto arch = [](Vec2 p, float grow) {
        // The box ends where the round top starts, and the top keeps its outline in the cell.
        return std::min(C::Box(p, Vec2(0.5f, 0.31f), Vec2(0.3f + grow, 0.26f + grow), 0.0f),
                        C::Circle(p, Vec2(0.5f, 0.57f), 0.3f + grow));
    };
    // The grown box would reach down to 0.31 - 0.32 = -0.01. The cut at 0.08 keeps the foot and
    // its outline inside the cell.
    c.Shape([arch](Vec2 p) { return std::max(arch(p, 0.06f), 0.08f - p.y); },
            Vec4(0.72f, 0.76f, 0.86f, 1.0f), Vec4(0.46f, 0.5f, 0.64f, 1.0f), false);
    c.Fill([arch](Vec2 p) { return std::max(arch(p, -0.06f), 0.08f - p.y); },
           Vec4(0.45f, 0.95f, 0.65f, 1.0f), Vec4(0.12f, 0.5f, 0.4f, 1.0f));
}

// Two crossing strokes with round ends, joined by min into one shape so that the translucent edge
// pixels are not blended twice where they cross.
void Close(C& c) {
    c.Fill(
        [](Vec2 p) {
            return std::min(C::Segment(p, Vec2(0.28f), Vec2(0.72f), 0.075f),
                            C::Segment(p, Vec2(0.28f, 0.72f), Vec2(0.72f, 0.28f), 0.075f));
        },
        kWhite, kWhiteShade);
}

// The settings' check boxes: a green box with a tick when on, an empty grey box when off.
void ToggleOn(C& c) {
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.4f), 0.1f); },
            Vec4(0.45f, 0.88f, 0.55f, 1.0f), Vec4(0.16f, 0.58f, 0.34f, 1.0f));
    c.Fill(
        [](Vec2 p) {
            // Both strokes end at (0.44, 0.34), where their round caps close the corner of the
            // tick.
            return std::min(C::Segment(p, Vec2(0.27f, 0.52f), Vec2(0.44f, 0.34f), 0.07f),
                            C::Segment(p, Vec2(0.44f, 0.34f), Vec2(0.75f, 0.70f), 0.07f));
        },
        kWhite, kWhiteShade);
}

// The outer box has the size and rounding of the one in ToggleOn, so a switch does not make the
// picture jump. The dark box on it leaves a frame 0.1 wide.
void ToggleOff(C& c) {
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.4f), 0.1f); },
            Vec4(0.62f, 0.65f, 0.74f, 1.0f), Vec4(0.36f, 0.39f, 0.50f, 1.0f));
    c.Fill([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.3f), 0.06f); },
           Vec4(0.16f, 0.18f, 0.28f, 1.0f));
}

// The settings' rows: a pair of notes for music, a speaker with a wave for the effects.
void Music(C& c) {
    c.Shape(
        [](Vec2 p) {
            // Heads, stems and beam are gathered into one distance, so the outline and the
            // gradient go round the pair of notes as a whole and not round each part.
            float d = std::min(C::Circle(p, Vec2(0.30f, 0.26f), 0.12f),
                               C::Circle(p, Vec2(0.68f, 0.34f), 0.12f));
            d = std::min(d, C::Box(p, Vec2(0.395f, 0.52f), Vec2(0.03f, 0.26f), 0.01f));
            d = std::min(d, C::Box(p, Vec2(0.775f, 0.60f), Vec2(0.03f, 0.26f), 0.01f));
            // The beam's ends line up with the outer sides of the stems: 0.395 - 0.03 = 0.365 and
            // 0.775 + 0.03 = 0.805.
            const std::array<Vec2, 4> beam{Vec2(0.365f, 0.72f), Vec2(0.805f, 0.80f),
                                           Vec2(0.805f, 0.88f), Vec2(0.365f, 0.80f)};
            return std::min(d, C::Polygon(p, beam));
        },
        kGoldTop, kGoldBottom);
}

void Sound(C& c) {
    c.Shape(
        [](Vec2 p) {
            const std::array<Vec2, 6> cone{Vec2(0.14f, 0.38f), Vec2(0.30f, 0.38f),
                                           Vec2(0.52f, 0.20f), Vec2(0.52f, 0.80f),
                                           Vec2(0.30f, 0.62f), Vec2(0.14f, 0.62f)};
            return C::Polygon(p, cone);
        },
        kSteelTop, kSteelBottom);
    c.Fill(
        [](Vec2 p) {
            // A ring round the middle of the cone's wide end, of which only the part to the right
            // of x 0.62 is kept. That leaves a single arc beside the cone.
            const float ring = std::abs(C::Circle(p, Vec2(0.52f, 0.5f), 0.24f)) - 0.035f;
            return std::max(ring, 0.62f - p.x);
        },
        kWhite, kWhiteShade);
}

void Settings(C& c) {
    auto gear = [](Vec2 p) {
        float d = C::Circle(p, Vec2(0.5f), 0.28f);
        for (int i = 0; i < 8; ++i) {
            // Each turn brings another tooth to the top, where the one box is measured. The box
            // starts 0.20 from the centre, well inside the disc of radius 0.28, so the teeth join
            // it without a gap.
            const Vec2 q = C::Rotate(p, Vec2(0.5f), 22.5f + 45.0f * static_cast<float>(i));
            d = std::min(d, C::Box(q, Vec2(0.5f, 0.78f), Vec2(0.07f, 0.08f), 0.02f));
        }
        // The negated circle is positive inside the hole, so max removes it. This has to follow
        // the joining of the teeth, so that it cuts the finished gear.
        return std::max(d, -C::Circle(p, Vec2(0.5f), 0.11f));
    };
    c.Fill(gear, kWhite, kWhiteShade);
}

void Scroll(C& c) {
    c.Shape([](Vec2 p) { return C::Box(p, Vec2(0.5f), Vec2(0.26f, 0.32f), 0.03f); },
            Vec4(1.0f, 0.95f, 0.8f, 1.0f), Vec4(0.92f, 0.82f, 0.6f, 1.0f), false);
    // The sheet runs from 0.18 to 0.82, so each roller is centred on one of its ends and covers
    // the edge.
    for (float y : {0.18f, 0.82f}) {
        c.Shape([y](Vec2 p) { return C::Box(p, Vec2(0.5f, y), Vec2(0.34f, 0.06f), 0.06f); },
                Vec4(0.9f, 0.75f, 0.5f, 1.0f), Vec4(0.75f, 0.55f, 0.32f, 1.0f), false);
    }
    for (float y : {0.38f, 0.5f, 0.62f}) {
        c.Fill([y](Vec2 p) { return C::Box(p, Vec2(0.5f, y), Vec2(0.16f, 0.015f), 0.015f); },
               Vec4(0.6f, 0.45f, 0.3f, 1.0f));
    }
}

// `size` is half the length of a bar, and thickness and rounding follow from it: 0.16 gives a
// cross 0.32 wide with bars about 0.11 thick.
void Plus(C& c, Vec2 at, float size, Vec4 top, Vec4 bottom) {
    c.Shape(
        [at, size](Vec2 p) {
            return std::min(C::Box(p, at, Vec2(size, size * 0.34f), size * 0.12f),
                            C::Box(p, at, Vec2(size * 0.34f, size), size * 0.12f));
        },
        top, bottom, false);
}

void SkillDamage(C& c) {
    // The ten-pointed burst is painted first so that the sword lies on top of it.
    c.Fill([](Vec2 p) { return C::Star(p, Vec2(0.5f), 0.46f, 0.62f, 10); },
           Vec4(1.0f, 0.55f, 0.3f, 0.9f), Vec4(0.95f, 0.25f, 0.2f, 0.9f));
    Sword(c);
}

// The white cross is added at the lower right, over the heart's edge.
void SkillHealth(C& c) {
    Heart(c);
    Plus(c, Vec2(0.72f, 0.28f), 0.16f, kWhite, kWhiteShade);
}

void SkillHeal(C& c) {
    // The same outline as Heart in green, with its cross in the middle, which tells healing from
    // more health.
    c.Shape([](Vec2 p) { return C::Heart(p, Vec2(0.5f, 0.54f), 0.62f); },
            Vec4(0.55f, 1.0f, 0.6f, 1.0f), Vec4(0.15f, 0.7f, 0.35f, 1.0f));
    Plus(c, Vec2(0.5f, 0.52f), 0.15f, kWhite, kWhiteShade);
}

void SkillSpeed(C& c) {
    // Each chevron is two strokes that meet at (x + 0.1, 0.5). The left one is painted first, so
    // the right one's outline lies over it where they touch.
    for (float x : {0.36f, 0.6f}) {
        c.Shape(
            [x](Vec2 p) {
                return std::min(C::Segment(p, Vec2(x - 0.1f, 0.72f), Vec2(x + 0.1f, 0.5f), 0.06f),
                                C::Segment(p, Vec2(x + 0.1f, 0.5f), Vec2(x - 0.1f, 0.28f), 0.06f));
            },
            Vec4(1.0f, 0.95f, 0.5f, 1.0f), Vec4(1.0f, 0.7f, 0.2f, 1.0f), false);
    }
}

void SkillMultishot(C& c) {
    // One level arrow is measured at points turned about (0.18, 0.5), close to its tail, so the
    // three spread out like a fan from there. The level one is painted second and the last one
    // over both.
    for (float deg : {28.0f, 0.0f, -28.0f}) {
        c.Shape(
            [deg](Vec2 p) {
                const Vec2 q = C::Rotate(p, Vec2(0.18f, 0.5f), deg);
                static constexpr std::array<Vec2, 3> head{Vec2(0.66f, 0.42f), Vec2(0.86f, 0.5f),
                                                          Vec2(0.66f, 0.58f)};
                return std::min(C::Polygon(q, head),
                                C::Box(q, Vec2(0.44f, 0.5f), Vec2(0.24f, 0.03f), 0.02f));
            },
            kWhite, kWhiteShade, false);
    }
}

// An arrow from `tail` to `tip` with a head, a shaft and two fins. It is built in its own frame
// so the skill pictures can aim it any way; `scale` sets its thickness, not its length.
float ArrowShape(Vec2 p, Vec2 tail, Vec2 tip, float scale) {
    const Vec2 along = tip - tail;
    const float length = glm::length(along);
    // Tail and tip must differ, or this divides by zero.
    const Vec2 u = along / length;
    const Vec2 d = p - tail;
    // p in the arrow's own frame: x runs across it and y along it from the tail. For an arrow from
    // (0.5, 0.06) straight up, the point (0.6, 0.5) becomes (0.1, 0.44).
    const Vec2 q(d.x * u.y - d.y * u.x, glm::dot(d, u));
    const float headLength = 0.24f * scale;
    const float headHalf = 0.15f * scale;
    const float shaft = 0.048f * scale;
    const float finWidth = 0.1f * scale;
    // Where the head begins. An arrow 0.88 long at scale 1 has it at 0.64; an arrow must be longer
    // than its head or no shaft is left.
    const float base = length - headLength;
    const std::array<Vec2, 3> head{Vec2(-headHalf, base), Vec2(headHalf, base), Vec2(0.0f, length)};
    // The fins start on the centre line, under the shaft, and sweep back towards the tail, so they
    // join the shaft without a gap.
    const std::array<Vec2, 4> leftFin{Vec2(0.0f, 0.2f * scale), Vec2(-finWidth, 0.1f * scale),
                                      Vec2(-finWidth, 0.0f), Vec2(0.0f, 0.09f * scale)};
    const std::array<Vec2, 4> rightFin{Vec2(0.0f, 0.2f * scale), Vec2(finWidth, 0.1f * scale),
                                       Vec2(finWidth, 0.0f), Vec2(0.0f, 0.09f * scale)};
    // The shaft runs a little into the head so the two never show a seam.
    const float shaftEnd = base + 0.02f;
    const float d0 = std::min(
        C::Polygon(q, head),
        C::Box(q, Vec2(0.0f, shaftEnd * 0.5f), Vec2(shaft, shaftEnd * 0.5f), shaft * 0.5f));
    return std::min(d0, std::min(C::Polygon(q, leftFin), C::Polygon(q, rightFin)));
}

// Gives the arrow pictures built on ArrowShape one look: white, outlined, without gloss.
void PaintArrow(C& c, Vec2 tail, Vec2 tip, float scale) {
    c.Shape([tail, tip, scale](Vec2 p) { return ArrowShape(p, tail, tip, scale); }, kWhite,
            kWhiteShade, false);
}

// Side Arrows: the forward shot with one arrow splayed to each side at 45 degrees.
void SkillSideArrows(C& c) {
    constexpr Vec2 origin(0.5f, 0.24f);
    for (float side : {-1.0f, 1.0f}) {
        // (1, 1) is sqrt(2) long, so the factor sqrt(2) / 2 makes dir a unit vector. The distances
        // below are then true lengths, and each side arrow is 0.58 - 0.08 = 0.5 long.
        const Vec2 dir = Vec2(side, 1.0f) * std::numbers::sqrt2_v<float> * 0.5f;
        PaintArrow(c, origin + dir * 0.08f, origin + dir * 0.58f, 0.8f);
    }
    // Drawn last so its outline cuts cleanly across the side arrows' tails.
    PaintArrow(c, Vec2(0.5f, 0.06f), Vec2(0.5f, 0.94f), 1.0f);
}

// Twin Arrows: two parallel shots side by side.
void SkillTwinArrows(C& c) {
    // At scale 1 a head is 0.3 wide, so the two cover 0.15 to 0.45 and 0.55 to 0.85. Their
    // outlines take 0.09 of the gap between them, so a wider head would make them touch.
    for (float x : {0.3f, 0.7f}) {
        PaintArrow(c, Vec2(x, 0.06f), Vec2(x, 0.94f), 1.0f);
    }
}

// "x2" on a gold coin-like badge, for pictures that mean "twice".
void TwiceBadge(C& c, Vec2 at, float radius) {
    c.Shape([at, radius](Vec2 p) { return C::Circle(p, at, radius); }, kGoldTop, kGoldBottom);
    // All measures follow from the radius, so the badge can be resized freely: 0.2 gives h 0.084
    // and a stroke of 0.024 to each side.
    const float h = radius * 0.42f;
    const float stroke = radius * 0.12f;
    const Vec2 cross = at + Vec2(-radius * 0.38f, -radius * 0.06f);
    const Vec2 two = at + Vec2(radius * 0.34f, 0.0f);
    c.Fill(
        [=](Vec2 p) {
            const float x = std::min(
                C::Segment(p, cross + Vec2(-h, h) * 0.7f, cross + Vec2(h, -h) * 0.7f, stroke),
                C::Segment(p, cross + Vec2(-h, -h) * 0.7f, cross + Vec2(h, h) * 0.7f, stroke));
            // The 2: an open hook over a slanted stroke and a flat foot.
            const Vec2 hook = two + Vec2(0.0f, h * 0.45f);
            // The min lets the ring through where it is above its centre or far enough to the
            // right, so only the lower left quarter is cut away. That opens the hook.
            const float arc = std::max(std::abs(C::Circle(p, hook, h * 0.55f)) - stroke,
                                       std::min(hook.y - p.y, hook.x - p.x + h * 0.1f));
            const Vec2 foot = two + Vec2(-h * 0.6f, -h);
            // Runs from the hook's right side down to the left end of the foot, where the level
            // stroke below takes over.
            const float slant = C::Segment(p, hook + Vec2(h * 0.5f, -h * 0.12f), foot, stroke);
            const float base = C::Segment(p, foot, foot + Vec2(h * 1.25f, 0.0f), stroke);
            return std::min(x, std::min(arc, std::min(slant, base)));
        },
        C::kInk);
}

// Double Volley: a second arrow following the first along the same line, marked "x2".
void SkillDoubleVolley(C& c) {
    constexpr float x = 0.35f;
    PaintArrow(c, Vec2(x, 0.06f), Vec2(x, 0.5f), 1.0f);
    // Starts where the first arrow ends and is painted after it, so its tail and outline lie over
    // the first one's tip.
    PaintArrow(c, Vec2(x, 0.5f), Vec2(x, 0.94f), 1.0f);
    // The badge's outline reaches left to 0.485 and the arrowheads right to 0.50, so the badge
    // goes on last to stay whole.
    TwiceBadge(c, Vec2(0.73f, 0.27f), 0.2f);
}

// Stands in for skill names in which Paint finds no word it knows.
void SkillGeneric(C& c) {
    c.Shape([](Vec2 p) { return C::Star(p, Vec2(0.5f, 0.48f), 0.4f, 0.5f, 4); },
            Vec4(0.8f, 0.9f, 1.0f, 1.0f), Vec4(0.5f, 0.6f, 1.0f, 1.0f));
}

// A plain function pointer is enough, since the painters capture nothing, and it lets the table be
// built at compile time.
struct Entry {
    std::string_view name;
    void (*paint)(C&);
};

// One painter may serve several names, as Sword does. The size must match the number of rows: a
// larger one would compile but leave entries with an empty name and a null painter at the end.
constexpr std::array<Entry, 38> kIcons{{
    {"coin", Coin},
    {"energy", Energy},
    {"pause", Pause},
    {"play", Play},
    {"joystick_base", JoystickBase},
    {"joystick_handle", JoystickHandle},
    {"heart", Heart},
    {"sword", Sword},
    {"weapon", Sword},
    {"helmet", Helmet},
    {"ring", Ring},
    {"belt", Belt},
    {"arrow", Arrow},
    {"gem", Gem},
    {"vignette", Vignette},
    {"star", Star},
    {"lock", Lock},
    {"level_done", LevelDone},
    {"level_current", LevelCurrent},
    {"level_locked", LevelLocked},
    {"chest", Chest},
    {"gate", Gate},
    {"close", Close},
    {"toggle_on", ToggleOn},
    {"toggle_off", ToggleOff},
    {"music", Music},
    {"sound", Sound},
    {"settings", Settings},
    {"scroll", Scroll},
    {"skill_damage", SkillDamage},
    {"skill_health", SkillHealth},
    {"skill_maxhp", SkillHealth},
    {"skill_heal", SkillHeal},
    {"skill_speed", SkillSpeed},
    {"skill_multishot", SkillMultishot},
    {"skill_diagonal", SkillSideArrows},
    {"skill_front", SkillTwinArrows},
    {"skill_multi", SkillDoubleVolley},
}};

// Copies the names out of kIcons at compile time, so an icon added there is listed without a
// second table to keep in step.
constexpr std::array<std::string_view, kIcons.size()> MakeNames() {
    std::array<std::string_view, kIcons.size()> names{};
    for (size_t i = 0; i < kIcons.size(); ++i) {
        names[i] = kIcons[i].name;
    }
    return names;
}

constexpr std::array<std::string_view, kIcons.size()> kNames = MakeNames();

// True when one of the words occurs anywhere in the name, even inside a longer word: "hp" is found
// in "skill_maxhp". Only the name is lowered, so the words must be given in lower case. A word
// longer than the name is not tried.
bool Mentions(std::string_view name, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        // Case-insensitive: skill names come from data in any case.
        for (size_t i = 0; i + w.size() <= name.size(); ++i) {
            bool match = true;
            for (size_t k = 0; k < w.size() && match; ++k) {
                const char a = name[i + k];
                const char lower = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
                match = lower == w[k];
            }
            if (match) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The list is built at the first call, own names first and item names after them. The span points
// into a static vector, so it stays good after the call returns.
std::span<const std::string_view> IconLibrary::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all(kNames.begin(), kNames.end());
        // Begin and end come from two separate calls, so ItemIcons::Names must give the same range
        // each time.
        all.insert(all.end(), ItemIcons::Names().begin(), ItemIcons::Names().end());
        return all;
    }();
    return names;
}

// Exact names win over the word search: "skill_multishot" gets its own painter from the table,
// though the search would stop at "multi" and paint the double volley. False means that the tables
// do not hold the name and it does not begin with skill_.
bool IconLibrary::Paint(std::string_view name, IconCanvas& canvas) {
    for (const Entry& e : kIcons) {
        if (e.name == name) {
            e.paint(canvas);
            return true;
        }
    }
    if (ItemIcons::Paint(name, canvas)) {
        return true;
    }
    // The prefix must be in lower case, unlike the words after it.
    if (!name.starts_with("skill_")) {
        return false;
    }
    // "health" first: it contains "heal".
    if (Mentions(name, {"health", "hp", "life"})) {
        SkillHealth(canvas);
    } else if (Mentions(name, {"heal"})) {
        SkillHeal(canvas);
    } else if (Mentions(name, {"damage", "attack", "power", "strength"})) {
        SkillDamage(canvas);
    } else if (Mentions(name, {"speed", "fast", "rate", "haste"})) {
        SkillSpeed(canvas);
    } else if (Mentions(name, {"diagonal", "side"})) {
        // Direction words are tried before "arrow" and "shot", which such names may also contain:
        // "skill_side_arrow" has to end here and not in the fan of arrows.
        SkillSideArrows(canvas);
    } else if (Mentions(name, {"front", "twin", "parallel"})) {
        SkillTwinArrows(canvas);
    } else if (Mentions(name, {"multi", "double", "volley", "repeat"})) {
        // Likewise ahead of "shot", so that "skill_double_shot" shows the volley.
        SkillDoubleVolley(canvas);
    } else if (Mentions(name, {"arrow", "shot", "back"})) {
        SkillMultishot(canvas);
    } else {
        // Any other skill still gets a picture, so a new one in the data does not come out blank.
        SkillGeneric(canvas);
    }
    return true;
}

}  // namespace app
