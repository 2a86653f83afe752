#include "screens/rewards/player_xp_notification.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/settings/global_cache_manager.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/progression/player_xp_config.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/floating_list.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/label.h"
#include "screens/rewards/player_xp_widget_mc.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(UIPlayerXPNotification, Window) {}

TSR_TYPE(PlayerXPNotification, UIPlayerXPNotification) {
    TSR_FIELD(notificationFlag).Clips("Anim PlayPreXPAnim AnimOut AnimOutUnlock hide");
    TSR_FIELDS(xpGainedText, xpWidget, xpTypeDescText, unlockText, notificationFlagCanvasGroup, places);
    TSR_METHOD(OnPreXPShown);
}

namespace {

constexpr char kBoardWindow[] = "UIGameBoard";

// Seconds between two looks for a clear place while a gain waits for one.
constexpr float kPlaceRetryInterval = 0.25f;

// How far the flag's clips slide it, in and out, from the edge of the screen that its place is nearer.
constexpr float kSlideDistance = 140;

// What a player reads or touches, in the subtree of `node`, that shows within `area`: walked over the objects
// themselves, with what their groups and clips do to what shows, apart from the canvas's own queries.
struct UnderFlag {
    float alpha = 1;
    bool takesTouches = true;
    std::optional<Rect> clip;
    // The flag's drawing order: what is lifted above it, as an open list is, is drawn over the flag.
    int flagOrder = 0;
};

// The order among the canvases in which an object is drawn: its own or its nearest ancestor's.
int DrawnOrder(const Transform& node) {
    for (const Transform* at = &node; at; at = at->Parent()) {
        for (const auto& component : at->Object().Components()) {
            if (!component->IsEnabled()) {
                continue;
            }
            if (const auto* order = dynamic_cast<const engine::DrawOrder*>(component.get())) {
                return order->order;
            }
        }
        for (const auto& component : at->Object().Components()) {
            const auto* canvas = dynamic_cast<const engine::Canvas*>(component.get());
            if (canvas && component->IsEnabled() && canvas->sortingOrder != 0) {
                return canvas->sortingOrder;
            }
        }
    }
    return 0;
}

bool ReallyOverlap(const Rect& a, const Rect& b) {
    // A hair of overlap at an edge that a layout rounds hides nothing.
    constexpr float kSlack = 1;
    const Rect both = a.Intersection(b);
    return both.width > kSlack && both.height > kSlack;
}

// Within a layout's rounding of the whole screen.
bool CoversTheWholeScreen(const Rect& rect) {
    const engine::Camera& camera = engine::Camera::Main();
    const Vec2 half{camera.OrthographicSize() * camera.Aspect(), camera.OrthographicSize()};
    constexpr float kSlack = 2;
    return rect.x <= -half.x + kSlack && rect.y <= -half.y + kSlack && rect.x + rect.width >= half.x - kSlack &&
           rect.y + rect.height >= half.y - kSlack;
}

// Within the screen, but for a layout's rounding.
bool IsWhollyOnScreen(const Rect& rect) {
    const engine::Camera& camera = engine::Camera::Main();
    const Vec2 half{camera.OrthographicSize() * camera.Aspect(), camera.OrthographicSize()};
    constexpr float kSlack = 1;
    return rect.x >= -half.x - kSlack && rect.y >= -half.y - kSlack && rect.x + rect.width <= half.x + kSlack &&
           rect.y + rect.height <= half.y + kSlack;
}

std::string FindCovered(const Transform& node, UnderFlag under, const Rect& area) {
    const SceneObject& object = node.Object();
    if (!object.ActiveSelf()) {
        return {};
    }
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const engine::CanvasGroup*>(component.get())) {
            under.alpha = std::clamp(group->alpha, 0.0f, 1.0f) * (group->ignoreParentGroups ? 1 : under.alpha);
            under.takesTouches = group->blocksRaycasts && (group->ignoreParentGroups || under.takesTouches);
        } else if (const auto* order = dynamic_cast<const engine::DrawOrder*>(component.get())) {
            if (order->order > under.flagOrder) {
                return {};
            }
            if (order->escapesClip) {
                under.clip.reset();
            }
        }
    }
    const Rect rect = node.WorldRect();
    // A rectangle that a layout has not yet made, or has lost, puts nothing anywhere.
    const bool placed = std::isfinite(rect.x + rect.y + rect.width + rect.height);
    const Rect shown = under.clip ? under.clip->Intersection(rect) : rect;
    // A backdrop, or a catcher of taps anywhere, over the whole screen is no content of it.
    if (placed && under.alpha > 0 && ReallyOverlap(shown, area) && !CoversTheWholeScreen(rect)) {
        for (const auto& component : object.Components()) {
            if (!component->IsEnabled()) {
                continue;
            }
            const auto* label = dynamic_cast<const engine::Label*>(component.get());
            if (label && !label->Text().empty() && label->GetColor().a > 0 && label->Tint().a > 0) {
                return object.Path() + " (text \"" + label->Text() + "\")";
            }
            if (dynamic_cast<const engine::Selectable*>(component.get()) && under.takesTouches) {
                return object.Path() + " (a control)";
            }
        }
    }
    if (placed && object.GetComponent<engine::Clip>() && object.GetComponent<engine::Clip>()->IsEnabled()) {
        under.clip = under.clip ? under.clip->Intersection(rect) : rect;
    }
    for (const Transform* child : node.Children()) {
        if (std::string found = FindCovered(*child, under, area); !found.empty()) {
            return found;
        }
    }
    return {};
}

