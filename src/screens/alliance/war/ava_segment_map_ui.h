#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/war_map.h"
#include "content/records/currency_type.h"
#include "core/components/ossa_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ref.h"
#include "engine/routines/routine.h"
#include "engine/time/date_time.h"
#include "screens/alliance/war/ava_maps.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVADefenderSelectionUI;
class AVAMapHeroSlot;
class AVAMapNode;
class AVAMoraleUI;
class AVASegmentData;
class AVAStarRatingWidget;
class CharacterProgressData;
class GameSettingsData;
class LocalizeText;
class PanZoomView;
class SlidingPanel;

// The panel of the war's overlay that shows one front: its name, description and rarity limit, its objectives on a
// map that pans and zooms, and, for the selected objective, its defender slots, its state and what the phase allows:
// placing defenders, attacking, capturing.
class AVASegmentMapUI : public OssaBehaviour {
public:
    using State = AVAMaps::State;

    Ref<PanZoomView> mapView;
    Ref<SceneObject> segmentDescriptionUI;
    Ref<engine::Label> segmentNameText;
    Ref<engine::Label> segmentDescriptionText;
    Ref<engine::Label> segmentNameHeaderText;  // The front's name, or the objective's while the roster is open.
    Ref<AVAStarRatingWidget> starRating;       // Optional.
    Ref<SceneObject> assignDefendersHeader;
    Ref<AVAStarRatingWidget> assignDefendersHeaderStars;
    Ref<engine::Label> noNodeSelectedText;
    Ref<SceneObject> fightButton;
    Ref<LocalizeText> fightButtonLocText;
    std::string attackButtonLocKey = "UI_AvAMap_Attack";    // For an objective that has defenders.
    std::string captureButtonLocKey = "UI_AvAMap_Capture";  // For one that has none.
    Ref<SceneObject> fightInProgressIndicator;
    Ref<SceneObject> noMoraleIndicator;
    Ref<SceneObject> zoomButtons;
    Ref<AVAMoraleUI> moraleUI;  // Optional.
    Ref<SceneObject> earlyMobilisationUI;
    Ref<SceneObject> capturedObjectiveUI;
    Ref<SceneObject> lostObjectiveUI;
    Ref<engine::Label> remainingToCaptureCountText;
    Ref<engine::Label> remainingToDefendCountText;
    std::vector<Ref<Transform>> layoutParentsToFix;  // Laid out again after every update.
    std::vector<Ref<AVAMapHeroSlot>> heroSlots;      // By slot index.
    Ref<SceneObject> heroSlotsUI;
    Ref<AVADefenderSelectionUI> defenderSelectionUI;
    std::vector<Ref<SlidingPanel>> slidingPanels;
    Ref<SlidingPanel> gridSlidingPanel;
    Ref<SlidingPanel> actionButtonSlidingPanel;
    Ref<SlidingPanel> defenderSelectSlidingPanel;
    std::vector<Ref<SlidingPanel>> attackButtonSlidingPanels;

    // The selection.
    Ref<AVAMapNode> currNode;
    std::optional<ObjectiveData> currObjective;  // As last received.
    int currObjectiveIndex = -1;
    int currSlotIndex = -1;
    // The purchase count of the last resolve prompt, sent with the placement.
    int lastResolvePurchaseCount = 0;

    // During the engagement on a front that the alliance has captured, or in a mobilisation on its own.
    bool canMobiliseOnFront();
    bool rosterMenuIsVisible() const;

    // --- The front and its objectives.

    void EnterSegment(const AVASegmentData* segmentData, const FrontData* frontData, std::string_view nodeIDToRestore,
                      std::optional<int> slotIndexToRestore);
    // After a battle, from what the window remembers, without asking the server.
    void QuickRestoreSegment(const AVASegmentData* segmentData, std::string_view nodeIDToRestore,
                             std::optional<int> slotIndexToRestore, State quickRestoreState);
    // False without segment data.
    bool OpenSegment(const AVASegmentData* segmentData, const FrontData* frontData, bool showNodes, bool restoringData);
    void UpdateFromFrontData(const FrontData* frontData, bool showNodes, bool resetCurrentNode);
    void UpdateForMapsState();
    // False when the node cannot be selected.
    bool SetCurrentNode(AVAMapNode* selectedNode, bool refreshAllObjectives,
                        std::optional<int> slotIndexToRestore = std::nullopt,
                        std::optional<State> quickRestoreState = std::nullopt);
    // Selects the current node again without refreshing the front; false without one.
    bool RefreshCurrentNode();
    void DeselectNode();
    // Forgets the node and the objective, and nothing else.
    void ResetCurrentNode();
    void OnNodePressed(AVAMapNode* pressedNode);
    void OnSelectSegmentPressed();
    // The hero of a placement with a resolve bought that waits for the server on that slot of the chosen objective.
    std::shared_ptr<CharacterProgressData> WaitingHeroAt(int slot) const;
    // Each frame: a placement shown waiting that has settled with no word to this map (sent again after a start)
    // refreshes the objective, and a refusal that no map has told of yet is told, with its price given back.
    void FollowWaitingPlacements();
    // Each frame: once the phase lets no hero be placed on the front, the selection that sells places gives way to
    // the slot as it stands.
    void FollowPlacementPhase();
    void ExitCharacterSelect();
    void OnZoomInPressed();
    void OnZoomOutPressed();
    void OnHelpPressed();
    void MoveSlidingPanelsToFirstPosition();
    void MoveSlidingPanelsToSecondPosition();
    void UpdateMorale(std::optional<int> moraleCount, std::optional<DateTime> localRefreshTime, bool atMax);

