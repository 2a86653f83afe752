#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

class SupportProgressData;
enum class KelmFeature;
enum class ShardType;

// What the content's settings ask of the player in use: whether one is loaded, whether they are a VIP, their shards,
// features, favourite heroes and supports. The content owns this, so that it includes nothing of the save above it;
// the save answers it from the record in use, with the record's own operations of the same names, and sets itself up
// as the answer as the program starts. A question with nobody to answer it is a fault, and throws; so is a question
// about the player before one is loaded, as with the record itself.
class SettingsPlayer {
public:
    static SettingsPlayer& Get();
    static void SetAnswer(SettingsPlayer* answer);

    // Whether a record is selected and has finished loading.
    virtual bool HasLoadedPlayer() const = 0;
    virtual bool IsVip() const = 0;
    virtual bool IsFeatureUnlocked(KelmFeature feature) const = 0;
    virtual int GetShards(ShardType shardType, std::string_view identifier) = 0;
    virtual void GetSelectedPersonalHeroesForRarities(const std::vector<int>& rarities,
                                                      std::vector<std::string>& heroes) const = 0;
    virtual void GetSelectedSupportFavorite(std::vector<std::string>& supports) const = 0;
    virtual std::vector<std::shared_ptr<SupportProgressData>> GetAllSupportProgressData() const = 0;

protected:
    ~SettingsPlayer() = default;
};

}  // namespace tsr
