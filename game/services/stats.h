#pragma once

namespace game {

// Equipment totals carried from the menu into a run.
struct Stats {
    float attackDamage = 0.0f;
    float charachterHP = 0.0f;
    float characterDefense = 0.0f;
    float attackSpeed = 0.0f;  // carried along; no run behaviour reads it
};

}  // namespace game
