/*
 * Runs an emitter through a play: it keeps the transforms in FX units, starts births and updates,
 * and makes the renderer and the material. PlayFX resets the shared instance and sets the status
 * to active, without which UpdateFX does nothing. UpdateFX first rebuilds transformInFxSpace, then
 * moves the parent transforms on by a step, then emits, and lastly updates the particles, so that
 * each stage reads the values of the same step. EndFX clears the particles and ends the play. The
 * coordinate space decides which transform the particles stand under.
 */
#include "app/fx/particle_emitter.h"

#include <map>

#include <glm/gtc/quaternion.hpp>

#include "app/fx/fx_manager.h"
#include "app/fx/particle_emitter_sprite_loader.h"
#include "app/fx/ui_fx_particle_renderer.h"
#include "assets/sprites/sprite_loader_manager.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/scene/scene_object.h"

namespace tsr {
namespace {

using namespace MatrixExtension;

constexpr float kShortestLength = 1e-5f;

Matrix4x4 TurnAboutZ(float degrees) {
    return CreateRotationZ(-degrees);
}

Matrix4x4 Placed(Matrix4x4 matrix, Vec3 position) {
    SetTranslation(matrix, position);
    return matrix;
}

Matrix4x4 WithoutScale(Matrix4x4 matrix) {
    for (int axis = 0; axis < 3; ++axis) {
        matrix[axis] = Vec4(Normalized(Vec3(matrix[axis])), 0);
    }
    return matrix;
}

}  // namespace

TSR_ENUM(CoordinateSpace, World, Local, LocalTranslationWithWorldRotation, WorldTranslationWithLocalRotation);
TSR_ENUM(EmitterShape, Point, Line, Box, Sphere);
TSR_ENUM(RotationAlignmentMode, AlignToEmitAngle, NoAlignment);

TSR_TYPE(ParticleEmitter, Component) {
    TSR_FIELD(particleEmitterName);
    TSR_FIELD(muted);
    TSR_FIELD(startEndTime);
    TSR_FIELD(particle);
    // May be missing: GetCachedMaterial then starts from a default Material.
    TSR_FIELD(particleMaterial).Optional();
    TSR_FIELD(coordinateSpace);
    TSR_FIELD(maxParticleCount);
    TSR_FIELD(initialParticleCount);
    TSR_FIELD(emitRate);
    TSR_FIELD(lifetime);
    TSR_FIELD(initialScale);
    TSR_FIELD(initialRotation);
    TSR_FIELD(initialAngularVelocity);
    TSR_FIELD(initialRotationRange);
    TSR_FIELD(initialVelocity);
    TSR_FIELD(emitAngularRange);
    TSR_FIELD(emitOffset);
    TSR_FIELD(emitterAcceleration);
    TSR_FIELD(emitterAccelerationAlongVelocity);
    TSR_FIELD(initialEmitterVelocity);
    TSR_FIELD(emitterVelocityAngleMinMax);
    TSR_FIELD(rotationAlignment);
    TSR_FIELD(emitDirection);
    TSR_FIELD(configuredRallyPoint);
    TSR_FIELD(emitterShape);
    TSR_FIELD(emitterShapeSphereRadius);
    TSR_FIELD(emitterShapeLineWidth);
    TSR_FIELD(emitterShapeBoxInnerDimensions);
    TSR_FIELD(emitterShapeBoxOuterDimensions);
    TSR_FIELD(alphaClamp);
    TSR_FIELD(inheritVelocity);
    TSR_FIELD(randomInitialRotation);
    TSR_FIELD(parentSpaceEmitDirection);
    TSR_FIELD(emitAlongOwnerVelocity);
    TSR_FIELD(emitAlongParentVelocity);
    TSR_FIELD(parentSpaceEmitOffset);
    TSR_FIELD(alignOffsetToEmitVelocity);
    TSR_FIELD(snapParticlesToEmitterY);
    TSR_FIELD(snapParticlesToEmitterZ);
    TSR_FIELD(useRallyPoint);
    TSR_FIELD(gravityConstant);
    TSR_FIELD(particleScaleAndRotationTransformIndependant);
}

float ParticleEmitter::GetRandom(float low, float high) {
    // Bounds that are equal or reversed give the low one without a draw: (5, 3) is 5.
    return low >= high ? low : Lerp(low, high, Random::Decoration().Value());
}

float ParticleEmitter::GetRandom(const CurvePair& bounds, float time) {
    return GetRandom(bounds[0].Evaluate(time), bounds[1].Evaluate(time));
}

Vec3 ParticleEmitter::Evaluate(const CurveTriple& curves, float time) {
    return {curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)};
}

