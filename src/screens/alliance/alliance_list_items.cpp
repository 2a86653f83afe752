/*
 * Fills the rows of the alliance chat, search and roster lists, and sends their clicks out through
 * delegates. SetData copies its arguments into the row's fields, then sets labels, clips and
 * visibility from them. The click handlers work from those stored fields and test the row's state
 * again, so they don't depend on a button being hidden. Search and roster rows become valid in
 * SetData, but a chat entry ignores clicks until its owner also calls isValid(true).
 */
#include "screens/alliance/alliance_list_items.h"

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(ChatEntry, OssaBehaviour) {
    // These clip names must match the labels that SetData plays.
    TSR_FIELD(state).Clips("Highlighted Alliance Global");
    TSR_FIELDS(nameTxt, messageTxt, timeTxt, btnInfo);
    // SetData fills these for team-up requests, so a layout for plain messages can leave them
    // unset.
    TSR_OPTIONAL_FIELDS(teamUpCountTxt, fillBar, btnDonate);
    TSR_METHOD(OnInfoClicked);
    TSR_METHOD(OnDonateClicked);
}

TSR_TYPE(AllianceSearchResult, OssaBehaviour) {
    TSR_FIELD(state).Clips("highlighted default");
    // SetData plays the alliance type itself as the label, so the type has to be one of these
    // names.
    TSR_FIELD(typeArt).Clips("Public Private");
    TSR_FIELDS(nameTxt, memberCountTxt, btnJoin);
    TSR_METHOD(OnInfoClicked);
    TSR_METHOD(OnJoinClicked);
}

TSR_TYPE(AllianceRosterItem, OssaBehaviour) {
    TSR_FIELD(state).Clips("pending_highlighted pending highlighted default");
    TSR_FIELD(adminIcon).Clips("Admin Member Applicant");
    TSR_FIELDS(nameTxt, lastPlayedTxt, btnApprove, btnReject, btnInfo);
    TSR_METHOD(OnInfoClicked);
    TSR_METHOD(OnApproveClicked);
    TSR_METHOD(OnRejectClicked);
}

namespace {

// What another player or the server wrote: never read as markup.
void SetLiteral(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        // Switched off before the text goes in, so that the new text is not taken as markup even
        // briefly.
        label->SetRichText(false);
        label->SetText(text);
    }
}

void Play(const Ref<SimpleAnimator>& animator, std::string_view state) {
    if (animator) {
        animator->GotoAndPlayByLabel(state);
    }
}

}  // namespace

// --- Chat entries ---

void ChatEntry::SetData(std::string_view name, std::string_view guid, std::string_view message, std::string_view time,
                        int lineCount, bool own, bool isNew, bool teamUpRequest, int donations, int maxDonations) {
    playerName = name;
    playerGuid = guid;
    text = message;
    timeText = time;
    lines = lineCount;
    isPlayer = own;
    newMessage = isNew;
    isTeamUpRequest = teamUpRequest;
    donationCount = donations;
    // The player's own entry wins over the other two looks. SetData does not set isAllianceEntry,
    // so a caller that wants "Global" must clear it first.
    Play(state, isPlayer ? "Highlighted" : isAllianceEntry ? "Alliance" : "Global");
    SetLiteral(nameTxt, playerName);
    SetLiteral(timeTxt, timeText);
    // Both branches set the visibility of the message, count and donate button, so an entry can
    // change from one kind to the other when it is filled again.
    if (isTeamUpRequest) {
        SceneObjects::Show(messageTxt.Get(), false);
        SceneObjects::Show(teamUpCountTxt.Get(), true);
        SetLiteral(teamUpCountTxt, text);
        if (fillBar) {
            // The casts keep the fraction: 3 donations of 5 give 0.6, where integer division would
            // give 0. A maximum of 0 gives an empty bar instead of a division by zero.
            const float share = maxDonations > 0 ? static_cast<float>(donations) / static_cast<float>(maxDonations) : 0;
            fillBar->SetLocalScale({share, 1, 1});
        }
        SceneObjects::Show(btnDonate.Get(), !isPlayer);
    } else {
        SceneObjects::Show(teamUpCountTxt.Get(), false);
        SceneObjects::Show(btnDonate.Get(), false);
        SceneObjects::Show(messageTxt.Get(), true);
        SetLiteral(messageTxt, text);
    }
    // Notices from the server have no sender, and nobody asks for their own profile.
    SceneObjects::Show(btnInfo.Get(), !isPlayer && !playerGuid.empty());
}

// Refreshes the age text alone, without filling the entry again or restarting its clip.
void ChatEntry::SetTimeText(std::string_view time) {
    timeText = time;
    SetLiteral(timeTxt, timeText);
}

// Hiding keeps the stored texts and flags, unlike AllianceSearchResult::Invalidate; the handlers
// test valid instead.
void ChatEntry::isValid(bool value) {
    valid = value;
    SceneObjects::Show(&Object(), value);
}

