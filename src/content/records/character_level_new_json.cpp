/*
 * Maps a character's level tuning to its content keys, and does not resolve templates or apply
 * multipliers. Apart from MaxHP, each stat can be written in two forms: curves under its own name,
 * or the name of a template under a key that starts with Template. XP and the currency sale
 * results follow the same split with plain lists. The keys are the format of the written data, so
 * they must stay as they are even if a member is renamed.
 */
#include "content/records/character_level_new_json.h"

#include "engine/reflect/describe.h"

namespace tsr {

// Used as a nested record by the sellResultItemComic field below. Its count is a list, which the
// key CountPerLevel makes plain.
TSR_TYPE(SellResultItemComicLevelConfig) {
    TSR_FIELD(count).Key("CountPerLevel");
    TSR_FIELD(id).Key("ComicId");
}

TSR_TYPE(CharacterLevelNewJson) {
    TSR_FIELD(strengthWhite).Key("StrengthWhite");
    TSR_FIELD(strengthRed).Key("StrengthRed");
    TSR_FIELD(strengthBlue).Key("StrengthBlue");
    TSR_FIELD(strengthGreen).Key("StrengthGreen");
    TSR_FIELD(strengthPurple).Key("StrengthPurple");
    TSR_FIELD(strengthBlack).Key("StrengthBlack");
    TSR_FIELD(resourcefulness).Key("Resourcefulness");
    TSR_FIELD(precision).Key("Precision");
    TSR_FIELD(healthFactor).Key("HealthFactor");
    TSR_FIELD(matchDamageFactor).Key("MatchDamageFactor");
    TSR_FIELD(abilityDamageFactor).Key("AbilityDamageFactor");
    TSR_FIELD(effectiveLevel).Key("EffectiveLevel");
    TSR_FIELD(xpNeededForLevel).Key("XPNeededForLevel");
    TSR_FIELD(maxLevel).Key("MaxLevel");
    TSR_FIELD(templateStrengthWhite).Key("TemplateStrengthWhite");
    // The key has a Template prefix that the member name lacks, because the number scales the
    // template. The other multipliers follow the same pattern.
    TSR_FIELD(strengthWhiteMultiplier).Key("TemplateStrengthWhiteMultiplier");
    TSR_FIELD(templateStrengthRed).Key("TemplateStrengthRed");
    TSR_FIELD(strengthRedMultiplier).Key("TemplateStrengthRedMultiplier");
    TSR_FIELD(templateStrengthBlue).Key("TemplateStrengthBlue");
    TSR_FIELD(strengthBlueMultiplier).Key("TemplateStrengthBlueMultiplier");
    TSR_FIELD(templateStrengthGreen).Key("TemplateStrengthGreen");
    TSR_FIELD(strengthGreenMultiplier).Key("TemplateStrengthGreenMultiplier");
    TSR_FIELD(templateStrengthPurple).Key("TemplateStrengthPurple");
    TSR_FIELD(strengthPurpleMultiplier).Key("TemplateStrengthPurpleMultiplier");
    TSR_FIELD(templateStrengthBlack).Key("TemplateStrengthBlack");
    TSR_FIELD(strengthBlackMultiplier).Key("TemplateStrengthBlackMultiplier");
    TSR_FIELD(templateResourcefulness).Key("TemplateResourcefulness");
    TSR_FIELD(resourcefulnessMultiplier).Key("TemplateResourcefulnessMultiplier");
    // Precision has a template but no multiplier. The same goes for the two minutes stats, the
    // effective level and the sale results.
    TSR_FIELD(templatePrecision).Key("TemplatePrecision");
    // The one stat here with curves but no template name.
    TSR_FIELD(maxHP).Key("MaxHP");
    TSR_FIELD(templateMinutesForFullHealthRecovery).Key("TemplateMinutesForFullHealthRecovery");
    TSR_FIELD(minutesForFullHealthRecovery).Key("MinutesForFullHealthRecovery");
    TSR_FIELD(templateMinutesUntilOffPatrol).Key("TemplateMinutesUntilOffPatrol");
    TSR_FIELD(minutesUntilOffPatrol).Key("MinutesUntilOffPatrol");
    // The sale results for Orix and the three kinds of points each have a template name here and a
    // list of their own under a SellResult key further down.
    TSR_FIELD(templateSellResultOrix).Key("TemplateSellResultOrix");
    TSR_FIELD(templateHealthFactor).Key("TemplateHealthFactor");
    TSR_FIELD(templateMatchDamageFactor).Key("TemplateMatchDamageFactor");
    TSR_FIELD(templateAbilityDamageFactor).Key("TemplateAbilityDamageFactor");
    TSR_FIELD(templateXPNeededForLevel).Key("TemplateXPNeededForLevel");
    TSR_FIELD(xpNeededForLevelMultiplier).Key("TemplateXPNeededForLevelMultiplier");
    TSR_FIELD(templateSellResultHeroPoints).Key("TemplateSellResultHeroPoints");
    TSR_FIELD(templateSellResultCommandPoints).Key("TemplateSellResultCommandPoints");
    TSR_FIELD(templateSellResultSupportPoints).Key("TemplateSellResultSupportPoints");
    TSR_FIELD(sellResultOrix).Key("SellResultOrix");
    TSR_FIELD(sellResultHeroPoints).Key("SellResultHeroPoints");
    TSR_FIELD(sellResultCommandPoints).Key("SellResultCommandPoints");
    TSR_FIELD(sellResultSupportPoints).Key("SellResultSupportPoints");
    TSR_FIELD(sellResultItemComic).Key("SellResultItemComic");
    // The key drops the Temp ending of the member. The field is a list of enums, and the converter
    // is still the one used for single enum fields.
    TSR_FIELD(orderedColorStrengthsTemp).Key("OrderedColorStrengths").With(EnumConverter());
    // These three multipliers stand apart from their template names, which come earlier under the
    // same stems. A new factor stat needs entries in all three places: curves, template and
    // multiplier.
    TSR_FIELD(abilityDamageFactorMultiplier).Key("TemplateAbilityDamageFactorMultiplier");
    TSR_FIELD(matchDamageFactorMultiplier).Key("TemplateMatchDamageFactorMultiplier");
    TSR_FIELD(healthFactorMultiplier).Key("TemplateHealthFactorMultiplier");
    // Pairs with the effectiveLevel curves near the top.
    TSR_FIELD(templateEffectiveLevel).Key("TemplateEffectiveLevel");
}

}  // namespace tsr
