/*
 * Checks the components that choose a material by quality level and those that write material
 * properties into a renderer's block. The chooser sets a material when a copy of its prototype is
 * made and again when the quality level changes. The controller and the customiser act on the
 * engine's steps, so their tests fill in values first, step, and then look at the image's
 * propertyBlock.
 */
#include <gtest/gtest.h>

#include "core/materials/property_blocks.h"
#include "core/materials/quality_levels.h"
#include "engine/device/device.h"
#include "engine/render/quality.h"
#include "engine/ui/graphics/image.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(QualityLevelMaterial, FollowsTheLevelInForceUnlessMemoryIsLow) {
    TestEngine engine;
    SceneObject& prototype = SceneObject::CreatePrototype("orb");
    prototype.AddComponent<Image>();
    QualityLevelMaterial& chooser = prototype.AddComponent<QualityLevelMaterial>();
    // meshRenderer is not set by hand anywhere in this test, though the copies rely on it. The
    // Image is therefore added before Reset is called.
    chooser.Reset();
    chooser.highQualityMaterial = std::make_shared<Material>();
    chooser.lowQualityMaterial = std::make_shared<Material>();
    chooser.lowQualityMobileMaterial = std::make_shared<Material>();
    {
        // No QualitySettingsManager exists yet, so making a copy logs an error. The inner block
        // ends the expectation before the manager is spawned.
        const ExpectError error("Quality Settings manager does not exist");
        Instantiate(chooser);
    }
    engine.Spawn<QualitySettingsManager>();

    // The border counts as low memory: 2560 gives the low mobile material, and 2561 is the first
    // value that gives the high one.
    Device::Get().memoryMb = 2560;
    EXPECT_EQ(Instantiate(chooser).meshRenderer->material, chooser.lowQualityMobileMaterial);
    Device::Get().memoryMb = 2561;
    const Graphic& graphic = *Instantiate(chooser).meshRenderer;
    EXPECT_EQ(graphic.material, chooser.highQualityMaterial);
    // The copy made above must change its material in place; it is not instantiated again.
    QualitySettingsManager::QualitySettingsChanged(0);
    EXPECT_EQ(graphic.material, chooser.lowQualityMobileMaterial);
}

TEST(PropertyBlocks, AControllerWritesItsLiveElementsAndCleansOnlyWhenAsked) {
    TestEngine engine;
    const int glow = MaterialProperties::IdOf("_Glow");
    const int foreign = MaterialProperties::IdOf("_Foreign");
    for (const bool clean : {true, false}) {
        SCOPED_TRACE(clean);
        Image& image = engine.Spawn<Image>();
        image.propertyBlock.Set(foreign, 1.0f);
        auto& controller = engine.Spawn<MaterialPropertyBlockController>();
        controller.AlwaysClean = clean;
        // The null entry stands before the image, so it has to be skipped without ending the pass
        // over the renderers.
        controller.Renderers = {nullptr, &image};
        // All three elements write the same property. The last one is disabled before the step, so
        // 1 is written, then 2 over it, and 3 never arrives.
        for (const float value : {1.0f, 2.0f, 3.0f}) {
            auto& element = engine.Spawn<MaterialPropertyBlockElement>();
            element.PropertyName = "_Glow";
            element.Type = MaterialPropertyBlockElement::ValueType::Float;
            element.ValueFloat = value;
            controller.Values.emplace_back(&element);
        }
        controller.Values.back()->SetEnabled(false);
        engine.Step();
        EXPECT_EQ(Deref(image.propertyBlock.Find<float>(glow)), 2);
        // With AlwaysClean the value set by other code is wiped before the elements write; without
        // it, both values live side by side.
        EXPECT_EQ(image.propertyBlock.Has(foreign), !clean);
        // Once disabled, a cleaning controller leaves an empty block, and the other kind leaves
        // its last values in place.
        controller.SetEnabled(false);
        engine.Step();
        EXPECT_EQ(image.propertyBlock.IsEmpty(), clean);
    }
}

TEST(PropertyBlocks, ACustomiserKeepsOneValueForEachNameAndType) {
    TestEngine engine;
    Image& image = engine.Spawn<Image>();
    auto& customiser = image.Object().AddComponent<MaterialPropertyBlockCustomiser>();
    // Name and type together identify an entry: the float and the colour called "_Tint" are two,
    // the second colour replaces the first, and "_Mask" makes three.
    customiser.SetValue("_Tint", 0.5f);
    customiser.SetValue("_Tint", Color::White());
    customiser.SetValue("_Tint", Color{1, 0, 0, 1});
    customiser.SetValue("_Mask", SpritePtr());
    // This customiser has no image on its object. Two steps run, but the warning must come only
    // once.
    const ExpectWarning warning("Missing mesh reference on MaterialPropertyBlockCustomiser! - (test object)");
    engine.Spawn<MaterialPropertyBlockCustomiser>();
    engine.Step(2);

    EXPECT_EQ(warning.Count(), 1);
    EXPECT_EQ(Count(customiser.Values), 3);
    EXPECT_EQ(Deref(image.propertyBlock.Find<Color>(MaterialProperties::IdOf("_Tint"))), (Color{1, 0, 0, 1}));
    // The null sprite is kept as an entry of the customiser but is not written to the block.
    EXPECT_FALSE(image.propertyBlock.Has(MaterialProperties::IdOf("_Mask")));
}

}  // namespace
}  // namespace tsr
