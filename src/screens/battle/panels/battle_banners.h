#pragma once

#include <string>
#include <vector>

#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr {

namespace engine {
class Image;
class Label;
}  // namespace engine

class ComicBaseData;
class SimpleAnimator;

// The announcements that sweep over a battle: a boost, a downed character, a wave and its reward, and the outcome.
class BattleBanners : public Component {
public:
    void ShowBoost(const std::string& name, const std::string& subtitle, const std::string& iconKey);
    // `taggedIn` names whoever takes the place.
    void ShowDowned(int team, const std::string& name, const std::string& taggedIn);
    // `winCondition` is empty unless the battle is a puzzle.
    void ShowOutcome(bool won, const std::string& winCondition);

    void ShowWaveMessage(bool completed, int wave, int totalWaves, int enemiesInNextWave);
    void ShowEnemiesLeft(int count);
    void SetWaveRewardComic(const ComicBaseData& comic);
    void ShowWaveReward(const std::string& leaderboardType, bool hasComic, int eventPoints);

private:
    TSR_REFLECTED(BattleBanners);

    // The counter turns to the next wave, which the message has announced, once the completed wave's line is out.
    void EnemiesInWaveContentHidden();

    Ref<SimpleAnimator> boostActivationDisplay;
    Ref<Label> boostTitle, boostMessage;
    Ref<Image> boostActivationBitmap;

    Ref<SimpleAnimator> downedDisplayTop, enemyDownedDisplayTop;
    Ref<Label> downedDisplay, enemyDownedDisplay, newWaveEnemyDisplay;

    Ref<SimpleAnimator> winLoseDisplayTop;
    Ref<Label> winLoseDisplay, winLoseDisplayPuzzleModText;

    Ref<SimpleAnimator> waveMessage, waveReward;
    Ref<Label> beginWaveTxtLabel, completedWaveTxtLabel, numEnemiesCounter, waveRewardMessageLabel;
    // Beside the foes left: which wave of how many is being fought, for as long as it lasts.
    Ref<Label> currentWaveTxtLabel;
    Ref<SceneObject> enemiesLeft, waveRewardPoints;
    Ref<Image> waveRewardMessageResourceIcon, waveRewardCover;

    int enemiesInWave = 0;
};

}  // namespace tsr
