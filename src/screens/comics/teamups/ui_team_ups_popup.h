#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/generic_window.h"
#include "app/widgets/lists/scrollable_element.h"
#include "missions/team_select_item_context.h"
#include "missions/team_up_widget_configs.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class BoostInfoBuyPanel;
class BoostSelectionWidget;
class CharacterInfoPanel;
class CurrencyWidget;
class Mission;
class ReRecycleScrollingList;
class SimpleAnimator;
class TeamUpSelectionWidget;
class TeamUpsPopup;
class TeamUpsPopupSlot;
class TeamUpsSlotsWidget;
class TSRButton;

// Fills the team's three equip slots before a battle: each slot takes one team-up or one stack of a boost. The popup
// keeps no equip state: every choice is written into the team selection's context, which refills and redraws its own
// slots when the popup closes and spends the boosts when the fight starts.
class UITeamUpsPopup : public GenericWindow<TeamUpsPopup, UITeamUpsPopup> {
public:
    // What a row of the team-ups list shows of one token, for the coming mission.
    using TeamUpWidgetConfig = tsr::TeamUpWidgetConfig;
    // What a row of the boosts list shows of one boost; the popup keeps a copy of each config put into a slot.
    using BoostWidgetConfig = tsr::BoostWidgetConfig;

    static constexpr std::string_view ksTransitionTeamUpCharOnFriendTeam = "TeamUpCharOnFriendTeamNotification";
    static constexpr std::string_view ksTransitionTeamUpCharOnEnemyTeam = "TeamUpCharOnEnemyTeamNotification";
    static constexpr std::string_view ksTransitionTeamUpCharNotCorrectCategory =
        "TeamUpCharNotCorrectCategoryNotification";
    static constexpr std::string_view ksTransitionTeamUpCharLevelTooHigh = "TeamUpCharLevelTooHighNotification";
    static constexpr std::string_view ksTransitionTeamUpCharLevelTooLow = "TeamUpCharLevelTooLowNotification";
    static constexpr std::string_view kTileColorAuxArtSymbol = "TileBase_Auxiliary";

    // The live popup, looked up on first use and cached until it is released.
    static UITeamUpsPopup* GetInstance();

    void OnLoad() override;

    // Indices are positions in the context's lists: team-ups unlocked first, then locked; boosts in their order.
    void TryEquipTeamUpToSlot(int slot, int teamUpIndex);
    void DeleteTeamUp(int teamUpIndex);
    void TryEquipBoostToSlot(int slot, int boostIndex);
    void OnAddStack(int slot, int boostIndex);
    void OnPurchaseBoost(int boostIndex);
    void ClearSlot(int slot);
    void SendTeamUpConfigsToScript(const Mission* mission);
    void SendBoostConfigsToScript();
    // Tokens given while the popup is open: refreshes the list and the team-up slots, leaving boost slots alone.
    void ForceRefreshTeamUps(const Mission* mission);

    // The view's three slot drawings, in the order the context wants them.
    TeamSelectItemContext::TeamSelectItemContextCallbacks SlotCallbacks();

    bool m_bPlayerCanSeeAlliances = false;
    bool m_bPlayerIsInAnAlliance = false;

protected:
    void Update() override;
    void OnReleasedToPool() override;

private:
    TSR_REFLECTED(UITeamUpsPopup);

    static UITeamUpsPopup* INSTANCE;
};

// One row of the popup's list: a team-up or a boost entry, bound to a `TeamUpsPopupTeamUpItem` or a
// `TeamUpsPopupBoostItem`.
class TeamUpsPopupListRow : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;

    Ref<TeamUpSelectionWidget> teamUp;
    Ref<BoostSelectionWidget> boost;

private:
    TSR_REFLECTED(TeamUpsPopupListRow);

    Vec2 _rectSize{};
};

// The popup's view: the three slots, the two tabs over a recycling list, the info and buy panels, the alliance button.
class TeamUpsPopup : public UITeamUpsPopup {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    // Rows and slots call these; a team-up's id is its index as decimal text, a boost's its identifier.
    void OnSelectTeamUp(const std::string& id);
    void OnShowCharacterInfo(const std::string& id);
    void OnDeleteTeamUp(const std::string& id);
    void OnSelectBoost(const std::string& id);
    void OnShowBoostInfo(const std::string& id);
    void OnAddBoostStack(const std::string& id);
    void OnSlotSelected(int slot);
    void OnSlotInfoPressed(int slot);
    // The slots' own callbacks, which name the slot.
    void OnSlotWidgetSelected(TeamUpsPopupSlot& slot);
    void OnSlotWidgetInfoPressed(TeamUpsPopupSlot& slot);
    void OnBoughtBoostPack(const std::string& boostId, int newCount);
    void OnBoostBuyFailed(const std::string& boostId);
    void OnClickedDismiss();
    void OnAnimOutComplete();
    void OnCharacterInfoPanelClose();
    void OnDismissBoostInfo();
    void OnBoostPurchase(const std::string& boostId);
    void SwitchToTeamUpsTab();
    void SwitchToBoostsTab();
    void OnAllianceButton();
    void UpdateAllianceButton(int count, int maximum);
    // "Ask again in …" while the server takes no request of the player's; empty once it does.
    std::string AskLaterText() const;
    void UpdateAllianceFlags(bool canSeeAlliances, bool inAlliance);
    // A stack that already uses every boost owned: the panel offers more, and the row's add button comes back.
    void OpenForcedPurchase(int boostIndex);

