/*
 * Decides when a chapter can be seen and works out its images, costs, times and pins from its
 * content fields and the live game state. IsVisibleForArc is the centre: it goes through tutorial,
 * feature, alliance and event checks, then mission prerequisites and server flags. The mission and
 * events managers are fetched anew at each use and tested for null, so a chapter can be asked
 * before they exist. No answer is cached, so two calls can differ as server time, flags or player
 * progress move on.
 */
#include "missions/chapter.h"

#include <algorithm>

#include "comics/old_tutorial_state.h"
#include "content/dynamic_content.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/base/checked.h"
#include "engine/text/format.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/mission_tutorials.h"
#include "net/game_client.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Repeats the enumerators from the header, so a new background type has to be added in both
// places.
TSR_ENUM(ChapterTitleBackgroundType, None, Tall, Short);

// Maps content keys to members. The keys belong to the data format and some differ from the
// member's name, such as "EventReplayTemplateName" for eventReplayConfigId, so renaming a member
// must leave its key alone. indexInGameData is not listed and comes in through SetIndexInGameData.
TSR_TYPE(Chapter) {
    TSR_FIELD(identifier).Key("ID");
    TSR_FIELD(arc).Key("Arc");
    TSR_FIELD(serverVisibilityPrereqs).Key("ServerVisibilityPrereqs");
    TSR_FIELD(tieredMissionSuffix).Key("TieredMissionSuffix");
    TSR_FIELD(buttonVisibilityPrereqs).Key("ButtonVisibilityPrereqs");
    TSR_FIELD(name).Key("Name");
    TSR_FIELD(anteConfigName).Key("AnteDisplayConfigName");
    TSR_FIELD(introPopupTitle).Key("IntroPopupTitle");
    TSR_FIELD(introPopupBody).Key("IntroPopupBody");
    TSR_FIELD(buttonImage).Key("ButtonImage").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(mapImage).Key("MapImage").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(tieredMapImage).Key("TieredMapImage").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(enabledButtonOverlayImage)
        .Key("EnabledButtonOverlayImage")
        .With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(disabledButtonOverlayImage)
        .Key("DisabledButtonOverlayImage")
        .With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(additionalButtonOverlayImage)
        .Key("AdditionalButtonOverlayImage")
        .With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(defaultChapterBoostDropTable).Key("DefaultChapterBoostDropTable");
    TSR_FIELD(defaultChapterTeamUpList).Key("DefaultChapterTeamUpList");
    TSR_FIELD(scoreTargetFrame).Key("ScoreTargetFrame");
    TSR_FIELD(difficultyIncreasePerWin).Key("DifficultyIncreasePerWin");
    TSR_FIELD(highLevelRosterDifficultyDiscountFactor).Key("HighLevelRosterDifficultyDiscountFactor");
    TSR_FIELD(allowDownleveling).Key("AllowDownleveling");
    TSR_FIELD(mapID).Key("MapID");
    TSR_FIELD(pinLocations).Key("PinLocations");
    // This field and anteConfigFilePath carry no Key, and CopyFrom also handles both apart from
    // the plain fields.
    TSR_FIELD(anteDisplayConfig);
    TSR_FIELD(isOldFTUEChapter).Key("IsOldFTUEChapter");
    TSR_FIELD(isSelectableChapter).Key("IsSelectableChapter");
    TSR_FIELD(isAllianceVsAlliance).Key("IsAllianceVsAlliance");
    TSR_FIELD(enableAlternateComicRewards).Key("EnableAlternateComicRewards");
    TSR_FIELD(allowRepeatsOfMissionsWithoutPoints).Key("AllowRepeatsOfMissionsWithoutPoints");
    TSR_FIELD(allowCharactersInEnemyPlayGroups).Key("AllowCharactersInEnemyPlayGroups");
    TSR_FIELD(displayEntranceClipBeforeIntro).Key("DisplayEntranceClipBeforeIntro");
    TSR_FIELD(chapterTags).Key("ChapterTags");
    TSR_FIELD(doNotGroup).Key("DoNotGroup");
    TSR_FIELD(showIfAnyInGroupVisible).Key("ShowIfAnyInGroupVisible");
    TSR_FIELD(defaultForOtherChapters).Key("DefaultForOtherChapters");
    TSR_FIELD(titleBackgroundType).Key("TitleBackgroundType").With(EnumConverter());
    TSR_FIELD(overlays).Key("Overlays").With(AssetLocatorConverter(TextureType::Chapter));
    TSR_FIELD(seasonId).Key("SeasonId");
    TSR_FIELD(parentId).Key("ParentId");
    TSR_FIELD(fallbackVisibilitySecondsRelativeToParentStart).Key("FallbackVisibilitySecondsRelativeToParentStart");
    TSR_FIELD(fallbackVisibilitySecondsRelativeToParentEnd).Key("FallbackVisibilitySecondsRelativeToParentEnd");
    // Read for the chapter's visibility, while ButtonVisibilityPrereqs above feeds only
    // AreLeaderboardButtonPrereqsSatisfied.
    TSR_FIELD(visibilityPrereqMissions).Key("MissionVisibilityPrereqs");
    TSR_FIELD(chapterListIdentifier).Key("ChapterListIdentifier");
    TSR_FIELD(eventReplayConfigId).Key("EventReplayTemplateName");
    TSR_FIELD(anteConfigFilePath);
}

