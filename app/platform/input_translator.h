#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace app {

// Turns SDL input into the engine's pointer events (screen pixels, origin bottom-left, y up,
// in drawable pixels so high-DPI windows hit where they look). The mouse is a pointer; fingers
// go to the platform, where the first one down is the touch pointer and the rest are ignored
// until it lifts; the mouse events SDL makes up from touches are ignored, and so are the
// finger events it makes up from a mouse;
// WASD and the arrow keys hold a synthetic pointer on the joystick's zone, so the keyboard
// drives the stick through the same path as a thumb; Escape (and a phone's back key) taps the
// "PauseButton". A game controller does the same: its left stick holds that pointer (WASD wins
// while a key is held), Start taps the "PauseButton" and A confirms, tapping the first shown
// of the buttons that move the game on ("NextButton" of a result panel, "PlayButton", the first
// "SkillButton").
class InputTranslator {
public:
    static constexpr int kMousePointer = 0;
    static constexpr int kKeyboardPointer = 9;  // the last touch slot the UI keeps

    explicit InputTranslator(engine::Engine& engine) : engine_(engine) {}

    // Window size in points and drawable size in pixels, for the coordinate conversion.
    void SetScale(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Where the game's screen lies in the drawable (letterboxed); pointers are given relative
    // to its lower-left corner. The whole drawable until set.
    void SetPlayArea(int x, int y) {
        areaX_ = static_cast<float>(x);
        areaY_ = static_cast<float>(y);
    }
    // True when the event was input this translator used.
    bool Handle(const SDL_Event& event);
    // Once per frame before Engine::Frame: moves the keyboard pointer with the held keys.
    void Update();
    // Lets go of everything (focus lost).
    void ReleaseAll();

    // Window points to engine screen pixels.
    engine::Vec2 FromWindow(float x, float y) const;

private:
    enum Direction { kLeft, kRight, kUp, kDown, kDirections };

    void Queue(int kind, int pointerId, engine::Vec2 position);
    bool HandleKey(const SDL_KeyboardEvent& key, bool down);
    bool HandleController(const SDL_Event& event);
    void PressPause();
    // Taps the shown, interactable element of that name; false when there is none.
    bool Tap(const char* name);
    // Where the keyboard's pointer goes down, and how far it reaches.
    bool JoystickZone(engine::Vec2& center, float& radius);

    engine::Engine& engine_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int drawableHeight_ = 1;
    int drawableWidth_ = 1;
    float areaX_ = 0.0f;
    float areaY_ = 0.0f;
    bool mouseDown_ = false;
    engine::Vec2 mouseLast_{0.0f};
    std::array<bool, kDirections> held_{};
    engine::Vec2 padStick_{0.0f};  // -1..1, y up
    bool keyboardDown_ = false;
    engine::Vec2 keyboardCenter_{0.0f};
    float keyboardRadius_ = 1.0f;
    engine::Vec2 keyboardLast_{0.0f};
};

}  // namespace app
