/*
 * Fills and drives a screen that shows one comic at a time: a character, currency, boost, token,
 * costume or shard. Setters store the data, NotifyAllInfoInitialized opens the gate, and Update
 * then counts down the loading cover and starts the opening animation. ResolveComicKind reduces
 * the stored data to comicType, which UpdateInfo and UpdatePage read to choose frames, texts and
 * visibility, and which the button handlers read to choose between selling and continuing.
 * SetComicInfo has to come before the other data setters, since it may clear what they stored.
 */
#include "screens/comics/comic_info/comic_info.h"

#include <algorithm>

#include "app/common/currency_util.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/currency_type.h"
#include "content/records/shard_type.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/routines/routine_util.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "rewards/player_reward.h"
#include "save/game_state_data.h"
#include "screens/comics/shard_widget.h"

namespace tsr {

TSR_TYPE(DuplicateCostumeInfo, Component) {
    TSR_FIELDS(currencyName, currencyAmount, currencyIcons, currencyIcon);
}

TSR_TYPE(ComicInfo::AbilityFlagDetailMovieClips) {
    TSR_FIELDS(flag, animator, value, lockedIcon, valueLabel);
}

// The names listed here are the members' own names, so renaming a member means changing it here
// too. The labels given to Clips are also spelled out where the code below plays them.
TSR_TYPE(ComicInfo, UIComicInfoPreview) {
    TSR_FIELDS(loadingScreen, coverImage, btnPageRight, btnBack, btnContinue, btnFastForward, btnDiscard, btnShare,
               btnBonusContinue, btnRecruit, continueLabel, bonusRewardBadge, rarity, headingTop, detailCoverTop,
               txtTitle, txtAbilityTitle, txtRecruitCoverTitle, txtSubtitle, txtRecruitCoverSubtitle, txtComicType,
               txtRecruitCoverComicType, txtDetailCoverSellValue, txtBoostTitle, txtBoostDescription, txtBoostValue,
               txtHealthAwardValue, txtTokenSubtitle, txtDetailCoverLevel, txtShardName, txtShardSubtitle,
               txtShardSubtitleShadow, shareLabel, txtAbilityNames, rarityBarBG, detailCoverDarken, dailyRewardBanner,
               pageRightHitArea, topShardWidget, progressShardWidget, duplicateCostumePanel, details, abilityFlags);
    TSR_FIELD(continueContainer).Clips("showMonetizerBonus showBoth showShare showFullScreen showContinue");
    TSR_FIELD(comicTop).Clips("AnimIn_DetailCover AnimIn_Cover AnimIn_CoverRecruit");
    TSR_FIELD(topAnimation).Clips("AnimInComicInfo");
    TSR_FIELD(characterHeading).Clips("Default ChampionLevels");
    TSR_FIELD(bonusDialogue).Clips("Play");
    TSR_FIELD(currencyArt).Clips("Orix HeroPoints CommandPoints SupportPoints");
}

namespace {

// Passed to AddAnimationEvent as the point in the AnimInComicInfo clip at which OnAnimInComicInfo
// starts the cover's own animation.
constexpr float kAnimInComicInfoEventAt = 0.9f;

// A template may leave a label out: an unset reference is skipped. Animators such as headingTop,
// rarity and continueContainer are used without such a test, so those must be set.
void SetText(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Takes references to components and switches the object that carries them. For a Ref<SceneObject>
// the plain overload above is the better match, so both kinds can be passed under one name.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
    if (component) {
        component->Object().SetActive(active);
    }
}

// Localises first and substitutes afterwards, so translators can put the number wherever their
// language needs it: with count 3, "${Count}" in the translated text becomes "3".
std::string WithCount(std::string_view token, int count) {
    return ReplaceAll(LocalizationManager::Localize(token), "${Count}", std::to_string(count));
}

}  // namespace

// Decides two things: whether the continue button sells the comic or merely goes on, and, in
// UpdatePage, whether it shows stars. Characters, team-ups, season pass XP, both mystery kinds and
// the unresolved kind 0 give false. A new kind has to be added here if continuing should sell it.
bool ComicInfo::IsConsumableKind(int kind) {
    switch (kind) {
        case COMICTYPE_Orix:
        case COMICTYPE_HeroPoints:
        case COMICTYPE_Boost:
        case COMICTYPE_HealthPack:
        case COMICTYPE_Token:
        case COMICTYPE_CommandPoints:
        case COMICTYPE_SupportPoints:
        case COMICTYPE_Costume:
        case COMICTYPE_EventReplayTickets:
        case COMICTYPE_Shard: return true;
        default: return false;
    }
}

// The answer is only as fresh as the last UpdateInfo, which resolves comicType. Between OnLoad and
// that call the kind is 0, so this returns false.
bool ComicInfo::CurrentlyDisplayingConsumableComic() const {
    return IsConsumableKind(comicType);
}

// The buttons are used without a null test, so the template has to supply all eight. Continue and
// discard share one handler and therefore have the same effect.
void ComicInfo::OnCreate() {
    UIComicInfoPreview::OnCreate();
    btnPageRight->AddListener(Action(this, &ComicInfo::OnPageRightClicked));
    btnBack->AddListener(Action(this, &ComicInfo::BackClicked));
    btnContinue->AddListener(Action(this, &ComicInfo::OnContinueClickedHelper));
    btnBonusContinue->AddListener(Action(this, &ComicInfo::OnBonusContinueClicked));
    btnFastForward->AddListener(Action(this, &ComicInfo::FastForward));
    btnDiscard->AddListener(Action(this, &ComicInfo::OnContinueClickedHelper));
    btnShare->AddListener(Action(this, &ComicInfo::OnShareClicked));
    btnRecruit->AddListener(Action(this, &ComicInfo::OnRecruitClicked));
}

// Clears what belongs to the previous showing and puts the loading cover up. Not everything is
// cleared: the rarity, the sale amounts and showContinueButton keep their values until their
// setters run again.
void ComicInfo::OnLoad() {
    _cachedWeightingItems.reset();
    comicType = 0;
    abilityInfo = {};
    displayMonetizerBonusContinue = fastForwarding = false;
    mysteryType = MysteryType::None;
    canBeSold = championIsUnlocked = isAscended = itemComic = heroicToken = duplicateCostume = hasCharacterData =
        mustRecruit = openToDetailCover = disableBackButton = infoInitialized = false;
    itemType.reset();
    shardComicConfig.reset();
    // An empty title tells SetComicInfo that no comic has been shown yet, so the first title it
    // receives does not count as a change of comic.
    title.clear();
    // Arms StepOpeningAnimation, which still waits for infoInitialized before it counts any
    // frames.
    playAnimationRequested = true;
    SetActive(coverImage, true);
    framesToShowLoadingScreenAfterAspectRatioInitialized = kFramesToShowLoadingScreen;
    SetActive(loadingScreen, true);
    ShowCharacterInfoNavigation(false);
    SetActive(duplicateCostumePanel, false);
    SetText(continueLabel, LocalizationManager::Localize("UI_ComicInfo_Sell"));
    ShowDailyRewardBanner(false);
    SetActive(bonusRewardBadge, false);
    UIManager::WaitForTexture(ksCoverTextureSymbol, coverImage.Get());
    UIComicInfoPreview::OnLoad();
}

void ComicInfo::Update() {
    UIComicInfoPreview::Update();
    StepOpeningAnimation();
}

void ComicInfo::StepOpeningAnimation() {
    // Both flags are needed: the request says that an opening is due, the other that the data is
    // complete. Clearing the request at the end makes this a cheap early return on later frames.
    if (!playAnimationRequested || !infoInitialized) {
        return;
    }
    // The count is lowered before the test. Starting from 3, it gives 2, 1 and 0 on three updates,
    // which all return; the fourth gives -1 and opens the screen.
    if (--framesToShowLoadingScreenAfterAspectRatioInitialized >= 0) {
        return;
    }
    SetActive(loadingScreen, false);
    // Recruiting takes precedence over the detail cover, and the plain cover is left for when
    // neither flag is set. The label has to be settled before the calls below, since
    // UpdateContinueAndBackVisibility compares it with PAGE_DetailCover.
    coverAnimInFrameLabel = mustRecruit         ? std::string(PAGE_CoverRecruit)
                            : openToDetailCover ? std::string(PAGE_DetailCover)
                                                : std::string(PAGE_Cover);
    // Only poses the cover at the start of its clip. OnAnimInComicInfo plays it once the
    // surrounding animation has got far enough.
    comicTop->GotoAndStopByLabel(coverAnimInFrameLabel);
    UpdatePage();
    UpdateContinueAndBackVisibility();
    // Registered before the clip starts, so the event cannot be passed before anyone listens.
    topAnimation->AddAnimationEvent("AnimInComicInfo", {this, &ComicInfo::OnAnimInComicInfo}, kAnimInComicInfoEventAt);
    topAnimation->GotoAndPlayByLabel("AnimInComicInfo");
    playAnimationRequested = false;
}

void ComicInfo::OnAnimInComicInfo() {
    // Each opening adds the listener anew. Without this removal a second opening would have two of
    // them, and the cover would be started twice.
    topAnimation->RemoveEventListener("AnimInComicInfo", {this, &ComicInfo::OnAnimInComicInfo});
    comicTop->GotoAndPlayByLabel(coverAnimInFrameLabel);
}

// --- Set by the logic ---

void ComicInfo::SetContext(bool showContinue, bool /*openToDetailCover*/) {
    showContinueButton = showContinue;
    // The screen always opens on the detail cover.
    openToDetailCover = true;
    // The label is set here already, not just when the opening starts, because the visibility
    // check on the next line depends on it.
    coverAnimInFrameLabel = PAGE_DetailCover;
    UpdateContinueAndBackVisibility();
    // Both shard widgets are given showContinueButton when they are initialised, so a new value
    // reaches them only by initialising them again. Without a shard config this does nothing.
    UpdateShardWidget();
}

// Sends the screen back behind the loading cover for another opening. As infoInitialized is
// cleared, nothing opens until NotifyAllInfoInitialized is called again. The comic's own data
// stays; SetComicInfo clears the part that would mislead the next comic.
void ComicInfo::ResetComicState() {
    SetContext(showContinueButton);
    framesToShowLoadingScreenAfterAspectRatioInitialized = kFramesToShowLoadingScreen;
    SetActive(loadingScreen, true);
    playAnimationRequested = true;
    infoInitialized = false;
}

void ComicInfo::SetComicInfo(std::string_view newTitle, std::string_view newSubtitle, std::string_view newType,
                             bool bForceResetComicState) {
    const bool loading = loadingScreen && loadingScreen->ActiveSelf();
    // A reset happens on request, or when a different title arrives after the loading cover has
    // gone. With "A" on screen, "B" resets; while the cover is still up, "B" simply replaces "A".
    // The stored title may be one that ResolveComicKind put in, so that is what the new one is
    // compared with.
    if (bForceResetComicState || (!title.empty() && title != newTitle && !loading)) {
        ResetComicState();
        // ResolveComicKind looks at these in a fixed order with character data first. A flag left
        // over from a hero would make the item that follows resolve as a character.
        itemComic = heroicToken = hasCharacterData = mustRecruit = false;
        itemType.reset();
        mysteryType = MysteryType::None;
        level = 0;
        abilityInfo = {};
    }
    title = newTitle;
    subtitle = newSubtitle;
    type = newType;
}

// Only stores the values; they show at the next UpdateInfo. An empty item type is allowed and
// resolves to a token.
void ComicInfo::SetItemComicInfo(std::optional<ItemComicType> newItemType, int count, std::string_view newItemTitle,
                                 bool heroic, bool duplicate) {
    itemComic = true;
    itemType = newItemType;
    itemCount = count;
    itemTitle = newItemTitle;
    heroicToken = heroic;
    duplicateCostume = duplicate;
}

// Unlike the item setter, this refreshes the screen at once, so values set later, such as
// abilities or rarity, appear only with the next UpdateInfo. NotifyAllInfoInitialized provides
// one.
void ComicInfo::SetComicCharacterInfo(int newLevel, bool recruit) {
    level = newLevel;
    hasCharacterData = true;
    mustRecruit = recruit;
    UpdateInfo();
    // On the plain cover page the heading and stars are left as they are. Other labels, including
    // the empty one before the first SetContext, update them.
    if (coverAnimInFrameLabel != PAGE_Cover) {
        UpdatePage();
    }
}

// Has an effect on the kind only while no character data is stored, since ResolveComicKind tests
// that first. MysteryType::None leaves the comic to be resolved as an item or a sale.
void ComicInfo::SetMysteryComic(int newLevel, MysteryType mystery) {
    level = newLevel;
    mysteryType = mystery;
    UpdateInfo();
    if (coverAnimInFrameLabel != PAGE_Cover) {
        UpdatePage();
    }
}

void ComicInfo::SetComicCharacterAbilityInfo(int slot, std::string_view name, int colour, int abilityLevel) {
    // Valid slots are 0 to 2. Any other is dropped without a message, as it would index outside
    // the fixed array.
    if (slot < 0 || slot >= kcMaxAbilities) {
        return;
    }
    abilityInfo[static_cast<size_t>(slot)] = ComicAbilityInfo{std::string(name), colour, abilityLevel};
}

void ComicInfo::SetComicRarityInfo(int rarityNumber, bool special) {
    rarityValue = rarityNumber;
    specialEdition = special;
}

// The amounts serve more than currency comics: boosts, health packs and tokens show the hero
// points as their sale value, and a duplicate costume shows its first positive currency. Only the
// step in ResolveComicKind that looks for a currency depends on sellable.
void ComicInfo::SetComicSellInfo(bool sellable, int orix, int heroPoints, int commandPoints, int supportPoints,
                                 int eventReplayTickets, int seasonPassXP) {
    canBeSold = sellable;
    sellResultOrix = orix;
    sellResultHeroPoints = heroPoints;
    sellResultCommandPoints = commandPoints;
    sellResultSupportPoints = supportPoints;
    sellResultEventReplayTickets = eventReplayTickets;
    sellResultSeasonPassXP = seasonPassXP;
}

void ComicInfo::InitShardWidget(const ComicWidgetSmallConfig& config) {
    // A copy is kept because SetContext rebuilds the widgets later, when the caller's config may
    // no longer exist.
    shardComicConfig = config;
    UpdateShardWidget();
}

void ComicInfo::ShowDailyRewardBanner(bool show) {
    SetActive(dailyRewardBanner, show);
}

void ComicInfo::SetCoverDarkenVisible(bool visible) {
    SetActive(detailCoverDarken, visible);
}

void ComicInfo::SetShareButtonText(std::string_view text) {
    SetText(shareLabel, text);
}

void ComicInfo::SetUIPlatform(bool driven) {
    // With a controller the back button is hidden, but the cancel key still reaches BackClicked
    // through OnBindingDown.
    controllerDriven = driven;
    UpdateContinueAndBackVisibility();
}

void ComicInfo::ShowCharacterInfoNavigation(bool show) {
    SetActive(btnPageRight, show);
    SetActive(pageRightHitArea, show);
}

// The last call of a set of data. UpdateInfo has to run before UpdatePage, which reads the
// comicType resolved there. From the next Update on, the loading cover counts down.
void ComicInfo::NotifyAllInfoInitialized() {
    infoInitialized = true;
    UpdateInfo();
    UpdatePage();
}

void ComicInfo::PlayMonetizerBonusAnimations() {
    bonusDialogue->GotoAndPlayByLabel("Play");
}

// --- What is shown ---

void ComicInfo::ResolveComicKind() {
    // The sources are tried in a fixed order: character, mystery, item, then sale. The first that
    // applies wins, so a hero who can also be sold stays a character.
    if (hasCharacterData) {
        comicType = COMICTYPE_Character;
        return;
    }
    if (mysteryType != MysteryType::None) {
        // Only a draw by rarity has a kind of its own, which hides level and abilities. Other
        // mysteries are laid out like a character.
        comicType = mysteryType == MysteryType::Rarity ? COMICTYPE_MysteryCharacter : COMICTYPE_Mystery;
        return;
    }
    if (itemComic) {
        // A missing type is treated as Pick, which has no case here and so ends in the default
        // branch as a token.
        switch (itemType.value_or(ItemComicType::Pick)) {
            case ItemComicType::Boost: comicType = COMICTYPE_Boost; break;
            case ItemComicType::HealthPack: comicType = COMICTYPE_HealthPack; break;
            case ItemComicType::TeamUp: comicType = COMICTYPE_TeamUp; break;
            case ItemComicType::Costume:
            case ItemComicType::RosterSlot: comicType = COMICTYPE_Costume; break;
            case ItemComicType::Shard: comicType = COMICTYPE_Shard; break;
            default:
                comicType = COMICTYPE_Token;
                // Replaces the title that the caller set. UpdateInfo therefore resolves the kind
                // before it writes any label.
                title = LocalizationManager::Localize("UI_ComicInfo_ComicPackTokenTitle");
                break;
        }
        return;
    }
    // With nothing to go by, comicType keeps its value, which is 0 after OnLoad and leads
    // UpdateInfo to its default case.
    if (!canBeSold) {
        return;
    }
    const struct {
        int value, kind;
        const char* title;
    } sales[] = {
        {sellResultOrix, COMICTYPE_Orix, "UI_ComicInfo_OrixTitle"},
        {sellResultHeroPoints, COMICTYPE_HeroPoints, "UI_ComicInfo_HeroPointsTitle"},
        {sellResultCommandPoints, COMICTYPE_CommandPoints, "UI_ComicInfo_CommandPointsTitle"},
        {sellResultSupportPoints, COMICTYPE_SupportPoints, "UI_ComicInfo_SupportPointsTitle"},
        {sellResultEventReplayTickets, COMICTYPE_EventReplayTickets, "UI_ComicInfo_EventReplayTicketsTitle"},
        {sellResultSeasonPassXP, COMICTYPE_SeasonPassXP, "UI_ComicInfo_SeasonPassXP"},
    };
    // The first positive amount in table order decides. With Orix 0, hero points 50 and command
    // points 20, the comic is a hero points comic with that title, and the 20 is not shown. If no
    // amount is positive, kind and title stay.
    for (const auto& sale : sales) {
        if (sale.value > 0) {
            comicType = sale.kind;
            title = LocalizationManager::Localize(sale.title);
            return;
        }
    }
}

// Heading and detail are separate arguments because they can differ: a heroic token has a heading
// of its own above the ordinary token detail.
void ComicInfo::ShowFrames(int heading, int detail) {
    headingTop->GotoAndStop(heading);
    detailCoverTop->GotoAndStop(detail);
}

void ComicInfo::SetSaleText(int value) {
    SetText(txtDetailCoverSellValue, LocalizationManager::FormatNumber(value));
}

// Writes everything that depends on the kind and can be run again whenever data changes. Several
// setters call it before the data is complete, which the loading cover hides during an opening.
void ComicInfo::UpdateInfo() {
    // Must come first, as it may replace the title that the loop below copies to three labels.
    ResolveComicKind();
    for (const Ref<engine::Label>& label : {txtTitle, txtAbilityTitle, txtRecruitCoverTitle}) {
        SetText(label, title);
    }
    SetText(txtSubtitle, subtitle);
    SetText(txtRecruitCoverSubtitle, subtitle);
    SetText(txtComicType, type);
    SetText(txtRecruitCoverComicType, type);

    // One suffix is chosen, the strongest first: ascended, champion, special edition, plain. A
    // rarity of 5 on a champion gives the label "5starChampion"; once ascended, the same hero
    // gives "5starAscended".
    const char* star = isAscended           ? "starAscended"
                       : championIsUnlocked ? "starChampion"
                       : specialEdition     ? "starSpecial"
                                            : "star";
    rarity->GotoAndPlayByLabel(std::to_string(rarityValue) + star);
    // All flags start hidden, so that switching from a hero to an item leaves none behind. The
    // character case shows the wanted ones again.
    for (AbilityFlagDetailMovieClips& flag : abilityFlags) {
        SetActive(flag.flag, false);
    }
    // A currency, and a health pack, which have no cover, show their own picture in the cover's place.
    const char* currency = comicType == COMICTYPE_Orix            ? "Orix"
                           : comicType == COMICTYPE_HeroPoints    ? "HeroPoints"
                           : comicType == COMICTYPE_CommandPoints ? "CommandPoints"
                           : comicType == COMICTYPE_SupportPoints ? "SupportPoints"
                           : comicType == COMICTYPE_HealthPack    ? "HealthPack"
                                                                  : nullptr;
    if (currencyArt) {
        currencyArt->Object().SetActive(currency != nullptr);
        if (currency) {
            currencyArt->GotoAndStopByLabel(currency);
        }
    }

    // Switched on before the switch because a previous comic may have hidden it; the cases that
    // have nothing to say turn it off again.
    SetActive(details, true);
    switch (comicType) {
        case COMICTYPE_Orix:
            ShowFrames(HEADINGFRAME_Orix, HEADINGFRAME_Orix);
            SetSaleText(sellResultOrix);
            break;
        case COMICTYPE_HeroPoints:
            ShowFrames(HEADINGFRAME_HeroPoints, HEADINGFRAME_HeroPoints);
            SetSaleText(sellResultHeroPoints);
            break;
        case COMICTYPE_Character:
        case COMICTYPE_Mystery:
            ShowFrames(HEADINGFRAME_Character, HEADINGFRAME_Character);
            characterHeading->GotoAndPlayByLabel(championIsUnlocked ? "ChampionLevels" : "Default");
            SetText(txtDetailCoverLevel, std::to_string(level));
            for (size_t slot = 0; slot < abilityInfo.size(); ++slot) {
                // A slot without an ability keeps the old text in its name label, while
                // RefreshAbilityFlags hides its flag.
                if (abilityInfo[slot]) {
                    SetText(txtAbilityNames[slot], abilityInfo[slot]->name);
                }
            }
            RefreshAbilityFlags();
            break;
        case COMICTYPE_Boost:
            ShowFrames(HEADINGFRAME_Boost, HEADINGFRAME_Boost);
            SetSaleText(sellResultHeroPoints);
            SetText(txtBoostTitle, title);
            SetText(txtBoostDescription, subtitle);
            // The singular text covers every count below 2: a count of 1 reads as singular, and 2
            // is the first to use the plural text.
            SetText(txtBoostValue,
                    WithCount(itemCount < 2 ? "UI_ComicInfo_BoostAwardValue_Singular" : "UI_ComicInfo_BoostAwardValue",
                              itemCount));
            break;
        case COMICTYPE_HealthPack:
            ShowFrames(HEADINGFRAME_HealthPack, HEADINGFRAME_HealthPack);
            SetSaleText(sellResultHeroPoints);
            SetText(txtHealthAwardValue, WithCount(itemCount < 2 ? "UI_ComicInfo_HealthAwardValue_Singular"
                                                                 : "UI_ComicInfo_HealthAwardValue",
                                                   itemCount));
            break;
        case COMICTYPE_Token:
            ShowFrames(heroicToken ? HEADINGFRAME_TokenHeroic : HEADINGFRAME_Token, HEADINGFRAME_Token);
            SetSaleText(sellResultHeroPoints);
            // Here itemTitle fills the "${ComicPackID}" place in the subtitle, while the title
            // itself was set by ResolveComicKind.
            SetText(txtTokenSubtitle, ReplaceAll(LocalizationManager::Localize("UI_ComicInfo_TokenSubtitle"),
                                                 "${ComicPackID}", itemTitle));
            break;
        case COMICTYPE_CommandPoints:
            ShowFrames(HEADINGFRAME_CommandPoints, HEADINGFRAME_CommandPoints);
            SetSaleText(sellResultCommandPoints);
            break;
        case COMICTYPE_SupportPoints:
            ShowFrames(HEADINGFRAME_SupportPoints, HEADINGFRAME_SupportPoints);
            SetSaleText(sellResultSupportPoints);
            break;
        case COMICTYPE_Costume:
            ShowFrames(HEADINGFRAME_Costume, HEADINGFRAME_Costume);
            // Called for new costumes as well, since it is also what hides the duplicate panel
            // when the costume is not owned yet.
            UpdateDuplicateCostumeInfo();
            // The cover and its name say what a new costume is; an empty panel under them would say nothing.
            SetActive(details, duplicateCostume);
            break;
        case COMICTYPE_EventReplayTickets: SetSaleText(sellResultEventReplayTickets); break;
        case COMICTYPE_Shard:
            // A shard hides heading, cover, stars and rarity bar and leaves the space to the shard
            // widgets. UpdatePage returns early for this kind, as it would otherwise switch the
            // heading back on and the progress widget off.
            headingTop->Object().SetActive(false);
            detailCoverTop->GotoAndStop(HEADINGFRAME_Shard);
            SetActive(coverImage, false);
            rarity->Object().SetActive(false);
            SetActive(rarityBarBG, false);
            break;
        case COMICTYPE_SeasonPassXP:
            ShowFrames(HEADINGFRAME_SeasonPassXP, HEADINGFRAME_SeasonPassXP);
            SetSaleText(sellResultSeasonPassXP);
            break;
        case COMICTYPE_MysteryCharacter:
            ShowFrames(HEADINGFRAME_MysteryCharacter, HEADINGFRAME_MysteryCharacter);
            characterHeading->GotoAndPlayByLabel("Default");
            // A hero drawn by rarity has no level nor abilities until it is drawn: the stars say what it may be.
            SetActive(details, false);
            break;
        default:
            // A comic of no kind that the panel knows, as a pick from a comic set that names no hero of its own,
            // has nothing for the panel to say: an empty box under its cover would only look unfinished.
            SetActive(details, false);
            break;
    }
}

// Decides the visibility of heading, stars and progress widget from comicType, so it needs an
// UpdateInfo before it. It also undoes for other kinds what the shard case hid there.
void ComicInfo::UpdatePage() {
    if (comicType == COMICTYPE_Shard) {
        return;
    }
    SetActive(progressShardWidget, false);
    headingTop->Object().SetActive(true);
    // Currencies and items have no rarity of their own: a one-star rating on them would read as a poor draw.
    const bool rated =
        comicType == COMICTYPE_Costume || (!IsConsumableKind(comicType) && comicType != COMICTYPE_SeasonPassXP);
    // Two kinds depart from the consumable rule: a costume is consumable and yet shows stars,
    // whereas season pass XP is not consumable and shows none.
    rarity->Object().SetActive(rated);
    SetActive(rarityBarBG, rated);
}

// Relies on abilityFlags and abilityInfo having the same length, since one slot number indexes
// both.
void ComicInfo::RefreshAbilityFlags() {
    for (size_t slot = 0; slot < abilityFlags.size(); ++slot) {
        AbilityFlagDetailMovieClips& flag = abilityFlags[slot];
        // Covers both an ability that was not supplied and a flag that the template lacks. Past
        // this test the flag's animator is used directly, so a template with a flag must have its
        // animator too.
        if (!abilityInfo[slot] || !flag.flag) {
            SetActive(flag.flag, false);
            continue;
        }
        const ComicAbilityInfo& info = *abilityInfo[slot];
        SetActive(flag.flag, true);
        flag.animator->GotoAndStop(info.colorFrameIndex);
        const bool upgraded = info.upgradeLevel > 0;
        SetActive(flag.value, upgraded);
        SetActive(flag.lockedIcon, !upgraded);
        // A level of 2 writes "2" on the flag. At level 0 the flag as a whole is hidden again, so
        // only upgraded abilities keep one.
        if (upgraded) {
            SetText(flag.valueLabel, std::to_string(info.upgradeLevel));
        } else {
            SetActive(flag.flag, false);
        }
    }
}

void ComicInfo::UpdateDuplicateCostumeInfo() {
    SetActive(duplicateCostumePanel, duplicateCostume);
    const std::pair<CurrencyType, int> rewards[] = {{CurrencyType::Orix, sellResultOrix},
                                                    {CurrencyType::HeroPoints, sellResultHeroPoints},
                                                    {CurrencyType::CommandPoints, sellResultCommandPoints},
                                                    {CurrencyType::SupportPoints, sellResultSupportPoints}};
    // The panel has room for one currency, so the first positive amount is shown and the search
    // ends. Orix 0 and hero points 100 give a panel with 100 hero points, whatever follows in the
    // table.
    for (const auto& [currency, amount] : rewards) {
        if (amount > 0) {
            duplicateCostumePanel->SetRewardInfo(currency, amount);
            return;
        }
    }
}

void ComicInfo::UpdateShardWidget() {
    // SetContext calls this for every comic, and most kinds come without a shard config.
    if (!shardComicConfig) {
        return;
    }
    const ShardWidgetConfig& shards = shardComicConfig->shardConfig;
    topShardWidget->Init({shards, ShardWidget::WIDGET_FRAME_Large, showContinueButton, showContinueButton});
    progressShardWidget->Init({shards, ShardWidget::WIDGET_FRAME_Small, showContinueButton, showContinueButton});
    // Wild card support shards show the large widget alone, without the small progress one.
    SetActive(progressShardWidget, shards.shardType != ShardType::WildCardSupport);
    SetText(txtShardName, "<b>" + shardComicConfig->name + "</b>");
    SetText(txtShardSubtitle, shardComicConfig->subTitle);
    SetText(txtShardSubtitleShadow, shardComicConfig->subTitle);
}

void ComicInfo::UpdateFavoriteHeroIcon(ConvertedWildCardShardType converted) {
    // Keeps the number within the badge's labels, 3 to 6: a rarity of 2 gives "3star", 5 gives
    // "5star", and 7 would give "6star". For the All conversion the same 5 gives "5starAll".
    const int stars = std::clamp(rarityValue < 4 ? 3 : rarityValue, 3, 6);
    switch (converted) {
        case ConvertedWildCardShardType::Favorite:
            bonusRewardBadge->GotoAndPlayByLabel(std::to_string(stars) + "star");
            break;
        case ConvertedWildCardShardType::All:
            bonusRewardBadge->GotoAndPlayByLabel(std::to_string(stars) + "starAll");
            break;
        case ConvertedWildCardShardType::None: bonusRewardBadge->GotoAndPlayByLabel(""); break;
    }
}

// The badge's stars come from rarityValue at this moment, so SetComicRarityInfo has to be called
// first; a later rarity does not change the badge.
void ComicInfo::SetConvertedWildCardShard(ConvertedWildCardShardType converted) {
    UpdateFavoriteHeroIcon(converted);
    SetActive(bonusRewardBadge, converted != ConvertedWildCardShardType::None);
}

void ComicInfo::SetContinueAndShareButtonState(bool showContinue, bool fullScreen, bool share, bool bonus) {
    // Everything is switched off first, so each branch below only has to name the buttons it wants
    // and none is left from an earlier state.
    for (const Ref<TSRButton>& button : {btnContinue, btnFastForward, btnDiscard, btnShare, btnBonusContinue}) {
        SetActive(button, false);
    }
    displayMonetizerBonusContinue = false;
    // The branches are ordered by precedence: the bonus beats sharing, and sharing beats full
    // screen. With continue, share and full screen all requested, the result is "showBoth" and
    // there is no fast-forward button.
    if (showContinue && bonus) {
        continueContainer->GotoAndPlayByLabel("showMonetizerBonus");
        SetActive(btnBonusContinue, true);
        displayMonetizerBonusContinue = true;
    } else if (showContinue && share) {
        continueContainer->GotoAndPlayByLabel("showBoth");
        SetActive(btnShare, true);
        SetActive(btnDiscard, true);
    } else if (share) {
        continueContainer->GotoAndPlayByLabel("showShare");
        SetActive(btnShare, true);
    } else if (showContinue && fullScreen) {
        // OnBindingDown reads this label back to decide that the action key fast-forwards, so the
        // two strings have to stay the same.
        continueContainer->GotoAndPlayByLabel("showFullScreen");
        SetActive(btnContinue, true);
        // While fast-forwarding is already under way the button would have nothing to add, so only
        // continue is offered.
        SetActive(btnFastForward, !fastForwarding);
    } else {
        // Also reached when nothing was requested. Whether the container itself is visible is
        // settled separately in UpdateContinueAndBackVisibility.
        continueContainer->GotoAndPlayByLabel("showContinue");
        SetActive(btnContinue, true);
    }
}

void ComicInfo::UpdateContinueAndBackVisibility() {
    // The container and the back button exclude each other, and a hero who must be recruited gets
    // neither. The result depends on four values, so a change to mustRecruit shows only when this
    // runs again, at the latest when the opening starts.
    const bool container = !mustRecruit && showContinueButton && coverAnimInFrameLabel == PAGE_DetailCover;
    continueContainer->Object().SetActive(container);
    SetActive(btnBack, !(container || mustRecruit || controllerDriven));
}

// --- Controls ---

void ComicInfo::OnContinueClickedHelper() {
    // The continue and discard buttons, back, the action key and the fast-forward timer all come
    // through here, so a change affects each of them.
    if (CurrentlyDisplayingConsumableComic()) {
        SelectedSell();
    } else {
        SelectedContinue();
    }
}

// Differs from the continue handler for kinds that are not consumable: they go to the "Sell"
// transition and are not simply passed over.
void ComicInfo::SellClicked() {
    if (CurrentlyDisplayingConsumableComic()) {
        SelectedSell();
    } else {
        UIManager::TriggerTransition("Sell");
    }
}

void ComicInfo::BackClicked() {
    if (disableBackButton) {
        return;
    }
    // Back leaves the screen only when there is no continue button to press. Otherwise it does
    // what continuing would do, including the bonus when that is on offer, so a consumable comic
    // is sold on this path too.
    if (!showContinueButton) {
        UIManager::TriggerTransition(ksTransitionBack);
    } else if (displayMonetizerBonusContinue) {
        OnBonusContinueClicked();
    } else {
        OnContinueClickedHelper();
    }
}

void ComicInfo::OnBonusContinueClicked() {
    if (CurrentlyDisplayingConsumableComic()) {
        SelectedSellWithMonetizerBonus(kCompleteMissionMonetizerBonusDropTable,
                                       kCompleteMissionMonetizerBonusAwardCount);
    } else {
        SelectedContinueWithMonetizerBonus(kCompleteMissionMonetizerBonusDropTable,
                                           kCompleteMissionMonetizerBonusAwardCount);
    }
}

void ComicInfo::OnShareClicked() {
    if (CurrentlyDisplayingConsumableComic()) {
        SelectedSellShare();
    } else {
        SelectedContinueShare();
    }
}

void ComicInfo::OnRecruitClicked() {
    SelectedRecruit();
}

void ComicInfo::OnPageRightClicked() {
    UIManager::TriggerTransition(UITrigger::kViewCharacterInfoFromComicInfo);
}

void ComicInfo::FastForward() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    ComicPackManager* packs = ComicPackManager::GetInstance();
    // The pack manager is asked for its awards only if no summary is waiting. A second press
    // therefore goes straight to the notification with the summary already made.
    if (!state.activePendingRewardSummary && packs) {
        const std::vector<std::string> remaining = packs->TryPopRemainingPendingAwards();
        // With no awards left to sum up, the screen steps on by itself: this comic is continued
        // now, and OnEnteredComicStoreRewardState continues each following one.
        if (remaining.empty()) {
            // Set before the continue handler runs, so that anything it sets off already finds the
            // screen fast-forwarding.
            fastForwarding = true;
            SetActive(btnFastForward, false);
            SetActive(btnRecruit, false);
            btnRecruit->SetInteractable(false);
            OnContinueClickedHelper();
            SelectedFastForward();
            return;
        }
        state.activePendingRewardSummary = std::make_shared<PlayerReward>(
            "UI_RewardSummary_Remaining_Rewards", remaining, std::vector<int>{}, std::vector<int>{});
    }
    UIManager::TriggerTransition(UITrigger::kPrizeNotification);
}

