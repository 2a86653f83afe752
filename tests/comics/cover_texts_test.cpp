#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "engine/host/script.h"
#include "engine/reflect/enum.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/shape.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/shard_widget.h"
#include "support/readable_texts.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// A cover of a currency reward names it from "Currency_<Name>_Name"; a missing text would show its token.
TEST(CoverTexts, EveryCurrencyThatACoverCanShowHasAName) {
    TestGame game;
    for (const CurrencyType currency :
         {CurrencyType::Orix, CurrencyType::HeroPoints, CurrencyType::CommandPoints, CurrencyType::VIP,
          CurrencyType::SupportPoints, CurrencyType::EventReplayTickets, CurrencyType::Free,
          CurrencyType::SeasonPassXP}) {
        ComicWidgetSmallConfig config;
        config.InitFromCurrencyAmount(currency, 5, "");
        const std::string token = "Currency_" + EnumName(currency) + "_Name";
        EXPECT_TRUE(LocalizationManager::IsValidToken(token)) << token;
        EXPECT_FALSE(config.name.empty()) << token;
        EXPECT_NE(config.name, token);
    }
}

// Calls `check` with every hero and support.
void ForEachCharacter(const std::function<void(const CharacterBaseData&)>& check) {
    for (const std::string& id : CharacterManager::GetCharacterIDs(false)) {
        SCOPED_TRACE(id);
        check(Deref(CharacterManager::TryGetData(id)));
    }
}

// Every hero's and support's name and title read whole on a cover of its ordinary size, in English and in French: the
// longest title is not shrunk below the design's smallest text.
TEST(CoverTexts, EveryCharactersNameAndTitleReadWholeOnItsCover) {
    TestGame game;
    SceneObject& object = Templates::Instantiate("comics/cover", &game.Root());
    object.SetName("coverUnderTest");
    auto& cover = Deref(object.GetComponent<ComicCoverWidget>());
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        SCOPED_TRACE(static_cast<int>(language));
        game.UseLanguage(language);
        ForEachCharacter([&](const CharacterBaseData& character) {
            cover.Configure(ComicCoverWidget::Configuration{std::make_shared<ComicWidgetSmallConfig>(character, "")});
            game.RunFor(0.1f);
            ExpectEveryTextReadable("coverUnderTest/coverName");
        });
    }
}

// A cover in a row of rewards is drawn at half its size: every hero's and support's name and title still read whole
// on it, at the design's smallest text or more, in English and in French, as do a shard card's name and counts in
// every size of badge, each in a room of its own.
TEST(CoverTexts, EveryNameAndCountReadsOnACoverDrawnAtHalfItsSize) {
    TestGame game;
    SceneObject& object = Templates::Instantiate("comics/list_cover", &game.Root());
    object.SetName("coverUnderTest");
    object.GetTransform().SetLocalScale(Vec3(0.5f, 0.5f, 1));
    auto& cover = Deref(object.GetComponent<ComicCoverWidget>());
    const auto shards = ComicManager::GetItemComicBaseData("QuillShards");
    ASSERT_TRUE(shards);
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        SCOPED_TRACE(static_cast<int>(language));
        game.UseLanguage(language);
        ForEachCharacter([&](const CharacterBaseData& character) {
            // As the lists show them, without the numbers of the hero's abilities.
            ComicCoverWidget::Configuration look(std::make_shared<ComicWidgetSmallConfig>(character, ""));
            look.showAbilityNumber = false;
            cover.Configure(look);
            game.RunFor(0.1f);
            ExpectEveryTextReadable("coverUnderTest");
            ExpectCardPartsApart("coverUnderTest");
        });
        for (const char* frame : {ShardWidget::WIDGET_FRAME_Large, ShardWidget::WIDGET_FRAME_Medium,
                                  ShardWidget::WIDGET_FRAME_MediumNoProgress, ShardWidget::WIDGET_FRAME_MediumNoStars,
                                  ShardWidget::WIDGET_FRAME_Small, ShardWidget::WIDGET_FRAME_SmallSoloIcon}) {
            SCOPED_TRACE(frame);
            ComicCoverWidget::Configuration look(
                std::make_shared<ComicWidgetSmallConfig>(shards.get(), "", ComicWidgetSmallConfig::kNoAmountOverride));
            look.shardFrame = frame;
            cover.Configure(look);
            game.RunFor(0.1f);
            ExpectEveryTextReadable("coverUnderTest");
            ExpectCardPartsApart("coverUnderTest");
        }
    }
}

