#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "content/records/comic_pack_records.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class ShardsSummary;
class SimpleAnimator;
class TSRButton;

// After a comic pack is opened: its jackpot shards, in a section of their own, and then its bonus shards, one cover for
// each kind, revealed one after the other. Reads the pack award's display data once and clears it. The logic half;
// its view is `ShardsSummary`.
class UIShardsSummary : public GenericWindow<ShardsSummary, UIShardsSummary> {
public:
    // One cover to show, and its place in the display data's map.
    struct ShardEntry {
        std::shared_ptr<ComicWidgetSmallConfig> config;
        int instanceId = 0;
    };

    // Kinds still short of what they need first, then lower rarity, fewer shards, by name, and in map order.
    static bool UIShardsSummaryComparator(const ShardEntry& left, const ShardEntry& right);
    // A shard's cover: "{0}_ShardsSummary_Jackpot" or "{0}_ShardsSummary_Reward".
    static std::shared_ptr<ComicWidgetSmallConfig> MakeShardConfig(std::string_view identifier, int count,
                                                                   bool jackpot);

    void OnLoad() override;

private:
    TSR_REFLECTED(UIShardsSummary);

    void AddShards(const BoughtComicPack::Shards& shards, bool jackpot);
};

// The popup: the jackpot header and its covers, the bonus covers and Claim.
class ShardsSummary : public UIShardsSummary {
public:
    static constexpr float comicAnimStartTime = 0.4f;
    static constexpr float comicAnimStaggerTime = 0.4f;

    void OnLoad() override;
    void OnReleasedToPool() override;
    void OnBindingDown(std::string_view binding) override;

    void StartJackpotSection(ComicPackJackpotCelebrationType celebrationType);
    void AddShardComic(std::shared_ptr<ComicWidgetSmallConfig> config, bool centre);
    void EndJackpotSection() { addingJackpotShards = false; }
    void BeginAnimatingInShards();
    void OnRewardsListPopulated() { BeginAnimatingInShards(); }
    void SetSubtitle(std::string_view text);
    void ComicSelected(ComicCoverWidget* cover);
    void OnClaimClicked();
    void ClaimClicked() { OnClaimClicked(); }

    bool AnimatingOut() const { return animatingOut; }
    int ContainerCount() const { return static_cast<int>(comicContainers.size()); }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(ShardsSummary);

    void Reveal(int index);
    void OnAnimInComplete();
    void OnAnimOutComplete();

    Ref<TSRButton> btnClaim;
    Ref<SimpleAnimator> top;                   // "ClaimAllAnimIn", "ClaimAllAnimOut"
    Ref<SimpleAnimator> jackpotContainerAnim;  // "AnimIn"
    Ref<SimpleAnimator> panelArt;              // "Default", "JackpotRegular", "JackpotHighTier"
    Ref<engine::Label> btnClaimLabel;
    bool addingJackpotShards = false;
    ComicPackJackpotCelebrationType jackpotCelebrationType = ComicPackJackpotCelebrationType::Regular;
    std::vector<Ref<SimpleAnimator>> backgroundElementsWithJackpotFrames;
    Ref<SimpleAnimator> jackpotContainerAnimContainer;
    Ref<engine::Label> jackpotContainerAnimContainerTxt;
    std::vector<Ref<SimpleAnimator>> comicContainers;
    // Index for index with `comicContainers`: what each shows, and whether it is in the jackpot section.
    struct ShownCover {
        Ref<ComicCoverWidget> cover;
        std::shared_ptr<ComicWidgetSmallConfig> config;
        bool jackpot = false;
    };
    std::vector<ShownCover> shownCovers;
    float scrollerObjectCount = 0;
    Ref<SceneObject> comicContainerTemplate;
    Ref<Transform> claimAllContainer;
    Ref<Transform> normalShardsContainer;
    bool animatingOut = false;
    Ref<engine::Label> txtSubHead;
    Ref<Transform> claimJackpotContainer;
};

}  // namespace tsr