// Where an object is drawn: the sibling indices from its root down. What compares greater is drawn later, over it.
std::vector<int> DrawingPlace(const Transform& node) {
    std::vector<int> place;
    for (const Transform* at = &node; at; at = at->Parent()) {
        place.push_back(at->SiblingIndex());
    }
    std::ranges::reverse(place);
    return place;
}

// A screen that stands over the whole screen, seen or taking touches there, is the one that the player uses: those
// drawn before it are at most seen through its veil, and take no touch.
bool CoversTheScreen(const Window& screen) {
    if (!screen.Object().ActiveSelf() || !CoversTheWholeScreen(screen.GetTransform().WorldRect())) {
        return false;
    }
    for (const auto& component : screen.Object().Components()) {
        const auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
        if (component->IsEnabled() && ((graphic && (graphic->raycastTarget || graphic->ShowsAnything())) ||
                                       dynamic_cast<const engine::Selectable*>(component.get()))) {
            return true;
        }
    }
    return false;
}

bool IsNewTutorialEnabled() {
    const FTUESettingsData* tutorial = GlobalCacheManager::Data().FTUESettingsData;
    return tutorial && tutorial->IsNewFTUEEnabled();
}

}  // namespace

// --- What a gain shows ---

bool NotificationInfo::HasUnlock() const {
    return !IsNewTutorialEnabled() && !sUnlockMessage.empty();
}

bool NotificationInfo::CanMergeWith(const NotificationInfo& other) const {
    return !HasUnlock() && !other.HasUnlock() && sXPTypeMessage == other.sXPTypeMessage;
}

void NotificationInfo::Merge(const NotificationInfo& other) {
    iXPGained += other.iXPGained;
    bLeveledUp = bLeveledUp || other.bLeveledUp;
}

// --- The logic ---

bool UIPlayerXPNotification::IsGameBoardOpen() {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return windows && windows->FindOpenWindow(kBoardWindow) != nullptr;
}

void UIPlayerXPNotification::DisplayPlayerXPNotification(int xpGained, int currentLevel, int xpTowardNextLevel,
                                                         bool leveledUp, std::string_view unlockToken,
                                                         PlayerXPEvent event) {
    DisplayPlayerXPNotification(DelayedNotificationInfo{.xpGained = xpGained,
                                                        .currentLevel = currentLevel,
                                                        .xpTowardNextLevel = xpTowardNextLevel,
                                                        .leveledUp = leveledUp,
                                                        .unlockToken = std::string(unlockToken),
                                                        .eEvent = event});
}

void UIPlayerXPNotification::DisplayPlayerXPNotification(const DelayedNotificationInfo& info) {
    // The XP curve is the settings cache's, which answers for it.
    if (!GlobalCacheManager::Data().playerXPConfig || !LocalizationManager::GetInstance()) {
        return;
    }
    if (IsGameBoardOpen()) {
        pendingGameBoardNotifications.push_back(info);
        return;
    }
    int required = 0;
    const bool hasNextLevel = PlayerXPConfigManager::GetXPToLevelFrom(info.currentLevel, required);
    const std::string typeToken(PlayerXPConfigManager::GetXPEventTypeDescription(info.eEvent));
    View().DisplayNotification(
        info.xpGained, PlayerXPConfigManager::GetXPNotificationLocToken(),
        info.unlockToken.empty() ? std::string() : LocalizationManager::Localize(info.unlockToken),
        LocalizationManager::Localize(typeToken), info.currentLevel, info.leveledUp, kXPProgressToken,
        info.xpTowardNextLevel, required, !hasNextLevel, info.unlockToken, typeToken);
}

