/*
 * Loads the configuration of the daily bundles and builds from it the list of offers for the
 * current server time. The manager takes each offer's time window from StoreBundleManager, has the
 * configuration choose a definition by the offer's visibility group and the player's level, and
 * makes a snapshot that is then adjusted to the time. Until the configuration is loaded, its
 * lookups find nothing and its numbers are 0, so no offers appear. Forced visibility cuts across
 * this: it can hide an offer, lift the level limits, or add a bundle that has no window.
 */
#include <algorithm>

#include "assets/asset_reference_loader.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/daily_bundle_visibility_params.h"
#include "engine/reflect/describe.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "store/store_bundle.h"
#include "store/store_bundle_manager.h"
#include "store/targeted_bundle_generator.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(DailyBundleDefinitionComicItem) {
    TSR_FIELD(comicId).Key("ComicId");
    TSR_FIELD(quantity).Key("Quantity");
}

TSR_TYPE(DailyBundleDefinition) {
    // The currency list isn't read from the data; PostLoad derives it from the amounts, so it has
    // to run after the fields are filled.
    type.AfterRead(&DailyBundleDefinition::PostLoad);
    TSR_FIELD(featuredComic).Key("FeaturedComic");
    TSR_FIELD(OrixAmount).Key("OrixAmount");
    TSR_FIELD(HeroPointsAmount).Key("HeroPointsAmount");
    TSR_FIELD(SupportPointsAmount).Key("SupportPointsAmount");
    TSR_FIELD(EventReplayTicketsAmount).Key("EventReplayTicketsAmount");
    TSR_FIELD(commandPointsAmount).Key("CommandPointsAmount");
    TSR_FIELD(FreeAmount).Key("FreeAmount");
    TSR_FIELD(comics).Key("Comics");
    TSR_FIELD(heroPointsCost).Key("HeroPointsCost");
    TSR_FIELD(commandPointsCost).Key("CommandPointsCost");
    TSR_FIELD(dynamicTextureList).Key("BackgroundImages");
    TSR_FIELD(isPinned).Key("IsPinned");
    TSR_FIELD(sortPriority).Key("SortPriority");
    TSR_FIELD(iconFilePath).Key("IconFilePath");
    TSR_FIELD(bundleTitle).Key("BundleTitle");
    TSR_FIELD(upsellText).Key("UpsellText");
    TSR_FIELD(descriptionText).Key("DescriptionText");
    TSR_FIELD(confirmationSubheaderText).Key("ConfirmationSubheaderText");
    TSR_FIELD(backgroundColor).Key("BackgroundColor");
    TSR_FIELD(analyticsFeaturedCharacter).Key("AnalyticsFeaturedCharacter");
}

TSR_TYPE(DailyBundleConfig, Component) {
    TSR_FIELD(dataAsset);
}

namespace {

// Without a player the level is 0, so groups that start at level 1 don't match yet.
int PlayerLevel() {
    const PlayerData* player = CurrentPlayerOrNull();
    return player ? player->GetPlayerXPState().GetPlayerLevel() : 0;
}

}  // namespace

// --- Definitions and snapshots ---

void DailyBundleDefinition::CopyFrom(const DailyBundleDefinition& other) {
    *this = other;
    // Derives the list again from the copied amounts, in case those of `other` were changed after
    // its own list was made.
    PostLoad();
}

// Replaces the whole list, so it can run more than once. Amounts of zero are included, and the two
// costs are not.
void DailyBundleDefinition::PostLoad() {
    currencies = {{CurrencyType::Orix, OrixAmount},
                  {CurrencyType::HeroPoints, HeroPointsAmount},
                  {CurrencyType::CommandPoints, commandPointsAmount},
                  {CurrencyType::SupportPoints, SupportPointsAmount},
                  {CurrencyType::EventReplayTickets, EventReplayTicketsAmount},
                  {CurrencyType::Free, FreeAmount}};
}

