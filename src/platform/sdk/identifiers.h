/*
 * Defines the vocabulary that the portable layer shares: typed text identifiers, flag sets for
 * systems, features and sign-in options, and plain enums for platforms, stats and languages. Each
 * identifier type passes itself to the common template, so an id of one kind is not accepted where
 * another is expected. The flag sets are combined with the operator and tested with the two
 * helpers below, which accept no other enums.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/build.h"

namespace tsr::engine {
// Declared without its values, which is enough for the conversion function's signature and spares
// includers the device header.
enum class SystemLanguage;
}

// The portable layer between the game and the device's platform services.
namespace tsr::sdk {

// A text that names one kind of thing. Case matters.
template <class Kind>
struct Identifier {
    Identifier() = default;
    Identifier(std::string id) : id(std::move(id)) {}
    // Lets a literal be passed where an identifier is wanted. Through the string constructor alone
    // that would take two user-defined conversions, and the language allows one. The pointer must
    // not be null.
    Identifier(const char* id) : id(id) {}

    // "ContainerID(TSR)"
    std::string ToString() const { return std::string(Kind::kName) + "(" + id + ")"; }
    bool operator==(const Identifier&) const = default;

    // Also the key under which the base back end caches containers.
    std::string id;
};

struct ContainerID : Identifier<ContainerID> {
    // Read by ToString through the Kind parameter. That works although the type is incomplete when
    // its base is named, because the function body is instantiated only on use.
    static constexpr std::string_view kName = "ContainerID";
    using Identifier::Identifier;
};

struct AchievementID : Identifier<AchievementID> {
    static constexpr std::string_view kName = "AchievementID";
    using Identifier::Identifier;
};

struct StatID : Identifier<StatID> {
    static constexpr std::string_view kName = "StatID";
    using Identifier::Identifier;
};

struct RichPresenceID : Identifier<RichPresenceID> {
    static constexpr std::string_view kName = "RichPresenceID";
    using Identifier::Identifier;
};

struct DlcID : Identifier<DlcID> {
    static constexpr std::string_view kName = "DlcID";
    using Identifier::Identifier;
};

struct TextID : Identifier<TextID> {
    using Identifier::Identifier;
};

// The hardware family; a back end reports several at once.
enum class SystemIdentifier : uint32_t {
    Unknown = 0,
    // No flag implies another, so a back end combines them itself: Mobile | Android is 16 | 32, or
    // 48.
    PC = 1 << 0,
    Windows = 1 << 1,
    MacOS = 1 << 2,
    Linux = 1 << 3,
    Mobile = 1 << 4,
    Android = 1 << 5,
    IOS = 1 << 6,
    Console = 1 << 7,
    XboxOneFamily = 1 << 8,
    XboxSeriesFamily = 1 << 9,
    PS4 = 1 << 10,
    PS5 = 1 << 11,
    Switch = 1 << 12,
    XboxOne = 1 << 13,
    XboxOneS = 1 << 14,
    XboxOneX = 1 << 15,
    XboxSeriesS = 1 << 16,
    XboxSeriesX = 1 << 17,
    SteamDeck = 1 << 18,
};

// The store or service behind a back end.
enum class PlatformIdentifier {
    None,
    StandalonePC,
    Steam,
    GOG,
    GDK,
    PS4,
    PS5,
    Switch,
    StandaloneAndroid,
    GooglePlayGames,
    IOS,
    Epic,
    OculusRift,
    OculusQuest,
    Amazon,
};

enum class PlatformFeature : uint32_t {
    None = 0,
    UserManagment = 1 << 0,
    Achievements = 1 << 1,
    AchievementsWithProgress = 1 << 2,
    RichPresence = 1 << 3,
    Leaderboards = 1 << 4,
    LeaderboardsWithMetadata = 1 << 5,
    SafeArea = 1 << 6,
    // Bits 7 and 8 have no enumerator here, so the values are not consecutive.
    ChangeUsers = 1 << 9,
    ManualForceQuit = 1 << 10,
    ShowAchievementsUI = 1 << 11,
    Streaming = 1 << 12,
    OpenURL = 1 << 13,
    Wishlist = 1 << 14,
    LockAchievements = 1 << 15,
    DlcOwnership = 1 << 16,
    StorageMetadata = 1 << 17,
    Screenshots = 1 << 18,
    CustomScreenshots = 1 << 19,
    ShowScreeshotLibrary = 1 << 20,
};

enum class SignInOptions { None = 0, TrySilent = 1, AllowGuests = 2, DontRetry = 4 };

// Keeps the operators below away from enums whose values are not single bits, such as StatType.
template <class E>
concept FlagSet =
    std::same_as<E, SystemIdentifier> || std::same_as<E, PlatformFeature> || std::same_as<E, SignInOptions>;

template <FlagSet E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

template <FlagSet E>
constexpr bool HasAll(E flags, E wanted) {
    // True if adding the wanted bits changes nothing. With flags 6, wanted 2 gives 6 and passes,
    // while wanted 10 gives 14 and does not. An empty wanted set passes.
    return (flags | wanted) == flags;
}

template <FlagSet E>
constexpr bool HasAny(E flags, E wanted) {
    // One common bit is enough: flags 6 and wanted 10 share bit 2. An empty wanted set gives
    // false, unlike in HasAll.
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(wanted)) != 0;
}

enum class StatType { Int, Float };

enum class Language {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    // The variants without a system counterpart shift the later values, so this enum must not be
    // cast to or from SystemLanguage.
    FrenchCanadian,
    German,
    Greek,
    Hebrew,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    BrazilianPortuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    SpanishLA,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hungarian,
    Unknown,
};

namespace LanguageExtensions {

// The language of the same name, or Unknown.
Language ToPlatformLanguage(SystemLanguage language);

}  // namespace LanguageExtensions
}  // namespace tsr::sdk
