// How much each member of one alliance scored in one event, best first.

#include "screens/alliance/alliance_member_scores.h"

#include <algorithm>
#include <tuple>

#include "alliance/alliance_role.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/event_display_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/pools/template_pool.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/unicode.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/replies/leaderboard_replies.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(AllianceMemberScoresResult, OssaBehaviour) {
    TSR_FIELD(state).Clips("highlighted default");
    // SetData builds the three numbered names from the rank, so a renamed clip must change there
    // too.
    TSR_FIELD(art).Clips("Member1 Member2 Member3 Default");
    TSR_FIELDS(nameTxt, ratingTxt, resourceIcon, btnInfo, detailsHitArea);
    TSR_METHOD(OnInfoClicked);
}

// The logic half has no described fields; the scene references belong to the view type below.
TSR_TYPE(UIAllianceMemberScores, Window) {}

TSR_TYPE(AllianceMemberScores::PopupContentData) {
    TSR_FIELDS(totalRating, totalRatingLabel, totalRatingShadowLabel, resourceIcon, scrollArea, headingLabel,
               headingShadowLabel, heading, ribbon);
}

TSR_TYPE(AllianceMemberScores, UIAllianceMemberScores) {
    TSR_FIELD(top).Clips("Open Close");
    TSR_FIELDS(content, btnDismiss, errorMessage, errorMessageLabel, rowTemplate);
    TSR_METHOD(OnDismissClicked);
}

namespace {

// Stands for a missing board guid, a board with no usable record and a failed reply alike.
constexpr char kUnknownError[] = "UI_AllianceMemberScores_UnknownError";

// For names, which show literally, with rich text off.
void SetScoreText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetRichText(false);
        label->SetText(text);
    }
}

}  // namespace

// --- A row ---

void AllianceMemberScoresResult::SetData(const LeaderboardPlayer& player, std::string_view type, int place, bool own) {
    isValid = true;
    playerName = player.name;
    playerGuid = player.guid;
    // Any role but Admin becomes "Member" here. OnGetLeaderboardResults lets full members alone
    // through, so applicants don't reach this line from there.
    allianceRole = player.allianceRole == AllianceRole::Admin ? "Admin" : "Member";
    currentPlayer = own;
    score = player.score;
    leaderboardType = type;
    rank = place;
    if (state) {
        state->GotoAndPlayByLabel(own ? "highlighted" : "default");
    }
    SetScoreText(nameTxt, playerName);
    if (ratingTxt) {
        // Set directly and not through SetScoreText, which would turn rich text off and show the
        // tags around the dash.
        ratingTxt->SetText(score == 0 ? "<b>-</b>" : LocalizationManager::FormatNumber(score));
    }
    EventDisplayManager::DynamicReplaceResourceIcon(leaderboardType, resourceIcon.Get());
    if (art) {
        // Rank counts from 0, so ranks 0 to 2 play "Member1" to "Member3". A score of 0 gets no
        // place art even at the top: rank 1 with 0 points plays "Default".
        art->GotoAndPlayByLabel(score != 0 && rank < 3 ? "Member" + std::to_string(rank + 1) : "Default");
    }
    SceneObjects::Show(btnInfo.Get(), !own);
    SceneObjects::Show(detailsHitArea.Get(), !own);
    SceneObjects::Show(&Object(), true);
}

// Clearing isValid frees the row for AddRow to take again. The info callback stays, because AddRow
// sets it just once, when it creates the row.
void AllianceMemberScoresResult::Invalidate() {
    isValid = false;
    playerName.clear();
    playerGuid.clear();
    allianceRole.clear();
    currentPlayer = false;
    score = 0;
    leaderboardType.clear();
    rank = -1;
    SceneObjects::Show(&Object(), false);
}

void AllianceMemberScoresResult::OnInfoClicked() {
    if (isValid && !currentPlayer) {
        infoCallback(playerGuid, playerName);
    }
}

// --- The logic ---

bool UIAllianceMemberScores::CompareMembers(const LeaderboardPlayer& left, const LeaderboardPlayer& right) {
    // Sorts by score, then name, then role, then guid. Of two members called Ann with 200 points
    // each, the one with the lower role value comes first, and the guid decides if the roles match
    // too. That last step keeps the order the same whatever order the reply had.
    if (left.score != right.score) {
        return left.score > right.score;
    }
    if (const int byName = engine::Collate(left.name, right.name); byName != 0) {
        return byName < 0;
    }
    if (left.allianceRole == right.allianceRole) {
        return left.guid < right.guid;
    }
    return left.allianceRole < right.allianceRole;
}

