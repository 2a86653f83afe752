/*
 * Shows the shards that a comic pack gave, jackpot first and then bonus, and closes when the
 * player claims them. `ShardsSummary::OnLoad` resets the view and then calls the logic's `OnLoad`,
 * which reads the pack data and calls back into the view to add the sections. Each added cover
 * gets its own routine, whose delay grows with the shared `scrollerObjectCount`, so the covers
 * appear one after another. `comicContainers` and `shownCovers` run in parallel, and one index
 * serves both. Claiming plays the closing animation, and its end triggers the transition.
 */
#include "screens/rewards/shards_summary.h"

#include <utility>

#include "app/fx/fx_manager.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/pools/template_pool.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_manager.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(UIShardsSummary, Window) {}

TSR_TYPE(ShardsSummary, UIShardsSummary) {
    TSR_FIELD(top).Clips("ClaimAllAnimIn ClaimAllAnimOut");
    TSR_FIELD(jackpotContainerAnim).Clips("AnimIn");
    TSR_FIELD(panelArt).Clips("Default JackpotRegular JackpotHighTier");
    TSR_FIELD(jackpotContainerAnimContainer).Clips("Default JackpotRegular JackpotHighTier");
    TSR_FIELDS(btnClaim, btnClaimLabel, backgroundElementsWithJackpotFrames, jackpotContainerAnimContainerTxt,
               comicContainerTemplate, claimAllContainer, normalShardsContainer, txtSubHead, claimJackpotContainer);
    TSR_METHOD(OnClaimClicked);
    TSR_METHOD(ComicSelected);
}

namespace {

constexpr char kShardsClaimToken[] = "UI_SupportUnlockYouGotPopup_Claim";

void AttachFx(Transform* parent, std::string_view fxId) {
    // Does nothing without an effects manager or a parent, so callers can pass the result of
    // `FxAnchor` unchecked, even when no anchor was found.
    if (FXManager* effects = FXManager::Inst().Get(); effects && parent) {
        effects->AddChildFx(parent, fxId, 0, 0, FxFlags::None);
    }
}

Transform* FxAnchor(Transform* parent) {
    return parent ? parent->Find("mcFxAnchor") : nullptr;
}

}  // namespace

// --- The logic ---

bool UIShardsSummary::UIShardsSummaryComparator(const ShardEntry& left, const ShardEntry& right) {
    // Unfinished sets come first, whatever their rarity: 3 of 10 shards goes before 10 of 10. Then
    // come lower rarity, smaller amount given and name. The instance ID settles what is left, so
    // two different entries of one list never tie.
    const ShardWidgetConfig& a = Deref(left.config).shardConfig;
    const ShardWidgetConfig& b = Deref(right.config).shardConfig;
    const bool aShort = a.shardProgressCount < a.shardsNeeded;
    const bool bShort = b.shardProgressCount < b.shardsNeeded;
    if (aShort != bShort) {
        return aShort;
    }
    if (a.rarity != b.rarity) {
        return a.rarity < b.rarity;
    }
    if (a.shardAmountGiven != b.shardAmountGiven) {
        return a.shardAmountGiven < b.shardAmountGiven;
    }
    if (const int byName = left.config->name.compare(right.config->name); byName != 0) {
        return byName < 0;
    }
    return left.instanceId < right.instanceId;
}

std::shared_ptr<ComicWidgetSmallConfig> UIShardsSummary::MakeShardConfig(std::string_view identifier, int count,
                                                                         bool jackpot) {
    const ShardType type =
        CharacterManager::IsSupportRecruitmentGroup(identifier) ? ShardType::Support : ShardType::Character;
    // The suffix keeps the two sections apart when they hold the same identifier: "X" becomes
    // "X_ShardsSummary_Jackpot" in one and "X_ShardsSummary_Reward" in the other.
    return std::make_shared<ComicWidgetSmallConfig>(
        type, identifier, count,
        std::string(identifier) + (jackpot ? "_ShardsSummary_Jackpot" : "_ShardsSummary_Reward"));
}

void UIShardsSummary::AddShards(const BoughtComicPack::Shards& shards, bool jackpot) {
    std::vector<ShardEntry> entries;
    // Numbers the entries from 0 in the order of the data, just as the comparator's last
    // tie-break; it doesn't reach the config, whose own ID is set to 0 below.
    int instanceId = 0;
    for (const auto& [identifier, count] : shards) {
        entries.push_back({MakeShardConfig(identifier, count, jackpot), instanceId++});
    }
    // Sorted before adding, because the order of the `AddShardComic` calls is the order in which
    // the covers are revealed.
    StableSort(entries, &UIShardsSummary::UIShardsSummaryComparator);
    for (ShardEntry& entry : entries) {
        entry.config->instanceID = 0;
        View().AddShardComic(entry.config, false);
    }
}