    // --- Defenders.

    void InitialiseHeroSlots(const Defenders* assignedCharacters);
    void SetHeroSlotsEmpty();
    void OnHeroSlotPressed(AVAMapHeroSlot* selectedSlot, std::optional<State> quickRestoreState = std::nullopt);
    // `remainingResolve` is unknown when the roster has no value for the hero.
    void OnAssignCharacter(const std::shared_ptr<CharacterProgressData>& selectedChar,
                           std::optional<int> remainingResolve, int resolvePurchaseCount);
    void OnReplaceCharacter(std::string_view previousCharID,
                            const std::shared_ptr<CharacterProgressData>& newAssignedChar,
                            std::optional<int> remainingResolve, int resolvePurchaseCount);
    void OnRemoveHeroButtonPressed(std::string_view characterID);
    void AssignCharacter(const std::shared_ptr<CharacterProgressData>& selectedChar, bool includeSupport, bool purchase,
                         const SerializableDictionary<CurrencyType, int64_t>* cost);
    void ReplaceCharacter(std::string_view previousCharID,
                          const std::shared_ptr<CharacterProgressData>& newAssignedChar, bool includeSupport,
                          bool purchase, const SerializableDictionary<CurrencyType, int64_t>* cost);
    void PromptToConfirmAssignment(const std::shared_ptr<CharacterProgressData>& selectedChar, bool supportsEnabled,
                                   int purchaseCount, std::optional<std::string> replacedCharacterId,
                                   const GameSettingsData* gameSettings);
    // `phaseEnd`: the end of the phase in which the hero can be placed, at which the question closes unanswered; a
    // Confirm that comes after it spends nothing.
    Routine WaitForAndHandleResolvePurchaseConfirmation(std::shared_ptr<CharacterProgressData> selectedChar,
                                                        bool includeSupport,
                                                        SerializableDictionary<CurrencyType, int64_t> cost,
                                                        std::optional<std::string> replacedCharacterId,
                                                        std::optional<DateTime> phaseEnd);
    bool CheckCharacterForBannedSupport(const CharacterProgressData& selectedChar, std::string_view missionId) const;
    static std::shared_ptr<ObjectiveAssignedCharacterData> AssignedCharDataFromCharProgress(
        const std::shared_ptr<CharacterProgressData>& data, bool includeSupport);
    // The price of a resolve purchase by its count: past the end the last, before it the first, 0 for none.
    static int64_t ResolvePrice(const std::vector<int>& costs, int index);

    // --- Developer aids, which change nothing.

    // Turns the ids that are not empty into fresh progress records, which go nowhere.
    void SetDefendersOnServer(const std::vector<std::string>& characterIds);
    void SetRandomDefendersOnServer();
    void SetRandomPartiallyDefeatedDefendersLocal();
    // One of the player's heroes of at most that many stars, from up to 100 draws; null when every draw misses.
    std::shared_ptr<CharacterProgressData> GetRandomCharacterOfMaxRarity(int maxStars) const;
    // A placement of a random hero of up to six stars, with its support; null without one.
    std::shared_ptr<ObjectiveAssignedCharacterData> randomAssignedCharacterData() const;

    // --- Attacks.

    void OnFightButtonPressed();
    void OnAutoResolveCombat(bool success, const CombatState* combatState, const std::string& message);
    void OnCaptureCurrentNode(int buttonOption);

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(AVASegmentMapUI);

    AVAMaps* window();
    // The objective step of a selection, once its data is there.
    void OnObjectiveData(Ref<AVAMapNode> pressedNode, int index, bool success, const ObjectiveData* objective,
                         const std::string& message, std::optional<int> slotIndexToRestore,
                         std::optional<State> quickRestoreState);
    void SlideAll(int position, bool instant);

    Ref<AVAMaps> cachedWindow;
    RoutineHandle waitForSpendPopupHandle;
};

}  // namespace tsr
