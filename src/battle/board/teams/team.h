#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/events/notify_events.h"
#include "battle/board/fwd.h"
#include "content/records/ui_team_value_type.h"
#include "core/collections/enum_set.h"
#include "core/ids/hstring.h"

namespace tsr {

class GameBoost;
enum class GameBoardEventType;

// One side of a battle: its characters, its boosts and its AP. Team 0 is the player's.
class Team {
public:
    struct ActiveBoostInfo {
        const GameBoost* boost = nullptr;
        int stackSize = 0;
    };

    // AP. Wild shares the pool of Auxiliary; None reads as 0 and ignores writes.
    int GetTeamActionPointsForColor(ColorType color) const;
    // Keeps the pool between 0 and its cap.
    void SetTeamActionPointsForColor(ColorType color, int charge, bool fromMatch, bool showChange);
    // Whether setting the pool to what it holds would change nothing: it has been set, and lies within its cap.
    bool IsActionPointPoolSettled(ColorType color) const;
    // The part of a change that fits.
    int GetClampedAPChangeForColor(int change, ColorType color) const;
    int GetAPCapForColor(ColorType color) const { return Read(GetUITeamValueTypeCapForColor(color)); }
    int GetTeamActionPointsCapForColor(ColorType color) const { return GetAPCapForColor(color); }
    void SetActionPointPoolCap(ColorType color, int cap) { Write(GetUITeamValueTypeCapForColor(color), cap); }
    void SetActionPointPoolCapWhite(int cap) { SetActionPointPoolCap(ColorType::White, cap); }
    void SetActionPointPoolCapRed(int cap) { SetActionPointPoolCap(ColorType::Red, cap); }
    void SetActionPointPoolCapBlue(int cap) { SetActionPointPoolCap(ColorType::Blue, cap); }
    void SetActionPointPoolCapGreen(int cap) { SetActionPointPoolCap(ColorType::Green, cap); }
    void SetActionPointPoolCapPurple(int cap) { SetActionPointPoolCap(ColorType::Purple, cap); }
    void SetActionPointPoolCapBlack(int cap) { SetActionPointPoolCap(ColorType::Black, cap); }
    void SetActionPointPoolCapAuxiliary(int cap) { SetActionPointPoolCap(ColorType::Auxiliary, cap); }

    // The values as the screen sees them.
    static UITeamValueType GetUITeamValueTypeForTeamActionPointsForColor(ColorType color);
    static UITeamValueType GetUITeamValueTypeCapForColor(ColorType color);
    std::string GetUITeamValue(UITeamValueType type) const { return std::to_string(Read(type)); }
    int GetUIValue(UITeamValueType type) const;
    // Reports the change now, or at the next flush when the team caches.
    void ConditionallyCallNotifyUITeamValueChanged(UITeamValueType type, bool fromMatch, bool showChange);
    void FlushCacheUINotifications(bool showChange);

    // Characters, which the battle owns.
    void AddCharacter(Character* character);
    void RemoveCharacter(const Character* character) { std::erase(characters, character); }
    void SortCharacters();
    const std::vector<Character*>& GetCharacters() const { return characters; }
    // These append to the list.
    void GetRegularCharacters(std::vector<Character*>& list) const;
    void GetTeamUpCharacters(std::vector<Character*>& list) const;
    int GetDownedCharacterCount() const;
    int GetNumEmptyCharacterSlots() const;
    bool AnyCharCanSwapTiles() const;
    bool AnyCharCanTakeAction() const;
    bool AnyCharCanBeSelectedAsTarget() const;
    // Of the strongest character still standing; -1 when there is none.
    float GetTeamStrengthForColor(ColorType color) const;

    // Offers the event to every character with an ability that answers its type; true when an ability fired.
    bool ActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event, bool skipBoardResolve);
    bool HasListenerFor(GameBoardEventType type) const;
    bool WouldActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event) const;

    // Ignores an identifier that names no boost.
    void EquipBoost(HString identifier, int stackSize);
    const std::vector<ActiveBoostInfo>& GetEquippedBoosts() const { return activeBoosts; }
    float GetBoostCritDamageModifier() const;

    // The computer's moves.
    bool CanAISwapTiles() const { return !isPlayerControlled && AnyCharCanSwapTiles(); }
    void DoAISwap(GameModeGameBoard* board) const;
    bool DoAIAbilities(GameModeGameBoard* board) const;

    void SetNotifyTeamEvent(std::shared_ptr<NotifyTeamEvent> value) { notifyTeamEvent = std::move(value); }
    int GetTeamNumber() const { return team; }
    void SetTeamNumber(int value) { team = value; }
    bool GetIsPlayerControlled() const { return isPlayerControlled; }
    void SetIsPlayerControlled(bool value) { isPlayerControlled = value; }
    void SetCacheUINotifications(bool value) { cacheUINotifications = value; }
    void SetIsPVP(bool value) { isPVP = value; }

    int team = 0;
    std::shared_ptr<NotifyTeamEvent> notifyTeamEvent;
    bool isPlayerControlled = false;
    bool cacheUINotifications = false;
    bool isPVP = false;
    std::vector<Character*> characters;
    std::vector<ActiveBoostInfo> activeBoosts;

private:
    static bool HasPool(ColorType color) {
        return color >= ColorTypeC::kMinColorWithAPPool && color <= ColorTypeC::kMaxColorWithAPPool;
    }
    int Read(UITeamValueType type) const { return written.Contains(type) ? uiTeamValues[static_cast<int>(type)] : 0; }
    void Write(UITeamValueType type, int value);

    std::array<int, static_cast<int>(UITeamValueType::Count)> uiTeamValues = {};
    EnumSet<UITeamValueType> written;
    std::vector<UITeamValueType> cachedUINotifications;  // Each once, in the order of its first change.
};

}  // namespace tsr
