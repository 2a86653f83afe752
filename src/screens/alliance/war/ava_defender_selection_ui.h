#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/war_map.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "screens/missions/team_select/team_info_panel_host.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVARosterMenu;
class BattleCharacterSlot;
class BattleTeamInfoPanel;
class CharacterPortraitWidgetItemInfo;
class CharacterProgressData;
struct CharacterStaminaResult;

// When the player opens one of an objective's defender slots: the defender in the slot beside a roster of the
// player's heroes. Choosing a hero shows it with its remaining resolve and offers what fits: assign it to an empty
// slot, replace the player's own defender with it, remove the player's own defender (an admin anybody's), or buy
// resolve when it has none, unless a placement of it with a resolve bought waits for the server: then it says so and
// sells nothing. The panel only chooses the buttons; the front's screen confirms and sends the choice.
class AVADefenderSelectionUI : public OssaBehaviour, public TeamInfoPanelHost {
public:
    using PortraitInfo = std::shared_ptr<CharacterPortraitWidgetItemInfo>;
    // The hero, its resolve as last reported, and the resolve purchases made so far.
    using CharacterAction = Delegate<void(std::shared_ptr<CharacterProgressData>, std::optional<int>, int)>;

    static constexpr char ASSIGNED_BY_LOC_KEY[] = "UI_AvAAssignedBy_N";
    static constexpr char ASSIGNED_BY_REPLACE_KEY[] = "${assignedBy}";
    static constexpr char RESOLVE_N_LOC_KEY[] = "UI_AvAResolve_N";
    static constexpr char RESOLVE_N_REPLACE_KEY[] = "${resolve}";

    // The editable panel. `maxStarRating` is the front's star limit; `reinitialiseMenu` rebuilds the roster.
    // `playGroupsInUse` may not be null: those of the objective's defenders lock the heroes that share them.
    void InitialiseRoster(CharacterAction charAssignAction, Delegate<void()> charRemoveAction,
                          CharacterAction charReplaceAction,
                          std::shared_ptr<ObjectiveAssignedCharacterData> alreadyAssignedData,
                          PortraitInfo assignedPortraitInfo, std::optional<int> maxStarRating, bool reinitialiseMenu,
                          const std::vector<std::string>* playGroupsInUse, bool canMobilise);
    // The panel without a roster.
    void InitialiseViewOnly(Delegate<void()> charRemoveAction,
                            std::shared_ptr<ObjectiveAssignedCharacterData> alreadyAssignedData,
                            PortraitInfo assignedPortraitInfo, bool canMobilise);
    // The roster calls it when a hero is chosen.
    void SelectCharacter(PortraitInfo characterInfo, std::shared_ptr<CharacterProgressData> charProgress,
                         int currentResolvePurchaseCount);

    void OnAssignButtonPressed();
    void OnReplaceButtonPressed();
    void OnRemoveButtonPressed();
    // The info button of the details panel: points the character screen at the hero.
    void SelectedCharacterToGetInfo(std::string_view comicOrCharacter) override;

    const std::shared_ptr<CharacterProgressData>& selectedChar() const { return _selectedChar; }
    std::optional<int> selectedCharResolve() const { return _selectedCharResolve; }
    const std::shared_ptr<ObjectiveAssignedCharacterData>& alreadyAssignedCharData() const {
        return _alreadyAssignedCharData;
    }
    bool alreadyPlayerAssigned() const { return _alreadyPlayerAssigned; }
    bool rosterMenuIsInitialised() const { return _rosterMenuIsInitialised; }
    AVARosterMenu* RosterMenu() const { return rosterMenu.Get(); }

    // The resolve that a purchase costs after `purchaseCount` purchases: the game settings' list, its last entry past
    // the end, its first below 0, 0 when empty.
    static int ResolvePurchaseCost(int purchaseCount);
    // The resolve purchases made, of which the server has `counted` those it answered: a purchase whose placement
    // waits for the server is paid, and the next one is priced after it.
    static int PurchasesMade(int counted);

protected:
    void OnDisable() override;

private:
    TSR_REFLECTED(AVADefenderSelectionUI);

    void ShowAlreadyAssigned(const std::shared_ptr<ObjectiveAssignedCharacterData>& assigned,
                             const PortraitInfo& portraitInfo);
    bool IsOwnDefender(const CharacterProgressData* character) const;
    void RefreshButtons(const PortraitInfo& characterInfo, const CharacterProgressData* charProgress,
                        int purchaseCount);
    void OnResolveReply(bool success, const CharacterStaminaResult* result, PortraitInfo characterInfo,
                        std::shared_ptr<CharacterProgressData> charProgress);
    std::string AssignedByText() const;
    // The hero's details, or the prompt to choose one.
    void ShowDetails(bool hero);
    static void SetText(const Ref<engine::Label>& label, std::string_view text);
    static void Show(const Ref<SceneObject>& object, bool show);

    Ref<AVARosterMenu> rosterMenu;
    Ref<BattleCharacterSlot> characterSlot;
    Ref<BattleTeamInfoPanel> infoPanel;
    Ref<SceneObject> assignCharacterButton;
    Ref<SceneObject> replaceCharacterButton;
    Ref<SceneObject> removeCharacterButton;
    Ref<SceneObject> assignCharacterPurchaseButton;
    Ref<SceneObject> replaceCharacterPurchaseButton;
    Ref<engine::Label> assignCharacterPurchaseCostLabel;
    Ref<engine::Label> replaceCharacterPurchaseCostLabel;
    Ref<SceneObject> wrongPhaseMessage;
    Ref<SceneObject> alreadyAssignedMessage;
    Ref<SceneObject> purchaseWaitingMessage;
    Ref<engine::Label> resolveText;
    Ref<engine::Label> assignedByText;
    Ref<SceneObject> choosePrompt;

    std::shared_ptr<CharacterProgressData> _selectedChar;
    std::optional<int> _selectedCharResolve;
    std::shared_ptr<ObjectiveAssignedCharacterData> _alreadyAssignedCharData;
    bool _alreadyPlayerAssigned = false;
    bool _rosterMenuIsInitialised = false;
    bool canMobiliseOnFront = false;
    std::shared_ptr<CharacterProgressData> requestPendingChar;
    CharacterAction characterAssignAction;
    CharacterAction characterReplaceAction;
    Delegate<void()> characterRemoveAction;
};

}  // namespace tsr
