/*
 * Binds the battle's pictures to the keys that the view's images wait for: environment, special
 * tiles, portraits and ability icons. Portraits go through a cache: UpdateCachedCharTexturePaths
 * stores a character's two paths, and BindPortrait picks one by whether the character is active.
 * The cache must therefore be filled before a portrait is bound.
 */
#include "app/settings/environment_manager.h"
#include "app/ui/ui_manager.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/picture_keys.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"

namespace tsr {
namespace {

using namespace PictureKeys;

constexpr auto Bind = &UIManager::UpdateTextureReplacement;
constexpr int kMaxTeamUps = 3;

const SpriteReference& AuxTileIcon() {
    return GameSettingsManager::settings().GetTeamUpTileFilePath();
}

}  // namespace

void BattleFlow::UpdateEnvironmentTextures(EnvironmentType environment) {
    if (!view) {
        return;
    }
    Bind(kTileColorAuxArtSymbol, AuxTileIcon());
    // Without a manager the auxiliary tile art is still bound, and the environment's pictures stay
    // as they were.
    if (const EnvironmentManager* environments = EnvironmentManager::GetInstance()) {
        const SpriteReference& foreground = environments->GetEOGameStatusFGFilePath(environment);
        const SpriteReference& background = environments->GetEOGameBoardBGFilePath(environment);
        ReplaceEnvironmentTextures(foreground, background);
        view->SetEnvironmentPictures(foreground, background);
    }
}

void BattleFlow::ReplaceEnvironmentTextures(const SpriteReference& gameStatusFG, const SpriteReference& boardBG) {
    if (view) {
        Bind(kEOGameStatusFGSymbol, gameStatusFG);
        // The widescreen background shows the same picture as the status foreground, so both keys
        // must change together.
        Bind(kGameBoardWidescreenBGSymbol, gameStatusFG);
        Bind(kEOGameBoardBGSymbol, boardBG);
    }
}

void BattleFlow::BindTilePictures() {
    using Display = TileSubTypeDisplay;
    // Steps through the enum by its number, so the loops below rely on the displays of each range
    // being numbered without gaps.
    const auto next = [](Display display) { return static_cast<Display>(static_cast<int>(display) + 1); };
    const GameModeGameBoard& rules = Rules();
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (Display display = Display::Sword; display < Display::TeamSpecificEnd; display = next(display)) {
            Bind(TileSpecial(display, team), rules.GetTileSubTypeTextureFilePath(team, display));
        }
    }
    for (Display display = Display::Web; display < Display::NonTeamSpecificEnd; display = next(display)) {
        // The -1 stands for no team; TileSpecial leaves the team out of the key for a display that
        // belongs to none.
        Bind(TileSpecial(display, -1), rules.GetTileSubTypeTextureFilePath(display));
    }
    const std::vector<FilePath>& custom = rules.GetCustomTileSubTypeTexturePaths();
    for (int i = 0; i < Count(custom); ++i) {
        Bind(CustomTileSpecial(i), custom[i].Get());
    }
}

void BattleFlow::SetUpTeamDisplays() {
    const GameModeGameBoard& rules = Rules();
    // Needs a view: the pointer is used here without a check.
    view->InitNumTeams(rules.GetNumTeams());
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        const int size = rules.GetNumCharactersInTeam(team);
        view->InitTeam(team, size);
        for (int character = 0; character < size; ++character) {
            // Fills the cache that BindPortrait reads on the next line. Nobody counts as active
            // yet, so each character starts with the portrait and not the attack pose.
            UpdateCachedCharTexturePaths(team, character);
            BindPortrait(team, character, false);
            UpdateCharacterAbilityIcon(team, character);
        }
        // One place past the last character belongs to the team-ups: in a team of 3, slots 0 to 2
        // hold the characters' icons and slot 3 the auxiliary tile.
        Bind(AbilityListCharIcon(team, size), AuxTileIcon());
        // This slot is fixed whatever the size of the team; slot 3 gives a key that ends in 4.
        Bind(AbilityChargeWidgetIcon(team, knCharSlotForTeamUpAbilities),
             rules.GetTeamUpAbilityWidgetTextureFilePath());
    }
    // Only the player's team-ups get a selector portrait.
    const std::vector<TeamUpCharacter*>& teamUps = rules.GetTeamUpCharacters(kPlayerTeam);
    for (int i = 0; i < Count(teamUps); ++i) {
        const CharacterBaseData& data = *teamUps[i]->GetCharacterBaseData();
        view->SetTeamUpAbilitySelectorPortraitInfo(
            i, BindTeamUpPicture(AuxAbilityCharPort(i), data.GetTeamUpTokenPoseSubstitution(),
                                 data.GetFullBodyPortraitFilePath({}, false)));
    }
}

// Runs to the fixed maximums and not to the present team sizes, so it needs no rules and also
// covers slots that this battle left unused.
void BattleFlow::UnbindPictures() {
    for (int i = 0; i < kMaxTeamUps; ++i) {
        UIManager::RemoveTextureReplacement(AuxAbilityCharPort(i));
    }
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        for (int character = 0; character < kMaxTeamSize; ++character) {
            UIManager::RemoveTextureReplacement(CharPortrait(team, character));
        }
    }
}

void BattleFlow::UpdateCachedCharTexturePaths(int team, int character) {
    // With no such character the cached paths stay as they are.
    if (const Character* shown = GetCharacter(team, character)) {
        const bool flipped = team != kPlayerTeam;
        // The attack pose comes first and the portrait second, in the order of the struct's
        // fields. Any team but the player's gets the flipped pictures.
        At(At(cachedCharPortraitTexturePaths, team), character) = {shown->GetGameBoardAttackPoseFilePath(flipped),
                                                                   shown->GetGameBoardPortraitFilePath(flipped)};
    }
}

void BattleFlow::BindPortrait(int team, int character, bool isActive) {
    const AttackAndPortraitTexturePaths& paths = At(At(cachedCharPortraitTexturePaths, team), character);
    Bind(CharPortrait(team, character), isActive ? paths.attackTexturePath : paths.portraitTexturePath);
}

void BattleFlow::UpdateCharacterAbilityIcon(int team, int character) {
    // The view is tested first, so without one the character is not even looked up.
    if (const Character* shown = view ? GetCharacter(team, character) : nullptr) {
        Bind(AbilityListCharIcon(team, character), shown->GetIcon());
        Bind(AbilityChargeWidgetIcon(team, character), shown->GetIcon());
    }
}

void BattleFlow::UpdateCharacterPortrait(int team, int character) {
    if (view) {
        UpdateCachedCharTexturePaths(team, character);
        BindPortrait(team, character, character == Rules().GetActiveCharIndex(team));
    }
}

void BattleFlow::UpdateTeamPortraits(int team, int activeChar, bool useCachedTextures) {
    // The view is part of the loop's condition, so without one nothing is bound. An activeChar
    // that matches no member, such as -1, gives the whole team its plain portraits.
    for (int character = 0; view && character < GetNumCharactersInTeam(team); ++character) {
        // Cached paths serve when only the active character has changed; a character whose
        // pictures may differ needs them read again.
        if (!useCachedTextures) {
            UpdateCachedCharTexturePaths(team, character);
        }
        BindPortrait(team, character, character == activeChar);
    }
}

}  // namespace tsr
