/*
 * Builds a JSON tree from live objects by walking the hierarchy top down. Dump adds the clock
 * values and describes two scenes, DescribeScene starts at each of a scene's roots, and
 * DescribeObject writes one object and then calls itself for the objects below it. Each call
 * returns its own finished value, which the caller moves into the parent's array.
 */
#include "engine/core/inspector.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

nlohmann::json Vec(const Vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace

nlohmann::json Inspector::DescribeObject(const GameObject& object) {
    const Transform& t = object.GetTransform();
    nlohmann::json o;
    o["name"] = object.Name();
    o["active"] = object.ActiveSelf();
    o["activeInHierarchy"] = object.ActiveInHierarchy();
    o["layer"] = object.Layer();
    o["position"] = Vec(t.Position());
    o["localPosition"] = Vec(t.LocalPosition());
    o["rotation"] = Vec(t.EulerAnglesWorld());
    // Scale is relative to the parent while the rotation above is in world space, so these fields
    // alone do not rebuild a world pose under a scaled parent.
    o["scale"] = Vec(t.LocalScale());
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        // Starts as an object because a default json value is null; a component that describes
        // nothing still shows {} under "fields".
        nlohmann::json d = nlohmann::json::object();
        c->Describe(d);
        nlohmann::json entry;
        entry["type"] = std::string(c->TypeName());
        entry["enabled"] = c->Enabled();
        entry["fields"] = std::move(d);
        comps.push_back(std::move(entry));
    }
    o["components"] = std::move(comps);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : t.Children()) {
        // The recursion goes as deep as the hierarchy does, inactive objects included.
        children.push_back(DescribeObject(child->GetGameObject()));
    }
    o["children"] = std::move(children);
    return o;
}

nlohmann::json Inspector::DescribeScene(const Scene& scene) {
    nlohmann::json s;
    s["name"] = scene.Name();
    nlohmann::json roots = nlohmann::json::array();
    for (const GameObject* root : scene.Roots()) {
        roots.push_back(DescribeObject(*root));
    }
    s["objects"] = std::move(roots);
    return s;
}

nlohmann::json Inspector::Dump(Engine& engine) {
    nlohmann::json d;
    const Time& t = engine.GetTime();
    d["frame"] = t.frameCount;
    d["time"] = t.time;
    d["timeScale"] = t.timeScale;
    d["scene"] = DescribeScene(engine.ActiveScene());
    d["persistent"] = DescribeScene(engine.PersistentScene());
    return d;
}

}  // namespace engine