void UIShardsSummary::OnLoad() {
    Window::OnLoad();
    ComicPackManager& packs = Deref(ComicPackManager::GetInstance());
    // A copy: the data is cleared below.
    const PackBonusDisplayData data = packs.GetPackBonusDisplayData();
    const ComicPackOffer* offer = ComicPackManager::GetComicPackOffer(data.offerId);
    ShardsSummary& view = View();
    // An offer that can't be found leaves the subtitle empty.
    view.SetSubtitle(offer ? LocalizationManager::Localize(offer->titleKey.ToString()) : std::string());
    // The jackpot goes first to get the earlier delays. Without jackpot shards its container stays
    // hidden, as the view's `OnLoad` left it.
    if (!data.jackpotShards.IsEmpty()) {
        view.StartJackpotSection(data.jackpotCelebrationType);
        AddShards(data.jackpotShards, true);
        view.EndJackpotSection();
    }
    AddShards(data.bonusRewardShards, false);
    // Has to follow both sections, since it hides just the containers that exist by then.
    view.BeginAnimatingInShards();
    packs.ClearPackBonusDisplayData();
}

// --- The view ---

void ShardsSummary::OnCreate() {
    UIShardsSummary::OnCreate();
    // The template itself stays hidden; `AddShardComic` makes its covers from it.
    comicContainerTemplate->SetActive(false);
    btnClaim->AddListener(Action(this, &ShardsSummary::OnClaimClicked));
}

