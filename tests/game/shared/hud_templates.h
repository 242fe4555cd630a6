#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace gametest {

// The hero's health bar as the content builds it: the bar, a filler image and a count label.
void RegisterHeroBarTemplate(engine::Engine& e, const char* name);
// A floating damage number: the text behaviour, its canvas group and a label child.
void RegisterDamageTextTemplate(engine::Engine& e, const char* name);

}  // namespace gametest
