#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "engine/base/delegate.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Image;
}  // namespace tsr::engine

namespace tsr {

enum class AbilityUpgradeContext;
class CharacterBaseData;
class CharacterProgressData;
class ComicCharacter;
class ConfirmationCallback;
class PendingReward;
class SupportProgressData;
struct Currency;

// What many screens share. Most open a screen or a popup: they write its arguments into `GameStateData` and fire its
// trigger, and the screen reads them back when it loads. It holds no state of its own.
namespace UIMovieHelpers {

inline constexpr char ksTransitionRemotePlayerData[] = "RemotePlayerData";

// --- Screens and popups ---

// The answer lands in `confirmationPopupConfirmed`, and reaches the callback when one is given; without one, the
// callback stored before stays. A count or a level is handed as the number itself: the popup writes it as the language
// writes numbers. What ends (an offer's window, a season, a vault) gives its end, by the server's time on the device's
// calendar: the popup closes there as if turned down, and the requester checks again on a Confirm that came before.
// A requester whose texts change with the clock (a time that counts down) rewrites them in `GameStateData` while the
// popup stands, and the popup shows them at once.
void ShowConfirmationPopup(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                           ConfirmationSubstitution sStringSubstitution, ConfirmationSubstitution sStringSubstitution2,
                           std::shared_ptr<ConfirmationCallback> callback, std::optional<DateTime> endsAt = {});
void ShowConfirmationPopupNoDelegate(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                                     ConfirmationSubstitution sStringSubstitution,
                                     ConfirmationSubstitution sStringSubstitution2);
// The just-in-time purchase of the missing amount; it clears `currencyPurchaseOneItemCurrencyNeeded` when it closes.
void ShowPurchaseCurrencyPack(const Currency& need, std::string sPurchasedFrom,
                              std::shared_ptr<ConfirmationCallback> pConfirmationCallback);
// Another player's profile. Nothing opens without both the id and the name.
void ShowRemotePlayerData(std::string_view sRemotePlayerGuid, std::string_view sRemotePlayerName);
void ShowPVPRegistration();
void ShowChat();
void ShowAllianceView();
// The alliance of the player whose profile is shown; nothing opens when that player is in none.
void ShowAllianceViewFromRemotePlayerData();
// False, with nothing opened, while the texts of an earlier dialog have not been taken.
bool ShowGenericTextDialogue(std::string sTitle, std::string sBody);
// The information on a comic that the player may buy: the hero, the support, the pack's odds or the item itself.
// Nothing opens for an id that names none of these.
void TryShowPreviewForPurchasableComic(std::string_view sComicID);
// Sets the odds screen's arguments when the id is an item that opens a pack that exists.
bool CheckIfCanShowOddsAndSetGameState(std::string_view sComicID);
void ConfigureCharacterInfoForUnownedShardCharacter();

// Raises one of the hero's abilities a level, paid for as the context says, then saves and tells the screens. A
// respec lowers the slot that its arguments name in the same step. A refusal (a cover context without a reward, a
// hero who is no champion for a free champion shift, an unknown context) changes nothing at all.
void TrainPower(int uAbilitySlot, const std::shared_ptr<ComicCharacter>& pCharComic,
                AbilityUpgradeContext eAbilityUpgradeContext, const std::shared_ptr<PendingReward>& reward,
                bool bTransitionOnCompletion, bool bFromRespec);

// Buys one pack of the boost. Orix pays when both prices are set. Too little of the currency opens its top-up once
// the first-time tutorial is over, and calls neither callback.
void PurchaseBoost(std::string_view sIdentifier, const Delegate<void(const std::string&, int)>& boughtBoostPack,
                   const Delegate<void(const std::string&)>& boughtBuyFailed);

// --- Texts and pictures ---

// Whether the currency storefront runs an override, which the currency widget shows as a sale tag.
bool ShouldShowCurrencyWidgetBadge();
bool IsTop();
// "comic123": how the screens' data name an owned comic beside the characters' ids.
std::string MakeComicInstanceIDForAS(int64_t comicInstanceID);
// True, with the id, for a text that contains "comic" and is a whole decimal number without it; false, with the id
// untouched, for any other text.
bool TryParseComicInstanceID(std::string_view sComicOrCharacter, int64_t& comicInstanceID);
// Null when the player owns no such hero.
std::shared_ptr<ComicCharacter> GetCharacterComic(int64_t comicInstanceID);
// The hero's select portrait, in the costume that an owned comic wears; an empty text takes the sprite away, and an
// unknown character leaves the image as it is.
void UpdateRosterCharacterTexture(std::string_view sComicOrCharacter, engine::Image& bmp);

// Why a hero cannot fight now, with the time that it lasts; empty when it can.
std::string GetCharacterStatusString(const CharacterProgressData& progressData, const CharacterBaseData* baseData,
                                     std::string_view sMission, bool bPrioritizePatrol);
std::string GetCharacterStatusPatrolledString(const CharacterProgressData& progressData);
std::string GetCharacterStatusDownedString(const CharacterProgressData& progressData);
std::string GetCharacterStatusDamagedString(const CharacterProgressData& progressData);

// "2 days", "3h 5m" and the like, in the current language; a negative interval counts as none.
std::string FormatTimeInterval(float interval, bool bOnlyShowTwoFields, bool bOnlyShowOneField);
// How long until `FormatTimeInterval` of a growing interval would show another text: above zero, at most a day.
TimeSpan GetNextTimeIntervalChange(TimeSpan interval, bool bOnlyShowTwoFields, bool bOnlyShowOneField);
// The time in the device's zone, spelt by the localised format with "${MonthWord}", "${Month}", "${WeekdayWord}",
// "${Day}", "${Hour12}", "${Hour24}", "${Minutes}", "${Seconds}" and "${AmOrPm}". Always true.
bool ConvertWorldTimeToLocalHumanReadableString(DateTime time, std::string_view formatToken, std::string& sTime);

// What a support widget shows, in the order of its two setters.
struct SupportCoverInfo {
    std::string supportId;
    std::string name;
    std::string subtitle;
    int rank = 0;
    int level = 0;
    int maxLevelForRank = 0;
    std::string supportType;
    bool unowned = false;
    int maxRank = 1;
    bool cannotEquip = false;
    bool onCooldown = false;
    bool equippedHere = false;
    std::string requiredCategoryName;
    bool synergy = false;
};
struct SupportCoverInfo2 {
    bool duplicate = false;
    const SpriteReference* portrait = nullptr;
    int imageWidth = 0;
    int imageHeight = 0;
    int imageOffsetX = 0;
    int imageOffsetY = 0;
    bool flippedX = false;
    float rotation = 0;
    float alpha = 1;
    std::string lifecycle;
};
// Fills a support widget. Without a progress record it shows the support as the catalogue starts it, or at its
// group's highest rank and that rank's highest level when asked. `uCharacterComicIdToEquipTo` 0 is no character.
void UpdateSupportWidget(std::string_view sSupportId, const Delegate<void(const SupportCoverInfo&)>& supportCoverInfo,
                         const Delegate<void(const SupportCoverInfo2&)>& supportCoverInfo2,
                         const SupportProgressData* pSupportProgressData, int64_t uCharacterComicIdToEquipTo,
                         bool bMySupport, bool bDuplicate, bool bUnowned, bool bShowAtMaxRank,
                         bool bShowAtMaxLevelForRank, std::string_view sLifecycle);

// --- The player's alliance rights over the player whose profile is shown ---

bool IsPlayerAllianceAdminOfRemotePlayer();
bool CanKickOrPromoteCurrentlyViewedPlayer();

}  // namespace UIMovieHelpers
}  // namespace tsr