    // The context draws the slots through these three.
    void ShowTeamUpInSlot(int slot, int teamUpIndex);
    void ShowBoostInSlot(int slot, int boostIndex, const BoostWidgetConfig& config);
    void ShowEmptySlot(int slot);

    std::pair<int, std::shared_ptr<TeamUpWidgetConfig>> GetTeamUpConfigFromId(std::string_view id) const;
    std::pair<int, std::shared_ptr<BoostWidgetConfig>> GetBoostConfigFromId(std::string_view id) const;
    static std::string GetTeamUpIdForConfig(int index, const TeamUpWidgetConfig& config);
    static std::string GetBoostIdForConfig(int index, const BoostWidgetConfig& config);

    void BeginAddingTeamUps();
    void AddTeamUp(std::shared_ptr<TeamUpWidgetConfig> config);
    void EndAddingTeamUps();
    void BeginAddingBoosts();
    void AddBoost(std::shared_ptr<BoostWidgetConfig> config);
    void EndAddingBoosts();

    Ref<SceneObject> m_mcRoot;
    Ref<TeamUpsSlotsWidget> m_SlotsWidget;
    // Kept between openings.
    int m_iSelectedSlotIndex = 0;
    Ref<SceneObject> m_mcDismissButton;
    Ref<TSRButton> m_btnDismiss;
    Ref<CharacterInfoPanel> m_mcCharacterInfoPanel;
    bool m_bShowingCharacterInfoPanel = false;
    Ref<BoostInfoBuyPanel> m_mcInfoBuyPanel;
    bool m_bShowingBoostInfoBuyPanel = false;
    Ref<ReRecycleScrollingList> m_mcScrollContainer;
    std::vector<std::shared_ptr<TeamUpWidgetConfig>> m_aTeamUpConfigs;
    // The config each boost showed before it went into a slot, by boost identifier.
    std::map<std::string, std::shared_ptr<BoostWidgetConfig>, std::less<>> m_tBoostConfigBackups;
    std::vector<std::shared_ptr<BoostWidgetConfig>> m_aBoostConfigs;
    Ref<TSRButton> m_btnTeamUpsTab;
    Ref<engine::Label> m_txtTeamUpsTab;
    Ref<TSRButton> m_btnBoostsTab;
    Ref<engine::Label> m_txtBoostsTab;
    Ref<SceneObject> m_mcAllianceButton;
    Ref<TSRButton> m_btnAlliance;
    Ref<engine::Label> m_txtAskLater;  // When the player may ask for team-ups again.
    Ref<SceneObject> m_mcCountText;
    Ref<engine::Label> m_txtCount;
    Ref<SceneObject> m_mcNoTeamUpsText;
    Ref<CurrencyWidget> m_mcCurrencyWidget;
    Ref<TeamUpsPopupListRow> teamUpswidgetTemplate;
    Ref<TeamUpsPopupListRow> boostWidgetTemplate;
    bool m_bShowingBoosts = false;
    bool m_bCanSeeAlliances = false;
    bool m_bInAlliance = false;
    bool m_bAskingLater = false;  // The server takes no request of the player's yet.
    std::string m_sAskLaterText;
    // -1 while no sale waits for its confirmation.
    int m_iTeamUpIndexBeingDeleted = -1;
    Ref<SimpleAnimator> thisAnimator;

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(TeamUpsPopup);

    // The row of a list index while it is in sight, else null.
    TeamUpSelectionWidget* LiveTeamUpRow(int index) const;
    BoostSelectionWidget* LiveBoostRow(int index) const;
    // A slot can be filled before the list has given its rows their views, and a row that comes back into sight is
    // filled from its entry: these keep the entry of that index in step with the slots, and the row when it shows.
    void ShowTeamUpListed(int index, bool equipped);
    void KeepBoostListed(int index, const BoostWidgetConfig& config, bool equipped);
    void ShowTeamUpsList();
    void ShowBoostsList();
    void UpdateTabButtons();
    void UnequipSlotContent(int slot);
    // Plays the way out, taking no more presses.
    void Leave();
    bool IsPanelShowing() const { return m_bShowingCharacterInfoPanel || m_bShowingBoostInfoBuyPanel; }
    void OpenBoostPanel(int boostIndex, bool forcePurchase);
    void CheckSaleConfirmation();
    // Near the end of the boost panel's closing: it goes, and with it its scrim.
    void OnBoostPanelClosed();

    // What each slot shows, for the list rows it gives back when it changes.
    std::array<std::optional<BoostWidgetConfig>, TeamSelectItemContext::kSlotCount> slotBoosts;
};

}  // namespace tsr