// Adds to the list without clearing it: the icon first, then each background image, all under the
// same label. Without an override the label is empty.
void DailyBundleDefinition::GetContent(std::vector<AssetDefinition>& outList,
                                       std::optional<HString> overrideLabel) const {
    const HString label = overrideLabel.value_or(HString());
    outList.push_back({"Store", label, iconFilePath});
    for (const DynamicTextureSubstitutionSpec& image : dynamicTextureList) {
        outList.push_back({"Store", label, image.imagePath});
    }
}

// The end time comes before the start time here. Both have the same type, so a call with the two
// swapped would still compile.
DailyBundleSnapshot::DailyBundleSnapshot(const DailyBundleDefinition& definition, DateTime endTime, DateTime startTime,
                                         std::string offerId, std::string bundleId, bool currentlyAvailable)
    : offerId(std::move(offerId)),
      bundleId(std::move(bundleId)),
      bundleTitle(definition.bundleTitle.ToString()),
      upsellText(definition.upsellText.ToString()),
      endTime(endTime),
      startTime(startTime),
      isPinned(definition.isPinned),
      sortPriority(definition.sortPriority),
      iconFilePath(definition.iconFilePath),
      featuredComicId(definition.featuredComic.ToString()),
      backgroundColor(definition.backgroundColor),
      currentlyAvailable(currentlyAvailable) {}

// --- The configuration ---

void DailyBundleConfig::StartLoading() {
    // Data that has already arrived isn't loaded again.
    if (!data) {
        downloadAddressableOp =
            AssetReferenceLoader::Load<DailyBundleConfigHolder>(dataAsset, {this, &DailyBundleConfig::SetData});
    }
}

// The tables' indexes are built here, before the manager reports itself loaded.
void DailyBundleConfig::SetData(DailyBundleConfigHolder* loaded) {
    data = loaded;
    // A null result skips the indexing, which uses `data` unchecked, and leaves the lookups
    // answering as if nothing were loaded.
    if (data) {
        PreloadAllSerializableDictionaries();
    }
}

void DailyBundleConfig::PreloadAllSerializableDictionaries() const {
    data->dailyBundleDefinitions.BuildKeyIndexTable();
    data->dailyBundleVisibilityGroups.BuildKeyIndexTable();
}

float DailyBundleConfig::LoadingProgress() const {
    return data ? 1 : downloadAddressableOp.IsValid() ? downloadAddressableOp.PercentComplete() : 0;
}

bool DailyBundleConfig::HasVisibilityGroup(std::string_view offerId) const {
    return data && data->dailyBundleVisibilityGroups.ContainsKey(HString::Create(offerId));
}

// Takes the first entry of the group, in its listed order, whose level range holds the player and
// whose bundle exists. Both bounds count: with ranges 1 to 10 and 11 to 20, a player at level 10
// gets the first and one at level 11 the second. When it returns false, the definition is null and
// its id is empty.
bool DailyBundleConfig::GetDailyBundleDefinitionForVisibilityGroup(std::string_view groupId,
                                                                   std::shared_ptr<DailyBundleDefinition>& definition,
                                                                   std::string& definitionId) const {
    definition = nullptr;
    definitionId.clear();
    const auto* group = data ? data->dailyBundleVisibilityGroups.Lookup(HString::Create(groupId)) : nullptr;
    if (!group) {
        return false;
    }
    // Forced off ends the search at once; forced on only lifts the level limits, so the order of
    // the entries and the need for a definition still hold.
    const Ternary forced = StoreBundle::GetForcedVisibility(groupId);
    if (forced == Ternary::TernaryFalse) {
        return false;
    }
    const int level = PlayerLevel();
    for (const std::shared_ptr<DailyBundleVisibilityParams>& params : *group) {
        if (!params ||
            (forced != Ternary::TernaryTrue && (level < params->minPlayerLevel || level > params->maxPlayerLevel))) {
            continue;
        }
        // An entry that names an unknown bundle doesn't end the search; the next one gets its
        // turn.
        if (GetDailyBundleDefinitionConfigData(params->bundleId.ToString(), definition)) {
            definitionId = params->bundleId.ToString();
            return true;
        }
    }
    return false;
}