void UIAllianceMemberScores::OnLoad() {
    Window::OnLoad();
    GameStateData& state = Deref(GameStateData::GetInstance());
    // A window can come back from the pool with the values of its last opening, so these are reset
    // before anything reads them.
    showingLoadingScreen = false;
    expiredEvent = false;
    // Whoever opens the popup leaves the board and the alliance in GameStateData beforehand.
    leaderboardGuid = state.leaderboardsListLeaderboardGuid;
    allianceGuid = state.UIAllianceMemberScoresAllianceGuid;
    if (leaderboardGuid.empty()) {
        ShowError(kUnknownError);
        return;
    }
    const EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<Leaderboard> record = events ? events->GetLeaderboardInfo(leaderboardGuid, false) : nullptr;
    if (!record || !record->IsValid()) {
        // Tries the running boards first, then the expired ones, and at last takes any valid
        // board. The record supplies the type for the heading's icon and decides expiredEvent,
        // while the request below still uses leaderboardGuid.
        record = events ? events->GetExpiredLeaderboardInfo(leaderboardGuid) : nullptr;
        if (record && record->IsValid()) {
            expiredEvent = true;
        } else {
            record = events ? events->GetAnyLeaderboardInfo() : nullptr;
            if (!record || !record->IsValid()) {
                ShowError(kUnknownError);
                return;
            }
        }
    } else if (record->endTime != DateTime() && record->endTime < GameClient::GetCurrentServerTime()) {
        // A board still listed as running counts as expired once its end has passed by server
        // time. A default endTime is taken as no end.
        expiredEvent = true;
    }
    // Has to come before the request: HideLoading does nothing while the flag is false, so a reply
    // that came at once would leave the loading screen up.
    ShowLoading();
    View().SetHeading(state.UIAllianceMemberScoresAllianceName, record->type);
    if (GameClient* client = GameClient::GetInstance()) {
        // Registered before asking, so that the reply finds this window.
        client->SetAllianceMemberScoresView(this);
        client->GetLeaderboardAllianceMembers(leaderboardGuid, allianceGuid);
    }
}

void UIAllianceMemberScores::OnReleasedToPool() {
    if (GameClient* client = GameClient::GetInstance()) {
        // Unregisters first, so a late reply isn't delivered to a window that is back in the pool.
        client->SetAllianceMemberScoresView(nullptr);
    }
    Window::OnReleasedToPool();
}

void UIAllianceMemberScores::ShowLoading() {
    // The flag pairs each show trigger with one close trigger, so both methods can be called
    // repeatedly.
    if (!showingLoadingScreen) {
        showingLoadingScreen = true;
        UIManager::TriggerTransition(UITrigger::kShowAllianceMemberScoresLoading);
    }
}

void UIAllianceMemberScores::HideLoading() {
    if (showingLoadingScreen) {
        showingLoadingScreen = false;
        UIManager::TriggerTransition(UITrigger::kCloseAllianceMemberScoresLoading);
    }
}

void UIAllianceMemberScores::ShowError(std::string_view token) {
    // Does nothing when OnLoad fails before the loading screen was shown.
    HideLoading();
    View().ShowErrorText(LocalizationManager::Localize(token));
}

void UIAllianceMemberScores::OnGetLeaderboardResults(bool ok, const LeaderboardPlayersResult& result) {
    // An answer for another board than the one asked for belongs to an earlier opening.
    if (!result.leaderboardGuid.empty() && result.leaderboardGuid != leaderboardGuid) {
        // Leaves before HideLoading, so the loading screen stays up until the awaited reply comes.
        // A reply that names no board is let through.
        return;
    }
    HideLoading();
    if (!ok) {
        ShowError(kUnknownError);
        return;
    }
    if (result.players.empty()) {
        ShowError("UI_AllianceMemberScores_NoScores");
        return;
    }
    // Copied because the reply is const, and the list is added to and sorted below.
    std::vector<LeaderboardPlayer> players = result.players;
    const GameClient* client = GameClient::GetInstance();
    const bool ownAlliance = client && client->GetCurrentAllianceGuid().value_or("") == allianceGuid;
    // The client knows the roster of the player's own alliance as it is now, so members without a
    // score are added for that alliance alone, and while the event still runs. If the roster has
    // A, B and C and the reply lists A, then B and C are added.
    if (!expiredEvent && ownAlliance) {
        for (const AllianceMember& member : client->GetCurrentAlliance().members) {
            const bool listed = std::any_of(players.begin(), players.end(),
                                            [&member](const LeaderboardPlayer& p) { return p.guid == member.guid; });
            if (AllianceRoleUtil::IsRoleFullAllianceMember(member.role) && !listed) {
                LeaderboardPlayer added;
                added.name = member.name;
                added.guid = member.guid;
                added.allianceRole = member.role;
                players.push_back(std::move(added));
            }
        }
    }
    // Must come before the rows are added, because AddRow takes a row's place from the order of
    // the calls.
    engine::StableSort(players, &UIAllianceMemberScores::CompareMembers);
    const PlayerData* player = CurrentPlayerOrNull();
    for (const LeaderboardPlayer& entry : players) {
        // Entries that are skipped here use up no place and don't count towards the total.
        if (AllianceRoleUtil::IsRoleFullAllianceMember(entry.allianceRole)) {
            View().AddRow(entry, player && entry.guid == player->GetPublicGUID());
        }
    }
    View().ShowTotal();
}

// --- The view ---

void AllianceMemberScores::OnCreate() {
    UIAllianceMemberScores::OnCreate();
}

