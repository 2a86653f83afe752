/*
 * Computes what each kind of boost adds to a battle and fills the numbers into its description.
 * The damage boosts share one formula, DamageBoost::Delta, and differ in the test that decides
 * whether it applies; a failed test gives 0. The boosts hold no battle state, so the stack count
 * comes in with each call. Text and effect are worked out separately and can round differently.
 */
#include "battle/abilities/boosts/game_boosts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "content/localization/localization_manager.h"
#include "core/collections/lists.h"
#include "core/math/math_utils.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace tsr {

namespace {

// Rounded for one stack, so that two stacks show twice what one does.
std::string Percent(float factor, int stackSize) {
    // With a factor of 0.126, one stack shows 13 and two show 26, although 25.2 would round to 25.
    return std::to_string(TruncateToInt(MathUtils::Round(factor * 100)) * stackSize);
}

// "${COLOR0}".
std::string IndexedToken(std::string_view name, int index) {
    // The doubled braces print as single ones, and the two inner pairs take the name and the
    // index.
    return fmt::format("${{{}{}}}", name, index);
}

std::string ColorName(ColorType color) {
    return LocalizationManager::Localize(ColorTypeExtension::ToLocToken(color));
}

bool IsInAny(const Character* character, const std::vector<HString>& categories) {
    // A null character or an empty category list gives false, so a boost without categories
    // changes nothing.
    return character &&
           std::ranges::any_of(categories, [&](HString category) { return character->IsInCategory(category); });
}

}  // namespace

TSR_TYPE(GameBoost_StartingAP::StartingAPEntry) {
    TSR_FIELD(APColor).Key("Color");
    TSR_FIELD(APCount).Key("Count");
}

TSR_TYPE(GameBoost_StartingAP, GameBoost) {
    TSR_FIELD(APModifiers).Key("APModifiers");
}

TSR_TYPE(DamageBoost, GameBoost) {
    TSR_FIELD(damageModificationFactor).Key("DamageModificationFactor");
    TSR_FIELD(minDamageModification).Key("MinDamageModification");
}

TSR_TYPE(GameBoost_MatchDamage, DamageBoost) {
    TSR_FIELD(colors).Key("Colors");
    TSR_FIELD(protect).Key("Protect");
}

TSR_TYPE(GameBoost_DamageCharacter, DamageBoost) {
    TSR_FIELD(characterCategories).Key("CharacterCategories");
}

TSR_TYPE(GameBoost_CategoryOutgoingDamage, DamageBoost) {
    TSR_FIELD(characterCategories).Key("CharacterCategories");
}

TSR_TYPE(GameBoost_CritMultiplier, GameBoost) {
    TSR_FIELD(critModifier).Key("CritModifier");
}

TSR_TYPE(GameBoost_EventPoints, GameBoost) {
    TSR_FIELD(pointsModification).Key("PointsModification");
}

std::string GameBoost_StartingAP::ReplaceStringTokens(std::string text, int stackSize) const {
    // The index is the entry's position in APModifiers, so reordering the entries changes what
    // existing texts show. The closing brace in the token keeps index 1 from matching inside index
    // 10.
    for (int index = 0; index < Count(APModifiers); ++index) {
        const StartingAPEntry& entry = APModifiers[index];
        text = ReplaceAll(text, IndexedToken("APCOLOR", index), ColorName(entry.APColor));
        text = ReplaceAll(text, IndexedToken("APCOUNT", index), std::to_string(entry.APCount * stackSize));
    }
    return text;
}

void GameBoost_StartingAP::OnActivate(Team* owningTeam, int stackSize) const {
    if (!owningTeam) {
        return;
    }
    for (const StartingAPEntry& entry : APModifiers) {
        // Adds to the AP the team has now, and a negative count takes AP away. With 2 AP, a count
        // of -3 and two stacks, 2 - 6 gives -4, which is stored as 0. The value is read again for
        // each entry, so entries of the same colour build on one another.
        const int charge = owningTeam->GetTeamActionPointsForColor(entry.APColor) + stackSize * entry.APCount;
        owningTeam->SetTeamActionPointsForColor(entry.APColor, std::max(charge, 0), false, true);
    }
}

std::string DamageBoost::ReplaceStringTokens(std::string text, int stackSize) const {
    return ReplaceAll(text, "${DAMAGEPCT}", Percent(damageModificationFactor, stackSize));
}

// Scales the factor by the stacks, cuts off the fraction, then applies the least amount, which is
// not scaled. A factor of 0.25 with three stacks on 50 damage gives 37.5, so 37; a least amount of
// 40 would raise that to 40. A negative factor has an effect only if the least amount is negative
// too.
int DamageBoost::Delta(int baseDamage, int stackSize) const {
    const float factor = damageModificationFactor * static_cast<float>(stackSize);
    return std::max(minDamageModification, TruncateToInt(factor * static_cast<float>(baseDamage)));
}

std::string GameBoost_MatchDamage::ReplaceStringTokens(std::string text, int stackSize) const {
    text = DamageBoost::ReplaceStringTokens(std::move(text), stackSize);
    for (int index = 0; index < Count(colors); ++index) {
        text = ReplaceAll(text, IndexedToken("COLOR", index), ColorName(colors[index]));
    }
    return text;
}

int GameBoost_MatchDamage::GetDamageDelta(ColorType matchColor, int baseDamage, bool myTeamDealingDamage,
                                          int stackSize) const {
    // A protecting boost acts when the other team deals the damage, a strengthening one when its
    // own team does, so equal flags mean that it does not apply. No listed colour means no effect.
    if (protect == myTeamDealingDamage || !ListExtension::Contains(colors, matchColor)) {
        return 0;
    }
    // Delta is worked out as a positive amount and then negated for protection: 0.25 on 200 damage
    // gives -50. The least amount is therefore a least reduction here.
    return protect ? -Delta(baseDamage, stackSize) : Delta(baseDamage, stackSize);
}

int GameBoost_DamageCharacter::GetDamageDeltaAgainstCharacter(const Character* target, int baseDamage,
                                                              int stackSize) const {
    return IsInAny(target, characterCategories) ? Delta(baseDamage, stackSize) : 0;
}

int GameBoost_CategoryOutgoingDamage::GetDamageDeltaFromCharacter(const Character* dealer, int baseDamage,
                                                                  int stackSize) const {
    return IsInAny(dealer, characterCategories) ? Delta(baseDamage, stackSize) : 0;
}

std::string GameBoost_CritMultiplier::ReplaceStringTokens(std::string text, int stackSize) const {
    // The percentage is rounded for each stack, while the multiplier below is scaled unrounded:
    // 0.126 with two stacks gives 26 here and 0.252 there.
    text = ReplaceAll(text, "${CRITPCT}", Percent(critModifier, stackSize));
    // As the language writes a fraction: "0.5" in English, "0,5" in French.
    return ReplaceAll(text, "${CRITMULTCHANGE}",
                      LocalizationManager::FormatDecimal(critModifier * static_cast<float>(stackSize), 3, true));
}

std::string GameBoost_EventPoints::ReplaceStringTokens(std::string text, int stackSize) const {
    // Scales by stacks for the text only; GetPointsModifier returns the factor of a single stack.
    return ReplaceAll(text, "${POINTSPCT}", Percent(pointsModification, stackSize));
}

}  // namespace tsr
