/*
 * Carries choices between the popup's view and the team selection's context, which holds what the
 * slots contain. Opening refreshes the context's lists, settles the slots, sends the rows to the
 * view and finally has the slots drawn. Later requests name a slot and a list index; the index is
 * looked up in the context, checked, written back and drawn through the view's slot callbacks. An
 * index is only a position in the current list, so whatever rebuilds the team-ups list must also
 * send its rows again. Update watches the player's alliance state and token count in the meantime.
 */
#include "screens/comics/teamups/ui_team_ups_popup.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "content/boosts/game_boost.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/help_popup_types.h"
#include "content/records/kelm_feature.h"
#include "content/records/team_up_token.h"
#include "core/events/event_dispatcher.h"
#include "engine/reflect/describe.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UITeamUpsPopup, Window) {}

UITeamUpsPopup* UITeamUpsPopup::INSTANCE = nullptr;

namespace {

// Null when the game state or the mission manager does not exist, so whoever takes this mission
// must be ready for none.
const Mission* BoardMission() {
    const GameStateData* state = GameStateData::GetInstance();
    const MissionManager* missions = MissionManager::GetInstance();
    return state && missions ? missions->GetMission(state->gameBoardMission) : nullptr;
}

}  // namespace

UITeamUpsPopup* UITeamUpsPopup::GetInstance() {
    // A search that finds nothing leaves the cache null, so the next call searches again.
    if (!INSTANCE) {
        INSTANCE = FindInScene<UITeamUpsPopup>();
    }
    return INSTANCE;
}

void UITeamUpsPopup::OnReleasedToPool() {
    // Only the cached popup clears the cache: releasing another instance must not make the live
    // one be forgotten.
    if (INSTANCE == this) {
        INSTANCE = nullptr;
    }
    Window::OnReleasedToPool();
}

TeamSelectItemContext::TeamSelectItemContextCallbacks UITeamUpsPopup::SlotCallbacks() {
    TeamSelectItemContext::TeamSelectItemContextCallbacks callbacks;
    // Each pair binds the address of this popup's view to one of its methods, so the set is built
    // for each use and must not be kept beyond the view.
    callbacks.showTeamUpInSlotTeamUpsPopup = {&View(), &TeamUpsPopup::ShowTeamUpInSlot};
    callbacks.showBoostInSlotTeamUpsPopup = {&View(), &TeamUpsPopup::ShowBoostInSlot};
    callbacks.showEmptySlot = {&View(), &TeamUpsPopup::ShowEmptySlot};
    return callbacks;
}

void UITeamUpsPopup::OnLoad() {
    Window::OnLoad();
    // Update compares against these two. Starting both at false makes the first Update tell the
    // view about an unlocked feature or a joined alliance; if both are still false, it sends
    // nothing.
    m_bPlayerCanSeeAlliances = false;
    m_bPlayerIsInAnAlliance = false;
    UIManager::UpdateTextureReplacement(kTileColorAuxArtSymbol,
                                        GameSettingsManager::settings().GetTeamUpTileFilePath());
    const Mission* mission = BoardMission();
    TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    if (!context) {
        return;
    }
    // Both lists are refreshed before anything below reads them by index, or rows and slots would
    // be built from the previous opening's lists.
    context->RefreshTeamUps();
    context->RefreshBoosts(mission);
    OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    // The tutorial's answer picks the branch: true empties the slots for its lesson, while false,
    // or no tutorial manager at all, has the empty slots filled.
    if (tutorial && tutorial->OnScreenEvent(FTUEEventType::TeamUpsPopupOpened)) {
        // The lesson starts from three empty slots.
        for (int slot = 0; slot < TeamSelectItemContext::kSlotCount; ++slot) {
            context->SetEquippedTeamUp(slot, std::make_shared<TeamUpToken>(), false);
        }
    } else {
        context->FillEmptySlots();
    }
    // Rows go to the view before the slots, because the slot callbacks name a team-up or boost by
    // its position in those rows.
    SendTeamUpConfigsToScript(mission);
    SendBoostConfigsToScript();
    context->SendEquippedItemsToScript(SlotCallbacks(), false);
}

// Replaces the view's rows between a Begin and an End call. Both run even without a context, so
// the list is then sent empty instead of being left half open.
void UITeamUpsPopup::SendTeamUpConfigsToScript(const Mission* mission) {
    TeamUpsPopup& view = View();
    view.BeginAddingTeamUps();
    if (const TeamSelectItemContext* context = TeamSelectItemContext::GetInstance()) {
        for (int index = 0; index < context->GetTeamUpsCount(); ++index) {
            const std::shared_ptr<TeamUpToken> token = context->GetTeamUpByIndex(index);
            auto config = std::make_shared<TeamUpWidgetConfig>();
            // A null token still gets a row, which keeps row positions equal to context indices:
            // if entry 1 of three is null, the third row is still index 2.
            if (token) {
                config->Populate(mission, *token);
            }
            // Set after Populate, so that the context's reason is the one the row ends up with.
            config->lockedReason = context->GetTeamUpLockReasonByIndex(index);
            view.AddTeamUp(config);
        }
    }
    view.EndAddingTeamUps();
}

