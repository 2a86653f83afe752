/*
 * Checks that the developer console's commands and the script's cheat steps exist in a developer
 * build and are gone from a release, then runs many of the commands against a loaded game. Lists
 * of operation names feed a catalogue test that compiles in both kinds of build; what follows it
 * needs TSR_DEVELOPER. The behaviour tests share a fixture that loads a game before each body,
 * call the commands through one accessor, and read the results back from the current player, the
 * store or the vaults. A last test invokes five of the families through the registry, in list
 * order within a single game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/commands/debug_console_utility.h"
#include "engine/host/script.h"

#if TSR_DEVELOPER
#include "content/game_settings/game_settings_manager.h"
#include "content/holders/store_holders.h"
#include "content/records/currency_type.h"
#include "content/records/notification_preferences.h"
#include "content/records/team_up_token.h"
#include "content/records/vault_offer.h"
#include "core/values/ternary.h"
#include "devtools/commands/game_commands.h"
#include "engine/reflect/enum.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/store_bundle.h"
#include "store/vault_manager.h"
#include "support/test_game.h"
#endif

namespace tsr {
namespace {

// Every command of the catalogue, by its operation's name.
const std::vector<std::string> kNoEffect = {"AutoHotLoad",
                                            "LogGraphicsMemorySize",
                                            "WinBattle",
                                            "LoseBattle",
                                            "EnemyPermanentHeal",
                                            "EnemyTakePermanentDamage",
                                            "PlayerPermanentHeal",
                                            "PlayerTakePermanentDamage",
                                            "GrantMaxAPToTeam",
                                            "SetTeamAPAllColors",
                                            "SetTeamAp",
                                            "SetCharacterStatus",
                                            "EnemyHeal",
                                            "PlayerHeal",
                                            "PlayerTakeDamage",
                                            "EnemyTakeDamage",
                                            "DemigodMode",
                                            "EnemyDemigodMode",
                                            "DemigodModeAllCharacters",
                                            "EnemyDemigodModeAllCharacters",
                                            "ShuffleBoard",
                                            "SetRandomRollForAbilityActivationToFixedValue",
                                            "ResetRandomRollForAbilityActivation",
                                            "SetChanceToDropForSpecialTileDrops",
                                            "ResetChanceToDropForSpecialTileDrops",
                                            "PrintUIInteractions",
                                            "LogCharacterVariables",
                                            "LogGlobalVariables",
                                            "ResetBattle",
                                            "AddRandomDamagedAVADefendersLocal",
                                            "AddRandomAVADefendersOnServer",
                                            "OutputMissingAssets"};
// The strings are lookup keys, so each must match the registered operation name letter for letter,
// odd spellings included. A name changed only here or only at its registration makes the catalogue
// test fail in a developer build.
const std::vector<std::string> kPlayer = {"AddDaysToPlayerFirsDay",
                                          "MaxBankCoverForCharacter",
                                          "AwardXPForPlayer",
                                          "ResetShield",
                                          "RateMeRemindNow",
                                          "RateMeCanShow",
                                          "TotalPlayTimeReset",
                                          "TotalPlayTimeAddSeconds",
                                          "LocalNotification",
                                          "ClearFirstTimePlayerXPEvents",
                                          "AddCurrency",
                                          "SetCurrency",
                                          "SetOrix",
                                          "SetHeroPoints",
                                          "SetCommandPoints",
                                          "SetRuckusPoints",
                                          "SetSeasonPassXP",
                                          "SetPlayerLevel",
                                          "LeaveEvent",
                                          "ResetRetroactiveChampionRewards",
                                          "ResetRetroactiveChampionRewardsShardRebalance",
                                          "ResetPendingPlayingWithRewards",
                                          "ResetHints",
                                          "ResetRetentionRewards",
                                          "QueueNextRetentionReward",
                                          "MakeDailyRewardAvailable",
                                          "AwardNextDailyReward",
                                          "SetDaysPlayed",
                                          "AddDailyReward",
                                          "ShowBonusRewardPopup",
                                          "MakeDailyRuckusPointsAvailable",
                                          "AwardDailyRuckusPoints",
                                          "ResetPlayingWithTimes",
                                          "ActivateOrixCanister",
                                          "GiveDailyReward",
                                          "SetPlayerAgeHours",
                                          "PersonalHeroesAdd",
                                          "PersonalHeroesRemove",
                                          "PersonalHeroesClear",
                                          "PersonalHeroesPrint",
                                          "PersonalHeroesPrintNotEligible",
                                          "PersonalHeroesResetTutorial",
                                          "PersonalHeroesResetNoFavoriteHeroes",
                                          "PersonalHeroesForceNextBonus",
                                          "EnqueueGroupedReward",
                                          "JumpLevelPurchased",
                                          "RecallAllPatrolChars",
                                          "ForceNextRewardGiftable",
                                          "SetNextForcedGiftableReward"};
// These names are also invoked by the run-once test, in this order and after the two lists above,
// so a command here meets the comics, shards and tokens that earlier ones left behind. Moving a
// name changes the state it runs in.
const std::vector<std::string> kComics = {"GiveQuickClaimTokens",
                                          "ResetAllShards",
                                          "ResetShardAcknowledgement",
                                          "AddShards",
                                          "SetCharacterShards",
                                          "SetCostumeShards",
                                          "SetSupportShards",
                                          "RestCostumes",
                                          "UnlockCostume",
                                          "UnlockAllCostumes",
                                          "ShowCostumeUnlock",
                                          "GiveComicPackToken",
                                          "GiveComicPackFreeEntry",
                                          "GiveComic",
                                          "GiveCharacter",
                                          "GiveComicFreeEntry",
                                          "FillRewardsCache",
                                          "FillRewardsCacheFreeEntry",
                                          "ResetComic",
                                          "UnlockOneOfEachCharacter",
                                          "ShowCharacterUnlock",
                                          "AddFakeServerReward",
                                          "SetNumComicSlots",
                                          "ResetComicSlots",
                                          "ResetRewardsCache",
                                          "ResetPackTokens",
                                          "ResetRewardsCacheExpirationMinutes",
                                          "ForcePackJackpot",
                                          "ForcePackSupportJackpot",
                                          "ClearForcedPackJackpot",
                                          "SetPityCounterForPack",
                                          "SetPityTargetForPack",
                                          "TestExpiringCoverNotification"};
// Where a parameter offers no choices, the run-once test passes plain values such as "Kessa" or 1,
// so the commands here must accept an identifier or a number that fits nothing without failing.
const std::vector<std::string> kSupports = {"ClearSupportEquips",
                                            "SupportGiveAllUnownedComics",
                                            "SupportSetAllToMaxRank",
                                            "SupportSetAllToMaxLevel",
                                            "SupportLevelUp",
                                            "SupportRankUp",
                                            "SupportSetLevel",
                                            "SupportSetRank",
                                            "SupportDeleteAll",
                                            "SupportEnableSupportsInPvP",
                                            "SupportDisableSupportsInPvP",
                                            "SupportEquipUnownedToCharacterByInstanceId",
                                            "SupportEquipUnownedToCharacterByCharacterId",
                                            "SupportEquipToCharacterByInstanceId",
                                            "SupportEquipToCharacterByCharacterId",
                                            "SupportUnequip",
                                            "ClearBoostCounts",
                                            "UnlockAllBoosts",
                                            "EquipBoost",
                                            "SetBoostAmount",
                                            "FillTeamUps",
                                            "GiveTeamUpToken",
                                            "AddEnemyTeamUp",
                                            "ClearEnemyTeamUps"};
// This family comes last in the run-once test, which makes PurchaseStoreBundle the final command
// invoked there. It therefore runs in whatever state the commands before it have set up.
const std::vector<std::string> kStore = {"ToggleStoreBundleForcedVisible",
                                         "SetStoreBundleForcedVisibility",
                                         "SetAllStoreBundlesForcedVisibility",
                                         "ClearStoreBundleForcedVisibility",
                                         "ResetPresentationBucketCooldowns",
                                         "AddBundleOffer",
                                         "ClearAllStorePoolDrawData",
                                         "ClearDrawDataForStorePool",
                                         "SetLastPoolRefreshTime",
                                         "SetStorePoolDrawComic",
                                         "SetHasIAPInfo",
                                         "RefreshIAPProducts",
                                         "ResumePurchase",
                                         "GiveComicPackTokens",
                                         "GiveVaultTokens",
                                         "ResetDailyBundles",
                                         "ResetRandomSeeds",
                                         "ResetPlayerPurchaseData",
                                         "ResetPlayerPurchaseDataForBundle",
                                         "SetStoreBundleLastPurchased",
                                         "SetStoreBundleLastSeen",
                                         "SetStoreBundleFirstSeen",
                                         "SetStoreBundlePresentationEnabled",
                                         "SetStoreBundleLastPresentationEnabled",
                                         "GrantStoreBundle",
                                         "GrantStoreBundleFreeEntry",
                                         "ResetVault",
                                         "VipCompletePurchase",
                                         "VipPopup",
                                         "VipPurchase",
                                         "VipReset",
                                         "VipClearUpsellInterval",
                                         "VipGrantPendingStatus",
                                         "VipExpireStreakBonus",
                                         "VipExtendStreakBonus",
                                         "VipSetRewardsDay",
                                         "ResetTimeSinceLastPurchase",
                                         "SetDaysSinceLastPurchase",
                                         "InterruptNextPurchase",
                                         "InterruptNextPurchaseCancel",
                                         "PretendNextPurchaseSaveFailed",
                                         "PretendNextFinalizeSaveFailed",
                                         "PretendNextPurchaseSaveHadRemoteLogin",
                                         "PretendNextFinalizeSaveHadRemoteLogin",
                                         "PurchaseStoreBundle"};
// The catalogue test checks these 96 names for presence, but the run-once test leaves the list
// out. A command added here is looked up and not invoked, so one that should also be exercised
// belongs in another family or needs its own test.
const std::vector<std::string> kBattlesAccountsAndTools = {"TestBattleConfig",
                                                           "TestBattleCharacter",
                                                           "TestBattleNPC",
                                                           "InjectPVPBattle",
                                                           "InjectRandomPVPBattle",
                                                           "InjectRandomPVPBattleWithSupports",
                                                           "LoginIOS",
                                                           "TriggerAuthPopup",
                                                           "ShowChoosePlayerPrompt",
                                                           "AuthSetAutoExclude",
                                                           "ResetGDPR",
                                                           "RequestTrackingAuthorization",
                                                           "QueueFriendGift",
                                                           "QueueFriendGiftFreeEntry",
                                                           "QueueItemGifts",
                                                           "QueueFacebookUserFriendGiftByID",
                                                           "QueueFakeFacebookFriendGift",
                                                           "FacebookAuth",
                                                           "FacebookDeAuth",
                                                           "GSI",
                                                           "GSIRefreshToken",
                                                           "GSISignOut",
                                                           "GSIAuth",
                                                           "GSIDeAuth",
                                                           "AppleSignIn",
                                                           "AppleSignOut",
                                                           "AppleAuth",
                                                           "AppleDeAuth",
                                                           "SaveCounterIncrement",
                                                           "ResetUUID",
                                                           "ResetPlayerSaveData",
                                                           "SavePlayerDataToSaveGame",
                                                           "SoftRebootGame",
                                                           "TestYouGotCurrencyPopup",
                                                           "PlayingWithRewardsTest",
                                                           "RemoveVersionText",
                                                           "RecommendUpdate",
                                                           "RequireUpdate",
                                                           "OpenChapterByName",
                                                           "OpenChapterByEnteredName",
                                                           "OpenChapterByID",
                                                           "OpenChapterByEnteredID",
                                                           "TriggerSupportUnlock",
                                                           "OpenAvADomainMap",
                                                           "AddMorale",
                                                           "ClearDismissedServerMessages",
                                                           "AllowButtonClicks",
                                                           "TriggerTierWithOffsetSelectionPopup",
                                                           "CompleteFTUESequence",
                                                           "ForceStartFTUESequence",
                                                           "ForceExitCurrentSequence",
                                                           "SetFTUESequenceCompletionCount",
                                                           "LockFeature",
                                                           "UnlockFeature",
                                                           "ResetFeatureUnlocks",
                                                           "ResetFeatureUnlockMigrationFlag",
                                                           "ResetFTUESequenceProgress",
                                                           "ResetAllFTUESequenceProgress",
                                                           "SkipToNewPlayerEvent",
                                                           "ResetFtueEvent",
                                                           "SkipFullFTUE",
                                                           "PrintCurrentFTUESequence",
                                                           "FireUITrigger",
                                                           "ShowTestPopup",
                                                           "ToggleDontUseFallbackLanguage",
                                                           "ToggleOnlyShowLocTokens",
                                                           "SwitchToQuestManagement",
                                                           "ForceMetagameMapIntroMessage",
                                                           "ViewSubchapterLeaderboard",
                                                           "CountObjects",
                                                           "ForceCleanMemory",
                                                           "ForceGC",
                                                           "ClearCache",
                                                           "TestNetwork",
                                                           "PrintLoadedAssetTextures",
                                                           "StepDownTimeScale",
                                                           "StepUpTimeScale",
                                                           "TimeScale",
                                                           "TogglePause",
                                                           "ForceCrash",
                                                           "UnloadUnusedAssets",
                                                           "ToggleRectMasks",
                                                           "SetHighQuality",
                                                           "SetMediumQuality",
                                                           "SetLowQuality",
                                                           "SetLogFilterToLog",
                                                           "SetLogFilterToWarning",
                                                           "SetLogFilterToError",
                                                           "SetLogFilterToException",
                                                           "SetLogFilterToAssert",
                                                           "DisableLogging",
                                                           "TakeScreenshot",
                                                           "SendAttributionEvent",
                                                           "SendAllAttributionEvent",
                                                           "PrintAddId",
                                                           "ShowNotificationToken"};

// Joins the lists in the order given and keeps duplicates, so a name entered in two families
// counts twice in the catalogue's total. The lists are passed by address to avoid copying them
// into the initializer list, and each pointer is dereferenced without a check, so none may be
// null.
std::vector<std::string> Families(std::initializer_list<const std::vector<std::string>*> lists) {
    std::vector<std::string> names;
    for (const std::vector<std::string>* list : lists) {
        names.insert(names.end(), list->begin(), list->end());
    }
    return names;
}

// The catalogue's commands that the registry lists, by operation name.
std::vector<std::string> RegisteredCatalogueCommands() {
    std::vector<std::string> found;
    for (const CategoryInfo& category : DebugConsoleUtility::FindComponentCommands()) {
        for (const CommandInfo& command : category.commands) {
            // Two conditions pick out the catalogue's entries: they have a getter for their
            // target, and their shown name differs from their operation name. A command registered
            // with both names equal is passed over here even if it has a getter.
            if (command.targetGetter && command.name != command.methodName) {
                // The operation name is stored, not the shown one, because the lists above hold
                // operation names and the release check compares the two directly.
                found.push_back(command.methodName);
            }
        }
    }
    return found;
}

// The commands that windows and services register beside the catalogue, by operation name: completing the VIP
// purchase or a quest, a hero's levels and covers, the saved teams and hazards, test events.
const std::vector<std::string> kWindowCommands = {
    "LevelUpChampion",
    "UnlockAllCharacters",
    "SetCharacterToMaxChampionLevelMinusOne",
    "SetCharacterToMaxChampionLevel",
    "AscendCharacter",
    "GiveAscendedCovers",
    "AddAscendedCoversToNextLevelMinusOne",
    "CheatUpgradeAbilitySlot",
    "CheatAddLevel",
    "ComicInfoMaxAbilitiesAndLevels",
    "CheatAddMaxLevel",
    "BankingCoversBankOneCover",
    "BankingCoversSetBankedCoversToMax",
    "BankingCoversUnbankCovers",
    "SendTestEvents",
    "DebugResetCacheCleanVersion",
    "LogPerformanceMarkers",
    "CheatCompletePurchase",
    "CompleteAllQuests",
    "CompleteQuest",
    "ResetAllQuests",
    "ResetDailyQuests",
    "ResetEventQuests",
    "ResetPermanentQuests",
    "SaveCurrentTeam",
    "SwitchToTeam",
    "RemoveTeam",
    "OpenSavedTeamsPopup",
    "PrintSavedTeams",
    "SetPlayerHazards",
    "SetEnemyHazards",
};

// The script steps that change the game past what a player's touches can: the console's commands, any trigger, a
// battle's charge and wounds, rewards, the war's clock and score, the server's faults.
const std::vector<std::string> kCheatSteps = {
    "command",           "trigger",     "charge",    "wound",       "fill-roster",   "daily-reward",
    "pack-bonus-shards", "war-advance", "war-score", "server-fail", "server-refuse", "crash-report",
};

// Stands outside the TSR_DEVELOPER block so that it runs in both kinds of build, with opposite
// expectations. Whatever it uses must therefore come from the two headers that are included
// unconditionally.
TEST(GameCommandsCatalogue, HasItsCommandsInDeveloperBuildsAndNoneInARelease) {
    // All seven lists are joined here, including the two that the run-once test leaves out.
    const std::vector<std::string> all =
        Families({&kNoEffect, &kPlayer, &kComics, &kSupports, &kStore, &kBattlesAccountsAndTools, &kWindowCommands});
    // The first number is the catalogue: 32 + 49 + 33 + 24 + 45 + 96 = 279 names over the six
    // families. The second is the 31 window commands. Adding or removing a command means changing
    // its list and the matching number together, which catches a name dropped by accident. The
    // check is fatal, so a wrong total ends the test before any lookup.
    ASSERT_EQ(all.size(), 279u + 31u);
    const std::vector<std::string> registered = RegisteredCatalogueCommands();
    // Outside a template, the branch not taken by if constexpr is still checked by the compiler.
    // Both branches must therefore compile in both builds, even though only one of them runs.
    if constexpr (kDeveloperBuild) {
        for (const std::string& name : all) {
            SCOPED_TRACE(name);
            // The lookup throws for a name that is not registered, as the release branch relies
            // on, so here the first unknown name ends the test. Comparing the operation name as
            // well catches a lookup that answers with some other command.
            EXPECT_EQ(DebugConsoleUtility::FindCommand(name).methodName, name);
        }
        for (const std::string& step : kCheatSteps) {
            // Steps are tested for existence only, since running them would need a game. The
            // step's name goes into the failure message because this loop sets no trace.
            EXPECT_TRUE(ScriptStep::Find(step)) << step;
        }
    } else {
        for (const std::string& name : all) {
            SCOPED_TRACE(name);
            // Naming the base class accepts any exception derived from it, so the test does not
            // fix which type the lookup throws.
            EXPECT_THROW(DebugConsoleUtility::FindCommand(name), std::exception);
            // Looks at the listing as well as the lookup, so a command that could not be found by
            // name but was still enumerated would be reported under its own name.
            EXPECT_EQ(std::ranges::count(registered, name), 0);
        }
        // Nothing at all is registered, whichever module would have.
        EXPECT_TRUE(DebugConsoleUtility::FindComponentCommands().empty());
        // The steps belong to the script and not to the command registry, so an empty registry
        // says nothing about them and they need their own check.
        for (const std::string& step : kCheatSteps) {
            EXPECT_FALSE(ScriptStep::Find(step)) << step;
        }
    }
}

#if TSR_DEVELOPER

// A soak that the game leaves early fails, also at the script's last line.
TEST(Soaks, TheRandomInputsAndThePlayTesterMustReachTheirEnd) {
    // Only the classification by step name is checked; no script is run and no game is started. A
    // new long-running step that must reach its end should be added to this list.
    for (const char* step : {"monkey", "autotest"}) {
        EXPECT_TRUE(ScriptStep::IsSoak(step)) << step;
    }
}

// Fetches the shared instance anew on each call instead of keeping a reference between tests. It
// is used only from fixture tests, where the game has already loaded.
GameCommands& TheCommands() {
    return Deref(GameCommands::Inst().Get());
}

// Gives every test its own game, because GoogleTest constructs a fresh fixture object for each
// one. The fatal assertion in SetUp makes GoogleTest skip the body when loading fails, so the
// bodies may take the current player and the managers for granted.
struct GameWithCommands : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    // Lives as long as the fixture object, so references to the player taken in a test body must
    // not be kept beyond that test. It is accessible to the bodies because the run-once test has
    // to settle the game between commands.
    TestGame game;
};

using GameCommandsTest = GameWithCommands;

// The cases cover a rise, a fall, a fall to zero and no change. Lifetime earnings tell granting
// from spending: going from 100 to 350 must add 250 to them, while going from 350 to 20 must add
// nothing.
TEST_F(GameCommandsTest, SetCurrencyGrantsOrSpendsTheDifferenceAndRefreshesTheDisplays) {
    const struct {
        const char* why;
        int from, to;
    } cases[] = {{"up", 100, 350}, {"down", 350, 20}, {"to nothing", 20, 0}, {"the same", 40, 40}};
    PlayerData& player = CurrentPlayer();
    GameStateData& state = Deref(GameStateData::GetInstance());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Sets the starting balance explicitly, so a case does not depend on where the one before
        // it ended.
        TheCommands().SetOrix(c.from);
        // Clears the refresh flags after the starting balance is set. Otherwise a flag raised by
        // SetOrix could make the last expectation pass without SetCurrency having done anything.
        state.SetAllCurrencyUpdateValues(false);
        // Read after the starting balance is set, because SetOrix may itself have granted
        // currency. Only what SetCurrency earns then counts towards the difference.
        const int64_t earned = player.GetCurrencyLifetimeEarned(CurrencyType::Orix);
        TheCommands().SetCurrency(CurrencyType::Orix, c.to);
        EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), c.to);
        // The max keeps a fall from counting as negative earnings: for 350 to 20 the raw
        // difference is -330 and the expected gain is 0.
        EXPECT_EQ(player.GetCurrencyLifetimeEarned(CurrencyType::Orix) - earned, std::max(0, c.to - c.from));
        // Expected in every case, including 40 to 40, so the refresh must not hang on the balance
        // having changed.
        EXPECT_TRUE(state.comicManagementRefreshPlayerCurrency) << "every display reads its balances again";
    }
}

// Walks through a first set, a repeated set and a lowering. Points go through their own setter
// here, so the currency test above does not cover them.
TEST_F(GameCommandsTest, SetRuckusPointsToTheBalanceSpendsNothing) {
    PlayerData& player = CurrentPlayer();
    TheCommands().SetRuckusPoints(30);
    EXPECT_EQ(player.GetRuckusPoints(), 30);
    // The same target again is a difference of zero. The balance must stay at 30, neither dropping
    // as if 30 had been spent nor doubling to 60.
    TheCommands().SetRuckusPoints(30);
    EXPECT_EQ(player.GetRuckusPoints(), 30);
    TheCommands().SetRuckusPoints(5);
    EXPECT_EQ(player.GetRuckusPoints(), 5);
}

// Counts the player's comics before and after, so comics already held by a new player do not
// matter.
TEST_F(GameCommandsTest, GiveComicMakesOnlyAComicThePlayerCanReceive) {
    const size_t held = CurrentPlayer().GetAllComics().size();
    TheCommands().GiveComic("NoSuchComic", 1);
    // Neither this identifier nor the one before it may produce a comic. The count is compared
    // once for both calls, so a failure does not say which of them added something.
    TheCommands().GiveComic("KessaShards", 1);
    EXPECT_EQ(CurrentPlayer().GetAllComics().size(), held);
    TheCommands().GiveComic("Kessa", 1);
    EXPECT_EQ(CurrentPlayer().GetAllComics().size(), held + 1);
    // Expects the character just given at the end of the owned list. Calling back() needs a list
    // with at least one entry, which the grant before it provides.
    EXPECT_EQ(TheCommands().GetOwnedCharacters().back(), "Kessa");
}

// Four fills append to one cache, and the entries are then checked by position: 0 and 1 come from
// the first call, 2 from the second, 3 to 5 from the third, and the fourth adds none.
TEST_F(GameCommandsTest, FillRewardsCacheExpiresTenHoursLaterWhenItCannotExpireAndFallsBackToHeroes) {
    PlayerData& player = CurrentPlayer();
    // The cache and its expiration minutes are reset before anything is added, so position 0 is
    // certain to be the first reward of this test.
    TheCommands().ResetRewardsCache();
    TheCommands().ResetRewardsCacheExpirationMinutes();
    // The expirations below are compared for exact equality with this moment, so server time must
    // not move on between this line and the fills.
    const DateTime now = GameClient::GetCurrentServerTime();
    const float days = GameSettingsManager::settings().GetDefaultComicExpirationDays();

    TheCommands().FillRewardsCache(2, "Kessa", true);
    TheCommands().FillRewardsCache(1, "Kessa", false);
    // An unknown comic is not refused here, unlike in GiveComic: three rewards are still added,
    // each for some playable hero.
    TheCommands().FillRewardsCache(3, "NoSuchComic", true);
    TheCommands().FillRewardsCache(0, "Kessa", true);
    const PlayerData::PendingRewards& cache = player.GetAllPendingRewards();
    // 2 + 1 + 3 + 0 = 6. Fatal, because the positions read next would lie outside a shorter cache.
    ASSERT_EQ(cache.size(), 6u);
    EXPECT_EQ(cache[0]->expirationTime, now.AddDays(days));
    // A reward that cannot expire is still given a date: ten hours later than one that can, on top
    // of the same default number of days.
    EXPECT_EQ(cache[2]->expirationTime, now.AddHours(10).AddDays(days));
    // Starts at 3 because the first three rewards were asked for by a valid name. The hero is
    // tested for membership in the playable set and not for a fixed name, so the choice is left
    // open.
    for (size_t i = 3; i < cache.size(); ++i) {
        EXPECT_TRUE(CharacterManager::GetPlayableCharacterSet().Contains(cache[i]->GetComicID()))
            << cache[i]->GetComicID();
    }

    TheCommands().ResetRewardsCache();
    // Asks the player for the rewards again instead of reusing the reference taken before the
    // reset.
    EXPECT_TRUE(player.GetAllPendingRewards().empty());
}

TEST_F(GameCommandsTest, PackTokensPityAndQuickClaims) {
    PlayerData& player = CurrentPlayer();
    // The counter is set before the target on purpose. In the opposite order the test could not
    // show that setting a target leaves the counter at 4.
    TheCommands().SetPityCounterForPack("StandardPack", 4);
    TheCommands().SetPityTargetForPack("StandardPack", 9);
    EXPECT_EQ(player.GetPityTargetForComicPack("StandardPack"), 9);
    EXPECT_EQ(player.GetPityCounterForComicPack("StandardPack"), 4) << "the counter outlives the new target";

    const int64_t tokens = player.GetComicPackTokenCount("StandardToken");
    // The label carries a suffix after the token's name, yet the tokens must be credited to plain
    // StandardToken. This first call also shows that a count of zero gives nothing.
    TheCommands().GiveQuickClaimTokens(0, "StandardToken (Daily)");
    EXPECT_EQ(player.GetComicPackTokenCount("StandardToken"), tokens);
    TheCommands().GiveQuickClaimTokens(2, "StandardToken (Daily)");
    TheCommands().GiveQuickClaimTokens(1, "StandardToken");
    // Two tokens through the suffixed label and one through the bare name add up to 3, so both
    // spellings reach the same balance.
    EXPECT_EQ(player.GetComicPackTokenCount("StandardToken"), tokens + 3);
    EXPECT_FALSE(TheCommands().GetComicTokenNames()) << "nothing fills the list";
}

TEST_F(GameCommandsTest, TogglingABundleForcesItVisibleAndThenUnsetsIt) {
    // Forced visibility is held behind static functions of StoreBundle and not in the fixture's
    // game. It is cleared at the start and again at the end so that no setting passes from one
    // test to another.
    StoreBundle::ResetAllForcedVisibility();
    TheCommands().ToggleStoreBundleForcedVisible("OrixPouch");
    EXPECT_EQ(StoreBundle::GetForcedVisibility("OrixPouch"), Ternary::TernaryTrue);
    TheCommands().ToggleStoreBundleForcedVisible("OrixPouch");
    EXPECT_EQ(StoreBundle::GetForcedVisibility("OrixPouch"), Ternary::Unset);
    TheCommands().SetStoreBundleForcedVisibility("OrixPouch", Ternary::TernaryFalse);
    // Toggling does not simply invert. From forced hidden it goes to forced visible, as it does
    // from unset; only from forced visible does it go back to unset.
    TheCommands().ToggleStoreBundleForcedVisible("OrixPouch");
    EXPECT_EQ(StoreBundle::GetForcedVisibility("OrixPouch"), Ternary::TernaryTrue);

    // Neither a name of nothing nor a real-money bundle whose product the store has not described.
    TheCommands().ToggleStoreBundleForcedVisible("NoSuchBundle");
    EXPECT_EQ(StoreBundle::GetForcedVisibility("NoSuchBundle"), Ternary::Unset);
    StoreBundle::ResetAllForcedVisibility();
}

// Takes the balance first and compares against it, so the starting amount of hero points does not
// matter. An unknown bundle must leave it alone, and the known one must add exactly 100.
TEST_F(GameCommandsTest, GrantingABundleGivesItsContentsWithoutPaying) {
    PlayerData& player = CurrentPlayer();
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    TheCommands().GrantStoreBundle("NoSuchBundle");
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints);
    TheCommands().GrantStoreBundleFreeEntry("HeroPoints100");
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints + 100);
    // The bundle's name and its item id are two different keys: HeroPoints100 is what the grant
    // command takes, and hero_points_100 is what this lookup returns for it.
    EXPECT_EQ(TheCommands().DeprecatedGetItemId("HeroPoints100"), "hero_points_100");
    EXPECT_EQ(TheCommands().DeprecatedGetItemId("NoSuchBundle"), "");
}

// Builds an offer with a single content entry, one Kessa comic, and one price per name. The order
// of the names matters, because GiveVaultTokens picks a price by its position. The caller shares
// ownership of the result.
std::shared_ptr<VaultOffer> PricedOffer(std::vector<const char*> prices) {
    auto offer = std::make_shared<VaultOffer>();
    offer->contents.push_back({});
    offer->contents.back().comicIdentifiers.push_back(HString::Create("Kessa"));
    offer->contents.back().count = 1;
    for (const char* price : prices) {
        offer->prices.push_back({});
        offer->prices.back().identifier = HString::Create(price);
        offer->prices.back().drawCount = 1;
    }
    return offer;
}

// The vaults of this test, for the life of the process, as loaded content is.
const VaultDataHolder& TwoVaults() {
    // A function-local static is built once, on the first call, and lasts until the process ends.
    // That matters because the vault manager is handed the holder's address and would otherwise be
    // left pointing at a destroyed object.
    static const VaultDataHolder holder = [] {
        VaultDataHolder vaults;
        // Each price has a name of its own, so a token count shows both which vault was credited
        // and which position was used: position 0 is OpenFirst, position 1 is OpenSecond.
        vaults.data.Add(HString::Create("Open"), PricedOffer({"OpenFirst", "OpenSecond"}));
        vaults.data.Add(HString::Create("Closed"), PricedOffer({"ClosedFirst", "ClosedSecond"}));
        return vaults;
    }();
    return holder;
}

// Vault tokens without `expired` go to the vaults that the player can buy from, as comic pack tokens do.
TEST_F(GameCommandsTest, VaultTokensGoToTheAvailableVaultsOrToEveryOneWhenExpired) {
    VaultManager& vaults = Deref(VaultManager::GetInstance());
    vaults.SetHolder(&TwoVaults());
    const DateTime now = GameClient::GetCurrentServerTime();
    // Each entry ends with the close of its window followed by the opening. Open runs from one
    // hour ago to two hours ahead, so it contains now; Closed starts in five hours and ends in
    // nine.
    vaults.SetOfferVisibility(
        {{"Open", "", now.AddHours(2), now.AddHours(-1)}, {"Closed", "", now.AddHours(9), now.AddHours(5)}});
    // The two assertions confirm the set-up before any tokens are given. If both vaults were
    // visible, or neither, the counts below would prove nothing.
    ASSERT_TRUE(vaults.IsOfferVisible("Open"));
    ASSERT_FALSE(vaults.IsOfferVisible("Closed"));
    const PlayerData& player = CurrentPlayer();

    // The arguments are the count, the price's position and the expired flag. Two tokens for
    // position 1 must reach OpenSecond and leave ClosedSecond at zero.
    TheCommands().GiveVaultTokens(2, 1, false);
    EXPECT_EQ(player.GetComicPackTokenCount("OpenSecond"), 2);
    EXPECT_EQ(player.GetComicPackTokenCount("ClosedSecond"), 0);
    TheCommands().GiveVaultTokens(1, 0, true);
    // These counts are compared as absolute numbers, which works because nothing earlier in this
    // test's own game gave tokens of these names.
    EXPECT_EQ(player.GetComicPackTokenCount("OpenFirst"), 1);
    EXPECT_EQ(player.GetComicPackTokenCount("ClosedFirst"), 1);
    // Both vaults have two prices, at positions 0 and 1, so position 2 must be skipped without
    // reading past the end. The next call uses a valid position with a count of zero.
    TheCommands().GiveVaultTokens(5, 2, true);
    TheCommands().GiveVaultTokens(0, 0, true);
    EXPECT_EQ(player.GetComicPackTokenCount("OpenFirst"), 1) << "no third price, and no count";
}

TEST_F(GameCommandsTest, EquipBoostTopsUpTheInventoryAndLeavesOtherSlots) {
    PlayerData& player = CurrentPlayer();
    const std::vector<std::string> boosts = TheCommands().GetBoosts();
    // The test takes the first boost from the list, and front() on an empty vector is undefined,
    // so this has to be fatal.
    ASSERT_FALSE(boosts.empty());
    const std::string& boost = boosts.front();
    player.SetBoostCount(boost, 1);
    // Slots count from 0 and there are three, so 3 is one past the last. The call asks for two
    // boosts while one is held; the count staying at 1 shows that the slot is checked before the
    // inventory is topped up.
    TheCommands().EquipBoost(boost, 3, 2);
    EXPECT_EQ(player.GetBoostCount(boost), 1) << "there is no fourth slot";
    TheCommands().EquipBoost(boost, 1, 3);
    // One boost was held and three were asked for, so two were added. The inventory is raised to
    // the amount needed, not by it, which would have given 4.
    EXPECT_EQ(player.GetBoostCount(boost), 3);
    EXPECT_EQ(player.GetPreviouslyEquippedBoosts()[1].identifier.ToString(), boost);
    EXPECT_EQ(player.GetPreviouslyEquippedBoosts()[1].stackSize, 3);
    EXPECT_TRUE(player.GetPreviouslyEquippedBoosts()[0].identifier.IsEmpty());
}

TEST_F(GameCommandsTest, TeamUpTokensAreCheckedAndAHighLevelOneIsAChampion) {
    PlayerData& player = CurrentPlayer();
    // Empties the inventory so that each refusal can be checked as still empty, and so that
    // positions 0 and 1 below are the tokens given here.
    player.ClearTeamUps();
    const struct {
        const char* why;
        const char* character;
        int slot, level;
    } refused[] = {
        {"ability level 0", "Kessa", 0, 0}, {"a slot past the last", "Kessa", 9, 1}, {"no such hero", "Nobody", 0, 1}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        // The third argument is held at 1 and the last is the ability level, so each case has just
        // one bad value: the level, the slot or the hero.
        TheCommands().GiveTeamUpToken(c.character, c.slot, 1, c.level);
        EXPECT_TRUE(player.GetTeamUpInventory().empty());
    }
    // The same call with all values valid must succeed, which shows that the refusals above came
    // from the bad value and not from something that blocks every token.
    TheCommands().GiveTeamUpToken("Kessa", 0, 1, 1);
    ASSERT_EQ(player.GetTeamUpInventory().size(), 1u);
    EXPECT_FALSE(player.GetTeamUpInventory()[0]->IsChampion());
    TheCommands().GiveTeamUpToken("Kessa", 0, 999, 1);
    ASSERT_EQ(player.GetTeamUpInventory().size(), 2u);
    // Only the third argument differs from the token before: 1 gives an ordinary token and 999 a
    // champion. New tokens are appended, so this one is at position 1.
    EXPECT_TRUE(player.GetTeamUpInventory()[1]->IsChampion());

    // Full: a fill adds nothing.
    while (player.GetTeamUpInventory().size() < static_cast<size_t>(GameSettingsManager::settings().GetTeamUpCap())) {
        // Adds directly to the player instead of through the command. The loop ends only because
        // every call makes the inventory grow; if AddTeamUp refused a token below the cap, it
        // would run for ever.
        player.AddTeamUp(std::make_shared<TeamUpToken>("Kessa", 0, 1, 1, "", "", false));
    }
    // The size is read back instead of assumed to equal the cap, since the loop also ends at once
    // if the inventory already holds more.
    const size_t full = player.GetTeamUpInventory().size();
    TheCommands().FillTeamUps();
    EXPECT_EQ(player.GetTeamUpInventory().size(), full);
}

TEST_F(GameCommandsTest, TheNextRetentionRewardStartsTheSequenceOverAfterThree) {
    PlayerData& player = CurrentPlayer();
    // The two values sit on either side of the limit: 2 must stay 2, while 3 must go back to 0. In
    // both cases the state must become AfterFireDate.
    for (const int received : {2, 3}) {
        player.SetRetentionNotificationsReceived(received);
        TheCommands().QueueNextRetentionReward();
        EXPECT_EQ(player.GetRetentionNotificationState(), PlayerRetentionNotificationState::AfterFireDate);
        EXPECT_EQ(player.GetRetentionNotificationsReceived(), received > 2 ? 0 : received);
    }
}

TEST_F(GameCommandsTest, AnUnownedSupportThatCannotBeEquippedIsTakenBackAgain) {
    PlayerData& player = CurrentPlayer();
    const std::vector<std::string> groups = TheCommands().GetSupportRecruitmentGroups();
    ASSERT_FALSE(groups.empty());
    // With all progress removed, the player owns no support. Finding none after the command
    // therefore means that it left nothing behind, not that the support was there all along.
    player.DeleteAllSupportProgressData();
    TheCommands().SupportEquipUnownedToCharacterByInstanceId(groups.front(), 987654321);
    EXPECT_FALSE(player.GetSupportProgressData(groups.front())) << "no such hero to wear it";
    // This command is for supports that the player already owns. With an unowned support and an
    // unknown hero it must not create the support as a side effect.
    TheCommands().SupportEquipToCharacterByCharacterId(groups.front(), "Nobody");
    EXPECT_FALSE(player.GetSupportProgressData(groups.front()));
}

// Each command of these families runs once, with a plain value for each parameter, and logs no error.
TEST_F(GameCommandsTest, EveryCommandRunsOnceFromTheRegistry) {
    // Covers 32 + 49 + 33 + 24 + 45 = 183 commands in a single game, so later ones run on what
    // earlier ones changed. A failure may thus depend on the order, and running the named command
    // alone may not repeat it.
    for (const std::string& name : Families({&kNoEffect, &kPlayer, &kComics, &kSupports, &kStore})) {
        SCOPED_TRACE(name);
        const CommandInfo command = DebugConsoleUtility::FindCommand(name);
        // Stops the test before Invoke is reached for a command that reports it cannot run.
        ASSERT_TRUE(command.CanRun());
        // Values are matched to parameters by position, so every pass of the loop below must add
        // exactly one.
        std::vector<CommandValue> values;
        for (const CommandParameterInfo& parameter : command.parameters) {
            // A data source may return no list at all, as GetComicTokenNames does. That case and
            // an empty list both fall through to a plain value chosen by type.
            const std::optional<std::vector<CommandValue>> choices =
                parameter.HasDataSource() ? parameter.dataSource() : std::nullopt;
            if (choices && !choices->empty()) {
                // The first offered choice is preferred to a made-up value, because it is
                // something the command itself presents as selectable.
                values.push_back(choices->front());
                continue;
            }
            switch (parameter.type) {
                case CommandParameterType::String: values.emplace_back(std::string("Kessa")); break;
                // One rather than zero, since several commands take a count of zero as nothing to
                // do and would return before doing their work.
                case CommandParameterType::Int: values.emplace_back(1); break;
                case CommandParameterType::Float: values.emplace_back(1.0f); break;
                case CommandParameterType::Bool: values.emplace_back(false); break;
                case CommandParameterType::Enum:
                    // Takes the enum's first declared entry, so an enum parameter must carry its
                    // type and that type must have at least one entry.
                    values.emplace_back(CommandEnumValue{parameter.enumType, parameter.enumType->Entries()[0].value});
                    break;
                // Adds an empty value for any other type, which keeps the later parameters in
                // their proper positions.
                default: values.emplace_back(); break;
            }
        }
        command.Invoke(values);
        // Settles the game inside the loop, while the trace with the command's name is still in
        // scope, so a check that fails here is reported under the command that was just invoked.
        game.Settle();
    }
}

#endif

}  // namespace
}  // namespace tsr