void UIPlayerXPNotification::Update() {
    if (pendingGameBoardNotifications.empty() || IsGameBoardOpen()) {
        return;
    }
    const DelayedNotificationInfo oldest = pendingGameBoardNotifications.front();
    pendingGameBoardNotifications.erase(pendingGameBoardNotifications.begin());
    DisplayPlayerXPNotification(oldest);
}

// --- The flag ---

void PlayerXPNotification::OnCreate() {
    UIPlayerXPNotification::OnCreate();
    notificationFlagCanvasGroup->alpha = 0;
}

// Its animator forgets its callbacks between showings.
void PlayerXPNotification::OnLoad() {
    UIPlayerXPNotification::OnLoad();
    RegisterFlagEvents();
}

void PlayerXPNotification::Update() {
    UIPlayerXPNotification::Update();
    // A gain that still waits for room when a battle opens belongs to the screens before it. Shown after the battle,
    // over its results or a defeat, it would seem to be the battle's own and tell of a level that the results have
    // passed; the board's own gains wait apart, for its end.
    if (!animating && !pendingNotifications.empty() && IsGameBoardOpen()) {
        pendingNotifications.clear();
    }
    if (animating) {
        // The screen under the flag changes while it shows (a tab, a list that fills, a layout that settles, a
        // drop-down list that opens over it): the place that was clear when it came down must stay clear, or the flag
        // goes and its gain waits for room.
        if (!IsScreenAtRest() || !IsPlaceStillClear()) {
            PutAway();
        }
#if TSR_DEVELOPER
        else if (std::string covered = WhatTheFlagCovers(); !covered.empty() && covered != lastCoverReported) {
            Log::Error("The XP flag covers {} of the screen under it", covered);
            lastCoverReported = std::move(covered);
        }
#endif
        return;
    }
    if (!pendingNotifications.empty() && (placeRetryTime -= Clock::DeltaTime()) <= 0) {
        placeRetryTime = kPlaceRetryInterval;
        TryShowNext();
    }
}

bool PlayerXPNotification::IsScreenAtRest() const {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    if (!windows) {
        return true;
    }
    // A gain that waited under a popup must not come back over a battle: the board's gains wait for its end.
    if (IsGameBoardOpen()) {
        return false;
    }
    // A comic of the results that waits for its Recruit holds the gains back: a recruit's XP would tell of a hero
    // that the player has not taken yet.
    if (UIManager::GetCondition(UICondition::kBattleEndSPComicOpen)) {
        return false;
    }
    if (windows->IsVisibleWindowAbove(*this)) {
        return false;
    }
    return std::ranges::none_of(windows->WindowsBelow(*this),
                                [](const Window* screen) { return CanvasSystem::HasOverlay(screen->GetTransform()); });
}

void PlayerXPNotification::MoveTo(const Transform& place) {
    Transform& flag = notificationFlag->GetTransform();
    flag.SetAnchors(place.AnchorMin(), place.AnchorMax());
    flag.SetPivot(place.Pivot());
    flag.SetAnchoredPosition(place.AnchoredPosition());
    flag.SetSizeDelta({place.SizeDelta().x, flag.SizeDelta().y});
    CanvasSystem::RebuildLayout(flag);
    slidesFromBelow = place.AnchorMax().y < 0.5f;
}

bool PlayerXPNotification::IsAreaClear(const Rect& area) const {
    if (!CanvasSystem::IsAreaClearUnder(GetTransform(), area)) {
        return false;
    }
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return !windows ||
           std::ranges::none_of(windows->OpenListsUnder(*this), [&](const Ref<engine::IFloatingList>& list) {
               return list && ReallyOverlap(list->FloatingListArea(), area);
           });
}

const char* PlayerXPNotification::WaySuffix() const {
    if (!IsAreaClear(WayArea())) {
        return "InPlace";
    }
    return slidesFromBelow ? "Below" : "";
}

Rect PlayerXPNotification::WayArea() const {
    const Transform& flag = notificationFlag->GetTransform();
    // The clips slide it in its parent's units.
    const float slide = kSlideDistance * (flag.Parent() ? flag.Parent()->WorldScale().y : 1);
    Rect way = placeArea;
    way.height += slide;
    if (slidesFromBelow) {
        way.y -= slide;
    }
    return way;
}