// A hero's name and title were printed over his art, on the roster and on the favourite heroes' popup. They stand on
// a plate across the foot of the card, inside its coloured frame, that the art does not show through.
TEST(CoverTexts, TheNameAndTitleStandOnAPlateInsideTheFrame) {
    TestGame game;
    SceneObject& object = Templates::Instantiate("comics/cover", &game.Root());
    object.SetName("coverUnderTest");
    auto& cover = Deref(object.GetComponent<ComicCoverWidget>());
    const CharacterBaseData& character = Deref(CharacterManager::TryGetData("Brannoch"));
    cover.Configure(ComicCoverWidget::Configuration{std::make_shared<ComicWidgetSmallConfig>(character, "")});
    game.RunFor(0.1f);
    const auto shown = Script::VisibleNodes("coverUnderTest/comicName");
    ASSERT_EQ(shown.size(), 1u);
    const Transform& name = Deref(shown.front()).GetTransform();
    // The nearest box that holds the name, short of the card's own.
    const Transform* plate = name.Parent();
    while (plate && plate != &object.GetTransform() && !plate->Object().GetComponent<engine::Shape>()) {
        plate = plate->Parent();
    }
    ASSERT_TRUE(plate && plate != &object.GetTransform()) << "the names have no plate of their own";
    EXPECT_GE(Deref(plate->Object().GetComponent<engine::Shape>()).GetColor().a, 0.85f) << "the art shows through";
    const Rect card = object.GetTransform().WorldRect();
    const Rect inside = Rect::FromCorners(card.Min() + Vec2{6, 6}, card.Max() - Vec2{6, 6});
    EXPECT_EQ(inside.Intersection(plate->WorldRect()), plate->WorldRect()) << "over the frame";
    for (const char* part : {"comicName", "subTitle"}) {
        const Rect text =
            Deref(Script::VisibleNodes(std::string("coverUnderTest/") + part).front()).GetTransform().WorldRect();
        EXPECT_EQ(plate->WorldRect().Intersection(text), text) << part << " leaves the plate";
    }
    ExpectCardPartsApart("coverUnderTest");
}

// A shard reward's card drew its name plate over the hero's stars and its count faded under the plate at its foot. In
// every size of badge that a window asks for, with its name or without, and in both languages, the stars, the name
// and the count each have a room of their own.
TEST(CoverTexts, AShardCardGivesItsStarsNameAndCountRoomsOfTheirOwn) {
    TestGame game;
    SceneObject& object = Templates::Instantiate("comics/cover", &game.Root());
    object.SetName("coverUnderTest");
    auto& cover = Deref(object.GetComponent<ComicCoverWidget>());
    const auto shards = ComicManager::GetItemComicBaseData("QuillShards");
    ASSERT_TRUE(shards);
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        game.UseLanguage(language);
        for (const char* frame : {ShardWidget::WIDGET_FRAME_Large, ShardWidget::WIDGET_FRAME_Medium,
                                  ShardWidget::WIDGET_FRAME_MediumNoProgress, ShardWidget::WIDGET_FRAME_MediumNoStars,
                                  ShardWidget::WIDGET_FRAME_Small, ShardWidget::WIDGET_FRAME_SmallSoloIcon}) {
            for (const bool named : {true, false}) {
                SCOPED_TRACE(fmt::format("{} {} {}", static_cast<int>(language), frame, named ? "named" : "nameless"));
                ComicCoverWidget::Configuration look(std::make_shared<ComicWidgetSmallConfig>(
                    shards.get(), "", ComicWidgetSmallConfig::kNoAmountOverride));
                look.shardFrame = frame;
                look.nameVisible = named;
                cover.Configure(look);
                game.RunFor(0.1f);
                ASSERT_TRUE(TestUI::Shows("coverUnderTest/shardWidget"));
                EXPECT_EQ(TestUI::Shows("coverUnderTest/comicName"), named);
                ExpectCardPartsApart("coverUnderTest");
            }
        }
    }
}

// A mystery hero's card showed the help icon, a question mark in a ring as tall as the card, whose lower half its name
// plate hid; its large picture, where a tapped card's preview shows a hero's portrait, showed the same ring, cut at
// both sides. A card and the large picture show a hero, and a mystery hero, by a portrait, whose face stands above the
// plate.
TEST(CoverTexts, EveryHerosAndMysteryHerosCardAndLargePictureShowAPortraitDrawnForTheCard) {
    TestGame game;
    std::vector<std::string> ids;
    ComicManager::GetItemComicIdentifierList(ids);
    int mysteries = 0;
    for (const std::string& id : ids) {
        const ComicBaseData* comic = ComicManager::GetComicBaseData(id, false);
        const bool mystery = dynamic_cast<const ComicBaseDataMystery*>(comic) != nullptr;
        if (!mystery && !dynamic_cast<const ComicBaseDataCharacter*>(comic)) {
            continue;
        }
        mysteries += mystery;
        for (const auto& [picture, path] :
             {std::pair{"card", &comic->coverIconFilePath}, std::pair{"large picture", &comic->coverFilePath}}) {
            EXPECT_TRUE(path->path.ToString().starts_with("art/portraits/"))
                << id << "'s " << picture << ": " << path->path.ToString();
        }
    }
    EXPECT_GT(mysteries, 0);
}

}  // namespace
}  // namespace tsr
