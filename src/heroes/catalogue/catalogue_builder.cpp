/*
 * Fills the hero catalogue from the definition files: the level curves first, then heroes, foes,
 * hazards and supports, and last the sorted lists. Each character is completed in place with what
 * its file left out, tied to a level curve, and only then listed. The steps share the catalogue as
 * their state, so their order matters: a character finds its curve there, and an ascended form
 * finds its base hero. A file that fails is logged and left out while the others go on.
 */
#include "heroes/catalogue/catalogue_builder.h"
#include <numeric>
#include "content/progression/level_config.h"
#include "core/collections/lists.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/content/content.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

// Decides which lists a character enters and whether it can swap tiles by default.
enum class Role { Hero, Foe, Hazard, Support };

using Table = LevelConfig::Table;

// In the order of the basic colours.
constexpr std::array kStrengths = {&LevelConfig::strengthWhite,  &LevelConfig::strengthRed,
                                   &LevelConfig::strengthBlue,   &LevelConfig::strengthGreen,
                                   &LevelConfig::strengthPurple, &LevelConfig::strengthBlack};
// Must keep the same colour order as kStrengths, because TailorCurve uses one index for both.
constexpr std::array kStrengthMultipliers = {
    &LevelConfig::strengthWhiteMultiplier,  &LevelConfig::strengthRedMultiplier,
    &LevelConfig::strengthBlueMultiplier,   &LevelConfig::strengthGreenMultiplier,
    &LevelConfig::strengthPurpleMultiplier, &LevelConfig::strengthBlackMultiplier};

// "levels/boss" gives "boss". Without a slash, rfind returns npos, and adding 1 wraps to 0, so the
// whole key is the name.
HString FileName(std::string_view key) {
    return HString::Create(key.substr(key.rfind('/') + 1));
}

Table MakeTable(std::vector<float> values) {
    return std::make_shared<TemplateData>(std::move(values));
}

// Works on a copy, since tables are shared between curves. A missing table gives an empty list.
std::vector<float> Scaled(const Table& table, float factor) {
    std::vector<float> values = table ? table->data : std::vector<float>();
    for (float& value : values) {
        value *= factor;
    }
    return values;
}

// Keeps the position of the first entry when an ID comes again.
void AddOnce(std::vector<HString>& list, HString id) {
    if (!ListExtension::Contains(list, id)) {
        list.push_back(id);
    }
}

// Takes the fallback where the file gave nothing.
template <class T>
void Default(T& value, const T& fallback) {
    // Types with an emptiness test use it, and others are compared with their default value. Zero,
    // false and the first value of an enum that starts at zero therefore count as not given.
    if constexpr (requires { value.IsEmpty(); }) {
        if (value.IsEmpty()) {
            value = fallback;
        }
    } else if constexpr (requires { value.empty(); }) {
        if (value.empty()) {
            value = fallback;
        }
    } else if (value == T()) {
        value = fallback;
    }
}

// An ascended form is its base hero in all that its own file does not mention.
void InheritFromBase(CharacterBaseData& form, const CharacterBaseData& base) {
    using C = CharacterBaseData;
    // Applies Default to each listed member. A new field of CharacterBaseData is not inherited
    // until it is added here, and a false flag in the form takes a true one from the base.
    const auto inherit = [&](auto... members) { (Default(form.*members, base.*members), ...); };
    inherit(&C::characterName, &C::subtitle, &C::characterPlayGroups, &C::characterCategories, &C::visibleCategories,
            &C::abilities, &C::abilitySlots, &C::useAbilitySets, &C::abilityUpgradeStrengthList, &C::bestBuild,
            &C::canSwapTiles, &C::isShapeshifter, &C::awardsRuckusPoints, &C::statusImmunities, &C::colorAffinities,
            &C::friendlyAttackEffects, &C::enemyAttackEffects, &C::friendlyAttackTileEffects,
            &C::enemyAttackTileEffects, &C::strongestColors, &C::timeVisibleAt);
    Default(form.characterRecruitmentGroup, base.GetCharacterRecruitmentGroupHString());
    Default(form.art.gameBoardPortrait, base.art.gameBoardPortrait);
    Default(form.art.tileAbilityIcon, base.art.tileAbilityIcon);
    Default(form.art.costumeData, base.art.costumeData);
    // The scale defaults to 1 and not to 0, so Default cannot tell whether it was given.
    if (form.healthScale == 1) {
        form.healthScale = base.healthScale;
    }
    // The rarity follows from the identifier and replaces one written in the file.
    if (CharacterManagerData::IsAscendedCharacterIdentifier(form.GetIdentifier())) {
        form.rarity = CharacterManagerData::GetAscendedCharacterRarity(form.GetIdentifier());
    }
    form.isAscended = true;
}