Vec3 ParticleEmitter::Direction(Vec3 vector) {
    const float length = Length(vector);
    return length > kShortestLength ? vector / length : Vec3(0);
}

void ParticleEmitter::PlayFX(Transform* parentIfWorld, Vec3 position, FxFlags flags) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    fxFlags = flags;
    // The burst goes into the accumulator, so the first step that emits turns it into births: a
    // draw of 5.5 with no emit rate makes five particles.
    instance = {.particleSpawnAccumulator = GetRandom(initialParticleCount.x, initialParticleCount.y)};
    parentIfWorldSpace = parentIfWorld;
    emitterPosition = position;
    isEmitterPositionWorldSpace = HasFxFlag(flags, FxFlags::InitPositionInWorldspace);

    const float tilt = GetRandom(emitterVelocityAngleMinMax.x, emitterVelocityAngleMinMax.y);
    // The z axis is tilted about the component's own x axis and then turned by a random angle
    // about z, so a tilt of 0 points along z whatever the turn.
    const Vec3 right = TransformDirection(TurnAboutZ(GetTransform().Rotation()), {1, 0, 0});
    const Matrix4x4 aim = TurnAboutZ(GetRandom(particleAngleZeroToMax.x, particleAngleZeroToMax.y)) *
                          CreateRotationFromAxisAngle(right, tilt);
    instance.emitterVelocity =
        TransformDirection(aim, {0, 0, 1}) * GetRandom(initialEmitterVelocity.x, initialEmitterVelocity.y);

    status = Status::active;
    // Reads emitterPosition and its flag, so those must be set first. It aims again at a rally
    // point that was applied before; the pending flag below covers one that was set while
    // inactive.
    UpdateTransformInFxSpace();
    if (std::exchange(pendingRallyPointOverride, false)) {
        InternalApplyRallyPointOverride();
    }
    // The first births are spread from here, and not from the middle of the screen.
    instance.parentTransform = transformInFxSpace;
    instance.parentInverseTransform = glm::inverse(instance.parentTransform);
}

void ParticleEmitter::UpdateFX(const UpdateData& updateData) {
    if (status == Status::inactive) {
        return;
    }
    UpdateTransformInFxSpace();
    // The old transform becomes the previous one. PlanEmission takes the owner's travel from the
    // pair, and EmitParticles the spread of births, so this should run once in a step.
    instance.parentPreviousTransform = std::exchange(instance.parentTransform, transformInFxSpace);
    instance.parentInverseTransform = glm::inverse(instance.parentTransform);
    instance.parentIfWorldspaceTransform = Matrix4x4(1);
    if (const Transform* followed = parentIfWorldSpace) {
        // The followed transform is in world units and is brought into FX units: x = 10 at a
        // worldScale of 0.025 becomes 400.
        const Vec3 scale = followed->WorldScale() / worldScale;
        instance.parentIfWorldspaceTransform =
            Placed(TurnAboutZ(followed->Rotation()) * CreateScale(scale.x, scale.y, scale.z),
                   followed->Position() / worldScale);
    }
    const float time = updateData.totalFxElapsedTime;
    // Both ends are excluded, which also keeps an empty range away from InverseLerp. A window from
    // 1 to 3 gives 0.25 at 1.5 seconds. Muting stops the births only; living particles are still
    // updated.
    if (IsEnabled() && !muted && time > startEndTime.x && time < startEndTime.y) {
        EmitParticles(InverseLerp(startEndTime.x, startEndTime.y, time), updateData.deltaTime);
    }
    // No renderer means that nothing has been born yet, as EmitParticles makes it before the first
    // birth.
    if (particleRenderer) {
        UpdateParticles(updateData.deltaTime);
    }
}

