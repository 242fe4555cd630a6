#pragma once

namespace app {

// What one autoplay run came to.
struct RunRecord {
    bool won = false;
    bool timedOut = false;  // the run hit the frame cap; counted as lost
    double gameSeconds = 0.0;
    int roomsCleared = 0;
    int kills = 0;
    int gold = 0;
    float damageTaken = 0.0f;
};

}  // namespace app
