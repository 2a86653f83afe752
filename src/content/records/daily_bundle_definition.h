#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_preloader.h"
#include "content/dynamic_content.h"
#include "content/records/color_type.h"
#include "content/records/purchaseable_items.h"
#include "core/components/singleton_behaviour.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/content/handle.h"
#include "engine/time/date_time.h"

namespace tsr {

class DailyBundleConfigHolder;

// A comic that a daily bundle gives so many times.
struct DailyBundleDefinitionComicItem {
    HString comicId;
    int quantity = 0;
};

// A game-currency offer of the day: what it gives, what it costs and how it looks.
class DailyBundleDefinition {
public:
    virtual ~DailyBundleDefinition() = default;
    virtual void CopyFrom(const DailyBundleDefinition& other);
    virtual std::string_view addressableGroupId() const { return "Store"; }
    virtual void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    // Builds the six currencies from their amounts.
    void PostLoad();

    HString featuredComic;
    std::vector<Currency> currencies;  // Orix, HeroPoints, CommandPoints, SupportPoints, EventReplayTickets, Free.
    int OrixAmount = 0;
    int HeroPointsAmount = 0;
    int SupportPointsAmount = 0;
    int EventReplayTicketsAmount = 0;
    int commandPointsAmount = 0;
    int FreeAmount = 0;
    std::vector<DailyBundleDefinitionComicItem> comics;
    int heroPointsCost = 0;
    int commandPointsCost = 0;
    std::vector<DynamicTextureSubstitutionSpec> dynamicTextureList;
    bool isPinned = false;
    int sortPriority = 0;
    FilePath iconFilePath;
    HString bundleTitle;
    HString upsellText;
    HString descriptionText;
    HString confirmationSubheaderText;
    ColorType backgroundColor = ColorType::None;
    HString analyticsFeaturedCharacter;
};

// One showing of a daily offer. Without a definition id it is invalid.
struct DailyBundleSnapshot {
    DailyBundleSnapshot() = default;
    DailyBundleSnapshot(const DailyBundleDefinition& definition, DateTime endTime, DateTime startTime,
                        std::string offerId, std::string bundleId, bool currentlyAvailable);

    bool IsValid() const { return !bundleId.empty(); }

    std::string offerId;
    std::string bundleId;
    std::string bundleTitle;
    std::string upsellText;
    DateTime endTime;
    DateTime startTime;
    bool isPinned = false;
    int sortPriority = 0;
    FilePath iconFilePath;
    std::string featuredComicId;
    ColorType backgroundColor = ColorType::None;
    bool currentlyAvailable = false;
};

// The daily bundles, and which of them each visibility group offers to a player of a level.
class DailyBundleConfig : public SingletonBehaviour<DailyBundleConfig>, public IContentPreloader {
public:
    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 0.1f; }
    bool RequiresContentAsset() const override { return true; }
    bool IsLoaded() const override { return data != nullptr; }
    void StartLoading() override;
    // Uses that content, as a finished load would. The content outlives the manager.
    void SetData(DailyBundleConfigHolder* loaded);

    bool HasVisibilityGroup(std::string_view offerId) const;
    bool GetDailyBundleDefinitionForVisibilityGroup(std::string_view groupId,
                                                    std::shared_ptr<DailyBundleDefinition>& definition,
                                                    std::string& definitionId) const;
    bool GetDailyBundleDefinitionConfigData(std::string_view definitionId,
                                            std::shared_ptr<DailyBundleDefinition>& definition) const;
    const DailyBundleConfigHolder* Data() const { return data; }
    int GetAllowedTargetedBundleRarity() const;
    int GetTargetedDailyBundleDelayMinSeconds() const;
    int GetTargetedDailyBundleDelayMaxSeconds() const;
    int GetTargetedBundleMinTimeRemainingToShowSeconds() const;
    bool IsExcludedComicId(std::string_view comicId) const;

    AssetReference dataAsset;

private:
    // The key tables of the definitions and the visibility groups, built before loading ends.
    void PreloadAllSerializableDictionaries() const;

    ContentHandle downloadAddressableOp;
    DailyBundleConfigHolder* data = nullptr;
};

// Builds the daily offers that the store shows now: every running one and the next to come.
class DailyBundleManager {
public:
    static void GenerateSnapshots(std::vector<DailyBundleSnapshot>& snapshots);
    static bool TryGenerateSnapshot(std::string_view offerId, DateTime now, DateTime start, DateTime end,
                                    DailyBundleSnapshot& snapshot);
    static void UpdateSnapshotInPlace(DailyBundleSnapshot& snapshot, DateTime now);
};

}  // namespace tsr