// The renderer and the rally point are kept for the next play.
void ParticleEmitter::EndFX() {
    particles.clear();
    if (particleRenderer) {
        particleRenderer->ResetAndAssertCapacity(0);
    }
    status = Status::inactive;
}

void ParticleEmitter::OnDestroy() {
    EndFX();
    Release();
}

Vec3 ParticleEmitter::EmitterPosition() const {
    if (isEmitterPositionWorldSpace) {
        return emitterPosition;
    }
    // Worked out from the component at each call, so a local position follows it as it moves and
    // turns.
    return transformNoScale() * Vec4(emitterPosition, 1);
}

Matrix4x4 ParticleEmitter::transformNoScale() const {
    return Placed(TurnAboutZ(GetTransform().Rotation()), GetTransform().Position());
}

Matrix4x4 ParticleEmitter::FxToWorldMatrix() const {
    return CreateScale(worldScale, worldScale, worldScale);
}

void ParticleEmitter::UpdateTransformInFxSpace() {
    worldScale = FxHelpers::FxUnitToWorldScale();
    const Vec3 shake = FXManager::InstExists() ? FXManager::Inst()->ScreenShakeOffsetWorld : Vec3(0);
    // The shake is in world units, so it is added before the division. This line overwrites any
    // aim, which is why the override is applied again after it.
    transformInFxSpace = Placed(TurnAboutZ(GetTransform().Rotation()), (EmitterPosition() + shake) / worldScale);
    if (hasRallyPointOverride) {
        InternalApplyRallyPointOverride();
    }
}

void ParticleEmitter::SetRallyPoint(float xWorldSpace, float yWorldSpace) {
    // Converted at the scale of this moment. While active, the aim changes transformInFxSpace at
    // once, but births see it only when the next UpdateFX copies it into the instance.
    particleRallyPointOverride = Vec3(xWorldSpace, yWorldSpace, 0) / FxHelpers::FxUnitToWorldScale();
    if (status == Status::active) {
        InternalApplyRallyPointOverride();
    } else {
        pendingRallyPointOverride = true;
    }
}

// Keeps only the translation of the transform and replaces its turn and scale, so repeated calls
// do not add up. An emitter at (50, 0, 0) that was designed for (0, 100, 0) and is sent to (250,
// 0, 0) has a way of (200, 0, 0): it stretches by 2 and turns +y to +x.
void ParticleEmitter::InternalApplyRallyPointOverride() {
    if (!useRallyPoint) {
        return;
    }
    const Vec3 position = GetTranslation(transformInFxSpace);
    const Vec3 way = particleRallyPointOverride - position;
    const Vec3 from = Direction(configuredRallyPoint), to = Direction(way);
    const float designed = Length(configuredRallyPoint);
    const float stretch = designed > kShortestLength ? Length(way) / designed : 1;
    // A zero vector has no direction to turn from or to, so the turn is then left out.
    const Matrix4x4 turn = from == Vec3(0) || to == Vec3(0) ? Matrix4x4(1) : glm::mat4_cast(glm::quat(from, to));
    transformInFxSpace = Placed(turn * CreateScale(stretch, stretch, stretch), position);
    // Makes UpdateTransformInFxSpace aim anew in each step, from wherever the emitter then is.
    hasRallyPointOverride = true;
}

bool ParticleEmitter::FollowsTranslation() const {
    return coordinateSpace == CoordinateSpace::Local ||
           coordinateSpace == CoordinateSpace::LocalTranslationWithWorldRotation;
}

// Differs from GetParticleRenderTransform in dropping the scale, and with it the rally stretch, in
// the spaces other than World.
Matrix4x4 ParticleEmitter::GetParentTransform() const {
    const Matrix4x4& own = instance.parentTransform;
    const Matrix4x4& world = instance.parentIfWorldspaceTransform;
    switch (coordinateSpace) {
        case CoordinateSpace::World: return world;
        case CoordinateSpace::Local: return WithoutScale(own);
        case CoordinateSpace::LocalTranslationWithWorldRotation:
            return Placed(WithoutScale(world), GetTranslation(own));
        case CoordinateSpace::WorldTranslationWithLocalRotation:
            return Placed(WithoutScale(own), GetTranslation(world));
    }
    Log::Error("Enum is out-of-sync.");
    return Matrix4x4(1);
}