// Turns the short form of an ability's numbers into full level data. Counts stay fixed, while
// amounts grow with level and upgrade.
std::shared_ptr<AbilityLevelData> LevelsFromShorthands(const AbilityBaseData& ability,
                                                       const CharacterManagerData& catalogue) {
    auto levels = std::make_shared<AbilityLevelData>();
    for (const auto& [name, count] : ability.counts) {
        const auto value = std::make_shared<AbilityValueInt>();
        // A list of one entry is never scaled, so a count of 3 reads as 3 at every level.
        value->valueAtLevel = {static_cast<float>(count)};
        levels->namedValues.Add(name, RefPointer<AbilityValue>(value));
    }
    for (const auto& [name, amount] : ability.amounts) {
        const auto value = std::make_shared<AbilityValueInt>();
        // No level entries are given, so the amount acts as the base that scales the "Amount"
        // curve named below.
        value->baseValue = amount;
        levels->namedValues.Add(name, RefPointer<AbilityValue>(value));
        levels->namedValueTemplates.Add(name, HString::Create("Amount"));

        const auto upgrades = std::make_shared<AbilityValueModifierMultiplier>();
        // All amounts take their upgrade factors from one table of the catalogue, so changing it
        // changes every ability written this way.
        upgrades->valueAtLevel =
            Deref(catalogue.templateData.sharedLevelFloatProperties[HString("AmountByUpgrade")]).data;
        levels->namedValueModifiers.Add(name, RefPointer<AbilityValueModifier>(upgrades));
    }
    levels->PostLoad();
    return levels;
}

// An ability written whole in its character's file takes its texts from its type, and has every upgrade level.
void CompleteAbility(AbilityBaseData& ability, const CharacterManagerData& catalogue) {
    // Skips an ability that has no core of its own, and one whose core data is already set, such
    // as one completed before.
    if (!ability.core || ability.coreData) {
        return;
    }
    // The ability owns its core through one pointer and reads it through another, which is set
    // here. The level data below follows the same pattern with ownLevels, so the owner must live
    // as long as the reader.
    ability.SetCoreData(ability.core.get());
    if (!ability.levelData) {
        ability.ownLevels = LevelsFromShorthands(ability, catalogue);
        ability.levelData = ability.ownLevels.get();
    }
    // An ability of type "Heal" gets the text names "Ability_Heal" and "Ability_Heal_Desc".
    Default(ability.abilityName, HString::Create(fmt::format("Ability_{}", ability.type)));
    Default(ability.description, HString::Create(fmt::format("Ability_{}_Desc", ability.type)));
    Default(ability.maxUpgradeLevel, CharacterProgressData::kUnscaledAbilityLevels.back());
}

// Without slots, each ability has one of its own. A slot's colour is that of its first ability.
void CompleteSlots(CharacterBaseData& character) {
    // Three abilities without slots give three slots that hold the indices 0, 1 and 2.
    if (character.abilitySlots.empty()) {
        for (int index = 0; index < Count(character.abilities); ++index) {
            character.abilitySlots.emplace_back().abilityIDs = {index};
        }
    }
    for (int slot = 0; slot < character.GetNumAbilitySlots(); ++slot) {
        // A colour written in the file is kept.
        if (ColorType& color = character.abilitySlots[slot].color; color == ColorType::None) {
            color = character.GetAbilityColor(character.GetNthAbilitySlotAbilityID(slot, 0));
        }
    }
}

