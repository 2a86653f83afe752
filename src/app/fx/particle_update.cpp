/*
 * Moves and draws the particles of an emitter, one step at a time. UpdateParticles ages them,
 * removes those past their lifespan, has UpdateParticle set the rest from curves read at their
 * share of life, and has DrawParticle push a quad for each to the renderer. The renderer is
 * emptied first, so it holds the latest step only.
 */
#include <algorithm>

#include "app/fx/particle_emitter.h"
#include "app/fx/ui_fx_particle_renderer.h"
#include "core/collections/lists.h"

namespace tsr {
namespace {

Vec2 EvaluatePair(const CurvePair& curves, float time) {
    return {curves[0].Evaluate(time), curves[1].Evaluate(time)};
}

}  // namespace

void ParticleEmitter::UpdateParticles(float deltaTime) {
    particleRenderer->ResetAndAssertCapacity(GetParticleCount());
    const Matrix4x4 parent = GetParentTransform();
    for (int i = 0; i < GetParticleCount();) {
        ParticleInstance& live = particles[i];
        live.age += deltaTime;
        if (live.age > live.lifespan) {
            // The index stays where it is, because the removal brings another particle to this
            // place or ends the list here.
            ListExtension::RemoveAtPushBack(particles, i);
            continue;
        }
        UpdateParticle(live, deltaTime);
        // Without a sprite the particles still age and move. DrawParticle must not be called then,
        // as it dereferences the sprite.
        if (particleRenderer->GetSprite()) {
            DrawParticle(live, parent);
        }
        ++i;
    }
}

void ParticleEmitter::UpdateParticle(ParticleInstance& live, float deltaTime) const {
    const float age = live.GetAgePercent();
    Vec3 acceleration = Evaluate(particle.acceleration, age) +
                        Direction(live.linearVelocity) * particle.linearAcceleration.Evaluate(age);
    acceleration.y += gravityConstant * particle.gravityScalar.Evaluate(age);
    // The velocity changes before the position does, so the move below already uses this step's
    // acceleration and friction.
    live.linearVelocity += acceleration * deltaTime;
    live.angularVelocity += GetRandom(particle.angularAcceleration, age) * deltaTime;
    // Friction is for each step, whatever its length; the effects are tuned to that.
    live.linearVelocity *= 1 - Clamp01(particle.linearFriction.Evaluate(age));
    live.angularVelocity *= 1 - Clamp01(particle.angularFriction.Evaluate(age));

    // A snapped axis holds only the position. The velocity keeps its share along that axis and is
    // passed whole to the rotation below.
    const Vec3 freeAxes(1, snapParticlesToEmitterY ? 0 : 1, snapParticlesToEmitterZ || instance.forceSnapZ ? 0 : 1);
    live.position += live.linearVelocity * freeAxes * deltaTime;
    live.rotation = particle.alignParticlesToVelocity ? ComputeRotationBasedOnVelocity(live.linearVelocity)
                                                      : live.rotation + live.angularVelocity * deltaTime;

    live.uniformScale = particle.uniformScale.Evaluate(age) * live.initialScale;
    live.nonUniformScale = EvaluatePair(particle.nonUniformScale, age);
    live.localTranslation = EvaluatePair(particle.localOrigin, age);
    float alpha = particle.color[3].Evaluate(age);
    if (ShouldAlphaClamp()) {
        alpha = Clamp(alpha, alphaClamp[0].Evaluate(age), alphaClamp[1].Evaluate(age));
    }
    const auto channel = [&](int index) { return Clamp01(particle.color[index].Evaluate(age)); };
    live.color = {channel(0), channel(1), channel(2), Clamp01(alpha)};
    live.uvScale = EvaluatePair(particle.uvScale, age);
    live.uvOffset = EvaluatePair(particle.uvOffset, age);
}

// Constant limits of 0 and 1 are skipped, since the alpha is clamped to that range anyway. A curve
// without keys turns the clamp off.
bool ParticleEmitter::ShouldAlphaClamp() const {
    const std::vector<Keyframe>& low = alphaClamp[0].Keys();
    const std::vector<Keyframe>& high = alphaClamp[1].Keys();
    if (low.empty() || high.empty()) {
        return false;
    }
    return low.size() > 1 || high.size() > 1 || low[0].value != 0 || high[0].value != 1;
}

// A quad is flat and the view looks along z, so once its place is known the rest is done in the plane.
void ParticleEmitter::DrawParticle(const ParticleInstance& live, const Matrix4x4& parent) const {
    Affine frame{Vec2(parent[0]), Vec2(parent[1]), Vec2(parent * Vec4(live.position, 1))};
    if (live.mirrorX || live.mirrorY) {
        const Vec2 flip(live.mirrorX ? -1 : 1, live.mirrorY ? -1 : 1);
        const Vec2 centre = Vec2(EmitterPosition()) / worldScale;
        // Mirrors about the emitter. With its centre at 3, a point at 5 becomes -5 and the shift
        // of 6 brings it to 1. The centre is divided by the world scale because that is applied
        // only at the end.
        frame = Affine::Translation(centre - centre * flip) * Affine::Scaling(flip) * frame;
    }
    if (particleScaleAndRotationTransformIndependant) {
        // Keeps the place, mirrored or not, and drops the parent's turn and scale along with the
        // flip of the picture.
        frame = Affine::Translation(frame.origin);
    }
    frame = frame * Affine::Rotation(live.rotation * kRadiansPerDegree) *
            Affine::Scaling(live.nonUniformScale * live.uniformScale);
    if (live.reflection.w != 0 && !particleScaleAndRotationTransformIndependant) {
        // Maps x to w * x + (1 - w) * reflection.x. With w at -1 and reflection.x at 0.5, 0 and 1
        // change places.
        frame = frame * Affine{{live.reflection.w, 0}, {0, 1}, {live.reflection.x * (1 - live.reflection.w), 0}};
    }
    // The renderer draws the sprite at its own size, and the picture's shorter side is to span one unit.
    const Sprite& sprite = *particleRenderer->GetSprite();
    // A sprite of 400 by 200 pixels at 100 per unit would be drawn 4 by 2 units; the factor 100 /
    // 200 makes it 2 by 1.
    const float shorter = std::min(sprite.Size().x, sprite.Size().y);
    // The local translation stands inside the frame, so it turns and grows with the particle.
    frame = Affine::Scaling(Vec2(worldScale)) * frame * Affine::Translation(live.localTranslation) *
            Affine::Scaling(Vec2(sprite.pixelsPerUnit / shorter));
    particleRenderer->PushInstance(frame, live.uvOffset, live.uvScale, live.color);
}

}  // namespace tsr
