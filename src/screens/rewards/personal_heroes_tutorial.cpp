/*
 * Shows a popup that presents the player's favourite heroes as comic covers, and picks initial
 * favourites when there are none. The base class holds the logic and the derived class the view:
 * the view clears its counters, then the base load chooses the heroes and passes them back one at
 * a time through AddCharacter, closing with OnLoadComplete. Leaving runs through OnContinue, which
 * plays the closing animation, whose event then triggers the screen transition.
 */
#include "screens/rewards/personal_heroes_tutorial.h"

#include <utility>

#include "app/game_app.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(UIPersonalHeroesTutorial, Window) {}

TSR_TYPE(PersonalHeroesTutorial, UIPersonalHeroesTutorial) {
    TSR_FIELD(top).Clips("AnimOut");
    // The two frames are the choices of ShowPackBonusShards.
    TSR_FIELD(content).Clips("PackBonusShards BonusHeroes");
    // There is no frame for zero covers, which is why OnLoadComplete leaves the frame alone when
    // none was added.
    TSR_FIELD(covers).Clips("Count_1 Count_2 Count_3");
    TSR_FIELDS(btnContinue, contentCovers);
    TSR_METHOD(OnContinue);
    TSR_METHOD(OnClickedHelp);
}

// --- The logic ---

void UIPersonalHeroesTutorial::OnLoad() {
    Window::OnLoad();
    PlayerData& player = CurrentPlayer();
    // Without a loaded player the popup leaves at once, without its closing animation, and the
    // seen flag stays untouched.
    if (!player.IsLoaded()) {
        GoBack();
        return;
    }
    PersonalHeroesTutorial& view = View();
    view.ShowPackBonusShards(ShardSettingsManager::PackBonusShardsEnabled());
    std::vector<std::string> heroes;
    SelectCharacters(heroes);
    for (const std::string& hero : heroes) {
        const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(hero);
        // A hero that no comic awards is skipped before AddCharacter, so it takes up no slot and
        // the next hero moves forward.
        if (!comic) {
            continue;
        }
        auto config = std::make_shared<ComicWidgetSmallConfig>(comic, hero, ComicWidgetSmallConfig::kNoAmountOverride);
        if (const CharacterBaseData* character = CharacterManager::GetCharacter(hero)) {
            config->characterXPLevel = character->GetMinDisplayLevel();
        }
        view.AddCharacter(std::move(config));
    }
    // Has to follow the last AddCharacter, because it picks the layout from the covers added and
    // hides the slots after them.
    view.OnLoadComplete();
    view.SetHelpURL(PersonalHeroesConfig::settings().GetTutorialHelpURL());
    player.SetSeenPersonalHeroesTutorial(true);
    player.SaveToSaveGame();
}

// Does more than select: with no favourites yet, it stores the initial choice as the player's own
// and saves. A later call then finds them and takes the other branch.
void UIPersonalHeroesTutorial::SelectCharacters(std::vector<std::string>& heroes) {
    heroes.clear();
    PlayerData& player = CurrentPlayer();
    if (player.GetPersonalHeroes().empty()) {
        if (const PersonalHeroesConfig* config = PersonalHeroesConfig::GetInstance()) {
            config->SelectInitialPersonalHeroes(heroes);
        }
        for (const std::string& hero : heroes) {
            player.AddPersonalHero(hero);
        }
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->comicManagementModifiedComicList = true;
        }
        player.SaveToSaveGame();
    } else {
        heroes.assign(player.GetPersonalHeroes().begin(), player.GetPersonalHeroes().end());
    }
    // Cut only after the favourites are stored, so the limit applies to what is shown and not to
    // what the player keeps.
    if (heroes.size() > kMaxShown) {
        heroes.resize(kMaxShown);
    }
}

void UIPersonalHeroesTutorial::GoBack() {
    UIManager::TriggerTransition(UITrigger::kPersonalHeroesBack);
}

// --- The view ---

void PersonalHeroesTutorial::OnCreate() {
    UIPersonalHeroesTutorial::OnCreate();
    btnContinue->AddListener(Action(this, &PersonalHeroesTutorial::OnContinue));
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
}

void PersonalHeroesTutorial::OnLoad() {
    // A pooled popup starts every showing with its slots empty.
    closing = false;
    currentComic = 0;
    coversAdded = 0;
    // OnContinue only starts this animation; the event is what finally calls GoBack, so without it
    // the popup would stay open.
    top->AddAnimationEvent("AnimOut", {this, &PersonalHeroesTutorial::OnAnimOutComplete}, 0.9f);
    // Comes after the resets because the base load calls AddCharacter, which counts from these
    // zeros; resetting afterwards would lose the counts.
    UIPersonalHeroesTutorial::OnLoad();
}

void PersonalHeroesTutorial::OnBindingDown(std::string_view binding) {
    UIPersonalHeroesTutorial::OnBindingDown(binding);
    if (binding == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        OnContinue();
    }
}

void PersonalHeroesTutorial::ShowPackBonusShards(bool enabled) {
    content->GotoAndStopByLabel(enabled ? "PackBonusShards" : "BonusHeroes");
}

// Gives null once the slots are used up: with three slots, index 3 is already outside.
ComicCoverWidget* PersonalHeroesTutorial::GetCurrentCover() const {
    return currentComic >= 0 && currentComic < static_cast<int>(contentCovers.size())
               ? contentCovers[static_cast<size_t>(currentComic)].Get()
               : nullptr;
}

void PersonalHeroesTutorial::AddCharacter(std::shared_ptr<ComicWidgetSmallConfig> config) {
    ComicCoverWidget* cover = GetCurrentCover();
    // Advances even when the slot has no cover, so the next hero tries the following slot. With
    // three heroes and an empty second slot, the index ends at 3 but only two covers count, giving
    // "Count_2".
    ++currentComic;
    if (!cover) {
        return;
    }
    ComicCoverWidget::Configuration configuration(std::move(config));
    configuration.showAbilityNumber = false;
    configuration.showFavoriteHeroUI = true;
    cover->Configure(configuration);
    // Needed because OnLoadComplete may have hidden this slot in an earlier showing.
    SceneObjects::Show(cover, true);
    ++coversAdded;
}

void PersonalHeroesTutorial::OnLoadComplete() {
    if (coversAdded > 0) {
        covers->GotoAndStopByLabel("Count_" + std::to_string(coversAdded));
    }
    // Continues from where AddCharacter stopped: after two heroes with three slots, only slot 2 is
    // hidden.
    for (; currentComic < static_cast<int>(contentCovers.size()); ++currentComic) {
        SceneObjects::Show(contentCovers[static_cast<size_t>(currentComic)].Get(), false);
    }
}

void PersonalHeroesTutorial::OnContinue() {
    // The button and the cancel binding both lead here; the flag keeps a second press from
    // restarting the animation. OnLoad clears it for the next showing.
    if (closing) {
        return;
    }
    closing = true;
    top->GotoAndPlayByLabel("AnimOut");
}

void PersonalHeroesTutorial::OnClickedHelp() {
    if (!helpURL.empty()) {
        GameApp::OpenURL(helpURL);
    }
}

void PersonalHeroesTutorial::OnAnimOutComplete() {
    GoBack();
}

}  // namespace tsr
