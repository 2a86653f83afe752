/*
 * Registers the names of the enumerators for reflection and translates the device's language into
 * the portable one. The names end up in messages such as the one for an unsupported feature. A new
 * enumerator in the header needs an entry in the matching list here.
 */
#include "platform/sdk/identifiers.h"

#include "engine/device/device.h"
#include "engine/reflect/describe.h"

namespace tsr::sdk {

TSR_FLAGS(SystemIdentifier, Unknown, PC, Windows, MacOS, Linux, Mobile, Android, IOS, Console, XboxOneFamily,
          XboxSeriesFamily, PS4, PS5, Switch, XboxOne, XboxOneS, XboxOneX, XboxSeriesS, XboxSeriesX, SteamDeck);
TSR_ENUM(PlatformIdentifier, None, StandalonePC, Steam, GOG, GDK, PS4, PS5, Switch, StandaloneAndroid, GooglePlayGames,
         IOS, Epic, OculusRift, OculusQuest, Amazon);
TSR_FLAGS(PlatformFeature, None, UserManagment, Achievements, AchievementsWithProgress, RichPresence, Leaderboards,
          LeaderboardsWithMetadata, SafeArea, ChangeUsers, ManualForceQuit, ShowAchievementsUI, Streaming, OpenURL,
          Wishlist, LockAchievements, DlcOwnership, StorageMetadata, Screenshots, CustomScreenshots,
          ShowScreeshotLibrary);
TSR_FLAGS(SignInOptions, None, TrySilent, AllowGuests, DontRetry);
TSR_ENUM(StatType, Int, Float);
TSR_ENUM(Language, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
         Estonian, Faroese, Finnish, French, FrenchCanadian, German, Greek, Hebrew, Icelandic, Indonesian, Italian,
         Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, BrazilianPortuguese, Romanian, Russian,
         SerboCroatian, Slovak, Slovenian, Spanish, SpanishLA, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
         ChineseSimplified, ChineseTraditional, Hungarian, Unknown);

Language LanguageExtensions::ToPlatformLanguage(SystemLanguage language) {
    using enum Language;
    // The position in this table is the system value, so the order must follow SystemLanguage. A
    // plain cast would not do, because the two enums diverge: system value 15 gives German, whose
    // own value is 16, as FrenchCanadian comes before it. The regional variants FrenchCanadian,
    // BrazilianPortuguese and SpanishLA are not in the table and so are not returned.
    static constexpr Language kInSystemOrder[] = {
        Afrikaans,  Arabic,   Basque,  Belarusian,    Bulgarian,  Catalan,           Chinese,
        Czech,      Danish,   Dutch,   English,       Estonian,   Faroese,           Finnish,
        French,     German,   Greek,   Hebrew,        Hungarian,  Icelandic,         Indonesian,
        Italian,    Japanese, Korean,  Latvian,       Lithuanian, Norwegian,         Polish,
        Portuguese, Romanian, Russian, SerboCroatian, Slovak,     Slovenian,         Spanish,
        Swedish,    Thai,     Turkish, Ukrainian,     Vietnamese, ChineseSimplified, ChineseTraditional};
    const int index = static_cast<int>(language);
    // The table has 42 entries, so values from 42 up, like negative ones, give Unknown.
    return IsValidIndex(kInSystemOrder, index) ? kInSystemOrder[index] : Unknown;
}

}  // namespace tsr::sdk
