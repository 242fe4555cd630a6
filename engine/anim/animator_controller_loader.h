#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animator_types.h"

namespace engine {

// Reads a controller from JSON. The form (unknown keys are errors, to catch typos):
// {
//   "name": "Hero", "defaultState": "Idle",
//   "parameters": [ {"name": "isRunning", "type": "bool", "defaultValue": false},
//                   {"name": "AttackSpeed", "type": "float", "defaultValue": 1},
//                   {"name": "Die", "type": "trigger"} ],
//   "states": [ {"name": "Shoot", "clip": "Shoot", "length": 0.6, "loop": true, "speed": 1,
//                "speedParameter": "AttackSpeed",
//                "events": [ {"time": 0.5, "function": "ParentAttack"} ]} ],
//   "transitions": [ {"from": "*", "to": "Die",
//                     "conditions": [ {"parameter": "Die", "mode": "trigger"} ]},
//                    {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.1} ]
// }
// Condition modes: "true", "false" (bools), "greater", "less" with "threshold" (floats),
// "trigger". Errors read "<source>: <entry>: <reason>".
class AnimatorControllerLoader {
public:
    static AnimatorControllerResult FromText(std::string_view text, std::string_view source);
    static AnimatorControllerResult FromJson(const nlohmann::json& json, std::string_view source);
};

}  // namespace engine
