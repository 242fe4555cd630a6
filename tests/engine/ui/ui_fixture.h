/*
 * Gives UI tests an engine with one canvas, a short way to lay out elements on it, and a record of
 * the pointer events they receive. A test builds objects with Element, attaches a Probe where it
 * wants to listen, sends pointers, and then compares the journal with the expected sequence. The
 * journal is shared by the fixture's probes, so it also shows the order of events between
 * different objects.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

// The defaults make a 100 x 100 element centred on its parent, so a test names just the fields
// that differ. Designated initialisers must follow the order of declaration here.
struct Layout {
    engine::Vec2 anchorMin{0.5f};
    engine::Vec2 anchorMax{0.5f};
    engine::Vec2 pivot{0.5f};
    engine::Vec2 size{100.0f};
    engine::Vec2 position{0.0f};
};

inline engine::RectTransform* AddRect(engine::GameObject* o, const Layout& l) {
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(l.anchorMin, l.anchorMax);
    rt->SetPivot(l.pivot);
    rt->SetSizeDelta(l.size);
    rt->SetAnchoredPosition(l.position);
    return rt;
}

// Writes every pointer call into a shared journal as "name:Kind".
class Probe : public engine::Component, public engine::PointerHandler {
public:
    ONETHUMB_COMPONENT(Probe)
    Probe(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void OnPointerDown(const engine::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(const engine::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(const engine::PointerEventData& d) override { Note("Click", d); }
    void OnBeginDrag(const engine::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(const engine::PointerEventData& d) override { Note("Drag", d); }
    void OnEndDrag(const engine::PointerEventData& d) override { Note("EndDrag", d); }
    // The Drag type stands for the whole gesture: a probe with dragOnly set still gets the begin
    // and end calls, but no down, up or click.
    bool Handles(engine::PointerEventType type) const override {
        return dragOnly ? type == engine::PointerEventType::Drag : true;
    }

    bool dragOnly = false;
    std::vector<engine::PointerEventData> received;

private:
    // Both lists grow in the same call, so with a single probe and an uncleared journal,
    // received[i] belongs to journal[i].
    void Note(const char* kind, const engine::PointerEventData& d) {
        journal_.push_back(name_ + ":" + kind);
        received.push_back(d);
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

// An engine with one screen canvas; helpers to build elements and send pointers.
class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 1080, int height = 1920) {
        engine.SetScreenSize(width, height);
        engine.GetLog().SetEcho(false);
        // Captured log lines let a test look for a message afterwards, while echo is off.
        engine.GetLog().StartCapture();
        canvasObject = engine.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    engine::UISystem& Ui() { return engine.GetSystem<engine::UISystem>(); }

    // The parent must not be null, as its transform is taken at once. With image set to false the
    // element has a rectangle but nothing for a touch to hit; it can still receive events that
    // bubble up from a child.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                const Layout& l, bool image = true) {
        engine::GameObject* o = engine.CreateObject(name, &parent->GetTransform());
        AddRect(o, l);
        if (image) {
            o->AddComponent<engine::Image>();
        }
        return o;
    }

    Probe* AddProbe(engine::GameObject* o) { return o->AddComponent<Probe>(journal, o->Name()); }

    // Goes straight to the UI system, with no frame needed. Use a fresh id while an earlier
    // pointer is still down.
    void Send(engine::PointerEvent::Kind kind, engine::Vec2 at, int id = 0) {
        Ui().HandlePointer(engine::PointerEvent{kind, id, at});
    }
    void Down(engine::Vec2 at, int id = 0) { Send(engine::PointerEvent::Kind::Down, at, id); }
    void MoveTo(engine::Vec2 at, int id = 0) { Send(engine::PointerEvent::Kind::Move, at, id); }
    void Up(engine::Vec2 at, int id = 0) { Send(engine::PointerEvent::Kind::Up, at, id); }
    void Tap(engine::Vec2 at, int id = 0) {
        Down(at, id);
        Up(at, id);
    }

    engine::Engine engine;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> journal;
};

}  // namespace uitest
