/*
 * Reads the operation's schedule and phase replies, and makes texts from them. The phase arrives
 * as a string and becomes an enum once the object has been read; the rule for choosing a buff and
 * the printed form work from that enum. The buff texts build on each other: the ability's name and
 * description and the affiliation's name are looked up separately, then put together into one
 * localised description.
 */
#include "net/war/operation_schedule.h"

#include <fmt/format.h>

#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "rewards/reward_spec.h"

namespace tsr {
namespace {

// Compares the whole text, case included: "REWARD" gives Reward, while "reward" or an empty string
// is logged and gives None. A new phase needs a row here as well as in the enum.
AVAOperationPhase ParsePhase(std::string_view text) {
    using enum AVAOperationPhase;
    constexpr std::pair<std::string_view, AVAOperationPhase> kPhases[] = {{"OPT_IN", OptIn},
                                                                          {"OFFENSIVE", Offensive},
                                                                          {"REWARD", Reward},
                                                                          {"COOLDOWN", Cooldown},
                                                                          {"COMPLETE", Complete}};
    for (const auto& [name, phase] : kPhases) {
        if (name == text) {
            return phase;
        }
    }
    Log::Info("Couldn't parse AvA operation phase '{}'", text);
    return None;
}

}  // namespace

TSR_ENUM(AVAOperationPhase, None, OptIn, Offensive, Reward, Cooldown, Complete);

TSR_TYPE(Offensive) {
    TSR_FIELD(currentPhase).Key("current_phase");
    TSR_FIELD(endsAtUTC).Key("ends_at");
    TSR_FIELD(engagementCount).Key("engagement_count");
}

// leaderboardType is not among the fields, so reading a schedule leaves it at kEventId.
TSR_TYPE(OperationSchedule) {
    TSR_FIELD(id);
    TSR_FIELD(operationId).Key("operation_id");
    TSR_FIELD(_currentPhase).Key("current_phase");
    TSR_FIELD(endsAtUTC).Key("ends_at");
    TSR_FIELD(offensiveCount).Key("offensive_count");
    TSR_FIELD(opponentAllianceGUID).Key("opponent");
    TSR_FIELD(opponentAllianceName).Key("opponent_name");
    TSR_FIELD(buff);
    TSR_FIELD(affiliation);
    TSR_FIELD(currentOffensive).Key("current_offensive");
    TSR_FIELD(totalOffensives).Key("total_offensives");
    TSR_FIELD(totalEngagements).Key("total_engagements");
    TSR_FIELD(playerRewards).Key("player_rewards");
    TSR_FIELD(allianceRewards).Key("alliance_rewards");
    TSR_FIELD(offensiveRank).Key("offensive_rank");
    TSR_FIELD(operationRank).Key("operation_rank");
    TSR_FIELD(optInState).Key("opt_in_state");
    // Runs after the fields are read, since it needs _currentPhase filled. Code that sets
    // _currentPhase by hand must set currentPhase too, as nothing else keeps them in step.
    type.AfterRead([](OperationSchedule& schedule) { schedule.currentPhase = ParsePhase(schedule._currentPhase); });
}

TSR_TYPE(OperationResult, AvARequestResult) {
    TSR_FIELD(body);
}

namespace war {

TSR_TYPE(Phase) {
    TSR_FIELD(phaseName).Key("phase");
    TSR_FIELD(endTime).Key("end_Time");
}

}  // namespace war

// Lists success itself because PhaseResult doesn't derive from AvARequestResult; it carries
// details in place of a message.
TSR_TYPE(PhaseResult) {
    TSR_FIELD(success);
    TSR_FIELD(body);
    TSR_FIELD(details);
}

std::string Offensive::ToString() const {
    // Doubled braces print as single ones. The phase is printed as the server sent it, as an
    // offensive has no enum for it.
    return fmt::format("{{ current phase: {}; ends at: {} (UTC) / {} (local), engagement count: {} }}", currentPhase,
                       endsAtUTC.ToString(), endsAtLocal().ToString(), engagementCount);
}

std::string OperationSchedule::ToString() const {
    return fmt::format("{{ id: {}, current phase: {}, ends at: {} (UTC) / {} (local), current offensive: {} }}", id,
                       EnumName(currentPhase), endsAtUTC.ToString(), endsAtLocal().ToString(),
                       currentOffensive ? currentOffensive->ToString() : "");
}

// The rank is tested for presence before its standing is read, so an operation without a rank
// gives false. An admin in the Reward phase may choose with standing 1, but not with standing 2.
bool OperationSchedule::CanAllianceMemberSelectNewBuff(bool isAdmin) const {
    return isAdmin && currentPhase == AVAOperationPhase::Reward && operationRank && operationRank->standing == 1;
}

OperationSchedule::BuffText OperationSchedule::GetActiveBuffEffectTextLocalised() const {
    const CharacterManager* characters = CharacterManager::GetInstance();
    // A missing manager and an unknown character end alike, with both texts empty.
    const CharacterBaseData* definition = characters ? characters->TryGetData(HString(buff)) : nullptr;
    if (!definition) {
        return {};
    }
    // The levels are fixed, so the description doesn't follow the level of the player's own copy
    // of the character.
    return {definition->GetNthAbilitySlotDefaultLocName(0),
            definition->GetNthAbilitySlotLocDesc(0, /*xpLevel=*/1, /*upgradeLevel=*/0, /*abilitySet=*/0,
                                                 /*downLevelScale=*/1)};
}

std::string OperationSchedule::GetActiveBuffAffiliationTextLocalised() const {
    // Strips tags but keeps what stands between them: "<b>Name</b>" becomes "Name". The pattern is
    // static, so it is built once and not on each call.
    static const Regex kMarkup("(<[^>]+>)");
    return affiliation.empty()
               ? ""
               : kMarkup.Replace(LocalizationManager::Localize("UI_CharacterVisibleCategory_" + affiliation), "");
}

std::string OperationSchedule::ReplaceTokenWithBuffDescription(std::string_view text, std::string_view tokenToReplace,
                                                               std::string_view formatToken) const {
    // Text without the token comes back unchanged, before any buff or localisation lookup is made.
    if (!Contains(text, tokenToReplace)) {
        return std::string(text);
    }
    const BuffText buffText = GetActiveBuffEffectTextLocalised();
    // An unknown buff still replaces the token: the format's own words remain, with empty text for
    // the buff's name and description. Every occurrence of the token gets the same description.
    const std::string description = LocalizationManager::LocalizeAndReplace(
        formatToken, "${BuffName}", buffText.name, "${BuffDesc}", buffText.description, "${AffiliationName}",
        GetActiveBuffAffiliationTextLocalised());
    return ReplaceAll(text, tokenToReplace, description);
}

}  // namespace tsr
