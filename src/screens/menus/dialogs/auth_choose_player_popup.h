#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/window.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicWidgetSmallConfig;
class PlayerData;
struct RemotePlayerData;
class PlayerXPWidgetMC;
class SimpleAnimator;
class TSRButton;

// A cover that the popup shows: a small comic's configuration with the popup's cover options. Empty for none.
using PlayerChoiceComicInfo = std::shared_ptr<ComicCoverWidget::Configuration>;

// Shows two saves of the game, the server's and the device's, in two steps, and lets the player keep the device's or
// replace it with the server's. The first step shows the server's save; the second the device's, which would be
// replaced.
class AuthChoosePlayerPopup : public Window {
public:
    static constexpr char authMethodFacebook[] = "Facebook";
    static constexpr char authMethodGoogle[] = "GoogleSignIn";
    static constexpr char authMethodEmail[] = "Email";
    static constexpr int maxNumComicWidgets = 3;

    void SetInfo(std::string_view sAuthMethod, std::string_view sLocalName, std::string_view sLocalAllianceName,
                 int iLocalNumComics, std::string_view sRemoteName, std::string_view sRemoteAllianceName,
                 int iRemoteNumComics);
    void SetLocalPlayerLevelData(std::string_view sPlayerLevel, int iXPTowardNextLevel, int iRequiredXPForNextLevel,
                                 bool bAtMaxLevel);
    void SetRemotePlayerLevelData(std::string_view sPlayerLevel, int iXPTowardNextLevel, int iRequiredXPForNextLevel,
                                  bool bAtMaxLevel);
    // The side and the slot (0 to 2) of the next cover; any other slot throws.
    void SetNextComicInfoParameters(bool bRemote, int nIndex);
    PlayerChoiceComicInfo& GetNextComicInfo();
    void SetComicInfo(const ComicWidgetSmallConfig& config);
    // Redraws the current step.
    void Refresh();

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void SetUIPlatform() {}
    void AnimInComplete() {}
    void AnimOutComplete();

    bool IsInReplaceState() const { return inReplaceState; }

protected:
    // The player's choice, once the popup has eased out.
    virtual void OnLoadRemoteSave() = 0;
    virtual void OnCancel() = 0;

    std::string remotePlayerName;
    std::string remoteAllianceName;
    float remoteNumComics = 0;
    std::string localPlayerName;
    std::string localAllianceName;
    float localNumComics = 0;
    std::vector<PlayerChoiceComicInfo> remoteComicRosterContentInfos, localComicRosterContentInfos;
    std::string remotePlayerLevel = "0", localPlayerLevel = "0";
    int remoteXPTowardNextLevel = 0, remoteRequiredXPForNextLevel = 0;
    int localXPTowardNextLevel = 0, localRequiredXPForNextLevel = 0;
    bool remoteAtMaxLevel = false, localAtMaxLevel = false;
    std::string m_sAuthMethod = authMethodFacebook;
    bool inReplaceState = false;
    bool loadRemoteSave = false;
    bool cancelled = false;
    bool nextComicInfoRemote = false;
    int nextComicInfoIndex = 0;

private:
    TSR_REFLECTED(AuthChoosePlayerPopup);

    void OnCreate() override;
    void OnEnable() override;
    void OnConfirmClicked();
    void OnCancelClicked();
    void UpdateForChooseState();
    void UpdateForReplaceState();
    void ShowPlayer(std::string_view name, std::string_view allianceName, std::string_view level, int xpToward,
                    int xpRequired, bool atMaxLevel);
    void UpdateComics(int count, const std::vector<PlayerChoiceComicInfo>& infos);

    Ref<Label> title, desc, playerName, allianceName, plusNMore, btnConfirmLabel, btnCancelLabel;
    Ref<PlayerXPWidgetMC> XPWidget;
    std::array<Ref<ComicCoverWidget>, maxNumComicWidgets> comicWidgets;
    Ref<SimpleAnimator> covers03;
    Ref<TSRButton> btnConfirm, btnCancel, btnClose;
    Ref<SimpleAnimator> top;
};

// The popup over a save that the server offers in place of the device's: "ConfirmLoad" opens it.
class UIAuthConnectConfirmLoad : public AuthChoosePlayerPopup {
public:
    static constexpr int kMaxComicsToDisplay = 3;

    void OnLoad() override;
    void OnExitState(UIState* previous, UIState* next, bool bIsInNextState) override;

    static void OnLoadRemoteSaveSelected();
    static void OnCancelSelected();

    void SendLocalPlayerLevelToAS(const PlayerData& player);
    void SendLocalRosterToAS(const std::vector<int64_t>& sortedComicIds);
    void SendRemotePlayerLevelToAS(int iPlayerLevel, int iPlayerXPTotal);
    void SendRemoteRosterToAS(const RemotePlayerData& remote);

private:
    void OnLoadRemoteSave() override { OnLoadRemoteSaveSelected(); }
    void OnCancel() override { OnCancelSelected(); }
};

// Orders the device's comics for the popup: character comics first, by effective level, total ability levels, rarity
// and name, each ascending.
struct ComicIIDComparatorByLevelWithTieBreaks {
    // Negative when the first sorts first.
    static int Compare(int64_t first, int64_t second);
    bool operator()(int64_t first, int64_t second) const { return Compare(first, second) < 0; }
};

}  // namespace tsr