void UITeamUpsPopup::SendBoostConfigsToScript() {
    TeamUpsPopup& view = View();
    view.BeginAddingBoosts();
    if (const TeamSelectItemContext* context = TeamSelectItemContext::GetInstance()) {
        for (int index = 0; index < context->GetBoostsCount(); ++index) {
            auto config = std::make_shared<BoostWidgetConfig>();
            // Rows are filled with 1 whatever a slot holds; the real stack reaches the view
            // separately, with SendShowBoostInSlot.
            config->Populate(Deref(context->GetBoostDefinitionByIndex(index)), 1);
            view.AddBoost(config);
        }
    }
    view.EndAddingBoosts();
}

void UITeamUpsPopup::ForceRefreshTeamUps(const Mission* mission) {
    TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    if (!context) {
        return;
    }
    // The rows are read from the refreshed list, and the slots are redrawn last since the refresh
    // may have moved a token to another index. Boosts are not refreshed here, so their indices
    // stay valid.
    context->RefreshTeamUps();
    SendTeamUpConfigsToScript(mission);
    context->SendEquippedItemsToScript(SlotCallbacks(), true);
}

void UITeamUpsPopup::TryEquipTeamUpToSlot(int slot, int teamUpIndex) {
    TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    if (!context) {
        return;
    }
    const CharacterLockedReason reason = context->GetTeamUpLockReasonByIndex(teamUpIndex);
    const std::string conflicting = context->GetTeamUpConflictingCharacterByIndex(teamUpIndex);
    const std::shared_ptr<TeamUpToken> token = context->GetTeamUpByIndex(teamUpIndex);
    if (!token) {
        return;
    }
    // Unknown stands for "not locked" here. With any other reason the method ends inside this
    // block and the slot keeps what it had.
    if (reason != CharacterLockedReason::Unknown) {
        std::string_view trigger;
        switch (reason) {
            case CharacterLockedReason::OnOtherTeam: trigger = ksTransitionTeamUpCharOnEnemyTeam; break;
            case CharacterLockedReason::OnSameTeam: trigger = ksTransitionTeamUpCharOnFriendTeam; break;
            case CharacterLockedReason::NotCorrectCategory: trigger = ksTransitionTeamUpCharNotCorrectCategory; break;
            case CharacterLockedReason::LevelTooHigh: trigger = ksTransitionTeamUpCharLevelTooHigh; break;
            case CharacterLockedReason::LevelTooLow: trigger = ksTransitionTeamUpCharLevelTooLow; break;
            // A reason with no notice of its own leaves the trigger empty, and the team-up is
            // refused without a transition.
            default: break;
        }
        // The conflicting character must be in the game state before the transition fires, so that
        // the notice it opens can find it. The other reasons leave the stored value alone.
        if (reason == CharacterLockedReason::OnOtherTeam || reason == CharacterLockedReason::OnSameTeam) {
            if (GameStateData* state = GameStateData::GetInstance()) {
                state->teamUpsPopupDuplicateTeamUpCharGroup = conflicting;
            }
        }
        if (!trigger.empty()) {
            UIManager::TriggerTransition(trigger);
        }
        return;
    }
    // The context is written before the slot is drawn, and the tutorial hears of it last: a
    // refused team-up returned earlier and never counts as added.
    context->SetEquippedTeamUp(slot, token, false);
    context->SendShowTeamUpInSlot(SlotCallbacks(), slot, teamUpIndex);
    if (OldFTUEManager* tutorial = OldFTUEManager::GetInstance()) {
        tutorial->OnScreenEvent(FTUEEventType::AddedTeamUp);
    }
}

void UITeamUpsPopup::DeleteTeamUp(int teamUpIndex) {
    const TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    // This shared pointer keeps the token alive while the player's inventory and the context's
    // list let go of it.
    const std::shared_ptr<TeamUpToken> token = context ? context->GetTeamUpByIndex(teamUpIndex) : nullptr;
    if (!token) {
        return;
    }
    if (TeamUpManager* manager = TeamUpManager::GetInstance()) {
        manager->SellTeamUp(token->characterID);
    }
    PlayerData& player = CurrentPlayer();
    player.RemoveTeamUp(token);
    player.SaveToSaveGame();
    // Needed after a removal because Update compares the counts only for players in an alliance;
    // for others the sold row would stay listed.
    ForceRefreshTeamUps(BoardMission());
}