// Takes over the fields of `other` by plain assignment, except for three that are set aside first.
// The target keeps its own anteConfigFilePath; its pins and ante display are put back and then
// merged through ICopyableExtensions. A new field is overwritten by default unless it is set aside
// here too.
void Chapter::CopyFrom(const Chapter& other) {
    // On a self-copy the moves below would empty the source as well.
    if (this == &other) {
        return;
    }
    // These moves must come before the assignment, which would replace the target's values.
    std::string keptAntePath = std::move(anteConfigFilePath);
    Serializable2DList<float> keptPins = std::move(pinLocations);
    std::optional<AnteDisplayConfigurationRoot> keptAnte = std::move(anteDisplayConfig);
    *this = other;
    anteConfigFilePath = std::move(keptAntePath);
    pinLocations = std::move(keptPins);
    // The helper needs the target's old value in place, so it runs after the restore and not on
    // the assigned copy.
    ICopyableExtensions::CopyFrom(pinLocations, other.pinLocations);
    anteDisplayConfig = std::move(keptAnte);
    ICopyableExtensions::CopyFrom(anteDisplayConfig, other.anteDisplayConfig);
}

namespace {

const MissionManager* Missions() {
    return MissionManager::GetInstance();
}

// An unknown mission, or no mission manager yet, counts as not completed, so a prerequisite that
// can't be looked up keeps its chapter locked.
bool CompletedOrPaired(std::string_view missionId) {
    const MissionManager* missions = Missions();
    const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
    return mission && mission->IsCompletedOrPairedMissionIsCompleted(false);
}

}  // namespace

