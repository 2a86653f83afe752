/*
 * Takes newly recruited characters one at a time from a queue in the game state and celebrates
 * each on a window. The logic class removes an id from the queue, hands the localised texts and
 * the picture to `View()`, then marks the character's progress as displayed, looks for a team slot
 * and saves. The view class plays the clips, sounds and effects, and sends its continue button and
 * two key bindings back to `SelectedContinue`. That method shows the next id or, with the queue
 * empty, fires the transitions that leave the window.
 */
#include "screens/menus/unlock_notification.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/common/kelm_constants.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/routines/run_delayed.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(UIUnlockNotification, Window) {}

TSR_TYPE(UnlockNotification, UIUnlockNotification) {
    TSR_FIELD(background).Clips("Character Costume");
    TSR_FIELD(top).Clips("0");
    TSR_FIELD(txtPrompt);
    TSR_FIELD(txtName);
    TSR_FIELD(txtSubtitle);
    TSR_FIELD(mcVfxAnchorFront);
    TSR_FIELD(mcVfxAnchorBack);
    TSR_FIELD(bmpCharImageParent);
    TSR_FIELD(btnContinue);
    TSR_FIELD(rarityStars);
    TSR_METHOD(ClickedContinue);
}

namespace {

constexpr float kUnlockSoundAt = 0.8f;

}  // namespace

void UIUnlockNotification::OnLoad() {
    Window::OnLoad();
    UIManager::SetCondition("MoreUnlocks", false);
    DisplayNextUnlockedChar();
}

void UIUnlockNotification::DisplayNextUnlockedChar() {
    GameStateData* state = GameStateData::GetInstance();
    // With nothing queued the view keeps whatever it last showed, and neither the team nor the
    // save is touched.
    if (!state || state->UIUnlockNotificationIds.empty()) {
        return;
    }
    // The id must be a copy: the erase below would leave a reference to the front pointing at the
    // next id, or at nothing.
    const std::string id = state->UIUnlockNotificationIds.front();
    // Removed at once, so that `SelectedContinue` sees only the ids still to come. With two
    // queued, loading shows the first, the first continue shows the second, and the second
    // continue finds the queue empty and leaves.
    state->UIUnlockNotificationIds.erase(state->UIUnlockNotificationIds.begin());
    const CharacterBaseData& character = Deref(CharacterManager::GetData(id));
    View().ShowRecruitedCharacter(LocalizationManager::Localize(character.GetName(true)),
                                  LocalizationManager::Localize(character.GetSubtitle(true)),
                                  character.GetRarityValue());
    SetCharacterTexture(character, character.GetFullBodyPortraitFilePath({}, false).path.ToString());

    const ComicManager* comics = ComicManager::GetInstance();
    if (!comics) {
        return;
    }
    // Handles the first comic whose progress carries this id and then stops. Without a match there
    // is no team change and no save.
    for (const std::shared_ptr<ComicCharacter>& comic : comics->CopyCharacterComicList()) {
        const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
        if (!progress || progress->GetIdentifier() != id) {
            continue;
        }
        progress->NotifyDisplayedUnlocked();
        PlayerTeamDescriptionFromGameStateData team;
        team.ReadFromGameStateData();
        bool inTeam = false;
        for (int slot = 0; slot < PlayerTeamDescriptionFromGameStateData::kSlotCount; ++slot) {
            // The character counts as present either by its identifier or by this very comic
            // instance, so it is not given a second slot.
            inTeam = inTeam || team.GetCharIdentifier(slot) == id ||
                     team.IsSameComicInstanceID(slot, comic->GetInstanceID());
        }
        if (!inTeam) {
            const int slot = team.FindBestSlotForNewChar(comic->GetIdentifier());
            if (slot != PlayerTeamDescriptionFromGameStateData::kNoSlot) {
                team.SetComic(slot, comic->GetInstanceID());
                team.WriteToGameStateData();
            }
        }
        // Runs for a matched comic even when the team stayed the same, because the progress was
        // told of the display above.
        CurrentPlayer().SaveToSaveGame();
        break;
    }
}

void UIUnlockNotification::SelectedContinue() {
    GameStateData* state = GameStateData::GetInstance();
    if (state && !state->UIUnlockNotificationIds.empty()) {
        DisplayNextUnlockedChar();
        return;
    }
    UIManager::TriggerTransition("AdvanceUnlock");
    if (state && !state->supportUnlockSupportIds.empty()) {
        UIManager::TriggerTransition("SupportAcquire");
    }
}

// Builds the picture's spec from the character's own unlock data, keeping the path's type but
// pointing it at `artPath`.
void UIUnlockNotification::SetCharacterTexture(const CharacterBaseData& character, std::string_view artPath) {
    DynamicTextureSubstitutionSpec texture = character.GetCharacterUnlockTextureData();
    // Has to be read before the next line overwrites the path, or the test would be about
    // `artPath` and no longer about the character's own data.
    const bool ownPose = texture.imagePath.Get().IsSet();
    texture.imagePath = FilePath::Create(artPath, texture.imagePath.type);
    // A character without its own unlock picture has no placing made for it, so size, offset,
    // flip, rotation and alpha all take neutral or default values.
    if (!ownPose) {
        const GameSettingsData& settings = GameSettingsManager::settings();
        texture.imageWidth = settings.GetDefaultCharacterUnlockPoseTextureWidth();
        texture.imageHeight = settings.GetDefaultCharacterUnlockPoseTextureHeight();
        texture.imageOffsetX = 0;
        texture.imageOffsetY = 0;
        texture.flippedX = false;
        texture.rotation = 0;
        texture.alphaValue = 1;
    }
    View().SetCharacterTexture(texture);
}

