/*
 * Loads assets from a small made-up content folder by key, label and reference, and checks that
 * all ways give the same instance. A load is started by Load and finished by an engine step,
 * WaitForResult or a co_await. Each handle stands for a hold on its asset, and releasing the holds
 * is what lets it go. Failures are reported through the handle's status and error as well as the
 * log, which the tests expect with ExpectError.
 */
#include "engine/content/content.h"

#include <gmock/gmock.h>

#include "engine/content/asset_loader.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Creature {
    virtual ~Creature() = default;

    // Both creatures of a cycle must have their level read and their rival bound before either
    // hook runs, or one would copy a level of 0. Without a rival the result is -1.
    void AfterRead() { rivalLevel = rival ? rival->level : -1; }

    int level = 0;
    Creature* rival = nullptr;
    // Reading the creature does not load this; it holds just a key until Load is called.
    AssetReferenceOf<TextAsset> story;
    int rivalLevel = 0;
};

struct Dragon : Creature {
    int hoard = 0;
};

// Not a Creature, so asking for one under a Lair's key has to fail.
struct Lair {
    int depth = 0;
};

// rivalLevel is left out, so it can come from the hook alone and never from a file.
TSR_TYPE(Creature) {
    TSR_FIELD(level);
    TSR_FIELD(rival);
    TSR_FIELD(story);
    type.AfterRead(&Creature::AfterRead);
}

TSR_TYPE(Dragon, Creature) {
    TSR_FIELD(hoard);
}

TSR_TYPE(Lair) {
    TSR_FIELD(depth);
}

class ContentTest : public testing::Test {
protected:
    TestEngine engine;
    // Keys are the paths without their extension. "Type" picks the class to make where the wanted
    // type is a base, so wyrm becomes a Dragon. imp and wyrm name each other as rivals to form a
    // cycle, and zoology begins like the folder zoo without being in it.
    TestContent content{{
        {"catalog.json", R"({"labels": {"Boss": ["zoo/wyrm"], "Everything": ["zoo", "tales"]}})"},
        {"zoo/imp.json", R"({"rival": "zoo/wyrm", "level": 2, "story": "tales/imp"})"},
        {"zoo/wyrm.json", R"({"rival": "zoo/imp", "level": 9, "Type": "Dragon", "hoard": 500})"},
        {"zoo/caves/deep.json", R"({"Type": "Lair", "depth": 3})"},
        {"zoo/notes.txt", "Do not feed."},
        {"zoology.json", "{}"},
        {"tales/imp.txt", "Once upon a time"},
        {"bad/mistyped.json", "{\n\"rival\": \"bad/partner\",\n\"level\": \"high\"}"},
        {"bad/partner.json", R"({"rival": "bad/mistyped"})"},
        {"bad/dangling.json", R"({"rival": "zoo/nobody"})"},
        {"bad/cut.json", R"({"level": )"},
        {"bad/misspelt.json", R"({"levle": 1})"},
        {"bad/unheard.json", R"({"Type": "Unicorn"})"},
        {"props/crate.prop", ""},
        {"props/coin.svg", R"(<svg width="8" height="4"><rect width="8" height="4"/></svg>)"},
    }};
};

TEST_F(ContentTest, EveryRoadLeadsToTheOneInstanceAndHooksSeeACycleBound) {
    const AssetHandle<Creature> load = Content::Load<Creature>("zoo/imp");
    // Even a small local file is not ready before a step.
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(load.Result(), nullptr);
    engine.Step();

    Creature& imp = Deref(load.Result());
    Dragon& wyrm = Content::Get<Dragon>("Boss");
    EXPECT_EQ(imp.rival, &wyrm);
    EXPECT_EQ(wyrm.rival, &imp);
    EXPECT_EQ(wyrm.hoard, 500);
    EXPECT_EQ(imp.rivalLevel, 9);
    EXPECT_EQ(wyrm.rivalLevel, 2);
    // Already loaded, so the result is there without another step.
    EXPECT_EQ(Content::Load<Creature>("zoo/wyrm").Result(), &wyrm);

    EXPECT_FALSE(imp.story.IsValid());
    EXPECT_EQ(imp.story.Load().WaitForResult()->text, "Once upon a time");
    EXPECT_EQ(imp.story.LoadedAsset().As<TextAsset>(), &Content::Get<TextAsset>("tales/imp"));
    imp.story.ReleaseAsset();
    // One release brings the count to 0: the Get above has not added a hold of its own.
    EXPECT_EQ(Content::HoldCount("tales/imp"), 0);
}

TEST_F(ContentTest, ALabelGivesTheAssetsOfTheWantedTypeInKeyOrder) {
    // The label names zoo before tales, but the answer is sorted by key.
    EXPECT_THAT(Content::LoadLocations<TextAsset>("Everything").WaitForResult(), ElementsAre("tales/imp", "zoo/notes"));
    // The folder's Lair and its text file are left out because they are not Creatures.
    const std::vector<Creature*> creatures = Content::LoadAll<Creature>("zoo").WaitForResult();
    EXPECT_THAT(creatures, ElementsAre(&Content::Get<Creature>("zoo/imp"), &Content::Get<Creature>("zoo/wyrm")));
    EXPECT_THAT(Content::LoadLocations<Dragon>("zoo").WaitForResult(), ElementsAre("zoo/wyrm"));
    EXPECT_EQ(Content::LoadAll<Sprite>("props").WaitForResult().at(0)->shared_from_this()->Size(), Vec2(8, 4));
}