// Runs the checks in order and stops at the first that settles the answer. Two of them can end in
// a yes before the mission and server flag checks at the bottom: the unfinished old tutorial and
// the leaderboard preview. Moving a check across one of these changes who sees the chapter.
bool Chapter::IsVisibleForArc(int arcToShow) const {
    if (arc != arcToShow) {
        return false;
    }
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Without loaded player data each feature counts as locked.
    const auto unlocked = [player](KelmFeature feature) { return player && player->IsFeatureUnlocked(feature); };
    // Non-selectable chapters are hidden only once the campaign feature is unlocked; before that
    // they can still show.
    if (unlocked(KelmFeature::Campaign) && !isSelectableChapter) {
        return false;
    }
    const MissionTutorialSettings* tutorial = MissionTutorialSettings::Find();
    // Without tutorial settings neither tutorial counts as disabled.
    const bool oldTutorialDisabled = tutorial && !tutorial->IsOldFTUEEnabled();
    const bool newTutorialDisabled = tutorial && !tutorial->IsNewFTUEEnabled();
    if (oldTutorialDisabled && isOldFTUEChapter) {
        return false;
    }
    // newTutorialDisabled is true only when `tutorial` is set, which is what allows the
    // dereference here.
    if (newTutorialDisabled && identifier.ToString() == tutorial->GetFirstChapter()) {
        return false;
    }
    // While the old tutorial runs, only its own chapters and those without server flags show. This
    // returns at once, so event and mission prerequisites play no part yet.
    if (!old_tutorial_state::IsFinished()) {
        return isOldFTUEChapter || IsPrologueChapter();
    }
    // Once the old tutorial is finished, its chapters drop out of the list.
    if (isOldFTUEChapter) {
        return false;
    }
    const bool newPlayerEvent = IsNewPlayerEventChapter();
    // Each event arc needs its own participation feature. A new player event in arc 1 is let
    // through without it, because its own test further down decides; in arc 2 there is no such
    // exception.
    if ((arc == 2 && !unlocked(KelmFeature::PVPEventsParticipation)) ||
        (arc == 1 && !unlocked(KelmFeature::PVEEventsParticipation) && !newPlayerEvent)) {
        return false;
    }
    const GameClient* client = GameClient::GetInstance();
    // No game client counts as being in no alliance.
    if (isAllianceVsAlliance && !(client && client->IsPlayerInAlliance())) {
        return false;
    }
    if (newPlayerEvent && newTutorialDisabled) {
        return false;
    }
    // A placeholder stands in when no event runs, so isValid, not the pointer, tells whether there
    // is a real one.
    const std::shared_ptr<Leaderboard> event = GetActiveLeaderboard();
    const bool valid = event && event->isValid;
    // Hides an event that requires supports from a player who hasn't unlocked them, as long as the
    // settings honour that requirement.
    if (valid && event->requireSupports && player && !const_cast<PlayerData*>(player)->OldFTUEAreSupportsUnlocked() &&
        GameSettingsManager::settings().ShouldHonorEventSupportsRequirement()) {
        return false;
    }
    // A new player event needs loaded player data and must not be complete. The player must also
    // be in it already, or the running event must have no parent: an event with a parentGuid
    // doesn't show to someone who hasn't joined.
    if (newPlayerEvent && !(player && !player->IsNewPlayerEventComplete() &&
                            (player->IsInNewPlayerEvent() || (valid && event->parentGuid.empty())))) {
        return false;
    }
    // A preview shows the chapter ahead of its start, so it has to come before the prerequisites
    // and server flags, which would otherwise hide it.
    if (IsLeaderboardPreview()) {
        return true;
    }
    // Tiers count from 0 here, and -1 means no valid event or no tier.
    const int tierIndex = valid && event->tier >= 0 ? event->tier : -1;
    std::vector<std::string> locking;
    GetMissionsWhichStillNeedToBeCompletedToUnlockChapter(locking, tierIndex);
    return locking.empty() && !IsLockedByServerVisibilityFlags();
}

// One inactive flag is enough to lock, and so is a missing mission manager. A chapter without
// flags is not locked.
bool Chapter::IsLockedByServerVisibilityFlags() const {
    const MissionManager* missions = Missions();
    return std::ranges::any_of(serverVisibilityPrereqs, [missions](HString flag) {
        return !(missions && missions->IsServerVisibilityFlagActive(flag.ToString()));
    });
}

// Appends to `list` without clearing it, so the caller passes an empty one to read "empty" as
// unlocked. An id the manager knows is checked as it stands; an unknown id is taken as the stem of
// a tiered mission and gets the suffix.
void Chapter::GetMissionsWhichStillNeedToBeCompletedToUnlockChapter(std::vector<std::string>& list,
                                                                    int chosenTier) const {
    const MissionManager* missions = Missions();
    for (const HString id : visibilityPrereqMissions) {
        const std::string& text = id.ToString();
        if (missions && missions->IsMissionIdentifierValid(text)) {
            if (!CompletedOrPaired(text)) {
                list.push_back(text);
            }
        } else if (chosenTier < 0) {
            list.push_back(text + engine::Format(tieredMissionSuffix.ToString(), 1));
        } else {
            // The index counts from 0 and the suffix from 1: chosenTier 2 formats the suffix with
            // 3.
            const std::string tiered =
                HString::Create(text + engine::Format(tieredMissionSuffix.ToString(), chosenTier + 1)).ToString();
            if (!CompletedOrPaired(tiered)) {
                list.push_back(tiered);
            }
        }
    }
}

