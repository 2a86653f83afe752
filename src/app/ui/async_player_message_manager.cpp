#include "app/ui/async_player_message_manager.h"

#include <array>
#include <utility>

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "content/records/untold_refusal.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/text/scripts.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(AsyncPlayerMessageManager, Component) {}

namespace {

// The screens over which a refusal is not told: the loading, a battle and its story, and a reboot.
constexpr std::array kScreensWithoutMessages = {"",
                                                "Awake",
                                                "Empty",
                                                "Splash",
                                                "GamePatcher",
                                                "SoftReboot",
                                                "PreBattleDialogue",
                                                "GameBoard",
                                                "PostBattleDialogue"};
// The machines above the screens that must stand idle for a refusal to be told: it never covers a question.
constexpr std::array kMachinesAskingNothing = {UIMachine::kSystemErrors, UIMachine::kHelpAndTutorial,
                                               UIMachine::kDialogs, UIMachine::kInterstitialIAP,
                                               UIMachine::kPlayerXPUI};

const std::vector<UntoldRefusal>* UntoldRefusals() {
    const PlayerData* player = CurrentPlayerOrNull();
    return player ? &player->GetUntoldRefusals() : nullptr;
}

std::string Price(const UntoldRefusal& refusal) {
    std::string price;
    const auto add = [&price](std::string_view token, int64_t amount) {
        if (amount <= 0) {
            return;
        }
        const std::string part =
            LocalizationManager::LocalizeAndReplace(token, "${Amount}", LocalizationManager::FormatNumber(amount));
        price = price.empty() ? part
                              : LocalizationManager::Replace(
                                    LocalizationManager::Replace(LocalizationManager::Localize("UI_SpendRefused_And"),
                                                                 "${First}", price),
                                    "${Second}", part);
    };
    add("UI_SpendRefused_Orix", refusal.orix);
    add("UI_SpendRefused_HeroPoints", refusal.heroPoints);
    return price;
}

std::string HeroName(int64_t instanceId) {
    const ComicManager* comics = ComicManager::GetInstance();
    const std::shared_ptr<ComicCharacter> comic = comics ? comics->GetCharacterComic(instanceId) : nullptr;
    const std::shared_ptr<CharacterProgressData> hero = comic ? comic->GetCharacterProgressData() : nullptr;
    const CharacterBaseData* definition = hero ? hero->BaseCharacterData() : nullptr;
    return definition ? definition->GetLocalizedName() : std::string();
}

std::string CoverName(const std::string& comicId) {
    const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
    return comic ? comic->GetLocalizedName() : std::string();
}

}  // namespace

PlayerMessage AsyncPlayerMessageManager::Describe(const UntoldRefusal& refusal) {
    // Each spend's title and sentence, by what the request says it was spent on.
    struct Texts {
        std::string_view spentOn;
        std::string_view title;
        std::string_view body;
    };
    static constexpr std::array kTexts = {
        Texts{"create_alliance", "UI_SpendRefused_Create_Title", "UI_SpendRefused_Create_Body"},
        Texts{"upgrade_alliance", "UI_SpendRefused_Upgrade_Title", "UI_SpendRefused_Upgrade_Body"},
        Texts{"shield", "UI_ShieldPurchase_GivenBack_Title", "UI_ShieldPurchase_GivenBack_Body"},
        Texts{"ava_resolve", "UI_SpendRefused_Resolve_Title", "UI_SpendRefused_Resolve_Body"},
        Texts{"team_up_donation", "UI_TeamUpDonatePopup_DonationFailedTitle", "UI_SpendRefused_TeamUp_Body"},
        Texts{"rewards_cache_expired_sale_undone", "UI_ExpiredSaleUndone_Title", "UI_ExpiredSaleUndone_Body"},
    };
    const auto found = std::ranges::find(kTexts, refusal.spentOn, &Texts::spentOn);
    const Texts& texts = found == kTexts.end() ? Texts{{}, "UI_SpendRefused_Title", "UI_SpendRefused_Body"} : *found;
    // A name that a player typed keeps its own direction in the sentence.
    const std::string subject = refusal.instanceId != 0    ? HeroName(refusal.instanceId)
                                : !refusal.comicId.empty() ? CoverName(refusal.comicId)
                                                           : engine::Isolate(refusal.subject);
    std::string body = LocalizationManager::LocalizeAndReplace(texts.body, "${Price}", Price(refusal));
    body = LocalizationManager::Replace(body, "${Name}", subject);
    return {.title = LocalizationManager::Localize(texts.title), .subtitle = {}, .message = std::move(body)};
}

void AsyncPlayerMessageManager::EnqueueMessage(PlayerMessage message) {
    messages.push_back(std::move(message));
}

bool AsyncPlayerMessageManager::HasMessages() const {
    const std::vector<UntoldRefusal>* refusals = UntoldRefusals();
    return !messages.empty() || (refusals && !refusals->empty());
}

PlayerMessage AsyncPlayerMessageManager::GetNextMessage() {
    gaveRefusal = false;
    if (!messages.empty()) {
        return messages.front();
    }
    const std::vector<UntoldRefusal>* refusals = UntoldRefusals();
    if (!refusals || refusals->empty()) {
        ThrowMisuse("There is no player message to show");
    }
    gaveRefusal = true;
    return Describe(refusals->front());
}

void AsyncPlayerMessageManager::PopMessage() {
    if (!std::exchange(gaveRefusal, false)) {
        if (!messages.empty()) {
            messages.pop_front();
        }
        return;
    }
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->DropToldRefusal();
    }
}

bool AsyncPlayerMessageManager::TryShowMessage() {
    const PlayerData* player = CurrentPlayerOrNull();
    if (!HasMessages() || !player) {
        return false;
    }
    // A refusal is told to whoever paid, the tutorial finished or not.
    const std::vector<UntoldRefusal>& refusals = player->GetUntoldRefusals();
    if (!refusals.empty() && messages.empty()) {
        return Show();
    }
    if (!player->IsFeatureUnlocked(KelmFeature::Campaign) || !player->IsOldFTUEFinished()) {
        return false;
    }
    return Show();
}

bool AsyncPlayerMessageManager::Show() {
    const GameStateData* state = GameStateData::GetInstance();
    if (state && state->UIMessagePopupDisplayingMessage.value_or(false)) {
        return false;
    }
    UIManager::TriggerTransition("MessagePopup");
    return true;
}

void AsyncPlayerMessageManager::Update() {
    // The screens' own messages wait for the menu or the map, which show them in their turn; a refusal shows anywhere.
    const std::vector<UntoldRefusal>* refusals = UntoldRefusals();
    if (!refusals || refusals->empty() || UIManager::HasPendingTransitions()) {
        return;
    }
    const std::string screen = UIManager::GetStateMachineCurrentStateId(UIMachine::kGameScreens);
    if (std::ranges::find(kScreensWithoutMessages, screen) != kScreensWithoutMessages.end() ||
        UIManager::GetCondition(UICondition::kAtGameBoard)) {
        return;
    }
    for (const char* machine : kMachinesAskingNothing) {
        if (UIManager::GetStateMachineCurrentStateId(machine) != "Empty") {
            return;
        }
    }
    // The queue's messages keep their turn on the menu and the map.
    if (messages.empty()) {
        Show();
    }
}

}  // namespace tsr
