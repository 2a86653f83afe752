#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVAMaps;
class OperationSchedule;
struct ScoreResponseData;

// The player's morale, the stamina of attacks, with the countdown to its next refill.
class AVAMoraleUI : public OssaBehaviour {
public:
    Ref<SceneObject> refreshTimeUI;
    Ref<SceneObject> maxUI;
    Ref<engine::Label> countText;
    Ref<engine::Label> refreshTimeText;
    Color normalColor = Color::White();
    Color maxColor = Color::White();
    Color emptyColor = Color::White();

    // Without a count the counter reads "--"; without a refresh time so does the countdown.
    void UpdateMorale(std::optional<int> moraleCount, std::optional<DateTime> localRefreshTime, bool atMax);

    // The countdown last written; zero when none.
    TimeSpan lastTimeRemaining;
    // The next refill, while the widget counts down to it.
    std::optional<DateTime> refreshTime;

private:
    TSR_REFLECTED(AVAMoraleUI);

    void Update() override;
    // Rewrites the countdown when its shown figures change; asks for new morale once the refill is due.
    void UpdateCountdown();
    AVAMaps* window();

    Ref<AVAMaps> cachedWindow;
};

// The player's score in the operation and the alliance's, asked for once in the widget's life.
class AVAScoreUI : public Component {
public:
    Ref<engine::Label> scoreText;
    Ref<engine::Label> totalScoreText;

    // Asks the server, unless it has the scores already or is asking; a failure leaves it to the next call.
    void InitialiseIfNeeded();

    bool initialising = false;
    bool initialised = false;

private:
    TSR_REFLECTED(AVAScoreUI);

    void OnStart() override;
    void OnScore(bool success, const ScoreResponseData* score, const std::string& message);
    void ShowBlank();
    AVAMaps* window();

    Ref<AVAMaps> cachedWindow;
};

// Whether the alliance takes part in the operation, with the admin's join and withdraw buttons.
class AVAOptInWidget : public OssaBehaviour {
public:
    std::vector<Ref<engine::Image>> coloredElements;
    Ref<SceneObject> AdminStateChangeButtons;
    Ref<SceneObject> joinButton;
    Ref<SceneObject> withdrawButton;
    Ref<engine::Label> allianceOptedInText;
    // Outside the opt-in phase the widget shows only for an alliance that sits the engagement out.
    bool hideDuringGameplay = true;
    Color OptedInColor{0, 1, 0, 1};
    Color OptedOutColor{1, 0, 0, 1};

    // From the events manager's cached schedule.
    void RefreshDisplay();
    void RefreshDisplay(const OperationSchedule* schedule);

private:
    TSR_REFLECTED(AVAOptInWidget);
};

// The reward phase: the alliance's final rank and, for the winner's admins, the choice of the next blessing.
class AVARewardPhaseUI : public OssaBehaviour {
public:
    Ref<engine::Label> currentRankText;
    Ref<SceneObject> selectBlessingButton;
    Ref<engine::Label> selectBlessingButtonText;
    Ref<engine::Label> blessingInfoText;

    // Hidden outside the reward phase.
    void Refresh(const OperationSchedule* schedule, bool isAllianceAdmin);

private:
    TSR_REFLECTED(AVARewardPhaseUI);
};

}  // namespace tsr
