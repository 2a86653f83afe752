#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "net/alliance_screens.h"
#include "net/replies/team_up_records.h"
#include "screens/comics/roster/portrait_panel.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCharacter;
class SimpleAnimator;
class TeamUpDonatePopup;
class TSRButton;

// Answers an ally's request for team-ups: each chosen hero gives one of its abilities and goes on patrol. Two limits
// hold: heroes on patrol at once, and team-ups one request may receive. A donation the server refuses takes the
// heroes off patrol again and saves that.
class UITeamUpDonatePopup : public GenericWindow<TeamUpDonatePopup, UITeamUpDonatePopup>, public ITeamUpDonateView {
public:
    void OnLoad() override;

    // Roster ids are "comic" followed by the comic's instance id.
    void AddToDonateList(std::string_view rosterId);
    void Donate();
    void OnSelectedPatrolChar(std::string_view rosterId);
    void OnSelectedLockedChar(std::string_view rosterId);
    void OnSelectedDownedChar(std::string_view rosterId);
    void LoadRoster();
    // The server's answer to the donation in flight.
    void OnSendAllianceTeamUp(TeamUpGiftError error, const TeamUpGiftResult& result);
    void OnTeamUpGiftResult(TeamUpGiftError error, const TeamUpGiftResult& result) override {
        OnSendAllianceTeamUp(error, result);
    }

    // Index of the hero whose status was refreshed last; one a frame.
    int lastComicUpdated = -1;
    std::string _playerName;
    std::string playerGuid;
    std::vector<std::shared_ptr<ComicCharacter>> charComics;
    std::vector<std::shared_ptr<ComicCharacter>> comicsToDonate;

protected:
    void Update() override;

private:
    TSR_REFLECTED(UITeamUpDonatePopup);
};

// The donation popup's view: the portrait panel with its pages, the counts and the status line, the donate button.
class TeamUpDonatePopup : public UITeamUpDonatePopup {
public:
    static constexpr std::string_view knStatusOrPromptBGFrame_Default = "Default";
    static constexpr std::string_view knStatusOrPromptBGFrame_Highlight = "Highlight";
    static constexpr std::string_view ksPlayerNameVarName = "${PlayerName}";
    static constexpr std::string_view ksMaxPatrolCountVarName = "${MaxPatrolCount}";
    static constexpr std::string_view ksDonateButtonCountVarName = "${DonateCount}";
    static constexpr std::string_view ksPatrolCountVarName = "${PatrolCount}";
    static constexpr std::string_view ksDonateCountTotalVarName = "${DonateCount}";
    static constexpr std::string_view ksNumCharactersSelectedVarName = "${NumSelected}";

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetRequestData(std::string_view playerName, int maxDonations, int maxOnPatrol);
    void SetRosterCharInfo(int index, std::string_view id, std::string_view name, std::string_view subtitle, int level,
                           bool locked, bool downed, bool inTeam, bool onPatrol);
    void SetRosterCharInfo2(int index, bool maxLevel, int health, int maxHealth, bool healthSupported,
                            std::string_view statusText, int rarity, bool specialEdition, bool champion, bool ascended);
    void UpdateRosterCharStatus(std::string_view id, std::string_view statusText, bool downed, bool injured, int health,
                                int maxHealth, bool onPatrol, bool champion, float downedRecoverySeconds,
                                float maxDownedRecoverySeconds, bool ascended);
    void UpdateDonationCount(int count);
    // A donation refused: the heroes chosen for it are chosen no more, and those that the request holds already stay
    // on patrol; the counts say so at once.
    void OnDonationRefused(const std::vector<std::string>& keptOnPatrol);
    void UpdatePageNumber();
    void SetRosterCharMaxPatrolTime(int index, std::string_view text);
    void SetAllCharComplete();
    void UpdateCountsDisplay();
    void OnCharacterSelected(std::string_view rosterId);
    void StartClosing();

    Ref<SimpleAnimator> top;
    Ref<TSRButton> btnDismiss;
    Ref<TSRButton> btnLeftScrollButton;
    Ref<TSRButton> btnRightScrollButton;
    Ref<TSRButton> btnDonate;
    std::string patrolCountLoc;
    std::string donateButtonLoc;
    std::string donateCountTotalLoc;
    Ref<PortraitPanel> portraitPanel;
    PortraitPanel::PipHolder pips;
    std::string maxCharOnPatrolLocMessage;
    std::string requestFullMessage;
    std::string promptToSelectCharacters;
    std::string statusCharactersSelected;
    std::string statusCharactersSelectedPlural;
    std::string promptToWaitOrRecallCharacters;
    bool closing = false;
    std::vector<std::string> onPatrolChars;
    std::vector<std::string> selectedForPatrol;
    int maxCharOnPatrol = 0;
    Ref<engine::Label> txtErrorMessage;
    Ref<SimpleAnimator> errorMessage;
    int alreadyDonatedCount = 0;
    int maxDonationCount = 0;
    std::string playerName;
    Ref<engine::Label> txtPlayerName;
    Ref<SimpleAnimator> mcStatusOrPromptBG;
    Ref<engine::Label> txtOnPatrolCount;
    Ref<engine::Label> txtDonateButton;
    Ref<engine::Label> txtDonationCount;
    Ref<SimpleAnimator> fillBar;
    Ref<engine::Label> txtStatusOrPrompt;
    Ref<SimpleAnimator> statusOrPromptBG;

protected:
    void OnCreate() override;
    void OnReleasedToPool() override;

private:
    TSR_REFLECTED(TeamUpDonatePopup);

    void OnDonateClicked();
    // At 0.9 of "Close".
    void OnCloseComplete();
};

}  // namespace tsr
