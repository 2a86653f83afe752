#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "comics/comic_base_data.h"
#include "content/records/currency_type.h"
#include "content/records/earned_from.h"
#include "content/records/earned_from_data.h"
#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

class ComicWidgetSmallConfig;

// An amount of a currency, or a comic given so many times.
class QuestReward {
public:
    enum class Category { Comic, Currency };

    Category GetCategory() const { return comicID.IsEmpty() ? Category::Currency : Category::Comic; }
    // As it is saved: a number, so that the 0 of a comic is left out.
    int GetCategoryNumber() const { return static_cast<int>(GetCategory()); }
    // Grants it as a quest's reward, and answers what the player got: a comic that is sold on claiming comes back as
    // its currency.
    QuestReward Claim(std::string_view questId) const;
    // Takes the comic's definition and cover set-up for the widgets; nothing for a currency.
    void Init() const;
    const std::shared_ptr<ComicWidgetSmallConfig>& GetWidgetSmallConfig() const { return widgetSmallConfig; }
    // The reward icon of an item comic, large before small; not set for anything else.
    SpriteReference GetTokenIcon() const;
    // Takes what is saved, not what the widgets were shown.
    void CopyFrom(const QuestReward& other);

    CurrencyType type = CurrencyType::None;
    int64_t amount = 0;
    HString comicID;          // Empty for a currency.
    bool autoRoster = false;  // A character joins the roster when a slot is free.

    // Never saved.
    mutable std::shared_ptr<ComicWidgetSmallConfig> widgetSmallConfig;
    mutable std::optional<ComicBaseDataView> baseDataView;
};

// A team-up reward of older saves, which names its hero and ability itself.
struct GeneratedTeamUpInfo {
    std::string teamUpCharacterIdentifier;
    int teamUpAbilitySlot = 0;
    int teamUpEffectiveLevel = 0;
    int teamUpAbilityLevel = 0;
    std::string teamUpGiverName;
    std::string teamUpGiverGuid;
    bool teamUpIsChampion = false;
};

// A reward that waits in the rewards cache. Shared by identity.
class PendingReward : public QuestReward {
public:
    PendingReward() = default;
    PendingReward(std::string_view comicId, EarnedFromData earnedFrom, DateTime expirationTime, bool canExpire);

    const std::string& GetComicID() const { return comicID.ToString(); }
    // Starts its time anew. False when it is that comic already.
    bool SwapComicId(std::string_view comicId);

    // A cover or a team-up comic.
    bool IsComic() const;
    bool IsCharacter() const { return !GetRegularCharacterIdentifier().empty(); }
    // Empty, and -1, for what is no cover.
    std::string GetRegularCharacterIdentifier() const;
    int GetRegularCharacterRarity() const;
    // 0 without a hero.
    int GetRegularCharacterEffectiveLevel() const;
    // -1 without a hero.
    int GetRegularCharacterAbilitySlot() const;
    int GetRegularCharacterAbilityLevel() const { return IsCharacter() ? 1 : -1; }

    // A team-up comic of the catalogue, or one that an older save describes itself. The four values below prefer the
    // comic.
    bool IsTeamUp() const { return IsComicTeamUp() || IsGeneratedTeamUp(); }
    bool IsComicTeamUp() const;
    bool IsGeneratedTeamUp() const;
    std::string GetTeamUpCharacterIdentifier() const;
    int GetTeamUpCharacterEffectiveLevel() const;
    int GetTeamUpCharacterAbilitySlot() const;
    int GetTeamUpCharacterAbilityLevel() const;
    std::optional<std::string> GetTeamUpGiverName() const;
    std::optional<std::string> GetTeamUpGiverGuid() const;
    bool IsTeamUpChampion() const { return IsGeneratedTeamUp() && deprecatedTeamUpInfo->teamUpIsChampion; }

    DateTime expirationTime;
    bool canExpire = true;
    std::optional<GeneratedTeamUpInfo> deprecatedTeamUpInfo;
    bool awardNotification = false;
    EarnedFromData earnedFrom = EarnedFromData(EarnedFrom::Unknown);
};

// A text that tells the player how long a cover waits in the rewards cache: "${Days}" in the token's text becomes the
// days that a cover put there now stays before it expires.
std::string LocalizeWithRewardsCacheDays(std::string_view token);

}  // namespace tsr