// Keeps a boost in one slot at a time: if another slot holds the same identifier, that slot is
// emptied and its stack moves to the chosen one.
void UITeamUpsPopup::TryEquipBoostToSlot(int slot, int boostIndex) {
    TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    const GameBoost* boost = context ? context->GetBoostDefinitionByIndex(boostIndex) : nullptr;
    if (!boost) {
        return;
    }
    const int owned = CurrentPlayer().GetBoostCount(boost->GetIdentifier());
    int stack = 1;
    // A copy, so clearing a slot in the loop does not disturb the entry being read. It is indexed
    // without a check and must have an entry for each slot.
    const std::vector<GameBoost::EquippedBoost> equipped = context->GetEquippedBoosts();
    for (int other = 0; other < TeamSelectItemContext::kSlotCount; ++other) {
        const GameBoost::EquippedBoost& held = equipped[static_cast<size_t>(other)];
        if (other == slot || held.identifier != boost->identifier) {
            continue;
        }
        context->ClearSlot(other);
        TeamSelectItemContext::SendShowEmptySlot(SlotCallbacks(), other);
        // The moved stack is kept but capped by the number owned: a stack of 3 with 4 owned gives
        // min(max(1, 3), 4) = 3, and with 2 owned it gives 2. A boost found in no other slot
        // starts at 1.
        stack = std::min(std::max(stack, held.stackSize), owned);
    }
    context->SetEquippedBoost(slot, *boost, stack, false);
    context->SendShowBoostInSlot(SlotCallbacks(), slot, boostIndex, stack);
}

void UITeamUpsPopup::OnAddStack(int slot, int boostIndex) {
    TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    const GameBoost* boost = context ? context->GetBoostDefinitionByIndex(boostIndex) : nullptr;
    if (!boost) {
        return;
    }
    const int current = context->GetEquippedBoosts().at(static_cast<size_t>(slot)).stackSize;
    // With all owned boosts already in the stack, the purchase panel opens and the slot stays as
    // it is: 3 stacked of 3 owned ends here, 2 of 3 goes on.
    if (current >= CurrentPlayer().GetBoostCount(boost->GetIdentifier())) {
        View().OpenForcedPurchase(boostIndex);
        return;
    }
    // The boost's own limit caps the stack as well: with a limit of 3, a stack of 3 and 5 owned,
    // min(4, 3) writes 3 again.
    const int stack = std::min(current + 1, boost->GetMaxStackSize());
    context->SetEquippedBoost(slot, *boost, stack, false);
    context->SendShowBoostInSlot(SlotCallbacks(), slot, boostIndex, stack);
}

void UITeamUpsPopup::OnPurchaseBoost(int boostIndex) {
    const TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    const GameBoost* boost = context ? context->GetBoostDefinitionByIndex(boostIndex) : nullptr;
    if (!boost) {
        return;
    }
    // Nothing is equipped or counted here; the result comes back through one of the view's two
    // handlers.
    UIMovieHelpers::PurchaseBoost(boost->GetIdentifier(), {&View(), &TeamUpsPopup::OnBoughtBoostPack},
                                  {&View(), &TeamUpsPopup::OnBoostBuyFailed});
}

// Empties the slot in the context only. Unlike the clearing in TryEquipBoostToSlot, it sends no
// drawing, so the caller has to update the view.
void UITeamUpsPopup::ClearSlot(int slot) {
    if (TeamSelectItemContext* context = TeamSelectItemContext::GetInstance()) {
        context->ClearSlot(slot);
    }
}

void UITeamUpsPopup::Update() {
    const PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    const bool canSee = player->IsFeatureUnlocked(KelmFeature::Alliance);
    const GameClient* client = GameClient::GetInstance();
    // Membership counts only once the feature is unlocked, so the view is never told of an
    // alliance that the player cannot see.
    const bool inAlliance = canSee && client && client->IsPlayerInAlliance();
    // The view is told only when a flag changes, not on every Update.
    if (canSee != m_bPlayerCanSeeAlliances || inAlliance != m_bPlayerIsInAnAlliance) {
        m_bPlayerCanSeeAlliances = canSee;
        m_bPlayerIsInAnAlliance = inAlliance;
        View().UpdateAllianceFlags(canSee, inAlliance);
    }
    const TeamSelectItemContext* context = TeamSelectItemContext::GetInstance();
    // Tokens that allies give while the popup is open join the list.
    if (inAlliance && context && static_cast<int>(player->GetTeamUpInventory().size()) != context->GetTeamUpsCount()) {
        ForceRefreshTeamUps(BoardMission());
    }
}

}  // namespace tsr
