#pragma once

// What the screen conditions ask the screens. Each screen implements its interface and registers itself while it
// exists; a screen that has not registered is not open, and every question about it is false.

#include <optional>
#include <string_view>

namespace tsr {

enum class QuestType;
enum class TeamType;
enum class TileFrozenType;
enum class TileSubType;
enum class TileType;

// The pages of the battle's character information panel that a condition can ask for.
enum class PageType { Unknown, AbilityInfo, TileStrength };

// The inner states of the character information screen that a condition can ask for.
enum class CharacterInfoStateType { MainUIShowing = 0, AbilityPopupOpen = 1, LevelUpPopupOpen = 2 };

// The one live screen of a kind: it registers itself, and only it can unregister.
template <class Screen>
class LiveConditionScreen {
public:
    // Null while no such screen exists.
    static Screen* Live() { return live; }
    static void SetLive(Screen* screen) { live = screen; }
    static void ClearLive(const Screen* screen) {
        if (live == screen) {
            live = nullptr;
        }
    }

protected:
    ~LiveConditionScreen() = default;

private:
    static inline Screen* live = nullptr;
};

// The battle's view window: its panels and what its tile information shows.
class BattleBoardConditionView : public LiveConditionScreen<BattleBoardConditionView> {
public:
    // The tile that the tile information panel, or in landscape its hover, shows.
    struct DisplayedTile {
        TileType tileType;
        TileSubType tileSubType;
        TileFrozenType tileFrozenType;
        TeamType owningTeam;
    };

    virtual bool IsCharacterInfoPanelVisible() const = 0;
    virtual bool IsCharacterInfoPanelOnAbilitiesPage() const = 0;
    virtual bool IsCharacterInfoPanelOnFriendlyCharacter() const = 0;
    virtual bool IsTilePromptPanelOpen() const = 0;
    // An ability selection menu is open.
    virtual bool IsAbilitySelectionMenuOpen() const = 0;
    // In portrait.
    virtual bool IsTileInfoPanelOpen() const = 0;
    // In landscape.
    virtual bool IsTileInfoHoverOpen() const = 0;
    virtual std::optional<DisplayedTile> GetDisplayedTile() const = 0;

protected:
    ~BattleBoardConditionView() = default;
};

// The screen at the end of a story battle.
class BattleEndConditionScreen : public LiveConditionScreen<BattleEndConditionScreen> {
public:
    // It has reached the event's tally of points and gone no further.
    virtual bool AdvancedToEventTally() const = 0;

protected:
    ~BattleEndConditionScreen() = default;
};

// The main menu's view.
class MainMenuConditionScreen : public LiveConditionScreen<MainMenuConditionScreen> {
public:
    // Its tiles show, rather than the chapter selection.
    virtual bool TilesVisible() const = 0;

protected:
    ~MainMenuConditionScreen() = default;
};

// The chapter map's view.
class MetagameMapConditionScreen : public LiveConditionScreen<MetagameMapConditionScreen> {
public:
    // Its pin information popup is open for the mission; an empty id stands for any pin.
    virtual bool IsPinInfoOpenFor(std::string_view missionId) const = 0;

protected:
    ~MetagameMapConditionScreen() = default;
};

// The quest screen.
class QuestManagementConditionScreen : public LiveConditionScreen<QuestManagementConditionScreen> {
public:
    virtual QuestType GetSelectedTab() const = 0;

protected:
    ~QuestManagementConditionScreen() = default;
};

// The team selection view and its three team slots.
class TeamSelectConditionScreen : public LiveConditionScreen<TeamSelectConditionScreen> {
public:
    // False when the slot does not exist or shows no character.
    virtual bool GetCurrentAndMaxHealth(int slot, int& current, int& maximum) const = 0;

protected:
    ~TeamSelectConditionScreen() = default;
};

// The character information view, with its ability popup.
class CharacterInfoConditionScreen : public LiveConditionScreen<CharacterInfoConditionScreen> {
public:
    // It is the top window.
    virtual bool IsTop() const = 0;
    virtual bool IsStateActive(CharacterInfoStateType state) const = 0;
    // The ability of that index shows the mark that it can be upgraded.
    virtual bool ShouldShowAbilityBreadCrumb(int abilityIndex) const = 0;
    // The ability in its popup can be upgraded now.
    virtual bool CanUpgradeCurrentAbilityInPopup() const = 0;

protected:
    ~CharacterInfoConditionScreen() = default;
};

}  // namespace tsr
