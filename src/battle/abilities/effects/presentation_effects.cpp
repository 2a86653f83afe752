/*
 * Ability effects that change what the player sees of an ability: its banner, visual effects on
 * the board, its texts and the puzzle text. Run is the entry point of each effect. The banner and
 * the visual effects first pass a ShouldActivate gate, which weighs the player's options, the
 * flags in the effect's own data and what the board last recorded as shown. They then record
 * themselves on the board, so the gate has to be asked before that record is written.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fx/fx_factory.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/conditions/condition_of.h"
#include "battle/abilities/display_query.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/effect_run.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/events/game_board_events.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

namespace {

// Without a current player the default options stand in, so the gates below need no null check.
Options PlayersOptions() {
    const PlayerData* player = CurrentPlayerOrNull();
    return player ? player->options : Options();
}

}  // namespace

// Announces the ability.
struct PlayBanner final : EffectKind<PlayBanner> {
    static constexpr std::string_view kInfo = "Play Banner";

    bool WouldAct(const EffectRun&, ActivationResults&) const override { return false; }

    void Run(const EffectRun& run) const override {
        // The token is a localization key, looked up below for the text shown, and also the key
        // under which the board remembers the last banner. A name given in the data therefore
        // counts as a different banner from the ability's own name.
        const std::string& token = abilityName.IsEmpty() ? run.ability.GetName() : abilityName.ToString();
        if (!ShouldActivate(run, token)) {
            return;
        }
        // Written only after ShouldActivate has read the previous record. The other way round, a
        // banner would look like a repeat of itself and showConsecutiveActivatedMessages = false
        // would hide even the first one.
        run.board->SetLastAbilityBannerShown(token, run.OwnTeam());
        Ability::ActivatedMessage message{
            .characterID = characterID.IsEmpty() ? run.owner.GetIdentifier() : characterID.ToString(),
            .abilityName = LocalizationManager::GetString(token),
            .abilityColor = abilityColor == ColorType::None ? run.ability.GetColorType() : abilityColor,
            .playOverride = PlayOverride(run.owner),
            .tileLocation = TileLocation(tileLocation),
            .setAbilityNameAndLocationFromBoard = setAbilityNameAndLocationFromBoard,
            .isCountdownActivation = isCountdownActivation,
            .isSupportActivation = run.owner.IsSupportCharacter(),
            .isEventActivation = GameBoardEventTypeExtension::IsPassiveType(run.event->type),
            .uiIPhase = phase,
            .uiIPostPhase = postPhase,
            .preBannerDelay = preBannerDelay,
            .postBannerDelay = postBannerDelay,
        };
        run.ability.ShowActivatedMessage(run.board, run.event, &run.owner, message);
    }

    bool ShouldActivate(const EffectRun& run, const std::string& token) const {
        if (run.ability.GetForcePlayBannerEffects()) {
            return true;
        }
        // Each flag is read only during the turn it forbids. On the player's turn,
        // showOnlyDuringAITurn holds the banner back unless autoFireAbilities is on; on another
        // team's turn that flag plays no part and showOnlyDuringPlayerTurn decides.
        const bool wrongTurn = run.board->GetCurrentTeamIndex() == kPlayerTeam
                                   ? showOnlyDuringAITurn && !PlayersOptions().autoFireAbilities
                                   : showOnlyDuringPlayerTurn;
        // A team-up's banner ignores the turn flags but can still be dropped as a repeat below.
        if (wrongTurn && !run.owner.IsTeamUpCharacter()) {
            return false;
        }
        return showConsecutiveActivatedMessages || !run.board->IsLastAbilityBannerShownThisTurn(token, run.OwnTeam());
    }

    // Adding the flags counts how many are set, and an override needs exactly one. With none, or
    // with two such as playAsMinion and playAsSelf, the result is empty, as it is for a team-up
    // owner.
    std::string PlayOverride(const Character& owner) const {
        if (owner.IsTeamUpCharacter() || playAsMinion + playAsSelf + playAsOpposing != 1) {
            return {};
        }
        if (playAsMinion) {
            return "Minion";
        }
        // Exactly one of playAsSelf and playAsOpposing is true here, so one comparison covers four
        // cases. An AI owner as self gives true == true, Enemy, and as opposing true == false,
        // Player. For an owner that is not AI, self gives Player and opposing gives Enemy.
        return owner.IsAICharacter() == playAsSelf ? "Enemy" : "Player";
    }

    HString characterID;
    HString abilityName;
    ColorType abilityColor = ColorType::None;
    Vec2i tileLocation = {-1, -1};
    bool isCountdownActivation = false;
    bool setAbilityNameAndLocationFromBoard = false;
    bool showOnlyDuringPlayerTurn = false;
    bool showOnlyDuringAITurn = false;
    bool showConsecutiveActivatedMessages = true;
    bool playAsMinion = false;
    bool playAsSelf = false;
    bool playAsOpposing = false;
    UIInteractionPhase phase = UIInteractionPhase::Null;
    UIInteractionPhase postPhase = UIInteractionPhase::Null;
    float preBannerDelay = 0;
    float postBannerDelay = 0;
};

TSR_TYPE(PlayBanner, AbilityEffect) {
    TSR_FIELD(characterID).Key("CharacterID");
    TSR_FIELD(abilityName).Key("AbilityName");
    TSR_FIELD(abilityColor).Key("AbilityColor");
    TSR_FIELD(tileLocation).Key("TileLocation");
    TSR_FIELD(isCountdownActivation).Key("IsCountdownActivation");
    TSR_FIELD(setAbilityNameAndLocationFromBoard).Key("SetAbilityNameAndLocationFromBoard");
    TSR_FIELD(showOnlyDuringPlayerTurn).Key("ShowOnlyDuringPlayerTurn");
    TSR_FIELD(showOnlyDuringAITurn).Key("ShowOnlyDuringAITurn");
    TSR_FIELD(showConsecutiveActivatedMessages).Key("ShowConsecutiveActivatedMessages");
    TSR_FIELD(playAsMinion).Key("PlayAsMinion");
    TSR_FIELD(playAsSelf).Key("PlayAsSelf");
    TSR_FIELD(playAsOpposing).Key("PlayAsOpposing");
    TSR_FIELD(phase).Key("Phase");
    TSR_FIELD(postPhase).Key("PostPhase");
    TSR_FIELD(preBannerDelay).Key("PreBannerDelay");
    TSR_FIELD(postBannerDelay).Key("PostBannerDelay");
}

// Shows a visual effect at tiles, at characters, or from each of the tiles to each of the characters.
struct PlayEffect final : EffectKind<PlayEffect> {
    static constexpr std::string_view kInfo = "Play Effect";

    bool WouldAct(const EffectRun&, ActivationResults&) const override { return false; }

    // The name is resolved through the character, just as Run resolves it through the originator.
    // Without a character nothing is fetched.
    void PrefetchVfx(Character* character, FxFactory* factory) const override {
        if (character) {
            Prefetch(factory, effectType, HString::Create(character->GetFXToUse(effectToPlay.ToString())));
        }
    }

    void Run(const EffectRun& run) const override {
        // The player's options decide whether this runs at all, so it must leave the battle's chances alone.
        const DisplayQuery query;
        if (!ShouldActivate(run)) {
            return;
        }
        GameBoardEffect effect;
        effect.SetType(effectType);
        effect.SetInstigator(run.OwnTeam(), run.owner.GetCharIndex(), run.ability.ownerCharAbilitySlot);
        if (effectType == EffectType::FxStudioEffect) {
            effect.SetFxId(run.originator.GetFXToUse(effectToPlay.ToString()));
        }
        effect.SetContext(queueWaitForEffectToFinish ? EffectContext::Ability : EffectContext::None);
        effect.SetUIIPhase(uiIPhase);
        effect.SetUIIPostPhase(uiIPostPhase);

        // The two lists together decide what is shown. Tiles alone show one effect per tile,
        // characters alone one per character, and with both, 2 tiles and 3 characters give 6
        // effects. With neither, nothing is displayed.
        const std::vector<TileLocation> tiles = run.Tiles(tileInput, false);
        // Its own pick, which must not claim the flash of another.
        const std::vector<Character*> characters =
            ConditionQuery{run.board, run.event, &run.ability, &run.owner}.Characters(charInput.get());
        // Plain pointers, since the lambda below may be kept in a pending flash and called after
        // this method has returned. They and this effect object must outlive that flash.
        GameModeGameBoard* board = run.board;
        Character* originator = &run.originator;
        // Takes the effect by value, so setting the character changes a private copy and the
        // caller's effect stays as it was for the next tile.
        const auto showAtCharacters = [this, board, originator](GameBoardEffect effect,
                                                                const std::vector<Character*>& targets) {
            for (const Character* character : targets) {
                effect.SetChar(character->GetTeamIndex(), character->GetCharIndex());
                InternalDisplayEffect(board, *originator, effect);
            }
        };
        // Tiles rule this branch out: when there are some, the characters picked above are used at
        // once, random or not.
        if (tiles.empty() && charInput && charInput->GetIsRandomTarget()) {
            // What the screen shows of a random pick is what the effect that acts on it picked.
            run.ability.AddPendingFlash({charInput, characters, [showAtCharacters, effect](const auto& picked) {
                                             showAtCharacters(effect, picked);
                                         }});
        } else if (tiles.empty()) {
            showAtCharacters(effect, characters);
        }
        for (const TileLocation loc : tiles) {
            effect.SetLoc(loc);
            characters.empty() ? InternalDisplayEffect(board, *originator, effect)
                               : showAtCharacters(effect, characters);
        }
        run.board->SetLastEffectShown(run.ability.GetName(), run.originator.GetTeamIndex());
    }

    // The once-per-match option replaces the consecutive check, so with it on
    // showConsecutiveEffects is not read. Its key joins ability name and team: Foo on team 1 asks
    // with Foo_1, apart from Foo_0.
    bool ShouldActivate(const EffectRun& run) const {
        const Options options = PlayersOptions();
        if (!options.characterEffects && !ignoreDisableCharacterEffects) {
            return false;
        }
        if (options.effectsOncePerMatch) {
            return !run.board->HandlePlayCharacterEffectOncePerMatch(
                fmt::format("{}_{}", run.ability.GetName(), run.OwnTeam()));
        }
        return showConsecutiveEffects || !run.board->IsLastEffectShownThisTurn(run.ability.GetName(), run.OwnTeam());
    }

    void InternalDisplayEffect(GameModeGameBoard* board, const Character& originator,
                               const GameBoardEffect& effect) const {
        // A negative delay means not set: with an overlay it becomes the default from the game
        // settings, without one there is no wait. Zero is a choice of its own, an overlay followed
        // directly by the effect. A positive value such as 0.5 waits in both cases.
        float delay = effectToPlayDelaySeconds;
        if (!effectToOverlay.IsEmpty()) {
            GameBoardEffect overlay = effect;
            overlay.SetFxId(originator.GetFXToUse(effectToOverlay.ToString()));
            board->DisplayEffect(overlay);
            delay = delay < 0 ? GameSettingsManager::settings().GetDefaultDelayAfterOverlayEffect() : delay;
        }
        if (delay > 0) {
            // The wait goes out in the phase the effect itself resolves to, and before the effect,
            // so that it falls between overlay and effect.
            const bool secondary = Deref(GameStateData::GetInstance()).secondaryAbilityPhase;
            board->SendUIForWaitForTime(effect.GetUIPhaseAndPosePhaseBasedOnContext(secondary).phase, delay);
        }
        board->DisplayEffect(effect);
    }

    std::shared_ptr<AbilityEffectInputCharacter> charInput;
    std::shared_ptr<AbilityEffectInputTileList> tileInput;
    EffectType effectType = EffectType::None;
    HString effectToPlay;
    bool showConsecutiveEffects = true;
    UIInteractionPhase uiIPhase = UIInteractionPhase::Null;
    UIInteractionPhase uiIPostPhase = UIInteractionPhase::Null;
    // Gets past the characterEffects option only; the once-per-match option still applies.
    bool ignoreDisableCharacterEffects = false;
    float effectToPlayDelaySeconds = -1;
    HString effectToOverlay;
    bool queueWaitForEffectToFinish = true;
};

// Some keys differ from their fields: charInput goes by Char, tileInput by Tiles and effectType by
// Effect.
TSR_TYPE(PlayEffect, AbilityEffect) {
    TSR_FIELD(charInput).Key("Char");
    TSR_FIELD(tileInput).Key("Tiles");
    TSR_FIELD(effectType).Key("Effect");
    TSR_FIELD(effectToPlay).Key("EffectToPlay");
    TSR_FIELD(showConsecutiveEffects).Key("ShowConsecutiveEffects");
    TSR_FIELD(uiIPhase).Key("Phase");
    TSR_FIELD(uiIPostPhase).Key("PostPhase");
    TSR_FIELD(ignoreDisableCharacterEffects).Key("IgnoreDisableCharacterEffects");
    TSR_FIELD(effectToPlayDelaySeconds).Key("EffectToPlayDelaySeconds");
    TSR_FIELD(effectToOverlay).Key("EffectToOverlay");
    TSR_FIELD(queueWaitForEffectToFinish).Key("QueueWaitForEffectToFinish");
}

enum class AbilityTextType { None = -1, Name, Desc };
TSR_ENUM(AbilityTextType, None, Name, Desc);

// Gives the ability another name or description for the rest of the battle.
struct SwapText final : EffectKind<SwapText> {
    static constexpr std::string_view kInfo = "Swap Text";

    // Run does not repeat this test. With None it changes neither text, though it still asks the
    // board for a refresh.
    bool WouldAct(const EffectRun&, ActivationResults&) const override {
        return textType != AbilityTextType::None && !newToken.IsEmpty();
    }

    void Run(const EffectRun& run) const override {
        if (textType == AbilityTextType::Name) {
            run.ability.OverrideSetAbilityName(newToken.ToString());
        } else if (textType == AbilityTextType::Desc) {
            run.ability.OverrideSetAbilityDesc(newToken.ToString());
        }
        run.board->UpdateAbilityNamesAndDescriptions(-1);
    }

    AbilityTextType textType = AbilityTextType::None;
    HString newToken;
};

TSR_TYPE(SwapText, AbilityEffect) {
    TSR_FIELD(textType).Key("TextType");
    TSR_FIELD(newToken).Key("NewToken");
}

// Shows how far the puzzle has come.
struct UpdatePuzzleModeText final : EffectKind<UpdatePuzzleModeText> {
    static constexpr std::string_view kInfo = "Update Puzzle Mode Text";

    // There is no WouldAct here, unlike in the other effects above, so the inherited answer
    // applies.
    void Run(const EffectRun& run) const override { run.board->UpdatePuzzleModeText(true); }
};

TSR_TYPE(UpdatePuzzleModeText, AbilityEffect) {}

}  // namespace tsr