// "ShardThief" is "shard_thief".
std::string PictureName(std::string_view identifier) {
    // A break needs a lower case letter right before a capital, so digits make none: "Hero2B"
    // becomes "hero2b".
    static const Regex wordBreak("([a-z])([A-Z])");
    return ToLowerAscii(wordBreak.Replace(identifier, "$1_$2"));
}

// The picture in a folder that bears the character's name, or else its group's.
FilePath FindPicture(std::string_view folder, const CharacterBaseData& character) {
    // The character's own name is tried first, so a form can have its own picture and otherwise
    // shares that of its group. The result is an empty path if neither exists.
    for (const std::string& name : {character.GetIdentifier(), character.GetCharacterRecruitmentGroup()}) {
        if (const std::string key = fmt::format("{}/{}", folder, PictureName(name)); Content::Contains(key)) {
            return FilePath::Create(key, TextureType::Character);
        }
    }
    return {};
}

// The board portrait stands in for every other picture of the character, the shard picture too where it has none.
void CompleteArt(CharacterBaseData& character) {
    CharacterArt& art = character.art;
    // The board portrait comes first because the steps below copy it into the gaps.
    Default(art.gameBoardPortrait, FindPicture("art/portraits", character));
    Default(art.tileAbilityIcon, FindPicture("art/emblems", character));
    Default(art.shardIcon, FindPicture("art/shards", character));
    for (FilePath* picture :
         {&art.shardIcon, &art.supportWidgetPortraitFilePath, &art.defaultCostumeComicCoverWidget}) {
        // Runs after the search for a shard picture, so the portrait is used only if that search
        // found nothing.
        Default(*picture, art.gameBoardPortrait);
    }
    const auto complete = [](Portraits& look) {
        for (FilePath* picture : {&look.icon, &look.fullBodyPortrait, &look.gameBoardAttackPose,
                                  &look.missionInfoPortrait, &look.characterSelectPortrait}) {
            // A costume falls back on its own board portrait, not on the character's. If that is
            // empty too, the gaps stay empty.
            Default(*picture, look.gameBoardPortrait);
        }
    };
    complete(art);
    for (CostumeData& costume : art.costumeData.Values()) {
        complete(costume);
    }
}

// The shared curve with the character's health scale, and its strengths dealt out by the character's colour order.
std::shared_ptr<LevelConfig> TailorCurve(const std::shared_ptr<LevelConfig>& shared,
                                         const CharacterBaseData& character) {
    // Nothing to tailor, so the character uses the shared curve itself. Such a curve must not be
    // changed through one character.
    if (character.strongestColors.empty() && character.healthScale == 1) {
        return shared;
    }
    // Copies the curve but not its tables, which both curves then point to. That is why the lines
    // below put new tables in place and never edit the values of an old one.
    auto curve = std::make_shared<LevelConfig>(*shared);
    curve->maxHP = MakeTable(Scaled(shared->maxHP, character.healthScale));
    if (character.strongestColors.empty()) {
        return curve;
    }
    curve->orderedColorStrengths.clear();
    for (const ColorType color : character.strongestColors) {
        curve->orderedColorStrengths.push_back(CharacterStatTypeExtension::GetCharacterStatAssociatedWithColor(color));
    }
    // Emptied so that PostDeserialize builds the ranks anew from the order just set. The loop
    // below reads them.
    curve->colorStrengthLookup.clear();
    curve->PostDeserialize();
    const auto& sharedRanks = shared->colorStrengthLookup;
    for (size_t color = 0; color < kStrengths.size(); ++color) {
        // Finds the colour that has this rank in the shared curve. If red now has the rank that
        // white has there, red takes white's strength table and multiplier.
        const auto source = std::ranges::find(sharedRanks, curve->colorStrengthLookup[color]) - sharedRanks.begin();
        (*curve).*kStrengths[color] = (*shared).*At(kStrengths, source);
        (*curve).*kStrengthMultipliers[color] = (*shared).*At(kStrengthMultipliers, source);
    }
    return curve;
}

