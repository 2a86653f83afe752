#pragma once

#include <string>
#include <string_view>

#include "screens/comics/roster/comic_management.h"

namespace tsr {

// Another player's roster, as the server sends it, with the admin's kick and promote when both are in one alliance.
// Only the answer for the player asked for is shown; one that comes after back is dropped.
class UIRemotePlayerData : public ComicManagement {
public:
    static constexpr double kMaxClientSideRequestRateLimitingSeconds = 60;

    void OnLoad() override;
    void OnReleasedToPool() override;

    // The window's events, sent by name.
    void GetRemotePlayerDataSucceeded();
    void GetRemotePlayerDataFailed();
    void ConfirmKick();
    void ConfirmPromote();
    // The results and the role come as the numbers of `AllianceKickResultType`, `AlliancePromoteResultType` and
    // `AllianceRole`.
    void OnAdminKickCallback(int result);
    void OnAdminPromoteCallback(int result);
    void OnKickedFromAlliance();
    void OnAllianceRoleChanged(int role);

    // The panels' buttons.
    void OnAdminKick();
    void OnAdminPromote();
    void OnViewAlliance();

    void SelectedComic(int64_t instanceID) override;
    void SelectedNonOwnedComic(std::string_view /*character*/) override {}
    void AddPersonalHero(std::string_view /*character*/) override {}
    void RemovePersonalHero(std::string_view /*character*/) override {}
    void OnBackClicked() override;

    std::string requestedPlayerGuid;
    std::string requestedPlayerName;
    bool waitingToSendServerRequest = false;
    bool waitingOnServerRequest = false;
    bool showingLoadingScreen = false;
    // Turns over the empty list while the player's record is on its way.
    Ref<SceneObject> loadingWheel;
    bool showingAdminSpinner = false;

protected:
    void Update() override;

private:
    TSR_REFLECTED(UIRemotePlayerData);

    void PopulateScreenData();
    void HideListControls();
    void ShowLoading();
    void HideLoading();
    void ShowSpinner();
    void HideSpinner();
    void ShowSuccess(std::string_view titleToken, std::string_view bodyToken, std::string_view transition);
    void ShowError(std::string_view titleToken, std::string_view bodyToken);
    void UpdateAdminPanel();
    // Whether the rate limit lets the request go now.
    static bool MayRequest();
};

}  // namespace tsr
