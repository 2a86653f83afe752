/*
 * Shows another player's name text and alliance on their profile, and offers promote and kick to
 * an alliance admin. Each panel hooks its buttons to its own methods in `Init`, then waits for the
 * owner to pass in the player's state. Presses leave the panels again: the alliance button through
 * a callback or a default view, the admin buttons through the `UIRemotePlayerData` found among the
 * parents.
 */
#include "screens/comics/roster/remote_player_panels.h"

#include "app/ui/ui_movie_helpers.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/roster/ui_remote_player_data.h"

namespace tsr {

TSR_TYPE(RemotePlayerPanel, OssaBehaviour) {
    // The clip names are the labels that `EnableRemotePlayerDataMode` plays, so a label renamed in
    // one place must be renamed in the other.
    TSR_FIELD(thisAnimator).Clips("PlayerAlliance PlayerOnly");
    TSR_FIELDS(remotePlayerPanel, btnRemotePlayerPanelAllianceButton, remotePlayerPanelTxt,
               remotePlayerPanelAllianceTxt);
    TSR_METHOD(OnAllianceClicked);
}

TSR_TYPE(RemotePlayerAdminPanel, OssaBehaviour) {
    TSR_FIELDS(allianceAdminPanel, btnRemotePlayerPanelAdminPromote, btnRemotePlayerPanelAdminKick);
    TSR_METHOD(OnPromoteClicked);
    TSR_METHOD(OnKickClicked);
}

void RemotePlayerPanel::Init() {
    if (btnRemotePlayerPanelAllianceButton) {
        btnRemotePlayerPanelAllianceButton->AddListener(Action(this, &RemotePlayerPanel::OnAllianceClicked));
    }
}

void RemotePlayerPanel::EnableRemotePlayerDataMode(std::string_view playerInfoText, std::string_view allianceName) {
    SceneObjects::Show(remotePlayerPanel.Get(), true);
    // Both texts carry another player's words: never read as markup.
    if (remotePlayerPanelTxt) {
        remotePlayerPanelTxt->SetRichText(false);
        remotePlayerPanelTxt->SetText(playerInfoText);
    }
    // One flag drives the button, the text and the animation, so they agree. An empty name hides
    // both alliance parts and plays "PlayerOnly"; the alliance text then keeps its old words,
    // unseen.
    const bool inAlliance = !allianceName.empty();
    SceneObjects::Show(btnRemotePlayerPanelAllianceButton.Get(), inAlliance);
    SceneObjects::Show(remotePlayerPanelAllianceTxt.Get(), inAlliance);
    if (inAlliance && remotePlayerPanelAllianceTxt) {
        remotePlayerPanelAllianceTxt->SetRichText(false);
        remotePlayerPanelAllianceTxt->SetText(allianceName);
    }
    if (thisAnimator) {
        thisAnimator->GotoAndPlayByLabel(inAlliance ? "PlayerAlliance" : "PlayerOnly");
    }
}

void RemotePlayerPanel::OnAllianceClicked() {
    // A callback that is set runs instead of the default view, not before it.
    if (allianceClickedCallback) {
        allianceClickedCallback();
    } else {
        UIMovieHelpers::ShowAllianceViewFromRemotePlayerData();
    }
}

void RemotePlayerAdminPanel::Init() {
    // Hidden until `UpdateAllianceAdminState` says that the viewer is an admin, so that call must
    // come after `Init`.
    SceneObjects::Show(allianceAdminPanel.Get(), false);
    if (btnRemotePlayerPanelAdminPromote) {
        btnRemotePlayerPanelAdminPromote->AddListener(Action(this, &RemotePlayerAdminPanel::OnPromoteClicked));
    }
    if (btnRemotePlayerPanelAdminKick) {
        btnRemotePlayerPanelAdminKick->AddListener(Action(this, &RemotePlayerAdminPanel::OnKickClicked));
    }
}

void RemotePlayerAdminPanel::UpdateAllianceAdminState(bool viewerIsAdmin, bool remotePlayerIsAdmin) {
    SceneObjects::Show(allianceAdminPanel.Get(), viewerIsAdmin);
    // Goes over pointers to the members, so no `Ref` is copied. With both players admins, the
    // panel shows but neither button can be pressed.
    for (const Ref<TSRButton>* button : {&btnRemotePlayerPanelAdminPromote, &btnRemotePlayerPanelAdminKick}) {
        if (*button) {
            (*button)->SetInteractable(!remotePlayerIsAdmin);
        }
    }
}

// The roster that embeds the panel decides, and asks before it acts.
void RemotePlayerAdminPanel::OnPromoteClicked() {
    // With no such parent the press does nothing.
    if (auto* roster = GetComponentInParent<UIRemotePlayerData>()) {
        roster->OnAdminPromote();
    }
}

void RemotePlayerAdminPanel::OnKickClicked() {
    if (auto* roster = GetComponentInParent<UIRemotePlayerData>()) {
        roster->OnAdminKick();
    }
}

}  // namespace tsr