Matrix4x4 ParticleEmitter::GetParticleRenderTransform() const {
    const Matrix4x4& own = instance.parentTransform;
    const Matrix4x4& world = instance.parentIfWorldspaceTransform;
    switch (coordinateSpace) {
        case CoordinateSpace::World: return world;
        case CoordinateSpace::Local: return own;
        case CoordinateSpace::LocalTranslationWithWorldRotation: return Placed(world, GetTranslation(own));
        case CoordinateSpace::WorldTranslationWithLocalRotation: return Placed(own, GetTranslation(world));
    }
    return Matrix4x4(1);
}

Vec3 ParticleEmitter::GetInitialPosition() const {
    // Particles in these spaces get the emitter's place from the render transform, so their own
    // positions start from zero.
    return FollowsTranslation()
               ? Vec3(0)
               : Vec3(instance.parentIfWorldspaceInverseTransform * Vec4(GetTranslation(instance.parentTransform), 1));
}

Vec3 ParticleEmitter::GetInitialPrevPosition() const {
    return FollowsTranslation() ? Vec3(0)
                                : Vec3(instance.parentIfWorldspaceInverseTransform *
                                       Vec4(GetTranslation(instance.parentPreviousTransform), 1));
}

// Particles that follow their emitter are moving with it already.
Vec3 ParticleEmitter::InternalGetInheritedVelocity(bool inherit, Vec3 emitterVelocity) const {
    if (!inherit) {
        return Vec3(0);
    }
    return FollowsTranslation() ? TransformDirection(instance.parentInverseTransform, emitterVelocity)
                                : emitterVelocity;
}

MaterialPtr ParticleEmitter::GetCachedMaterial(const MaterialPtr& source, ParticleBlendMode mode) {
    // Holds weak pointers, so a copy dies with its last user and the next call makes a new one.
    // Emitters share the copy, so a property set on it shows in each of them.
    static std::map<std::pair<const Material*, ParticleBlendMode>, std::weak_ptr<Material>> materialCache;
    std::weak_ptr<Material>& cached = materialCache[{source.get(), mode}];
    if (MaterialPtr alive = cached.lock()) {
        return alive;
    }
    const auto copy = source ? std::make_shared<Material>(*source) : std::make_shared<Material>();
    SetBlendMode(*copy, mode);
    cached = copy;
    return copy;
}

void ParticleEmitter::SetBlendMode(Material& material, ParticleBlendMode mode) {
    static const int kSource = MaterialProperties::IdOf("_SrcBlend");
    static const int kDestination = MaterialProperties::IdOf("_DstBlend");
    if (mode == ParticleBlendMode::Normal) {
        // Normal leaves the factors of the source material as they are; it does not reset them.
        return;
    }
    const Blend blend = Blend::Of(mode);
    material.properties.Set(kSource, static_cast<float>(blend.source));
    material.properties.Set(kDestination, static_cast<float>(blend.destination));
}

void ParticleEmitter::MakeRenderer() {
    particleRenderer = &Object().AddComponent<UiFxParticleRenderer>();
    particleRenderer->raycastTarget = false;
    particleRenderer->material = GetCachedMaterial(particleMaterial, particle.blendMode);
    if (particle.spriteRef.IsSet()) {
        auto& loader = Object().AddComponent<ParticleEmitterSpriteLoader>();
        loader.SetParticleRenderer(particleRenderer);
        loader.SetSpriteReference(particle.spriteRef);
    }
}

void ParticleEmitter::Prefetch() {
    if (particle.spriteRef.IsSet()) {
        ContentHandle operation;
        // Loaded in the name of this emitter, which Release passes again to unload it.
        SpriteLoaderManager::Load(particle.spriteRef, {}, operation, this, false);
    }
}

void ParticleEmitter::Release() {
    if (particle.spriteRef.IsSet()) {
        SpriteLoaderManager::Unload(particle.spriteRef, this);
    }
}

}  // namespace tsr