bool PlayerXPNotification::TakeClearPlace(const NotificationInfo& info) {
    // An unlock makes the flag taller.
    FillFlag(info);
    for (const Ref<SceneObject>& place : places) {
        MoveTo(place->GetTransform());
        const Rect rest = notificationFlag->GetTransform().WorldRect();
        if (IsWhollyOnScreen(rest) && IsAreaClear(rest)) {
            placeArea = notificationFlag->GetTransform().WorldRect();
            waySuffix = WaySuffix();
            return true;
        }
    }
    if (!places.empty()) {
        MoveTo(places.front()->GetTransform());
    }
    return places.empty();
}

bool PlayerXPNotification::IsPlaceStillClear() const {
    return IsAreaClear(placeArea);
}

std::string PlayerXPNotification::WhatTheFlagCovers() const {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    const Rect flag = notificationFlag->GetTransform().WorldRect();
    // In the place that it took, or on its way there, which runs up or down.
    const Rect way = WayArea();
    const bool placed =
        std::abs(flag.x - placeArea.x) < 1 && flag.y >= way.y - 1 && flag.y + flag.height <= way.y + way.height + 1;
    if (!windows || !animating || notificationFlagCanvasGroup->alpha <= 0 || !placed) {
        return {};
    }
    // Only at rest: on its way it slides in from beyond the edge.
    if (std::abs(flag.y - placeArea.y) < 1 && !IsWhollyOnScreen(flag)) {
        return "the edge of the screen (the flag stands partly off it)";
    }
    // The screens from the top down: one that covers the whole screen with a face of its own hides those under it.
    std::vector<Window*> screens = windows->WindowsBelow(*this);
    std::ranges::sort(screens, std::greater(),
                      [](const Window* screen) { return DrawingPlace(screen->GetTransform()); });
    for (const Window* screen : screens) {
        if (std::string found = FindCovered(screen->GetTransform(), {.flagOrder = DrawnOrder(GetTransform())}, flag);
            !found.empty()) {
            return found;
        }
        if (CoversTheScreen(*screen)) {
            break;
        }
    }
    return {};
}

bool PlayerXPNotification::TryShowNext() {
    if (pendingNotifications.empty() || !IsScreenAtRest() || !TakeClearPlace(pendingNotifications.front())) {
        return false;
    }
    const NotificationInfo next = pendingNotifications.front();
    pendingNotifications.erase(pendingNotifications.begin());
    InternalDisplayNotification(next);
    return true;
}

void PlayerXPNotification::PutAway() {
    pendingNotifications.insert(pendingNotifications.begin(), currentInfo);
    animating = false;
    xpDisplayVisible = false;
    notificationFlag->GotoAndPlayByLabel("hide");
    placeRetryTime = kPlaceRetryInterval;
}

int PlayerXPNotification::LevelBefore(const NotificationInfo& info) {
    const int firstLevel = PlayerXPConfigManager::GetLevelForTotalXP(0);
    return std::max(info.bLeveledUp ? info.iLevel - 1 : info.iLevel, firstLevel);
}

void PlayerXPNotification::RegisterFlagEvents() {
    const auto add = [this](std::string_view clip, void (PlayerXPNotification::*method)(), float at) {
        const SimpleAnimator::EventCallback callback{this, method};
        notificationFlag->RemoveEventListener(clip, callback);
        notificationFlag->AddAnimationEvent(clip, callback, at);
    };
    add("PlayPreXPAnim", &PlayerXPNotification::OnPreXPShown, 0.2f);
    add("Anim", &PlayerXPNotification::OnLevelUpMoment, 0.45f);
    add("Anim", &PlayerXPNotification::OnFillMoment, 0.5f);
    add("Anim", &PlayerXPNotification::OnLeaveMoment, 0.9f);
    add("AnimOut", &PlayerXPNotification::OnFlagGone, 0.9f);
    add("AnimOutUnlock", &PlayerXPNotification::OnFlagGone, 0.9f);
}