// Runs the build over one catalogue. The order of steps in Build is part of how it works, as later
// steps look up what earlier ones stored.
class CatalogueBuilder {
public:
    explicit CatalogueBuilder(CharacterManagerData& catalogue) : catalogue(catalogue) {}

    void Build() {
        // The curves come first, since completing a character fails without its curve.
        ForEachFile("levels",
                    [this](const std::string& key) { AddCurve(FileName(key), Content::Get<LevelConfig>(key)); });
        // Keys are sorted, so a hero comes before the forms that are named after it.
        AddFolder("heroes", Role::Hero);
        AddFolder("foes", Role::Foe);
        AddFolder("hazards", Role::Hazard);
        AddFolder("supports", Role::Support);
        // Sorting waits until all folders are read, as it copies the finished lists.
        SortLists();
    }

private:
    // Each file has its own try block, so an exception from one is logged under its key and the
    // loop goes on with the next.
    void ForEachFile(std::string_view folder, const auto& read) const {
        for (const std::string& key : Content::Keys(fmt::format("{}/{}", catalogue.definitionsFolder, folder))) {
            try {
                read(key);
            } catch (const std::exception& error) {
                Log::Error("{}: {}", key, error.what());
            }
        }
    }

    // Stores a copy under the file's name, so the record that Content holds stays as written. A
    // later curve of the same name replaces an earlier one.
    void AddCurve(HString name, const LevelConfig& written) {
        auto curve = std::make_shared<LevelConfig>(written);
        curve->name = name;
        if (!curve->effectiveLevel) {
            // Without a table each level counts as itself. A maximum level of 3 with an XP table
            // of 5 entries gives 1, 2, 3, 4, 5.
            std::vector<float> levels(
                std::max(curve->maxLevel, curve->xpNeededForLevel ? curve->xpNeededForLevel->GetSize() : 1));
            std::iota(levels.begin(), levels.end(), 1.0f);
            curve->effectiveLevel = MakeTable(std::move(levels));
        }
        catalogue.levelConfigLookupTable.Overwrite(name, std::move(curve));
    }

    // Listing comes after completion, so a character whose completion throws never enters the
    // lists.
    void AddFolder(std::string_view folder, Role role) {
        ForEachFile(folder, [&](const std::string& key) {
            CharacterBaseData& character = Content::Get<CharacterBaseData>(key);
            Default(character.identifier, FileName(key));
            // The first character with an identifier keeps it, and the later file is logged and
            // left out.
            if (catalogue.TryGetData(character.identifier)) {
                throw std::runtime_error("another character has this identifier");
            }
            Complete(character, role);
            role == Role::Support ? ListSupport(character) : ListCharacter(character, role);
        });
    }

    // The base hero's values go in before the general defaults. The other way round, the gaps
    // would already be filled and nothing would be inherited.
    void Complete(CharacterBaseData& character, Role role) {
        if (!character.ascensionBaseID.IsEmpty()) {
            // Only finds characters already listed, so if a hero's file fails, its ascended forms
            // fail too.
            const CharacterBaseData* base = catalogue.characterData[character.ascensionBaseID];
            if (!base) {
                throw std::runtime_error(fmt::format("no hero \"{}\" comes before it", character.ascensionBaseID));
            }
            InheritFromBase(character, *base);
        }
        // Read after the inheritance, as a form may take its group from its base. The group
        // "Scout" gives the text names "Character_Scout" and "Character_Scout_Subtitle".
        const HString group = character.GetCharacterRecruitmentGroupHString();
        Default(character.characterName, HString::Create(fmt::format("Character_{}", group)));
        Default(character.subtitle, HString::Create(fmt::format("Character_{}_Subtitle", group)));
        Default(character.timeVisibleAt, catalogue.defaultTimeVisibleAt);
        Default(character.recoveryFromDownedPctPerMinute, catalogue.defaultRecoveryFromDownedPctPerMinute);
        Default(character.maxAffinityCharge, catalogue.defaultMaxAffinityCharge);
        Default(character.affinityTilesPerActionPointCharge, catalogue.defaultAffinityTilesPerActionPointCharge);
        Default(character.affinityChargingThreshold, catalogue.defaultAffinityChargingThreshold);
        // Heroes can always swap tiles, while other roles keep what their file says.
        character.canSwapTiles |= role == Role::Hero;
        for (const auto& ability : character.abilities) {
            CompleteAbility(Deref(ability), catalogue);
        }
        CompleteSlots(character);
        CompleteArt(character);
        // Called once the fields are complete, so that it works on inherited and default values
        // too.
        character.PostDeserialize();
        OnCharacterLoaded(character);
        character.isLoaded = true;
    }

