/*
 * Plays particle effects and checks what they draw, how long they last and what they share. The
 * fixture instantiates a manager from a small template, waits for it to load and adds a bare
 * studio. A test either starts a named effect through the manager with Start, or hangs an emitter
 * under the studio, sets its fields and calls Play. The fields go in first, because the opening
 * burst is already counted when Play returns.
 */
#include <gtest/gtest.h>

#include "app/fx/fx_manager.h"
#include "app/fx/particle_emitter.h"
#include "app/fx/particle_studio.h"
#include "app/fx/ui_fx_particle_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "support/engine/expect_log.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

constexpr char kWindow[] = "UIGameBoard";

class Particles : public testing::Test {
protected:
    Particles() {
        manager.StartLoading();
        EXPECT_TRUE(ui.RunUntil([&] { return manager.IsLoaded(); }, 1));
        studio = &ui.Add<ParticleStudio>("studio", {});
    }

    SceneObject* Start(std::string_view id, Vec2 at = {}) {
        return manager.AddChildFx(&ui.Root(), id, at.x, at.y, FxFlags::InitPositionInWorldspace, nullptr, {}, kWindow);
    }

    // One that does not move, and whose particles last ten seconds.
    ParticleEmitter& AddEmitter() {
        auto& emitter = ui.Add<ParticleEmitter>("emitter", {}, {}, &studio->GetTransform());
        emitter.startEndTime = {0, 1};
        // The two lifetime curves are equal, which leaves no spread between them, and ten seconds
        // outlasts every step these tests take, so no particle dies while they are counted.
        emitter.lifetime = {FlatCurve(10), FlatCurve(10)};
        return emitter;
    }

    // Members are initialised in order of declaration, and ui must stay first: it supplies the
    // test/effects template that the initialiser of manager instantiates.
    TestUI ui{{{"ui/test/effects.yaml",
                "{component: FXManager, fields: {fxDataAddressable: settings/effects, rootCanvas: .}}"}}};
    FXManager& manager = Deref(Templates::Instantiate("test/effects", nullptr).GetComponent<FXManager>());
    Ref<ParticleStudio> studio;
};

TEST_F(Particles, EveryOneOfTheBattleDrawsAndEnds) {
    std::vector<std::string> ids;
    ASSERT_TRUE(manager.TryGetWindowVfxDependencies(kWindow, ids));
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // A Ref tests false once its object is destroyed, which is how the wait below sees that
        // the effect has ended by itself.
        const Ref<SceneObject> effect = Start(id);
        ASSERT_TRUE(effect);
        ui.RunFor(0.2f);
        EXPECT_GT(Deref(effect->GetComponentInChildren<UiFxParticleRenderer>()).InstanceCount(), 0);
        EXPECT_TRUE(ui.RunUntil([&] { return !effect; }, 2));
    }
}

TEST_F(Particles, AWarmTemplateReusesItsInstancesUntilItIsUnloaded) {
    // With the template warm, a finished instance is switched off and kept for the next Start
    // instead of being destroyed.
    manager.Prefetch(kWindow, "Red");
    const Ref<SceneObject> first = Start("Red"), second = Start("Red");
    EXPECT_NE(first, second);
    ui.RunFor(2);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_EQ(Start("Red"), first.Get());
    manager.UnloadVfx(kWindow, "Red");
    ui.RunFor(0.1f);
    EXPECT_FALSE(first || second);

    ExpectLog missing(LogLevel::Error, "Fx with id Mauve in window UIGameBoard doesn't exist.");
    EXPECT_FALSE(Start("Mauve"));
}

TEST_F(Particles, APFliesToTheRallyPoint) {
    const Vec2 from(300, -400), to(-200, 500);
    SceneObject& effect = Deref(Start("RedAPFx", from));
    effect.GetComponent<ParticleStudio>()->SetRallyPoint(to.x, to.y);
    const Ref<ParticleEmitter> emitter = effect.GetComponentInChildren<ParticleEmitter>();
    // The points lie about 1030 apart, 500 across and 900 up. A particle that stays near its start
    // misses the limit of 50, and so does a run in which none is seen, as nearest then keeps its
    // 1000.
    float nearest = 1000;
    (void)ui.RunUntil(
        [&] {
            // The condition doubles as a probe that measures the live particles at each check. The
            // emitter may be gone by then, so an empty list takes its place.
            for (const ParticleInstance& live : emitter ? emitter->Particles() : std::vector<ParticleInstance>()) {
                nearest = std::min(nearest, Length(Vec2(live.position) * FxHelpers::FxUnitToWorldScale() - to));
            }
            return !emitter;
        },
        2);
    EXPECT_LT(nearest, 50);
}

// A rally point given before the effect plays waits for it, and then turns the emitter towards it.
TEST_F(Particles, ARallyPointGivenEarlyAimsTheEmitterWhenItPlays) {
    ParticleEmitter& emitter = AddEmitter();
    emitter.initialParticleCount = {1, 1};
    emitter.emitDirection = {1, 0, 0};
    emitter.parentSpaceEmitDirection = true;
    emitter.initialVelocity = {FlatCurve(100), FlatCurve(100)};
    emitter.useRallyPoint = true;
    emitter.configuredRallyPoint = {100, 0, 0};
    const float unit = FxHelpers::FxUnitToWorldScale();
    for (const bool rally : {false, true}) {
        SCOPED_TRACE(rally ? "aimed" : "as designed");
        if (rally) {
            // This lies along y, at right angles to the designed x, so the turn takes the speed
            // along x from 100 to 0 and leaves the length of the velocity at 100.
            studio->SetRallyPoint(0, 100 * unit);
        }
        studio->Play(FxFlags::None, {});
        ASSERT_EQ(emitter.GetParticleCount(), 1);
        // The cone spins about the designed direction after the turn, so only the part along x is sure.
        const Vec3 velocity = emitter.Particles()[0].linearVelocity;
        EXPECT_NEAR(velocity.x, rally ? 0 : 100, 0.01f);
        EXPECT_NEAR(Length(velocity), 100, 0.01f);
        studio->Stop(false);
    }
}