// Completion is asked within `context`, not overall, so a mission done in another context doesn't
// count. An empty list is satisfied even without a mission manager.
bool Chapter::AreLeaderboardButtonPrereqsSatisfied(std::string_view context) const {
    const MissionManager* missions = Missions();
    return std::ranges::all_of(buttonVisibilityPrereqs, [missions, context](HString id) {
        return missions && missions->IsMissionCompleteInContext(id.ToString(), context);
    });
}

// The tag string must match the content's tag exactly.
bool Chapter::IsNewPlayerEventChapter() const {
    return std::ranges::find(chapterTags, HString("EventSubType_NewPlayer")) != chapterTags.end();
}

bool Chapter::IsLeaderboardPreview() const {
    const std::shared_ptr<Leaderboard> event = GetActiveLeaderboard();
    // An unset time equals a default DateTime and can't bound a window, so both times must be
    // given.
    if (!event || !event->isValid || event->previewAfterTime == DateTime() || event->startTime == DateTime()) {
        return false;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    // The start itself is no longer preview: with a preview from 10:00 and a start at 12:00, 10:00
    // counts and 12:00 doesn't.
    return now >= event->previewAfterTime && now < event->startTime;
}

// Server flags alone make an event chapter, even when no leaderboard is known for it.
bool Chapter::IsEventChapter() const {
    const EventsManager* events = EventsManager::GetInstance();
    return !serverVisibilityPrereqs.empty() ||
           (events && !events->GetALeaderboardGuidForChapter(identifier.ToString()).empty());
}

// A teaser is a chapter whose id the mission manager doesn't accept; without a manager each
// chapter counts as one.
bool Chapter::IsTeaser() const {
    const MissionManager* missions = Missions();
    return !(missions && missions->IsValidChapter(identifier.ToString()));
}

// All flags must be active together, so the latest start counts: starts on day 1 and day 5 give
// day 5. Flags without a known window are skipped, and with none known the result is a default
// DateTime.
DateTime Chapter::GetVisibilityFlagUnlockTime() const {
    DateTime latest;
    if (const MissionManager* missions = Missions()) {
        for (const HString flag : serverVisibilityPrereqs) {
            if (const std::optional<VisibilityFlag> window = missions->GetVisibilityFlag(flag.ToString())) {
                latest = std::max(latest, window->startTime);
            }
        }
    }
    return latest;
}

// The first flag to end locks the chapter, so the earliest end counts: ends on day 8 and day 10
// give day 8.
DateTime Chapter::GetVisibilityFlagLockTime() const {
    // Optional, so that the first window is taken as it is; a default DateTime would take part in
    // the minimum.
    std::optional<DateTime> earliest;
    if (const MissionManager* missions = Missions()) {
        for (const HString flag : serverVisibilityPrereqs) {
            if (const std::optional<VisibilityFlag> window = missions->GetVisibilityFlag(flag.ToString())) {
                earliest = earliest ? std::min(*earliest, window->endTime) : window->endTime;
            }
        }
    }
    return earliest.value_or(DateTime());
}

// Never returns null: without a running event it makes a new empty Leaderboard at each call.
// GetActiveLeaderboardGuid relies on this, and pointers from two calls shouldn't be compared.
std::shared_ptr<Leaderboard> Chapter::GetActiveLeaderboard() const {
    const EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<Leaderboard> event = events ? events->GetChapterLeaderboard(identifier.ToString()) : nullptr;
    return event ? event : std::make_shared<Leaderboard>();
}

std::string Chapter::GetActiveLeaderboardGuid() const {
    return GetActiveLeaderboard()->guid;
}

std::string Chapter::GetChapterContext() const {
    const EventsManager* events = EventsManager::GetInstance();
    const std::string context = events ? events->GetChapterContext(identifier.ToString()) : std::string();
    return identifier.ToString() + context;
}

// Null without a mission manager, and the replay methods below test for it.
const ChapterEventReplayConfig* Chapter::eventReplayConfig() const {
    const MissionManager* missions = Missions();
    return missions ? missions->GetTemplatedEventReplayChapterConfig(eventReplayConfigId.ToString()) : nullptr;
}

bool Chapter::GetUsesEventReplay() const {
    const ChapterEventReplayConfig* config = eventReplayConfig();
    return config && config->playthroughCap != 1;
}

// A cap of 0 means no limit. The cap counts the first playthrough too: with a cap of 3, indexes 0
// and 1 allow another run and index 2 doesn't.
bool Chapter::GetEventReplayAvailable(int replayIndex) const {
    const ChapterEventReplayConfig* config = eventReplayConfig();
    return config && (config->playthroughCap == 0 || replayIndex + 1 < config->playthroughCap);
}

SerializableDictionary<CurrencyType, int> Chapter::GetEventReplayCost(int replayIndex) const {
    SerializableDictionary<CurrencyType, int> cost;
    const ChapterEventReplayConfig* config = eventReplayConfig();
    if (config && !config->replayCosts.empty()) {
        // Past the end of the list the last price stays: with three costs, index 5 pays the third.
        // The empty check above keeps the upper bound from being -1.
        const int index = std::clamp(replayIndex, 0, Count(config->replayCosts) - 1);
        cost.Overwrite(config->replayCurrency, config->replayCosts[static_cast<size_t>(index)]);
    }
    return cost;
}

// Falls back to the single image when there are no tiered ones. Otherwise the tier is clamped:
// with three images, -1 gives the first and 7 the last. The reference points into this chapter.
const FilePath& Chapter::GetMapImagePath(int tierIndex) const {
    if (tieredMapImage.empty()) {
        return mapImage;
    }
    return tieredMapImage[static_cast<size_t>(std::clamp(tierIndex, 0, Count(tieredMapImage) - 1))];
}

std::string Chapter::GetMapID() const {
    return (mapID.IsEmpty() ? identifier : mapID).ToString();
}

std::vector<Vec2> Chapter::GetPinLocations() const {
    std::vector<Vec2> pins;
    for (int row = 0; row < pinLocations.Count(); ++row) {
        const std::vector<float>& values = pinLocations[row];
        pins.emplace_back(At(values, 0), At(values, 1));
    }
    return pins;
}

const AnteDisplayConfiguration* Chapter::GetAnteDisplayConfiguration() const {
    return anteDisplayConfig ? &anteDisplayConfig->DisplayConfig : nullptr;
}

// Appends an AssetDefinition for each image the chapter refers to and leaves earlier entries in
// place. A new image field has to be added here as well to be listed.
void Chapter::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    const std::string group(addressableGroupId());
    const auto add = [&](const FilePath& path) { outList.push_back(AssetDefinition{group, identifier, path}); };
    add(buttonImage);
    add(mapImage);
    for (const FilePath& path : tieredMapImage) {
        add(path);
    }
    add(enabledButtonOverlayImage);
    add(disabledButtonOverlayImage);
    add(additionalButtonOverlayImage);
    for (const FilePath& path : overlays) {
        add(path);
    }
    if (!anteDisplayConfig) {
        return;
    }
    // The override applies to the ante images only; the chapter's own images above keep the
    // chapter id as their label.
    const HString label = overrideLabel.value_or(identifier);
    const AnteDisplayConfiguration& ante = anteDisplayConfig->DisplayConfig;
    const auto addSpec = [&](const DynamicTextureSubstitutionSpec& spec) {
        outList.push_back(AssetDefinition{group, label, spec.imagePath});
    };
    std::ranges::for_each(ante.backgroundDynamicTextureList, addSpec);
    for (int row = 0; row < ante.maskedPanelTextureLists.Count(); ++row) {
        std::ranges::for_each(ante.maskedPanelTextureLists[row], addSpec);
    }
    std::ranges::for_each(ante.foregroundDynamicTextureList, addSpec);
}

}  // namespace tsr