bool DailyBundleConfig::GetDailyBundleDefinitionConfigData(std::string_view definitionId,
                                                           std::shared_ptr<DailyBundleDefinition>& definition) const {
    definition = data ? data->dailyBundleDefinitions.GetValue(HString::Create(definitionId)) : nullptr;
    return definition != nullptr;
}

int DailyBundleConfig::GetAllowedTargetedBundleRarity() const {
    return data ? data->allowedTargetedBundleRarity : 0;
}

int DailyBundleConfig::GetTargetedDailyBundleDelayMinSeconds() const {
    return data ? data->targetedDailyBundleDelayMinSeconds : 0;
}

int DailyBundleConfig::GetTargetedDailyBundleDelayMaxSeconds() const {
    return data ? data->targetedDailyBundleDelayMaxSeconds : 0;
}

int DailyBundleConfig::GetTargetedBundleMinTimeRemainingToShowSeconds() const {
    return data ? data->targetedBundleMinTimeRemainingToShowSeconds : 0;
}

bool DailyBundleConfig::IsExcludedComicId(std::string_view comicId) const {
    return data && std::ranges::find(data->targetedBundleExcludedCovers, HString::Create(comicId)) !=
                       data->targetedBundleExcludedCovers.end();
}

// --- The offers of the day ---

void DailyBundleManager::UpdateSnapshotInPlace(DailyBundleSnapshot& snapshot, DateTime now) {
    // Both ends of the window are exclusive: an offer from 10:00 to 12:00 isn't available at
    // exactly 10:00, nor at exactly 12:00. The return here also means that no comic is generated
    // for a targeted bundle before it starts.
    if (!(snapshot.startTime < now)) {
        snapshot.currentlyAvailable = false;
        return;
    }
    snapshot.currentlyAvailable = snapshot.endTime > now;
    if (!snapshot.currentlyAvailable || !TargetedBundleGenerator::IsTargetedBundleId(snapshot.bundleId)) {
        return;
    }
    std::string comic;
    if (GameSettingsManager::settings().ShowTargetedDailyBundle() &&
        TargetedBundleGenerator::TryGenerateTargetedFeaturedComic(snapshot.startTime, snapshot.endTime, comic)) {
        snapshot.featuredComicId = comic;
    } else {
        // A targeted bundle can't be shown without its comic, so the whole snapshot is emptied.
        // TryGenerateSnapshot tests IsValid after the update to catch this.
        snapshot = {};
    }
}

// Builds the snapshot of one offer, and returns false when the offer is hidden, has no fitting
// definition or loses its targeted comic. A true result doesn't mean that the offer is running:
// ordinary bundles are also returned before their start and after their end, and the caller sorts
// them out.
bool DailyBundleManager::TryGenerateSnapshot(std::string_view offerId, DateTime now, DateTime start, DateTime end,
                                             DailyBundleSnapshot& snapshot) {
    snapshot = {};
    const DailyBundleConfig* config = DailyBundleConfig::Inst();
    std::shared_ptr<DailyBundleDefinition> definition;
    std::string definitionId;
    if (StoreBundle::GetForcedVisibility(offerId) == Ternary::TernaryFalse || !config ||
        !config->GetDailyBundleDefinitionForVisibilityGroup(offerId, definition, definitionId)) {
        return false;
    }
    // The last argument is only a start value, since UpdateSnapshotInPlace sets the availability
    // from the window right after.
    snapshot = DailyBundleSnapshot(*definition, end, start, std::string(offerId), definitionId, false);
    UpdateSnapshotInPlace(snapshot, now);
    // A targeted bundle counts only while it runs, so it's never announced as the upcoming offer.
    return snapshot.IsValid() &&
           (snapshot.currentlyAvailable || !TargetedBundleGenerator::IsTargetedBundleId(snapshot.bundleId));
}