TEST_F(Particles, EmittersOfOneBlendShareTheirMaterialWhileItIsInUse) {
    const auto source = std::make_shared<Material>();
    const int sourceBlend = MaterialProperties::IdOf("_SrcBlend");
    const int destinationBlend = MaterialProperties::IdOf("_DstBlend");
    MaterialPtr additive = ParticleEmitter::GetCachedMaterial(source, ParticleBlendMode::Additive);
    EXPECT_EQ(ParticleEmitter::GetCachedMaterial(source, ParticleBlendMode::Additive), additive);
    EXPECT_EQ(*additive->properties.Find<float>(sourceBlend), static_cast<float>(BlendFactor::One));
    EXPECT_EQ(*additive->properties.Find<float>(destinationBlend), static_cast<float>(BlendFactor::One));
    EXPECT_FALSE(source->properties.Has(sourceBlend)) << "the source stays as it was";

    const MaterialPtr darken = ParticleEmitter::GetCachedMaterial(source, ParticleBlendMode::Darken);
    EXPECT_NE(darken, additive);
    EXPECT_EQ(*darken->properties.Find<float>(sourceBlend), static_cast<float>(BlendFactor::Zero));
    EXPECT_FALSE(ParticleEmitter::GetCachedMaterial(source, ParticleBlendMode::Normal)->properties.Has(sourceBlend));

    // Once no renderer holds it, the next emitter gets a fresh copy.
    const std::weak_ptr<Material> unused = additive;
    // This drops the last strong reference in the test, so the expiry shows that the cache does
    // not keep the material alive itself.
    additive.reset();
    ASSERT_TRUE(unused.expired());
    EXPECT_TRUE(ParticleEmitter::GetCachedMaterial(source, ParticleBlendMode::Additive)->properties.Has(sourceBlend));
}

TEST_F(Particles, PhasesRepeatAndOneOfNoLengthIsSkipped) {
    // Each pair is a length and a number of runs: 1 × 2 + 0 + 0.5 × 1 = 2.5. At 1.9 the first
    // phase is in its second run, at 2.4 the third is under way with the empty one passed over,
    // and 2.6 is past the end.
    studio->phases = {{1, 2}, {0, -1}, {0.5f, 1}};
    EXPECT_FLOAT_EQ(studio->TotalDuration(), 2.5f);
    studio->Play(FxFlags::None, {});
    studio->AdvanceSimulation(1.9f);
    EXPECT_EQ(studio->CurrentPhaseIndex(), 0);
    studio->AdvanceSimulation(0.5f);
    EXPECT_EQ(studio->CurrentPhaseIndex(), 2);
    studio->AdvanceSimulation(0.2f);
    EXPECT_FALSE(studio->Active());
}

TEST_F(Particles, AnEmitterBurstsThenKeepsItsRateUpToItsCap) {
    ParticleEmitter& emitter = AddEmitter();
    emitter.initialParticleCount = {5, 5};
    emitter.emitRate = FlatCurve(30);
    emitter.maxParticleCount = 20;
    studio->Play(FxFlags::None, {});
    EXPECT_EQ(emitter.GetParticleCount(), 5);
    // Ten steps of a sixtieth of a second at 30 a second add 5. The cap of 20 is then a third of a
    // second away, well within the next two.
    studio->AdvanceSimulation(10 * ParticleStudio::FxTimeStep);
    EXPECT_EQ(emitter.GetParticleCount(), 10);
    studio->AdvanceSimulation(2);
    EXPECT_EQ(emitter.GetParticleCount(), 20);
    EXPECT_TRUE(studio->Active()) << "live particles outlast the phase";
}

TEST_F(Particles, MirroringReflectsAboutTheEmitter) {
    ParticleEmitter& emitter = AddEmitter();
    emitter.coordinateSpace = CoordinateSpace::Local;
    emitter.initialParticleCount = {1, 1};
    emitter.emitOffset[0] = FlatCurve(30);
    emitter.particle.spriteRef = SpriteReference("art/fx/glow");
    const float unit = FxHelpers::FxUnitToWorldScale();
    // With the studio at 100 and an offset of 30, the particle stands at 130, and mirrored at 100
    // - 30 = 70. Mirroring about the origin would give -130.
    for (const auto& [flags, x] : {std::pair(FxFlags::None, 130), std::pair(FxFlags::MirrorX, 70)}) {
        studio->Play(flags, {100 * unit, 0, 0});
        ui.RunFor(0.1f);
        EXPECT_NEAR(At(emitter.GetComponent<UiFxParticleRenderer>()->WorldCorners(), 0).position.x / unit, x, 0.01f);
        studio->Stop(false);
    }
}

}  // namespace
}  // namespace tsr
