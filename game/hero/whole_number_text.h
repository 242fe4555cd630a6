#pragma once

#include <string>

namespace game {

// A number as health bars and damage texts show it: rounded to a whole number with halves
// going away from zero, no decimals, no digit grouping ("8" for 7.5, "0" for 0.2).
std::string WholeNumberText(float value);

}  // namespace game