void ComicInfo::OnEnteredComicStoreRewardState() {
    if (!fastForwarding) {
        return;
    }
    // A timer still running from the previous entry is stopped first; otherwise two of them could
    // each press continue, and a comic would be passed over.
    fastForwardTimer.Stop();
    fastForwardTimer = StartRoutine(FastForwardAfterDelay());
}

Routine ComicInfo::FastForwardAfterDelay() {
    // Each comic stays up for this half second before it is continued in the same way as by a
    // click.
    co_await RoutineUtil::kWaitForHalfSecond;
    OnContinueClickedHelper();
}

void ComicInfo::OnBindingDown(std::string_view binding) {
    UIComicInfoPreview::OnBindingDown(binding);
    const bool cancel = binding == "UI.Cancel";
    const bool action = binding == "UI.Action";
    if (!cancel && !action) {
        return;
    }
    // Read once for both uses below: it tells whether the action key has a visible continue
    // control to act for.
    const bool containerVisible = continueContainer->Object().ActiveSelf();
    if (mustRecruit) {
        // Cancel recruits as well, as there is no way back from this page; the action key does so
        // while the container is hidden. SetContext puts the label back to the detail cover, so
        // until the opening reaches the recruit page these keys do nothing.
        if ((cancel || !containerVisible) && coverAnimInFrameLabel == PAGE_CoverRecruit) {
            OnRecruitClicked();
        }
        // Returns even if nothing was done, so that a hero who must be recruited cannot be left
        // through back or continue.
        return;
    }
    if (cancel) {
        if (AudioManager* audio = AudioManager::Inst().Get()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        BackClicked();
    } else if (containerVisible) {
        // The action key follows the layout on screen: fast-forward in the full screen layout,
        // plain continue in the others.
        if (continueContainer->GetCurrentLabel() == "showFullScreen") {
            FastForward();
        } else {
            OnContinueClickedHelper();
        }
    }
}

// --- DuplicateCostumeInfo ---

void DuplicateCostumeInfo::SetRewardInfo(CurrencyType currency, int amount) {
    // Each widget is optional and filled on its own, so a panel without an icon still shows name
    // and amount. The panel's visibility is left to UpdateDuplicateCostumeInfo.
    if (currencyIcon) {
        CurrencyUtil::SetIcon(currency, *currencyIcon);
    }
    if (currencyName) {
        currencyName->SetText(CurrencyUtil::GetLocalizedCurrencyName(currency));
    }
    if (currencyAmount) {
        currencyAmount->SetText(LocalizationManager::FormatNumber(amount));
    }
}

}  // namespace tsr
