#include "content/settings_player.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// The save answers what the content's settings ask of the player from the record in use, each question with the
// record's own operation of the same name.
class RecordAsSettingsPlayer final : public SettingsPlayer {
public:
    bool HasLoadedPlayer() const override {
        const PlayerData* player = CurrentPlayerOrNull();
        return player && player->isLoaded;
    }
    bool IsVip() const override { return CurrentPlayer().IsVip(); }
    bool IsFeatureUnlocked(KelmFeature feature) const override { return CurrentPlayer().IsFeatureUnlocked(feature); }
    int GetShards(ShardType shardType, std::string_view identifier) override {
        return CurrentPlayer().GetShards(shardType, identifier);
    }
    void GetSelectedPersonalHeroesForRarities(const std::vector<int>& rarities,
                                              std::vector<std::string>& heroes) const override {
        CurrentPlayer().GetSelectedPersonalHeroesForRarities(rarities, heroes);
    }
    void GetSelectedSupportFavorite(std::vector<std::string>& supports) const override {
        CurrentPlayer().GetSelectedSupportFavorite(supports);
    }
    std::vector<std::shared_ptr<SupportProgressData>> GetAllSupportProgressData() const override {
        return CurrentPlayer().GetAllSupportProgressData();
    }
};

const bool kAnswersTheSettingsPlayer = [] {
    static RecordAsSettingsPlayer answer;
    SettingsPlayer::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
