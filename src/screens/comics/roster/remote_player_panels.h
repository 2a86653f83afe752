#pragma once

#include <string_view>

#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// On another player's profile: who they are and their alliance, with a button that opens that alliance.
class RemotePlayerPanel : public OssaBehaviour {
public:
    void Init();
    // With an empty alliance name the panel shows the player alone.
    void EnableRemotePlayerDataMode(std::string_view playerInfoText, std::string_view allianceName);
    // Replaces what the alliance button does.
    void SetAllianceClickedCallback(Delegate<void()> callback) { allianceClickedCallback = callback; }
    void OnAllianceClicked();

private:
    TSR_REFLECTED(RemotePlayerPanel);

    Ref<SceneObject> remotePlayerPanel;
    Ref<TSRButton> btnRemotePlayerPanelAllianceButton;
    Ref<engine::Label> remotePlayerPanelTxt;
    Ref<engine::Label> remotePlayerPanelAllianceTxt;
    Ref<SimpleAnimator> thisAnimator;  // "PlayerAlliance", "PlayerOnly"
    Delegate<void()> allianceClickedCallback;
};

// On another player's profile, for an admin of their alliance: promote and kick.
class RemotePlayerAdminPanel : public OssaBehaviour {
public:
    void Init();
    // The panel shows only for an admin; its buttons work only on a player who is not one.
    void UpdateAllianceAdminState(bool viewerIsAdmin, bool remotePlayerIsAdmin);
    void OnPromoteClicked();
    void OnKickClicked();

private:
    TSR_REFLECTED(RemotePlayerAdminPanel);

    Ref<SceneObject> allianceAdminPanel;
    Ref<TSRButton> btnRemotePlayerPanelAdminPromote;
    Ref<TSRButton> btnRemotePlayerPanelAdminKick;
};

}  // namespace tsr