TEST_F(ContentTest, AFailedLoadSaysWhyAndLeavesNothingHalfRead) {
    // The link is made after the content was set up, so the root is added again for it to be seen;
    // a link must still not become a key.
    std::filesystem::create_symlink(content.Root() / "zoo/imp.json", content.Root() / "link.json");
    Content::AddRoot(content.Root());
    // Spent by a single load, so no earlier case may load zoo/imp; the same key loads normally
    // after the loop.
    Content::InjectFailure("zoo/imp", "the disk is on fire");
    const std::pair<const char*, const char*> cases[] = {
        {"bad/mistyped", "bad/mistyped.json:3: level"},
        {"bad/partner", "bad/mistyped.json:3: level"},
        {"bad/dangling", "bad/dangling.json:1: rival"},
        {"bad/cut", "bad/cut.json:1"},
        {"bad/misspelt", "levle"},
        {"bad/unheard", "Unicorn"},
        {"zoo/caves/deep", "Lair"},
        {"zoo/notes", "TextAsset"},
        {"props/crate", "props/crate.prop"},
        {"zoo/../zoo/imp", "No content has the key"},
        {"link", "No content has the key"},
        {"zoo/imp", "the disk is on fire"},
    };
    for (const auto& [key, reason] : cases) {
        SCOPED_TRACE(key);
        const ExpectError error(reason);
        const auto load = Content::Load<Creature>(key);
        EXPECT_EQ(load.WaitForResult(), nullptr);
        EXPECT_EQ(load.Status(), ContentStatus::Failed);
        EXPECT_THAT(load.Error(), HasSubstr(reason));
    }
    EXPECT_NE(Content::Load<Creature>("zoo/imp").WaitForResult(), nullptr);
}

TEST_F(ContentTest, HandlesAreCountedAndSafeToReleaseAtAnyTime) {
    int calls = 0;
    const auto early = Content::Load<Creature>("zoo/imp");
    for (int i = 0; i < 2; ++i) {
        early.OnCompleted([&](const AssetHandle<Creature>& done) {
            // The comparison adds 1 only if the asset was fully read, so calls counts good results
            // and not just calls.
            calls += done.Result()->level == 2;
            done.Release();
        });
    }
    // Released before the load has finished: both callbacks still run and still see the result,
    // though the first of them releases as well.
    early.Release();
    engine.Step();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(early.IsValid());
    EXPECT_EQ(Content::HoldCount("zoo/imp"), 0);

    const auto first = Content::Load<Creature>("zoo/imp");
    const auto second = Content::Load<Creature>("zoo/imp");
    second.OnCompleted([&](const ContentHandle&) { ++calls; });
    // The asset is loaded, so the callback runs within OnCompleted itself, without a step.
    EXPECT_EQ(calls, 3);
    early.Release();
    // Releasing a spent handle again must not take a hold from the two new ones.
    EXPECT_EQ(Content::HoldCount("zoo/imp"), 2);

    // A handle may hold more than once: this makes two holds for it, and the release takes back
    // one.
    second.Acquire();
    second.Release();
    Creature* imp = first.Result();
    // Releasing by pointer takes the earlier hold first, so first goes invalid while second stays.
    // A second call uses up the last hold, and a third finds none.
    EXPECT_TRUE(Content::ReleaseAsset(imp));
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(second.IsValid());
    EXPECT_TRUE(Content::ReleaseAsset(imp));
    EXPECT_FALSE(Content::ReleaseAsset(imp));
}

TEST_F(ContentTest, ARoutineAwaitsALoadAndGetsNothingFromAFailedOne) {
    const ExpectError error("zoo/nobody");
    // The lambda captures nothing: it is a temporary that is gone before the routine resumes, and
    // captures would go with it.
    const RoutineHandle routine = Routines::Run([]() -> Routine {
        const Creature* imp = co_await Content::Load<Creature>("zoo/imp");
        EXPECT_EQ(co_await Content::Load<Creature>("zoo/wyrm"), imp->rival);
        // A failed load resumes the routine with a null pointer instead of ending it, so the
        // routine still succeeds.
        EXPECT_EQ(co_await Content::Load<Creature>("zoo/nobody"), nullptr);
    });
    engine.Step(2);
    EXPECT_EQ(routine.Status(), RoutineStatus::Succeeded);
}

TEST_F(ContentTest, InstancesOfARegisteredKindHoldTheirTemplateUntilReleased) {
    int unused = 0;
    // Teaches the loader a new extension. The template is named after its key, and the last
    // function is called when nothing holds the template any more.
    RegisterAssetLoader({".prop", "props", &typeid(SceneObject),
                         [](const AssetFile& file) { return Unowned(SceneObject::CreatePrototype(file.key)); },
                         [&](void*) { ++unused; }});
    SceneObject& shelf = SceneObject::Create("shelf");
    const Ref<SceneObject> crate = Content::Instantiate("props/crate", &shelf.GetTransform()).WaitForResult();
    EXPECT_EQ(crate->Path(), "shelf/props/crate");

    // Destroying an instance gives up its hold on the template just as ReleaseInstance does;
    // otherwise the count below could not reach 1 with the crate's release.
    DestroyImmediate(Content::Instantiate("props/crate").WaitForResult());
    EXPECT_TRUE(Content::ReleaseInstance(Content::Instantiate("props/crate").WaitForResult()));
    // The shelf was not made by Instantiate, so there is nothing to release and it is left alone.
    EXPECT_FALSE(Content::ReleaseInstance(&shelf));
    EXPECT_EQ(unused, 0);
    EXPECT_TRUE(Content::ReleaseInstance(crate));
    // The template is let go within the last release, while the instance itself is checked after a
    // step.
    EXPECT_EQ(unused, 1);
    engine.Step();
    EXPECT_FALSE(crate);
}

}  // namespace
}  // namespace tsr::engine