void ChatEntry::OnInfoClicked() {
    if (valid && !isPlayer && !playerGuid.empty()) {
        infoCallback(playerGuid, playerName);
    }
}

void ChatEntry::OnDonateClicked() {
    if (valid && isTeamUpRequest && !isPlayer) {
        // Name comes before guid here, the reverse of infoCallback. Both are strings, so the
        // compiler would not notice a swap.
        donateCallback(playerName, playerGuid, donationCount);
    }
}

// --- Search results ---

void AllianceSearchResult::SetData(std::string_view name, std::string_view guid, int size, int maxSize, bool isJoinable,
                                   bool isPlayerAlliance, std::string_view type, bool showType) {
    // Must be set before the SetJoinable call below, which reads valid and both sizes.
    valid = true;
    allianceName = name;
    allianceGuid = guid;
    allianceSize = size;
    allianceMaxSize = maxSize;
    currentPlayerAlliance = isPlayerAlliance;
    allianceType = type;
    Play(state, currentPlayerAlliance ? "highlighted" : "default");
    SetLiteral(nameTxt, allianceName);
    if (memberCountTxt) {
        memberCountTxt->SetText(LocalizationManager::LocalizeAndReplace("UI_AllianceView_Search_MemberCount", "${Size}",
                                                                        std::to_string(size), "${MaxSize}",
                                                                        std::to_string(maxSize)));
    }
    Play(typeArt, allianceType);
    SceneObjects::Show(typeArt.Get(), showType);
    SetJoinable(isJoinable);
    SceneObjects::Show(&Object(), true);
}

void AllianceSearchResult::SetJoinable(bool value) {
    // A full alliance can't be joined whatever the caller says: 50 of 50 gives false, 49 of 50
    // keeps the passed value. Whether it is the player's own alliance is left to the caller.
    joinable = value && valid && allianceSize < allianceMaxSize;
    SceneObjects::Show(btnJoin.Get(), joinable);
}

// Keeps the callbacks, so SetData alone brings the row back. Until then SetJoinable(true) has no
// effect, since valid is false.
void AllianceSearchResult::Invalidate() {
    valid = false;
    allianceName.clear();
    allianceGuid.clear();
    allianceSize = allianceMaxSize = 0;
    joinable = currentPlayerAlliance = false;
    allianceType.clear();
    SceneObjects::Show(&Object(), false);
}

void AllianceSearchResult::SetCallbacks(AllianceCallback info, AllianceCallback join) {
    infoCallback = info;
    joinCallback = join;
}

void AllianceSearchResult::OnInfoClicked() {
    if (valid) {
        infoCallback(allianceGuid);
    }
}

void AllianceSearchResult::OnJoinClicked() {
    if (valid && joinable) {
        joinCallback(allianceGuid);
    }
}

// --- Roster rows ---

void AllianceRosterItem::SetData(std::string_view name, std::string_view guid, std::string_view lastPlayedText,
                                 std::string_view role, bool own, bool isPending, bool showApprove) {
    valid = true;
    playerName = name;
    playerGuid = guid;
    lastPlayed = lastPlayedText;
    allianceRole = role;
    bCurrentPlayer = own;
    pending = isPending;
    // Two flags pick one of four clips: the player's own application plays "pending_highlighted",
    // another member's plain row "default".
    Play(state, pending ? (own ? "pending_highlighted" : "pending") : (own ? "highlighted" : "default"));
    SetLiteral(nameTxt, playerName);
    SetLiteral(lastPlayedTxt, lastPlayed);
    // The role doubles as the clip name, so it has to be one of those listed for adminIcon.
    Play(adminIcon, allianceRole);
    // The two buttons take the place of the role icon and the last played text, and the player's
    // own row doesn't get them. Pass showApprove for pending rows, since the handlers ignore
    // clicks on others.
    const bool approving = showApprove && !own;
    SceneObjects::Show(btnApprove.Get(), approving);
    SceneObjects::Show(btnReject.Get(), approving);
    SceneObjects::Show(adminIcon.Get(), !approving);
    SceneObjects::Show(lastPlayedTxt.Get(), !approving);
    SceneObjects::Show(btnInfo.Get(), !own);
}

void AllianceRosterItem::SetCallbacks(InfoCallback info, ApproveCallback approve) {
    infoCallback = info;
    approveCallback = approve;
}

void AllianceRosterItem::OnInfoClicked() {
    if (valid && !bCurrentPlayer && !playerGuid.empty()) {
        infoCallback(playerGuid, playerName);
    }
}

void AllianceRosterItem::OnApproveClicked() {
    if (valid && !bCurrentPlayer && pending) {
        // Approve and reject share one callback, told apart by this flag. The row itself stays as
        // it is until its owner fills it again.
        approveCallback(playerGuid, true);
    }
}

void AllianceRosterItem::OnRejectClicked() {
    if (valid && !bCurrentPlayer && pending) {
        approveCallback(playerGuid, false);
    }
}

}  // namespace tsr