void ShardsSummary::OnLoad() {
    // All of this has to be reset before the base `OnLoad` at the end, which fills the view: a
    // later reset would set the counter and the jackpot frames back after they were used.
    scrollerObjectCount = 0;
    addingJackpotShards = false;
    animatingOut = false;
    SceneObjects::Show(claimJackpotContainer.Get(), false);
    SceneObjects::Show(jackpotContainerAnimContainer.Get(), false);
    jackpotCelebrationType = ComicPackJackpotCelebrationType::Regular;
    panelArt->GotoAndStopByLabel("Default");
    // The button stays off until `OnAnimInComplete`.
    btnClaim->SetInteractable(false);
    btnClaimLabel->SetText(LocalizationManager::Localize(kShardsClaimToken));
    if (AudioManager* audio = AudioManager::Inst().Get()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
    top->AddAnimationEvent("ClaimAllAnimIn", {this, &ShardsSummary::OnAnimInComplete}, 0.9f);
    top->AddAnimationEvent("ClaimAllAnimOut", {this, &ShardsSummary::OnAnimOutComplete}, 0.9f);
    top->GotoAndPlayByLabel("ClaimAllAnimIn");
    UIShardsSummary::OnLoad();
}

void ShardsSummary::OnReleasedToPool() {
    UIShardsSummary::OnReleasedToPool();
    // Both lists are emptied together to keep their indices matched. A reveal that still comes
    // afterwards finds its index out of range and does nothing.
    SceneObjects::ClearList(comicContainers);
    shownCovers.clear();
}

void ShardsSummary::OnBindingDown(std::string_view binding) {
    UIShardsSummary::OnBindingDown(binding);
    if (binding == "UI.Action" || binding == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        // Calls the handler directly, so the keys work even while the button is disabled.
        OnClaimClicked();
    }
}

void ShardsSummary::StartJackpotSection(ComicPackJackpotCelebrationType celebrationType) {
    jackpotCelebrationType = celebrationType;
    addingJackpotShards = true;
    SceneObjects::Show(claimJackpotContainer.Get(), true);
    // A celebration type other than these two gets the plain frame.
    const char* frame = celebrationType == ComicPackJackpotCelebrationType::Regular    ? "JackpotRegular"
                        : celebrationType == ComicPackJackpotCelebrationType::HighTier ? "JackpotHighTier"
                                                                                       : "Default";
    for (const Ref<SimpleAnimator>& element : backgroundElementsWithJackpotFrames) {
        element->GotoAndStopByLabel(frame);
    }
    jackpotContainerAnimContainer->GotoAndStopByLabel(frame);
    jackpotContainerAnimContainerTxt->SetText(LocalizationManager::Localize("UI_ShardsSummary_JackpotHeader"));
    // Hidden again until its turn comes in the routine below.
    SceneObjects::Show(jackpotContainerAnimContainer.Get(), false);
    // The header takes a place in the sequence like a cover. With two jackpot covers it appears at
    // the start time, they follow after one and two stagger steps, and the first bonus cover after
    // three.
    const float delay = comicAnimStartTime + scrollerObjectCount * comicAnimStaggerTime;
    const bool highTier = celebrationType == ComicPackJackpotCelebrationType::HighTier;
    StartRoutine([this, delay, highTier]() -> Routine {
        co_await engine::WaitSeconds(delay);
        SceneObjects::Show(jackpotContainerAnimContainer.Get(), true);
        jackpotContainerAnim->GotoAndPlayByLabel("AnimIn");
        AttachFx(FxAnchor(claimAllContainer.Get()),
                 highTier ? "onJackpotPresentedRoot_HighTier" : "onJackpotPresentedRoot_Regular");
    });
    scrollerObjectCount += 1;
}

void ShardsSummary::AddShardComic(std::shared_ptr<ComicWidgetSmallConfig> config, bool /*centre*/) {
    Transform* parent = addingJackpotShards ? claimJackpotContainer.Get() : normalShardsContainer.Get();
    SceneObject& container = TemplatePool::Instantiate(*comicContainerTemplate, parent);
    // The number comes from the shared counter, which includes the jackpot header, so with a
    // jackpot the first cover's name ends in 1, not 0.
    container.SetName("mcComicContainer" + std::to_string(static_cast<int>(scrollerObjectCount)));
    ComicCoverWidget* cover = container.GetComponentInChildren<ComicCoverWidget>(Inactive::Include);
    // Stored even when no cover widget was found, so that the entry's index still matches its
    // container. The config is copied here because it is moved away just below.
    shownCovers.push_back({Ref<ComicCoverWidget>(cover), config, addingJackpotShards});
    if (cover) {
        ComicCoverWidget::Configuration configuration(std::move(config));
        configuration.shardFrame = "Medium";
        configuration.showAbilityNumber = false;
        configuration.showShardCountAsNew = true;
        cover->Configure(configuration);
    }
    // Taken before the container is added, so it is the new container's index. The routine keeps
    // the index and not a reference, as the vector may grow or be emptied during the wait.
    const int index = static_cast<int>(comicContainers.size());
    comicContainers.push_back(Ref<SimpleAnimator>(container.GetComponent<SimpleAnimator>()));
    const float delay = comicAnimStartTime + scrollerObjectCount * comicAnimStaggerTime;
    StartRoutine([this, delay, index]() -> Routine {
        co_await engine::WaitSeconds(delay);
        Reveal(index);
    });
    scrollerObjectCount += 1;
}

void ShardsSummary::Reveal(int index) {
    // The wait may outlast the list or the container, so both are checked at the time of the
    // reveal.
    if (index < 0 || index >= static_cast<int>(comicContainers.size()) ||
        !comicContainers[static_cast<size_t>(index)]) {
        return;
    }
    SimpleAnimator& container = *comicContainers[static_cast<size_t>(index)];
    SceneObjects::Show(&container, true);
    container.GotoAndPlayByLabel("AnimIn");
    const ShownCover& shown = shownCovers.at(static_cast<size_t>(index));
    // The shard's own rarity wins if it is above 0, otherwise the comic's is used. A shard rarity
    // of 0 with a comic rarity of 3 gives "onShardComicPresented_Rarity3"; no config gives 0.
    const int rarity = !shown.config                          ? 0
                       : shown.config->shardConfig.rarity > 0 ? shown.config->shardConfig.rarity
                                                              : shown.config->rarity;
    std::string fx = "onShardComicPresented_Rarity" + std::to_string(rarity);
    // Jackpot covers swap the rarity effect for one of the celebration; a type that is neither of
    // the two keeps the rarity effect.
    if (shown.jackpot) {
        if (jackpotCelebrationType == ComicPackJackpotCelebrationType::Regular) {
            fx = "onJackpotShardComicPresented_Regular";
        } else if (jackpotCelebrationType == ComicPackJackpotCelebrationType::HighTier) {
            fx = "onJackpotShardComicPresented_HighTier";
        }
    }
    AttachFx(FxAnchor(&container.GetTransform()), fx);
}

void ShardsSummary::BeginAnimatingInShards() {
    for (const Ref<SimpleAnimator>& container : comicContainers) {
        SceneObjects::Show(container.Get(), false);
    }
}

void ShardsSummary::SetSubtitle(std::string_view text) {
    txtSubHead->SetText(text);
}

void ShardsSummary::ComicSelected(ComicCoverWidget* cover) {
    for (const ShownCover& shown : shownCovers) {
        // The null test matters because an entry may itself hold no cover, and a null argument
        // would match it.
        if (cover && shown.cover.Get() == cover && shown.config) {
            UIMovieHelpers::TryShowPreviewForPurchasableComic(shown.config->identifier);
            return;
        }
    }
}

void ShardsSummary::OnClaimClicked() {
    // Disabling the button isn't enough to stop a second claim, as the key bindings come here
    // without it.
    if (animatingOut) {
        return;
    }
    animatingOut = true;
    top->GotoAndPlayByLabel("ClaimAllAnimOut");
    btnClaim->SetInteractable(false);
}

void ShardsSummary::OnAnimInComplete() {
    btnClaim->SetInteractable(true);
}

void ShardsSummary::OnAnimOutComplete() {
    animatingOut = false;
    // The screen is left here and not on the click, so that the closing animation can be seen
    // first.
    UIManager::TriggerTransition(UITrigger::kShardsSummaryClose);
}

}  // namespace tsr