void UnlockNotification::OnCreate() {
    UIUnlockNotification::OnCreate();
    btnContinue->AddListener(Action(this, &UnlockNotification::ClickedContinue));
}

void UnlockNotification::OnLoad() {
    // The animator forgets its callbacks each time the pooled window closes.
    const SimpleAnimator::EventCallback sound{this, &UnlockNotification::StartUnlockSound};
    // Taken off first, so that an event still registered from an earlier load does not make the
    // sound play twice.
    top->RemoveEventListener("0", sound);
    top->AddAnimationEvent("0", sound, kUnlockSoundAt);
    // Comes last because the base load shows the first character, which starts clip "0"; the sound
    // event has to be on the clip by then.
    UIUnlockNotification::OnLoad();
}

void UnlockNotification::StartUnlockSound() {
    StartSoundEvent("onUnlock");
}

void UnlockNotification::ShowRecruitedCharacter(std::string_view name, std::string_view subtitle, int rarity) {
    background->GotoAndStopByLabel("Character", 0);
    StartSoundEvent("onOpen");
    // The effects start from a late update rather than here. The callback takes no arguments, so
    // the rarity waits for it in `pendingVfxRarity`.
    RunDelayed::OnLateUpdate({this, &UnlockNotification::PlayCharacterVfx}, 1);
    pendingVfxRarity = rarity;
    top->GotoAndPlayByLabel("0");
    txtPrompt->SetText(LocalizationManager::Localize("UI_UnlockNotification_YouRecruited_REFRESH"));
    txtName->SetText(LocalizationManager::LocalizeAndReplace("UI_UnlockNotification_CharacterNameWrapper",
                                                             "${CharacterName}", name));
    txtSubtitle->SetText(LocalizationManager::LocalizeAndReplace("UI_UnlockNotification_CharacterSubnameWrapper",
                                                                 "${CharacterSubname}", subtitle));
    rarityStars->GotoAndStop(KelmConstants::ClampRarity(rarity), 0);
}

void UnlockNotification::PlayCharacterVfx() {
    PlayUnlockVfx(true, pendingVfxRarity);
}

// Unlike a recruited character, a costume gets its texts as they are, without a wrapper string,
// and its effects start at once.
void UnlockNotification::ShowUnlockedCostume(std::string_view kind, std::string_view name, std::string_view subtitle,
                                             int rarity) {
    background->GotoAndStopByLabel("Costume", 0);
    StartSoundEvent("onOpen");
    top->GotoAndPlayByLabel("0");
    txtPrompt->SetText(kind);
    txtName->SetText(name);
    txtSubtitle->SetText(subtitle);
    rarityStars->GotoAndStop(std::clamp(rarity, 0, KelmConstants::kRarityMax), 0);
    PlayUnlockVfx(false, rarity);
}

// Takes only the path from the spec; the image's size and placing stay as the scene has them.
void UnlockNotification::SetCharacterTexture(const DynamicTextureSubstitutionSpec& texture) {
    AssetReferenceLoader::SetSprite(bmpCharImageParent.Get(), texture.imagePath.Get());
}

// Builds the effect ids from kind, rarity and window mode. A character of rarity 4 in landscape
// gives "onCharacterUnlocked_Front_Rarity4_WIDE", with the effect named
// "CharacterUnlockEffectFront4".
void UnlockNotification::PlayUnlockVfx(bool isCharacter, int rarity) {
    const std::string_view suffix = WindowManager::Mode().Value() == WindowMode::Landscape ? "_WIDE" : "";
    const std::string_view kind = isCharacter ? "Character" : "Costume";
    const auto play = [&](SceneObject& anchor, std::string_view idFormat, std::string_view name) {
        // Clears the effects of the character shown before. The loop walks a copy of the child
        // list, so destroying a child cannot disturb it.
        for (Transform* child : std::vector(anchor.GetTransform().Children())) {
            engine::Destroy(&child->Object());
        }
        const Vec3 at = anchor.GetTransform().Position();
        StartNamedFx(fmt::format(fmt::runtime(idFormat), kind, rarity, suffix), fmt::format("{}{}", name, rarity), at.x,
                     at.y, FxFlags::None, &anchor.GetTransform());
    };
    play(*mcVfxAnchorFront, "on{0}Unlocked_Front_Rarity{1}{2}", ksFxNameFront);
    play(*mcVfxAnchorBack, "on{0}Unlocked_Back_Rarity{1}{2}", ksFxNameBack);
}

void UnlockNotification::ClickedContinue() {
    SelectedContinue();
}

// Both bindings do what the continue button does, after a sound played here.
void UnlockNotification::OnBindingDown(std::string_view bindingName) {
    UIUnlockNotification::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kAction || bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        ClickedContinue();
    }
}

}  // namespace tsr