    // Gives the character its level curve and the XP tables that follow from it.
    void OnCharacterLoaded(CharacterBaseData& character) {
        // The curve's name is the one in the file, then the base identifier, then the character's
        // own. An ascended form skips the middle step, so without a name in its file it needs a
        // curve named after itself.
        HString name = character.levelConfigIdentifier;
        if (!character.isAscended) {
            Default(name, HString(catalogue.TryGetBaseIdentifier(character.identifier)));
        }
        Default(name, character.identifier);
        // Refers to the shared curve in the table, not to the tailored one that the character
        // receives.
        const std::shared_ptr<LevelConfig>& curve = catalogue.levelConfigLookupTable[name];
        if (!curve) {
            throw std::runtime_error(fmt::format("there is no level curve \"{}\"", name));
        }
        character.SetLevelConfig(TailorCurve(curve, character));
        if (!character.HasSellResultItemComic()) {
            character.sellResultItemComic = curve->sellResultItemComic;
        }

        // Characters with the same curve name and display curve share their XP tables, which the
        // first of them creates. TailorCurve itself replaces only health and strength tables.
        const CharacterManagerData::CumulativeXPKey key{name, character.displayLevelCurve};
        if (!catalogue.cumulativeXPToReachLevel.ContainsKey(key)) {
            AddXPTables(key, character);
        }
        character.cumulativeXPToReachLevel = catalogue.cumulativeXPToReachLevel[key];
        character.cumulativeXPToReachEffectiveLevel = catalogue.cumulativeXPToReachEffectiveLevel[key];
        character.usingSharedCumulativeXPTables = true;
    }

    // Needs the character's level config, so SetLevelConfig must have run before.
    void AddXPTables(CharacterManagerData::CumulativeXPKey key, const CharacterBaseData& character) {
        const LevelConfig& curve = *character.levelConfig;
        // At least 1, so the tables are never built for zero levels.
        const int top = std::max(character.GetMaxLoadedXPLevel(), 1);
        std::vector<float> effectiveLevels;
        for (int level = 1; level <= top; ++level) {
            effectiveLevels.push_back(character.InternalGetEffectiveLevelForXPLevel(level));
        }
        // Asks for one level more than the effective levels cover: a top of 10 gives 10 effective
        // levels and passes 11 here.
        const std::vector<float> byLevel = CharacterBaseData::GenerateCumulativeLevelTable(
            Scaled(curve.xpNeededForLevel, curve.xpNeededForLevelMultiplier), top + 1);
        const std::vector<float> byEffectiveLevel = CharacterBaseData::GenerateCumulativeEffectiveLevelTable(
            byLevel, effectiveLevels, key.second.ToString(), top);
        catalogue.cumulativeXPToReachLevel.Add(key, MakeTable(byLevel));
        catalogue.cumulativeXPToReachEffectiveLevel.Add(key, MakeTable(byEffectiveLevel));
    }

