/*
 * Adds particle systems to objects from short lists of optional settings. AddParticles is the
 * base: it creates the component and overwrites only the fields that a list names. The
 * self-removing burst is a preset passed through it, while the upward emitter only prepares a
 * turned child object on which a caller can then add particles.
 */
#include "content/templates/effect_builder.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace content {

namespace {

// Tests whether a setting is present, not its value, so false and zero are written too: a looping
// of false turns looping off, while a missing one leaves the default.
template <typename T>
void Apply(T& field, const std::optional<T>& setting) {
    if (setting) {
        field = *setting;
    }
}

}  // namespace

// A setting added to Particles also needs a line here, otherwise it would be accepted in lists and
// silently have no effect. The returned pointer lets a caller play the system later, as the flyer
// does with its laser.
engine::ParticleSystem* EffectBuilder::AddParticles(engine::GameObject& object,
                                                    const Particles& settings) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    Apply(particles->duration, settings.duration);
    Apply(particles->looping, settings.looping);
    Apply(particles->playOnAwake, settings.playOnAwake);
    Apply(particles->startLifetime, settings.startLifetime);
    Apply(particles->startSpeed, settings.startSpeed);
    Apply(particles->startSize, settings.startSize);
    Apply(particles->startColor, settings.startColor);
    Apply(particles->fadeOut, settings.fadeOut);
    Apply(particles->burstCount, settings.burstCount);
    Apply(particles->rateOverTime, settings.rateOverTime);
    Apply(particles->gravityModifier, settings.gravityModifier);
    Apply(particles->shape, settings.shape);
    Apply(particles->shapeAngle, settings.shapeAngle);
    Apply(particles->shapeRadius, settings.shapeRadius);
    Apply(particles->maxParticles, settings.maxParticles);
    Apply(particles->stopAction, settings.stopAction);
    return particles;
}

engine::ParticleSystem* EffectBuilder::AddSelfRemovingBurst(engine::GameObject& object,
                                                            const Burst& burst) {
    // The count serves as burst and as cap, so a count of 12 emits 12 particles and has room for
    // exactly those. Because the object destroys itself when the system stops, pointers to it must
    // not be kept past that moment.
    return AddParticles(object, {.duration = 0.1f,
                                 .looping = false,
                                 .playOnAwake = true,
                                 .startLifetime = burst.startLifetime,
                                 .startSpeed = burst.startSpeed,
                                 .startSize = burst.startSize,
                                 .startColor = burst.startColor,
                                 .burstCount = burst.count,
                                 .gravityModifier = burst.gravityModifier,
                                 .shapeRadius = burst.shapeRadius,
                                 .maxParticles = burst.count,
                                 .stopAction = engine::StopAction::Destroy});
}

engine::GameObject* EffectBuilder::UpwardEmitter(engine::GameObject& parent, std::string name,
                                                 const engine::Vec3& localPosition) {
    engine::GameObject* emitter =
        parent.GetEngine().CreateObject(std::move(name), &parent.GetTransform());
    emitter->GetTransform().SetLocalPosition(localPosition);
    // The turn is local, so up means the parent's up and a tilted parent tilts the stream. Using a
    // child leaves the parent's own rotation alone.
    emitter->GetTransform().SetLocalRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
    return emitter;
}

}  // namespace content
