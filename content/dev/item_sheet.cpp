/*
 * Lays out a picture sheet on a canvas for checking item art by eye. Build walks the loaded item
 * data once, sorts each item into the row of its group and lets Tile place the picture and its
 * caption. A fixed last row shows the rune materials, which are named from the groups rather than
 * looked up in the data.
 */
#include "content/dev/item_sheet.h"

#include <array>
#include <string>

#include "content/kit/game_assets.h"
#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/item_base.h"

namespace content {

namespace {

using engine::Vec2;

constexpr float kCell = 250.0f;
constexpr float kPicture = 200.0f;
constexpr float kTop = -230.0f;

void Tile(engine::Engine& e, engine::GameObject& canvas, const std::string& picture,
          const std::string& caption, int column, int row) {
    // Columns step by 250 and are centred for four: column 0 is at x = -375 and column 3 at 375.
    // Rows step down by 310, the extra 60 leaving space for the caption, so row 4 is at y = -1470.
    const Vec2 at(-1.5f * kCell + static_cast<float>(column) * kCell,
                  kTop - static_cast<float>(row) * (kCell + 60.0f));
    engine::GameObject* image =
        UiBuilder::Element(e, canvas, picture.c_str(), Vec2(0.5f, 1.0f), at, Vec2(kPicture));
    UiBuilder::AddImage(*image, picture.c_str(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    engine::GameObject* label =
        UiBuilder::Element(e, canvas, "Caption", Vec2(0.5f, 1.0f),
                           at - Vec2(0.0f, 0.5f * kPicture + 30.0f), Vec2(kCell, 50.0f));
    UiBuilder::AddLabel(*label, caption, 28.0f, palette::kCream);
}

}  // namespace

void ItemSheet::Register(engine::Engine& engine) {
    engine.Scenes().Register(kName, [](engine::Engine& e, engine::Scene& s) { Build(e, s); });
}

void ItemSheet::Build(engine::Engine& e, engine::Scene& /*scene*/) {
    e.CreateObject("Main Camera")->AddComponent<engine::Camera>()->backgroundColor =
        engine::Color(0.10f, 0.11f, 0.18f, 1.0f);
    engine::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();

    constexpr std::array<const char*, 4> groups{"Weapon", "Helmet", "Ring", "Belt"};
    // The next free column of each group, all starting at zero.
    std::array<int, 4> columns{};
    for (const auto& item : GameAssets::Of(e).Data().items) {
        for (size_t g = 0; g < groups.size(); ++g) {
            if (item->itemGroup == groups[g]) {
                // The column is used and then advanced, so the second helmet goes to column 1 of
                // row 1. Rows don't wrap: a fifth item lands at x = 625. Items of other groups are
                // left out.
                Tile(e, *canvas, item->itemImage, item->itemName, columns[g]++,
                     static_cast<int>(g));
            }
        }
    }
    // The runes a run's scrolls become, on the last row.
    for (size_t g = 0; g < groups.size(); ++g) {
        // Gives names such as "Weapon_Rune_", used both as the picture's name and as the caption.
        const std::string material = std::string(groups[g]) + "_Rune_";
        Tile(e, *canvas, material, material, static_cast<int>(g), 4);
    }
}

}  // namespace content