    void ListCharacter(CharacterBaseData& character, Role role) {
        const HString id = character.identifier;
        // The tables keep the address of the record that Content holds and do not own it, so the
        // record must stay in place while the catalogue is used.
        catalogue.characterData.Add(id, &character);
        catalogue.characterDataByRecruitmentGroup.GetOrAdd(character.GetCharacterRecruitmentGroup())
            .push_back(&character);
        for (const auto& [costumeId, costume] : character.GetCostumes()) {
            // A form can inherit its base hero's costumes, so the same ID may come again. The
            // first character listed with it, the base hero, keeps the entry.
            catalogue.costumes.TryAdd(costumeId, &costume);
            catalogue.costumesToCharacters.TryAdd(costumeId, &character);
        }
        if (character.IsUsingStartingAbilitySetOverrides()) {
            catalogue.charactersUsingStartingAbilitySetOverrides.Add(character.GetIdentifier());
        }
        if (role == Role::Hero) {
            ListHero(character);
        } else {
            AddOnce(role == Role::Hazard ? catalogue.hazards : catalogue.nonPlayableCharacters, id);
        }
    }

    // Ascended forms are playable and join the general lists, but stay out of the base lists and
    // the colour table.
    void ListHero(const CharacterBaseData& hero) {
        const HString id = hero.identifier;
        catalogue.playableCharacterSet.Add(hero.GetIdentifier());
        catalogue.playableCharacterRecruitmentGroups.Add(hero.GetCharacterRecruitmentGroup());
        // Only collected here, and put in order by SortLists.
        catalogue.sortedCharacterData.push_back(id);
        if (hero.isAscended) {
            catalogue.ascendedCharacterIdentifiers.push_back(id);
            return;
        }
        AddOnce(catalogue.orderedPlayableCharacters, id);
        AddOnce(catalogue.baseCharacterIdentifiers, id);
        auto& byColor =
            catalogue.characterIdByRecruitGroupAndColor.GetOrAdd(hero.GetCharacterRecruitmentGroupHString());
        const ColorType primary = hero.GetPrimaryAbilityUpgradeStrengthColor();
        // With a primary colour, only that one is entered, and only if an ability has it. A hero
        // with red and blue abilities and blue as primary gets one entry, and without a primary
        // colour gets two.
        for (const ColorType color : hero.GetAllAbilityColors()) {
            if (primary == ColorType::None || primary == color) {
                byColor.push_back({color, id});
            }
        }
    }

    // Supports have tables of their own and do not enter characterData, so they cannot serve as
    // the base of an ascended form.
    void ListSupport(CharacterBaseData& support) {
        const HString group = support.GetCharacterRecruitmentGroupHString();
        catalogue.supportData.Add(support.identifier, &support);
        catalogue.supportDataByRecruitmentGroup.GetOrAdd(group.ToString()).push_back(&support);
        // One support for each starting rank in a group, and the first one listed keeps the place.
        catalogue.supportIdByRecruitGroupAndRank.GetOrAdd(group).TryAdd(support.startingSupportRank,
                                                                        support.identifier);
        AddOnce(catalogue.supports, support.identifier);
        AddOnce(catalogue.supportRecruitmentGroups, group);
    }

    void SortLists() {
        // Takes its list by value, so the source lists keep the order in which the files were
        // read.
        const auto sorted = [](std::vector<HString> ids) {
            StableSortBy(ids, &HString::ToString);
            return ids;
        };
        std::vector<HString> all = catalogue.characterData.Keys().ToList();
        all.insert(all.end(), catalogue.supports.begin(), catalogue.supports.end());
        catalogue.sortedBaseData = sorted(all);
        // This list holds only heroes, ascended forms included, although characterData also has
        // foes and hazards.
        catalogue.sortedCharacterData = sorted(catalogue.sortedCharacterData);
        catalogue.sortedBaseCharacterData = sorted(catalogue.baseCharacterIdentifiers);
        catalogue.sortedNPCharacterData = sorted(catalogue.nonPlayableCharacters);
        catalogue.sortedSupportData = sorted(catalogue.supports);
    }

    // Borrowed, so the catalogue must outlive the builder.
    CharacterManagerData& catalogue;
};

}  // namespace

// The builder lives only for this call, and all that it produces stays in the catalogue.
void BuildCatalogue(CharacterManagerData& catalogue) {
    CatalogueBuilder(catalogue).Build();
}

}  // namespace tsr