void PlayerXPNotification::DisplayNotification(int xpGained, std::string_view gainedTextToken,
                                               std::string_view unlockMessage, std::string_view typeMessage, int level,
                                               bool leveledUp, std::string_view progressToken, int xpTowardNextLevel,
                                               int requiredXP, bool atMaxLevel, std::string_view unlockToken,
                                               std::string_view typeToken) {
    NotificationInfo info{.iXPGained = xpGained,
                          .sXPGainedTxt = std::string(gainedTextToken),
                          .sUnlockMessage = std::string(unlockMessage),
                          .sXPTypeMessage = std::string(typeMessage),
                          .unlockToken = std::string(unlockToken),
                          .xpTypeToken = std::string(typeToken),
                          .iLevel = level,
                          .bLeveledUp = leveledUp,
                          .sXPProgressToken = std::string(progressToken),
                          .iXPTowardNextLevel = xpTowardNextLevel,
                          .iRequiredXPForNextLevel = requiredXP,
                          .bAtMaxLevel = atMaxLevel};
    if (!animating && pendingNotifications.empty() && IsScreenAtRest() && TakeClearPlace(info)) {
        InternalDisplayNotification(info);
        return;
    }
    if (animating && !xpDisplayVisible && pendingNotifications.empty() && currentInfo.CanMergeWith(info)) {
        info.Merge(currentInfo);
        InternalDisplayNotification(info);
        return;
    }
    if (!pendingNotifications.empty() && pendingNotifications.back().CanMergeWith(info)) {
        info.Merge(pendingNotifications.back());
        pendingNotifications.pop_back();
    }
    pendingNotifications.push_back(std::move(info));
}

void PlayerXPNotification::InternalDisplayNotification(const NotificationInfo& info) {
    currentInfo = info;
    FillFlag(info);
    if (!animating) {
        StartSoundEvent("onXpGained");
        notificationFlag->GotoAndPlayByLabel(std::string("Anim") + waySuffix);
    }
    animating = true;
}

void PlayerXPNotification::FillFlag(const NotificationInfo& info) {
    // Before a level-up the bar stands at the level before, with that level's own XP to go: the gain's XP past the
    // level-up belong to the new level, which the level-up moment brings.
    const int levelBefore = LevelBefore(info);
    int requiredBefore = info.iRequiredXPForNextLevel;
    int xpBefore = info.iXPTowardNextLevel - info.iXPGained;
    if (levelBefore < info.iLevel && PlayerXPConfigManager::GetXPToLevelFrom(levelBefore, requiredBefore)) {
        xpBefore = requiredBefore - (info.iXPGained - info.iXPTowardNextLevel);
    }
    xpWidget->Init(LocalizationManager::FormatNumber(levelBefore), info.sXPProgressToken, xpBefore, requiredBefore,
                   true, false, levelBefore >= info.iLevel && info.bAtMaxLevel, true);
    // Said again in the language in use when it changes, while the flag shows.
    LocalizeText::Compose(*xpGainedText, [token = info.sXPGainedTxt, xp = info.iXPGained] {
        return LocalizationManager::LocalizeAndReplace(token, "${XPValue}", LocalizationManager::FormatNumber(xp));
    });
    LocalizeText::Compose(*xpTypeDescText, [text = info.sXPTypeMessage, token = info.xpTypeToken] {
        return token.empty() ? text : LocalizationManager::Localize(token);
    });
    if (info.HasUnlock()) {
        LocalizeText::Compose(*unlockText, [text = info.sUnlockMessage, token = info.unlockToken] {
            return LocalizationManager::LocalizeAndReplace("UI_PlayerXP_UnlockMessage_Notification", "${Message}",
                                                           token.empty() ? text : LocalizationManager::Localize(token));
        });
    }
    unlockText->Object().SetActive(info.HasUnlock());
}

void PlayerXPNotification::OnPreXPShown() {
    animating = true;
    xpDisplayVisible = true;
}

void PlayerXPNotification::OnLevelUpMoment() {
    if (currentInfo.bLeveledUp && LevelBefore(currentInfo) < currentInfo.iLevel) {
        // The new level's bar starts empty, against its own XP to go, and the fill that follows brings the rest.
        xpWidget->Init(LocalizationManager::FormatNumber(currentInfo.iLevel), currentInfo.sXPProgressToken, 0,
                       currentInfo.iRequiredXPForNextLevel, true, false, currentInfo.bAtMaxLevel, true);
        xpWidget->ShowLevelUp(LocalizationManager::FormatNumber(currentInfo.iLevel));
    }
}

void PlayerXPNotification::OnFillMoment() {
    xpWidget->AnimateXPBar(currentInfo.iXPTowardNextLevel);
}

void PlayerXPNotification::OnLeaveMoment() {
    // What the flag's way crosses may have come since it came in.
    notificationFlag->GotoAndPlayByLabel(std::string(ShowUnlock() ? "AnimOutUnlock" : "AnimOut") + WaySuffix());
}

void PlayerXPNotification::OnFlagGone() {
    animating = false;
    xpDisplayVisible = false;
    notificationFlag->GotoAndPlayByLabel("hide");
    TryShowNext();
}

}  // namespace tsr
