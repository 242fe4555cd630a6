/*
 * Shows a health bar while the active room holds a living, awake boss, and a title banner when a
 * new one appears. Each Update searches the room again and compares the result with the remembered
 * boss and the shown state, so titles and bar visibility change only when needed. The banner has
 * its own countdown and can outlast the bar.
 */
#include "game/run/boss_bar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/enemies/boss_mark.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/run/room_base.h"
#include "game/run/world_manager.h"
#include "game/services/manager_provider.h"

namespace game {

void BossBar::Start() {
    Show(false);
    if (engine::GameObject* b = banner.Get()) {
        b->SetActive(false);
    }
}

EnemyBase* BossBar::FindBoss() const {
    // Looked up quietly: a scene without the run's services simply has no boss to show.
    ManagerProvider* provider = ManagerProvider::Find(GetEngine());
    WorldManager* world = provider != nullptr ? provider->worldManager.Get() : nullptr;
    RoomBase* room = world != nullptr ? world->GetActiveRoomUnit().room.Get() : nullptr;
    if (room == nullptr || room->enemyList == nullptr) {
        return nullptr;
    }
    // The first live entry with a BossMark wins; destroyed entries give null and are passed over.
    for (const auto& ref : *room->enemyList) {
        EnemyBase* enemy = ref.Get();
        if (enemy != nullptr && enemy->GetGameObject().GetComponent<BossMark>() != nullptr) {
            return enemy;
        }
    }
    return nullptr;
}

void BossBar::Show(bool show) {
    shown = show;
    if (engine::GameObject* b = bar.Get()) {
        b->SetActive(show);
    }
}

void BossBar::Update() {
    EnemyBase* found = FindBoss();
    const EnemyMovementBase* movement = found != nullptr ? found->movementBase.Get() : nullptr;
    // Awake: its room has woken it (its movement runs).
    const bool awake = found != nullptr && found->enemyStats.currentHealth > 0.0f &&
                       (movement == nullptr || movement->Enabled());
    // `boss` is kept when the bar hides, so the same boss waking again does not replay its banner.
    if (awake && boss.Get() != found) {
        boss = found;
        // Not null, since FindBoss returns only enemies that carry a BossMark.
        const BossMark* mark = found->GetGameObject().GetComponent<BossMark>();
        if (engine::Label* label = title.Get()) {
            label->text = mark->title;
        }
        if (engine::Label* label = bannerTitle.Get()) {
            label->text = mark->title;
        }
        bannerLeft = bannerSeconds;
        if (engine::GameObject* b = banner.Get()) {
            b->SetActive(true);
        }
    }
    if (awake != shown) {
        Show(awake);
    }
    if (awake) {
        if (engine::Image* image = fill.Get()) {
            // The floor prevents division by zero; 30 of 120 health fills 0.25 of the bar.
            const float max = std::max(found->enemyStats.maxHealth, 1e-6f);
            image->fillAmount = std::clamp(found->enemyStats.currentHealth / max, 0.0f, 1.0f);
        }
    }
    if (bannerLeft > 0.0f) {
        // Unscaled time keeps the banner counting down while game time is slowed or stopped.
        bannerLeft -= GetEngine().GetTime().unscaledDeltaTime;
        // The last third is the fade: with bannerSeconds at 3, alpha stays 1 until one second is
        // left and is 0.5 at half a second.
        const float fade = bannerSeconds / 3.0f;
        if (engine::CanvasGroup* group = bannerGroup.Get()) {
            group->SetAlpha(std::clamp(bannerLeft / std::max(fade, 1e-6f), 0.0f, 1.0f));
        }
        if (bannerLeft <= 0.0f) {
            if (engine::GameObject* b = banner.Get()) {
                b->SetActive(false);
            }
        }
    }
}

void BossBar::Describe(nlohmann::json& out) const {
    out["shown"] = shown;
    out["bannerShown"] = bannerLeft > 0.0f;
}

}  // namespace game
