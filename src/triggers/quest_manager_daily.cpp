/*
 * Rebuilds the day's quests from the player's record after loading, decides by the server clock
 * when the day is over, and picks the set for the next one. A renewal empties the live table, then
 * either takes up a day already played or fills the day in two passes: a rotating pick for the
 * guaranteed slots, then weighted random draws up to the configured count. Both passes share one
 * list of chosen ids, so no id is handed out twice, and both make their quests through
 * PrepareDailyQuest.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "core/routines/threading_utility.h"
#include "engine/base/checked.h"
#include "engine/routines/wait.h"
#include "engine/scene/random.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/quest_manager.h"
#include "triggers/quest_manager_state.h"

namespace tsr {

namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Scales a draw by the total: a draw of 0.25 with a total of 8 gives 2.
float DrawBetweenZeroAnd(float total) {
    const float value = QuestManager::randomValue ? QuestManager::randomValue() : engine::Random::Rules().Value();
    return value * total;
}

}  // namespace

Routine QuestManager::RestoreDailyQuests() {
    const int count = Deref(questHolder).DailyQuestData.Count();
    ThreadingUtility::FrameBudget budget;
    for (int i = 0; i < count; ++i) {
        co_await budget.Pace();
        // Moves the loading progress from 0.25 to 0.8: with 4 templates the first gives 0.25 +
        // 0.55 * 0.25 = 0.3875, and the last gives 0.8.
        loadDataProgress = 0.25f + 0.55f * std::min(1.0f, static_cast<float>(i + 1) / static_cast<float>(count));
        RestoreDailyQuest(i);
    }
    // Comes after the restore because a renewal reads the slots of the live quests; without them
    // each guaranteed slot would start again from its first candidate.
    CheckAndRefreshDailyQuests();
}

void QuestManager::RestoreDailyQuest(int index) {
    const auto& [hashedId, questTemplate] = Deref(questHolder).DailyQuestData.PairAt(index);
    const std::string id = hashedId.ToString();
    if (IsQuestForceDisabled(QuestType::Daily, id) || !CurrentPlayer().dailyQuests.ContainsKey(id) || !questTemplate) {
        return;
    }
    const std::shared_ptr<QuestData> quest =
        CreateQuest(QuestType::Daily, id, questTemplate->Type(), questTemplate.Value);
    if (!quest) {
        return;
    }
    PlayerDailyQuestData().Add(id, quest);
    quest->CheckIfComplete();
    // A quest that is already complete is put back in the table but not activated again.
    if (!quest->IsComplete()) {
        quest->ActivateQuest();
    }
    // The slot is found from the configuration, so that the next renewal can carry on the rotation
    // from this quest.
    quest->SetPermanentDailySlot(FindPermanentSlot(id));
}

// The quests held are the running day's while the clock stands within the day that their renewal ends; a clock moved
// either way out of it renews them to the day that it stands in, at once.
void QuestManager::CheckAndRefreshDailyQuests() {
    if (Deref(questHolder).questSettings.GetQuestTypeStatus(QuestType::Daily) != QuestTypeStatus::Available) {
        return;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    const DateTime ends = CurrentPlayer().GetNextDailyQuestResetTime();
    // With an end of 10:00 on the 5th, the day runs from 10:00 on the 4th. At exactly 10:00 on the
    // 5th the end counts as reached, but the calculated reset is still that same moment, so the
    // last test holds the renewal back until the clock has passed it.
    if ((ends.AddDays(-1) > now || ends <= now) && ends != CalculateNextDailyQuestResetTime()) {
        RefreshDailyQuests();
    }
}

DateTime QuestManager::CalculateNextDailyQuestResetTime() const {
    const DateTime now = GameClient::GetCurrentServerTime();
    DateTime candidate =
        (now.Date() + TimeSpan::FromHours(Deref(questHolder).dailyQuestConfig.RefreshHoursUTC)).WithKind(now.Kind());
    // With a refresh hour of 10, both 09:00 and 10:00 sharp give 10:00 today, and 10:01 gives
    // 10:00 tomorrow.
    if (now > candidate) {
        candidate = candidate.AddDays(1);
    }
    return candidate;
}

void QuestManager::RefreshDailyQuests() {
    // The snapshot outlives the clearing of the table: the guaranteed pass needs the old quests to
    // know what each slot held last.
    const std::vector<std::shared_ptr<QuestData>> previous = QuestManagerState::Snapshot(PlayerDailyQuestData());
    for (const std::shared_ptr<QuestData>& quest : previous) {
        quest->DeactivateQuest();
    }
    PlayerDailyQuestData().Clear();
    // A day played already (the clock put back into it, or come to a day played while it stood ahead) goes on with
    // its own quests, their progress and claims.
    if (CurrentPlayer().TakeUpDailyQuestsOfTheDay(GameClient::GetCurrentServerTime(),
                                                  CalculateNextDailyQuestResetTime())) {
        // Walking all templates rebuilds just the day's quests, since RestoreDailyQuest passes
        // over an id that the record does not hold.
        for (int i = 0; i < Deref(questHolder).DailyQuestData.Count(); ++i) {
            RestoreDailyQuest(i);
        }
        UIManager::BroadcastEvent("OnQuestTimedReset");
        return;
    }
    std::vector<std::string> chosen;
    const int count = SelectGuaranteedDailyQuests(chosen, 0, previous);
    if (count < Deref(questHolder).dailyQuestConfig.DailyQuestCount) {
        SelectRandomDailyQuests(chosen, count);
    }
    UIManager::BroadcastEvent("OnQuestTimedReset");
}

// Fills each slot with the candidate that follows the slot's last one, wrapping round its list. It
// returns the count given plus the picks made, for the random pass to go on from.
int QuestManager::SelectGuaranteedDailyQuests(std::vector<std::string>& chosen, int count,
                                              const std::vector<std::shared_ptr<QuestData>>& previous) {
    const DailyQuestConfig& config = Deref(questHolder).dailyQuestConfig;
    const std::vector<std::vector<std::string>>& slots = config.GetGuaranteedDailyQuests();
    const int slotCount = static_cast<int>(slots.size());
    std::vector<std::string> last(slots.size());
    for (const std::shared_ptr<QuestData>& quest : previous) {
        const int slot = quest->GetPermanentDailySlot();
        // Quests of the random pass carry slot -1 and say nothing about the rotation.
        if (slot >= 0 && slot < slotCount) {
            last[static_cast<size_t>(slot)] = quest->GetID();
        }
    }
    for (int j = 0; j < slotCount; ++j) {
        const std::vector<std::string>& candidates = At(slots, j);
        const int m = static_cast<int>(candidates.size());
        const auto found = std::ranges::find(candidates, At(last, j));
        const int position =
            At(last, j).empty() || found == candidates.end() ? -1 : static_cast<int>(found - candidates.begin());
        // With candidates A, B, C and B held last, position is 1 and the tries run C, A, B, so a
        // quest repeats only when no other fits. With no last quest, position is -1 and the tries
        // start at A.
        for (int t = 1; t <= m; ++t) {
            const std::string& candidate = At(candidates, ((position + t) % m + m) % m);
            if (Contains(chosen, candidate) || IsQuestForceDisabled(QuestType::Daily, candidate)) {
                continue;
            }
            // A template whose conditions content gave as null is never handed out.
            const RefPointer<QuestData>& questTemplate = Deref(questHolder->DailyQuestData.Lookup(HString(candidate)));
            if (!questTemplate->unlockConditions ||
                !QuestData::CheckQuestConditionsBeforeInitialization(candidate, QuestType::Daily,
                                                                     *questTemplate->unlockConditions)) {
                continue;
            }
            chosen.push_back(candidate);
            ++count;
            PrepareDailyQuest(candidate, j);
            break;
        }
        // Later slots get nothing once the day is full. A slot without a fitting candidate stays
        // empty, and the random pass fills its place.
        if (count >= config.DailyQuestCount) {
            break;
        }
    }
    return count;
}

int QuestManager::SelectRandomDailyQuests(std::vector<std::string>& chosen, int count) {
    const DailyQuestConfig& config = Deref(questHolder).dailyQuestConfig;
    const DateTime now = GameClient::GetCurrentServerTime();
    SerializableDictionary<std::string, double> weights;
    SerializableDictionary<std::string, int> days;
    int maxDays = 0;
    for (const auto& [id, baseWeight] : config.GetRandomDailyQuestWeights()) {
        const RefPointer<QuestData>* questTemplate = questHolder->DailyQuestData.Lookup(HString(id));
        if (Contains(chosen, id) || !questTemplate || !*questTemplate || !(*questTemplate)->unlockConditions ||
            IsQuestForceDisabled(QuestType::Daily, id)) {
            continue;
        }
        if (!QuestData::CheckQuestConditionsBeforeInitialization(id, QuestType::Daily,
                                                                 *(*questTemplate)->unlockConditions)) {
            continue;
        }
        const std::optional<QuestPermanentRecord> record =
            CurrentPlayer().GetQuestPermanentRecord(QuestType::Daily, id);
        // Zero ticks stand for no creation time, so such a quest is weighted as one never handed
        // out.
        if (record && record->LastCreatedTime.Ticks() != 0) {
            // Rounds to the nearest whole day: 1.4 days count as 1, and 2.5 as 3.
            const int d = static_cast<int>(std::floor((now - record->LastCreatedTime).TotalDays() + 0.5));
            days.Overwrite(id, d);
            maxDays = std::max(maxDays, d);
        }
        weights.Overwrite(id, baseWeight);
    }
    std::vector<std::string> ids;
    std::vector<double> w;
    double total = 0;
    for (const auto& [id, base] : weights) {
        // A quest never handed out counts as twice the longest wait found. With a base of 2, a
        // modifier of 0.5 and a longest wait of 5 days, it gets 2 * (0.5 * 9 + 1) = 11, while one
        // handed out a day ago keeps its base of 2.
        const int d = days.ContainsKey(id) ? days[id] : 2 * maxDays;
        const double weight = base * (config.GetDaysAgoModifier() * (d - 1) + 1);
        ids.push_back(id);
        w.push_back(weight);
        total += weight;
    }
    while (count < config.DailyQuestCount && !ids.empty()) {
        float r = DrawBetweenZeroAnd(static_cast<float>(total));
        size_t i = 0;
        // Weights 2, 3, 5 and a draw of 4: the first takes 2 off, the remaining 2 is below 3, so
        // the second is picked. The bound leaves the last entry to take a draw at the very top or
        // a rounding remainder.
        while (i < ids.size() - 1 && r >= w[i]) {
            r -= static_cast<float>(w[i]);
            ++i;
        }
        const std::string id = ids[i];
        chosen.push_back(id);
        PrepareDailyQuest(id, -1);
        // The pick leaves the lists and the total together, so the next draw spans just the
        // weights that remain.
        total -= w[i];
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
        ++count;
    }
    return count;
}

// The slot stored here is what the next renewal reads to rotate; -1 marks a quest of the random
// pass.
void QuestManager::PrepareDailyQuest(const std::string& questId, int slot) {
    const RefPointer<QuestData>& questTemplate = Deref(Deref(questHolder).DailyQuestData.Lookup(HString(questId)));
    const std::shared_ptr<QuestData> quest =
        CreateQuest(QuestType::Daily, questId, questTemplate->Type(), questTemplate.Value);
    if (!quest) {
        return;
    }
    PlayerDailyQuestData().Add(questId, quest);
    quest->SetPermanentDailySlot(slot);
    quest->CheckIfComplete();
    quest->ActivateQuest();
}

// The first slot that lists the id wins; -1 means that no slot does.
int QuestManager::FindPermanentSlot(std::string_view questId) const {
    const std::vector<std::vector<std::string>>& slots = Deref(questHolder).dailyQuestConfig.GetGuaranteedDailyQuests();
    for (size_t j = 0; j < slots.size(); ++j) {
        if (std::ranges::find(slots[j], questId) != slots[j].end()) {
            return static_cast<int>(j);
        }
    }
    return -1;
}

}  // namespace tsr
