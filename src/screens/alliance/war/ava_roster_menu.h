#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"

namespace tsr {

class AVADefenderSelectionUI;
class CharacterBaseData;
class CharacterPortraitFilter;
class CharacterPortraitFilteredList;
class CharacterPortraitList;
class CharacterPortraitScroller;
class ReRecycleScrollingList;
class CharacterPortraitSorter;
class CharacterPortraitWidgetItemInfo;
class CharacterProgressData;
class ComicCharacter;
struct CharacterStaminaMultipleResult;
struct CharacterStaminaResult;

// The heroes that the player may send to defend one front, inside the defender selection panel. A hero above the
// front's star limit is offered in the first lower form down its descended line that fits, or not at all; a hero
// that shares a play group with a defender already on the objective is locked; one that meets a slot requirement of
// the current mission is marked. Each shows its remaining resolve, fetched from the server; the last known values
// outlive rebuilds, and the menu keeps the player's resolve purchase count, which prices the next purchase.
class AVARosterMenu : public OssaBehaviour {
public:
    static constexpr int kDefaultMaxStarRating = 6;
    // How far down a descended line a hero is followed.
    static constexpr int kMaxDescentSteps = 7;

    // Rebuilds the list for a front of that star limit (6 without one). `playGroupsInUse` may not be null.
    void Initialise(std::optional<int> maxStarRating, const std::vector<std::string>* playGroupsInUse);
    // Chooses the player's own hero with that comic instance id, as a tap would.
    void SelectRosterItemByInstanceID(int64_t instanceID);
    // Keeps the purchase count of a single hero's resolve reply; null leaves it.
    void OnReceivedResolveResult(const CharacterStaminaResult* result);

    int resolvePurchaseCount() const { return _resolvePurchaseCount; }
    AVADefenderSelectionUI* DefenderSelectionUI() const { return defenderSelectionUI.Get(); }
    CharacterPortraitList* PortraitList() const { return characterPortraitList.Get(); }
    // The list of heroes shown in this layout; null when it is missing.
    ReRecycleScrollingList* ShownList() const;
    void ShowLockOverlay(bool show);
    // By the alliance-war identifier of each hero.
    const OrderedMap<std::string, int>& LastKnownStamina() const { return lastKnownStaminaByID; }

    // The first form down the hero's descended line whose rarity is at most `maxRarity`, found within
    // `kMaxDescentSteps` steps, or null.
    static const CharacterBaseData* FindDescendedForm(const CharacterBaseData& definition, int maxRarity);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(AVARosterMenu);

    void RebuildRoster(int maxStarRating, const std::vector<std::string>* playGroupsInUse);
    void OnAllResolveReply(bool success, const CharacterStaminaMultipleResult* result);
    void OnItemClicked(CharacterPortraitWidgetItemInfo* item);

    Ref<SceneObject> rosterLockOverlay;
    Ref<AVADefenderSelectionUI> defenderSelectionUI;
    Ref<CharacterPortraitList> characterPortraitList;
    Ref<CharacterPortraitFilteredList> characterPortraitFilteredList;
    Ref<CharacterPortraitFilter> characterPortraitFilter;
    Ref<CharacterPortraitSorter> characterPortraitSorter;
    Ref<CharacterPortraitScroller> characterPortraitScroller;

    std::vector<std::shared_ptr<ComicCharacter>> charComics;
    int _resolvePurchaseCount = 0;
    OrderedMap<std::string, int> lastKnownStaminaByID;
};

}  // namespace tsr