void AllianceMemberScores::OnLoad() {
    if (top) {
        // The popup leaves the screen from this event in the closing clip, not at the click on
        // dismiss.
        top->AddAnimationEvent("Close", {this, &AllianceMemberScores::OnCloseEnded}, 0.9f);
        top->GotoAndPlayByLabel("Open");
    }
    // Must run before the base OnLoad, which may set the heading or show an error in the same
    // call; a later reset would hide that error again.
    ResetRows();
    UIAllianceMemberScores::OnLoad();
}

void AllianceMemberScores::OnCloseEnded() {
    UIManager::TriggerTransition(UITrigger::kCloseAllianceMemberScores);
}

void AllianceMemberScores::OnBindingDown(std::string_view binding) {
    // The test of closing keeps the back sound from playing again while the popup closes;
    // OnDismissClicked has its own guard.
    if (binding == "UI.Cancel" && !closing) {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        OnDismissClicked();
    }
}

// Keeps the row objects and marks them free, so the next opening can reuse them.
void AllianceMemberScores::ResetRows() {
    for (const Ref<AllianceMemberScoresResult>& row : memberScoresResults) {
        if (row) {
            row->Invalidate();
        }
    }
    addedPlayerCount = 0;
    totalScore = 0;
    closing = false;
    SceneObjects::Show(content.totalRating.Get(), false);
    SceneObjects::Show(content.resourceIcon.Get(), false);
    SceneObjects::Show(errorMessage.Get(), false);
    // Brings back what ShowErrorText hid in an earlier opening. The total stays hidden until
    // ShowTotal.
    SceneObjects::Show(content.heading.Get(), true);
    SceneObjects::Show(content.ribbon.Get(), true);
}

void AllianceMemberScores::SetHeading(std::string_view allianceName, std::string_view type) {
    SetScoreText(content.headingLabel, allianceName);
    SetScoreText(content.headingShadowLabel, allianceName);
    // Kept for AddRow, which hands it to the rows, so the heading must be set before rows are
    // added.
    leaderboardType = type;
    EventDisplayManager::DynamicReplaceResourceIcon(leaderboardType, content.resourceIcon.Get());
}

void AllianceMemberScores::AddRow(const LeaderboardPlayer& player, bool own) {
    Ref<AllianceMemberScoresResult> row;
    for (const Ref<AllianceMemberScoresResult>& candidate : memberScoresResults) {
        // Takes the first free row and creates one when none is left: with 10 free rows, 12
        // members reuse 10 and create 2.
        if (candidate && !candidate->isValid) {
            row = candidate;
            break;
        }
    }
    if (!row) {
        if (!rowTemplate || !content.scrollArea) {
            // Without a template or a parent no row is made, and the member is left out of the
            // count and the total.
            return;
        }
        row = Instantiate(*rowTemplate, content.scrollArea.Get()).GetComponent<AllianceMemberScoresResult>();
        if (!row) {
            return;
        }
        row->SetInfoCallback({this, &AllianceMemberScores::OnRowInfo});
        memberScoresResults.push_back(row);
    }
    // A reused row may sit anywhere among its siblings; moving it to the end makes the order on
    // screen follow the order of the calls.
    row->GetTransform().SetAsLastSibling();
    // Passes the count before it goes up, so the first row gets place 0.
    row->SetData(player, leaderboardType, addedPlayerCount, own);
    ++addedPlayerCount;
    totalScore += player.score;
}

void AllianceMemberScores::ShowTotal() {
    const std::string total = LocalizationManager::FormatNumber(totalScore);
    SceneObjects::Show(content.totalRating.Get(), true);
    SceneObjects::Show(content.resourceIcon.Get(), true);
    if (content.totalRatingLabel) {
        content.totalRatingLabel->SetText(total);
    }
    if (content.totalRatingShadowLabel) {
        content.totalRatingShadowLabel->SetText(total);
    }
}

// Takes the place of the heading and the total, and leaves the rows alone.
void AllianceMemberScores::ShowErrorText(std::string_view text) {
    SceneObjects::Show(errorMessage.Get(), true);
    if (errorMessageLabel) {
        errorMessageLabel->SetText(text);
    }
    SceneObjects::Show(content.totalRating.Get(), false);
    SceneObjects::Show(content.resourceIcon.Get(), false);
    SceneObjects::Show(content.heading.Get(), false);
    SceneObjects::Show(content.ribbon.Get(), false);
}

void AllianceMemberScores::OnDismissClicked() {
    // A second click must not restart the closing clip.
    if (closing) {
        return;
    }
    closing = true;
    if (top) {
        top->GotoAndPlayByLabel("Close");
    } else {
        // With no animator there is no clip to raise the event, so the popup closes at once.
        OnCloseEnded();
    }
}

void AllianceMemberScores::OnRowInfo(const std::string& guid, const std::string& name) {
    // A row can still be clicked while the closing clip plays, and must not open a profile then.
    if (!closing) {
        UIMovieHelpers::ShowRemotePlayerData(guid, name);
    }
}

}  // namespace tsr