// Adds to the given list without clearing it: first the running offers, then at most one upcoming
// offer, then the forced bundles that aren't listed yet.
void DailyBundleManager::GenerateSnapshots(std::vector<DailyBundleSnapshot>& snapshots) {
    const DateTime now = GameClient::GetCurrentServerTime();
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    // While the old tutorial is enabled and unfinished there are no offers at all, not even forced
    // ones.
    if (FTUESettingsData::Current().IsOldFTUEEnabled() && tutorial && !tutorial->IsFTUEFinished()) {
        return;
    }
    const StoreBundleManager* bundles = StoreBundleManager::Inst();
    std::optional<DailyBundleSnapshot> upcoming;
    if (bundles) {
        for (const auto& [offerId, window] : bundles->GetOfferServerVisibility()) {
            DailyBundleSnapshot snapshot;
            if (!TryGenerateSnapshot(offerId, now, window.startTime, window.endTime, snapshot) || !snapshot.IsValid()) {
                continue;
            }
            // All running offers are listed, but of those still to come only the one that starts
            // first. At 12:00, with offers starting at 14:00 and 18:00, only the one at 14:00 is
            // kept; on equal starts the first one found stays. Offers that have ended fail the end
            // time check and are dropped.
            if (snapshot.currentlyAvailable) {
                snapshots.push_back(snapshot);
            } else if (snapshot.endTime > now && (!upcoming || upcoming->startTime > snapshot.startTime)) {
                upcoming = snapshot;
            }
        }
    }
    // Added after the loop, because only then is it known which offer starts first.
    if (upcoming) {
        snapshots.push_back(*upcoming);
    }
    const DailyBundleConfig* config = DailyBundleConfig::Inst();
    if (!StoreBundle::AnyForcedVisible() || !config || !config->Data()) {
        return;
    }
    // A forced id may name a definition or a visibility group, so both tables are searched. The
    // ids are gathered first, and an id found in both stands here twice.
    std::vector<std::string> forced;
    for (const auto& [id, definition] : config->Data()->dailyBundleDefinitions) {
        if (StoreBundle::GetForcedVisibility(id.ToString()) == Ternary::TernaryTrue) {
            forced.push_back(id.ToString());
        }
    }
    for (const auto& [id, group] : config->Data()->dailyBundleVisibilityGroups) {
        if (StoreBundle::GetForcedVisibility(id.ToString()) == Ternary::TernaryTrue) {
            forced.push_back(id.ToString());
        }
    }
    for (const std::string& id : forced) {
        // Compares with both ids, so a definition that is already shown through its group isn't
        // added again under its own name. The list grows during the loop, so this also catches a
        // repeated id whose snapshot was added before.
        const bool listed = std::ranges::any_of(snapshots, [&](const DailyBundleSnapshot& snapshot) {
            return snapshot.offerId == id || snapshot.bundleId == id;
        });
        if (listed) {
            continue;
        }
        std::shared_ptr<DailyBundleDefinition> definition;
        std::string definitionId;
        // A group wins over a definition with the same id. The level limits don't apply to it
        // here, since every id in this list is forced on.
        if (config->HasVisibilityGroup(id)) {
            if (!config->GetDailyBundleDefinitionForVisibilityGroup(id, definition, definitionId)) {
                continue;
            }
        } else if (config->GetDailyBundleDefinitionConfigData(id, definition)) {
            // A bundle forced by its own id has no offer behind it, so the same id serves as offer
            // and bundle.
            definitionId = id;
        } else {
            continue;
        }
        DailyBundleSnapshot snapshot(*definition, StoreBundle::GenerateEndTimeForForcedVisibility(),
                                     StoreBundle::GenerateStartTimeForForcedVisibility(), id, definitionId, true);
        // Needed for forced bundles too: it works out the availability again from the forced times
        // and gives a targeted bundle its comic.
        UpdateSnapshotInPlace(snapshot, now);
        snapshots.push_back(snapshot);
    }
}

}  // namespace tsr
