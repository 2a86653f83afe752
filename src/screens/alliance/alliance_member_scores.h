#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "net/alliance_screens.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AllianceMemberScores;
class SimpleAnimator;
class TSRButton;
struct LeaderboardPlayer;

// One member's score in the member scores popup.
class AllianceMemberScoresResult : public OssaBehaviour {
public:
    using InfoCallback = Delegate<void(const std::string& guid, const std::string& name)>;

    // `place` counts the rows added before it.
    void SetData(const LeaderboardPlayer& player, std::string_view type, int place, bool own);
    // Forgets its values and hides.
    void Invalidate();
    void SetInfoCallback(InfoCallback callback) { infoCallback = callback; }
    void OnInfoClicked();

    bool isValid = false;
    std::string playerName;
    std::string playerGuid;
    std::string allianceRole;
    bool currentPlayer = false;
    int score = 0;
    std::string leaderboardType;
    int rank = -1;

private:
    TSR_REFLECTED(AllianceMemberScoresResult);

    InfoCallback infoCallback;
    Ref<engine::Label> nameTxt;
    Ref<engine::Label> ratingTxt;
    Ref<engine::Image> resourceIcon;  // The event's resource, by its type.
    Ref<TSRButton> btnInfo;
    Ref<SceneObject> detailsHitArea;
    Ref<SimpleAnimator> state;  // "highlighted", "default"
    Ref<SimpleAnimator> art;    // "Member1", "Member2", "Member3", "Default"
};

// How much each member of one alliance scored in one event, best first, with the total. The logic half; its view is
// `AllianceMemberScores`. A reply that comes for another alliance or board than the one asked for is dropped.
class UIAllianceMemberScores : public GenericWindow<AllianceMemberScores, UIAllianceMemberScores>,
                               public IAllianceMemberScoresView {
public:
    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnGetLeaderboardResults(bool ok, const LeaderboardPlayersResult& result) override;

    // Higher score first, then name, then id or role.
    static bool CompareMembers(const LeaderboardPlayer& left, const LeaderboardPlayer& right);

protected:
    void ShowLoading();
    void HideLoading();
    void ShowError(std::string_view token);

    bool showingLoadingScreen = false;
    std::string leaderboardGuid;
    std::string allianceGuid;
    bool expiredEvent = false;

private:
    TSR_REFLECTED(UIAllianceMemberScores);
};

// The popup's rows, total and heading.
class AllianceMemberScores : public UIAllianceMemberScores {
public:
    struct PopupContentData {
        Ref<SceneObject> totalRating;
        Ref<engine::Label> totalRatingLabel;
        Ref<engine::Label> totalRatingShadowLabel;
        Ref<engine::Image> resourceIcon;
        Ref<Transform> scrollArea;
        Ref<engine::Label> headingLabel;
        Ref<engine::Label> headingShadowLabel;
        Ref<SceneObject> heading;
        Ref<SceneObject> ribbon;
    };

    void OnLoad() override;
    void OnBindingDown(std::string_view binding) override;

    void ResetRows();
    void SetHeading(std::string_view allianceName, std::string_view type);
    void AddRow(const LeaderboardPlayer& player, bool own);
    void ShowTotal();
    void ShowErrorText(std::string_view text);
    void OnDismissClicked();
    const std::vector<Ref<AllianceMemberScoresResult>>& Rows() const { return memberScoresResults; }
    int TotalScore() const { return totalScore; }

    std::string leaderboardType;
    int addedPlayerCount = 0;
    int totalScore = 0;
    bool closing = false;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(AllianceMemberScores);

    void OnRowInfo(const std::string& guid, const std::string& name);
    void OnCloseEnded();

    std::vector<Ref<AllianceMemberScoresResult>> memberScoresResults;
    PopupContentData content;
    Ref<TSRButton> btnDismiss;
    Ref<SceneObject> errorMessage;
    Ref<engine::Label> errorMessageLabel;
    Ref<SceneObject> rowTemplate;
    Ref<SimpleAnimator> top;  // "Open", "Close"
};

}  // namespace tsr
