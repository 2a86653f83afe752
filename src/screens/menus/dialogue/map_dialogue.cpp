/*
 * Plays a dialogue line by line, chaining its clips with one-shot callbacks that fire at a share
 * of a clip's length. StartDialog brings in the first line and SetNextDialogLine replaces the
 * present one; a spoken line then runs from the speaker's entrance through the bubble's fade to
 * the revealed text, while narration fills a box at once. Taps, keys and Next meet in
 * FinishOrGotoNextLine, which completes whatever is running or, when nothing is, reports the line
 * done. lineSerial ties each one-shot to the line that hung it, so it must be raised before a new
 * line hangs its own. CloseDialogScreen is where the closing transition is triggered.
 */
#include "screens/menus/dialogue/map_dialogue.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localize_text.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "screens/menus/dialogue/animating_text.h"

namespace tsr {

TSR_TYPE(MapDialogue, UIDialog) {
    TSR_FIELDS(btnSkip, btnNext, btnNextFullscreen, leftAnimatingText, rightAnimatingText, bmpPortraitLeft,
               bmpPortraitRight, bmpPortraitLeftParent, bmpPortraitRightParent, bmpDialogBackground, narrativeBoxMC,
               narrativeBoxSmall, narrativeBoxLarge, narrativeTextSmall, narrativeTextLarge, speakerNameLeft,
               speakerNameRight);
    // Several of these names are put together at run time from GetSideAsString, such as "Left" +
    // "AnimIn" or "Left" + "To" + "Right", so a search for the whole name does not find every use.
    TSR_FIELD(dialogueBackgroundColors).Clips("LeftAnimIn RightAnimIn LeftToRight RightToLeft Left Right 0");
    TSR_FIELD(characterLeft).Clips("CharacterIn CharacterOut In Out");
    TSR_FIELD(characterRight).Clips("CharacterIn CharacterOut In Out");
    TSR_FIELD(textBubbleLeft).Clips("BubbleFadeIn BubbleFadeOut In Out");
    TSR_FIELD(textBubbleRight).Clips("BubbleFadeIn BubbleFadeOut In Out");
}

namespace {

// Shares of a clip's length: at 0.8 an object on its way out may be hidden, at 0.9 the next stage
// begins.
constexpr float kOutHideAt = 0.8f;
constexpr float kGoOnAt = 0.9f;

// Slot 2 gives "DialogChar2", the name under which the portrait's texture is awaited.
std::string SlotName(int slot) {
    return std::string(MapDialogue::ksTextureNamePrefix) + std::to_string(slot);
}

std::string_view TrimLeadingTabs(std::string_view text) {
    const size_t first = text.find_first_not_of('\t');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

// A callback that the view hung on a clip for one firing. The animator holds its copy of `callback` until `Update`
// takes it off: a clip holds only ten.
struct MapDialogue::OnceEvent {
    Ref<SimpleAnimator> animator;
    std::string clip;
    SimpleAnimator::EventCallback callback;
    std::function<void()> then;
    // The value of lineSerial when the callback was hung; once the two differ, the callback does
    // nothing.
    int serial = 0;
    bool fired = false;
};

void MapDialogue::OnCreate() {
    UIDialog::OnCreate();
    btnSkip->AddListener(Action(this, &MapDialogue::OnSkipDialogScreen));
    btnNext->AddListener(Action(this, &MapDialogue::OnNextPressed));
    btnNextFullscreen->AddListener(Action(this, &MapDialogue::OnNextPressed));
    SetNextPressable(false);
}

// The members of Side are references to this window's own fields, so a Side must not outlive the
// window.
MapDialogue::Side MapDialogue::SideOf(bool left) {
    return left ? Side{leftAnimatingText, bmpPortraitLeft, characterLeft, textBubbleLeft}
                : Side{rightAnimatingText, bmpPortraitRight, characterRight, textBubbleRight};
}

// The mode is passed on at each update, which costs little because the texts ignore a mode they
// already have.
void MapDialogue::Update() {
    const WindowMode mode = WindowManager::Mode().Value();
    leftAnimatingText->SetAnimatingTextAspectRatioFrame(mode);
    rightAnimatingText->SetAnimatingTextAspectRatioFrame(mode);
    // A one-shot that fired, or that belongs to a line left behind, comes off its clip.
    std::erase_if(onceEvents, [&](const std::shared_ptr<OnceEvent>& event) {
        if (!event->fired && event->serial == lineSerial) {
            return false;
        }
        if (event->animator) {
            event->animator->RemoveEventListener(event->clip, event->callback);
        }
        return true;
    });
}

void MapDialogue::OnReleasedToPool() {
    UIDialog::OnReleasedToPool();
    // The animators forget their callbacks as the window goes back to the pool; a later showing starts afresh.
    onceEvents.clear();
    // A callback that still fires after the release finds another serial. The flags below are
    // cleared here because StartDialog resets only `closed` among them; a leftover
    // alreadySkippedAnimationsOnce would make the next showing skip its entrances.
    ++lineSerial;
    inPreTextAnimation = false;
    alreadySkippedAnimationsOnce = false;
    startedEndDialog = false;
    closed = false;
    skippedDialog = false;
}

// Cancel moves on just as Action does; it is OtherAction that leaves the whole dialogue.
void MapDialogue::OnBindingDown(std::string_view bindingName) {
    UIDialog::OnBindingDown(bindingName);
    if (bindingName == "UI.Cancel" || bindingName == "UI.Action") {
        FinishOrGotoNextLine();
    } else if (bindingName == "UI.OtherAction") {
        OnSkipDialogScreen();
    }
}

void MapDialogue::OnBindingUp(std::string_view /*bindingName*/) {}

void MapDialogue::OnPointerUp(PointerEvent& /*event*/) {
    FinishOrGotoNextLine();
}

// Covers the two buttons only. Keys and taps on the window reach FinishOrGotoNextLine whatever is
// set here.
void MapDialogue::SetNextPressable(bool pressable) {
    btnNext->SetInteractable(pressable);
    btnNextFullscreen->SetInteractable(pressable);
}

void MapDialogue::StoreLineText(std::string_view text, std::string_view inSoundOverride,
                                std::string_view outSoundOverride) {
    currentDialogLine = std::string(TrimLeadingTabs(text));
    currentInSoundEventName = std::string(inSoundOverride.empty() ? ksAnimInDefaultSoundEventName : inSoundOverride);
    currentOutSoundEventName =
        std::string(outSoundOverride.empty() ? ksAnimOutDefaultSoundEventName : outSoundOverride);
}

// The line's fields are filled before StartCharacterAnimIn, which takes no arguments and reads
// them all from the window.
void MapDialogue::StartDialog(std::string_view text, int speakerSlot, bool leftSide, std::string_view inSoundOverride,
                              std::string_view outSoundOverride, bool narrative, bool smallNarrativeBox,
                              bool postBattle, bool hideBubble, const SpriteReference& background) {
    ++lineSerial;
    closed = false;
    SetNextPressable(true);
    AssetReferenceLoader::SetSprite(*bmpDialogBackground, background, true);

    isPostBattleDialog = postBattle;
    currentSideIsLeft = leftSide;
    currentChar = speakerSlot;
    StoreLineText(text, inSoundOverride, outSoundOverride);
    currentLineIsNarrative = narrative;
    useSmallNarrativeBox = smallNarrativeBox;
    hidingTextBox = hideBubble;
    // Set from here until StartTextAnimation, so that the stretch before the text starts is not
    // taken for a finished line. Narration has no such stretch.
    if (!narrative) {
        inPreTextAnimation = true;
    }
    dialogueBackgroundColors->GotoAndPlayByLabel(std::string(GetCurrentSideAsString()) + "AnimIn");
    dialogueBackgroundColors->Object().SetActive(true);
    StartCharacterAnimIn();
}

// Also runs later as a one-shot, and then shows the line that the fields hold at that moment. Both
// narration labels get the text, though only one box is shown.
void MapDialogue::StartCharacterAnimIn() {
    if (currentLineIsNarrative) {
        narrativeBoxMC->SetActive(true);
        narrativeTextSmall->SetText(currentDialogLine);
        narrativeTextLarge->SetText(currentDialogLine);
        narrativeBoxSmall->SetActive(useSmallNarrativeBox);
        narrativeBoxLarge->SetActive(!useSmallNarrativeBox);
        return;
    }
    narrativeBoxMC->SetActive(false);
    PlayCharacterAndTextBubbleAnims(currentSideIsLeft, "In", false);
}

// `action` is "In" or "Out" and becomes part of the clip names: a visible bubble plays
// "BubbleFadeIn", a hidden one jumps with plain "In". With `bubbleOnly` the speaker stays as he
// is, with no new portrait or sound.
void MapDialogue::PlayCharacterAndTextBubbleAnims(bool left, std::string_view action, bool bubbleOnly) {
    Side side = SideOf(left);
    const bool out = action == "Out";
    if (hidingTextBox) {
        side.bubble->GotoAndPlayByLabel(action);
    } else {
        side.bubble->GotoAndPlayByLabel(std::string("BubbleFade") + std::string(action));
    }
    if (!bubbleOnly) {
        side.character->GotoAndPlayByLabel(std::string("Character") + std::string(action));
        if (out) {
            StartSoundEvent(currentOutSoundEventName);
            Once(*side.character, "CharacterOut", kOutHideAt,
                 [this, object = Ref<SceneObject>(&side.character->Object())] { HideWhenEnding(object); });
            Once(*side.bubble, "BubbleFadeOut", kOutHideAt,
                 [this, object = Ref<SceneObject>(&side.bubble->Object())] { HideWhenEnding(object); });
            return;
        }
        UIManager::WaitForTexture(SlotName(currentChar), side.portrait.Get());
        StartSoundEvent(currentInSoundEventName);
        side.character->Object().SetActive(true);
        BubbleIn(left);
        return;
    }
    if (out) {
        Once(*side.bubble, "BubbleFadeOut", kOutHideAt,
             [this, object = Ref<SceneObject>(&side.bubble->Object())] { HideWhenEnding(object); });
    } else {
        BubbleIn(left);
    }
}

// A slot outside the list, such as -1, or a name that CharacterManager does not know gives no
// speaker, and the tag is hidden.
void MapDialogue::ShowSpeakerName(bool left) {
    Label& name = Deref((left ? speakerNameLeft : speakerNameRight).Get());
    const std::vector<std::string>& speakers = GetCharacters();
    const CharacterBaseData* speaker =
        currentChar >= 0 && currentChar < static_cast<int>(speakers.size())
            ? CharacterManager::TryGetData(std::string_view(speakers[static_cast<size_t>(currentChar)]))
            : nullptr;
    // The tag is the label's holder.
    name.GetTransform().Parent()->Object().SetActive(speaker != nullptr);
    if (speaker) {
        LocalizeText::Compose(name, [speaker] { return speaker->GetLocalizedName(); });
    }
}

void MapDialogue::BubbleIn(bool left) {
    Side side = SideOf(left);
    ShowSpeakerName(left);
    if (!hidingTextBox) {
        side.bubble->Object().SetActive(true);
    }
    // Without a visible bubble there is no fade to wait for, so the text starts now and
    // StartTextAnimation completes it at once.
    if (hidingTextBox) {
        StartTextAnimation();
        return;
    }
    // The labels still hold the previous line, which would otherwise show while the bubble fades
    // in.
    side.text->ClearTextboxes();
    Once(*side.bubble, "BubbleFadeIn", kGoOnAt, [this] { StartTextAnimation(); });
}

// The way out is also played between lines, where the object has to stay active; the flag is
// therefore tested when the one-shot fires, not when it is hung.
void MapDialogue::HideWhenEnding(const Ref<SceneObject>& object) {
    if (startedEndDialog && object) {
        object->SetActive(false);
    }
}

void MapDialogue::StartTextAnimation() {
    AnimatingText& text = *SideOf(currentSideIsLeft).text;
    text.StartAnimating(currentDialogLine);
    if (hidingTextBox) {
        text.ForceFinishAnimation();
    }
    // From here on it is the text's own reveal that decides whether the line is complete.
    inPreTextAnimation = false;
}

// There are four ways over. A new side plays the background's move and brings the speaker in at
// 0.9 of it. On the same side, the same speaker only has his bubble fade out and in, and another
// speaker waits for the old one to leave. After narration on the same side nothing has to leave,
// so the entrance starts at once.
void MapDialogue::SetNextDialogLine(std::string_view text, int speakerSlot, bool leftSide,
                                    std::string_view inSoundOverride, std::string_view outSoundOverride, bool narrative,
                                    bool smallNarrativeBox, bool hideBubble) {
    ++lineSerial;
    SetNextPressable(true);
    StoreLineText(text, inSoundOverride, outSoundOverride);

    // The way out belongs to the old line's side, so its values are kept before the fields change.
    const bool oldLeft = currentSideIsLeft;
    const bool oldWasNarrative = currentLineIsNarrative;
    const bool sideChanged = leftSide != oldLeft;
    if (sideChanged) {
        const std::string clip = std::string(GetSideAsString(oldLeft)) + "To" + std::string(GetSideAsString(leftSide));
        dialogueBackgroundColors->GotoAndPlayByLabel(clip);
        dialogueBackgroundColors->Object().SetActive(true);
        Once(*dialogueBackgroundColors, clip, kGoOnAt, [this] { StartCharacterAnimIn(); });
        if (!oldWasNarrative) {
            PlayCharacterAndTextBubbleAnims(oldLeft, "Out", false);
        }
        currentSideIsLeft = leftSide;
    } else if (!oldWasNarrative) {
        Side side = SideOf(oldLeft);
        if (speakerSlot == currentChar) {
            PlayCharacterAndTextBubbleAnims(oldLeft, "Out", true);
            Once(*side.bubble, "BubbleFadeOut", kGoOnAt,
                 [this, oldLeft] { PlayCharacterAndTextBubbleAnims(oldLeft, "In", true); });
        } else {
            PlayCharacterAndTextBubbleAnims(oldLeft, "Out", false);
            Once(*side.character, "CharacterOut", kGoOnAt, [this] { StartCharacterAnimIn(); });
        }
    }

    // These change only after the way out was started, because it picks the bubble's clip by the
    // old line's hidingTextBox. The one-shots hung above read the new values when they fire.
    hidingTextBox = hideBubble;
    currentChar = speakerSlot;
    currentLineIsNarrative = narrative;
    useSmallNarrativeBox = smallNarrativeBox;
    if (!narrative) {
        inPreTextAnimation = true;
    }
    if (oldWasNarrative) {
        narrativeBoxMC->SetActive(false);
        // With a change of side, the background's one-shot starts the entrance instead.
        if (!sideChanged) {
            StartCharacterAnimIn();
        }
    }
    // After one skip by the player, later spoken lines are shown whole as soon as they are set.
    if (alreadySkippedAnimationsOnce) {
        FinishAnimations();
    }
}

// The same test as in FinishAnimations, but without changing anything. The first flag is needed
// because during an entrance the text is not yet animating and would pass for complete.
bool MapDialogue::IsLineComplete() const {
    const Ref<AnimatingText>& text = currentSideIsLeft ? leftAnimatingText : rightAnimatingText;
    return !inPreTextAnimation && (currentLineIsNarrative || !text->animating());
}

// Takes one of three paths: an entrance jumps to its end with the whole text shown, a running
// reveal is completed, and a complete line returns true. The first two return false, so the tap
// that finishes a line does not also leave it.
bool MapDialogue::FinishAnimations() {
    if (!inPreTextAnimation) {
        AnimatingText& text = *SideOf(currentSideIsLeft).text;
        if (!text.animating() || currentLineIsNarrative) {
            return true;
        }
        text.ForceFinishAnimation();
        alreadySkippedAnimationsOnce = true;
        return false;
    }
    if (!currentLineIsNarrative) {
        // Whatever the entrance would still have done is done here.
        ++lineSerial;
        // Read before the next clip starts, since the listeners to drop belong to the clip that is
        // playing now.
        const std::string backgroundClip = dialogueBackgroundColors->GetCurrentLabel();
        dialogueBackgroundColors->RemoveAllEventListeners(backgroundClip);
        dialogueBackgroundColors->GotoAndPlayByLabel(GetCurrentSideAsString());
        // Both sides are set, because after a change of side the old speaker may still be on his
        // way out.
        for (const bool left : {true, false}) {
            Side side = SideOf(left);
            const bool current = left == currentSideIsLeft;
            side.character->RemoveAllEventListeners("BubbleFadeOut");
            side.character->GotoAndPlayByLabel(current ? "In" : "Out");
            side.character->Object().SetActive(current);
            side.bubble->RemoveAllEventListeners("BubbleFadeIn");
            side.bubble->RemoveAllEventListeners("BubbleFadeOut");
            side.bubble->GotoAndPlayByLabel(current ? "In" : "Out");
            side.bubble->Object().SetActive(current && !hidingTextBox);
        }
        // Does at once what the entrance does in stages: name, portrait, sound and text.
        // StartTextAnimation also clears inPreTextAnimation, so the next tap goes on.
        Side side = SideOf(currentSideIsLeft);
        ShowSpeakerName(currentSideIsLeft);
        UIManager::WaitForTexture(SlotName(currentChar), side.portrait.Get());
        StartSoundEvent(currentInSoundEventName);
        StartTextAnimation();
        side.text->ForceFinishAnimation();
    }
    alreadySkippedAnimationsOnce = true;
    return false;
}

void MapDialogue::FinishOrGotoNextLine() {
    if (closed) {
        return;
    }
    if (FinishAnimations()) {
        // The buttons are disabled before the line is reported, so that a next line set in answer
        // can enable them again through SetNextDialogLine.
        if (!currentLineIsNarrative) {
            SetNextPressable(false);
        }
        OnDialogLineComplete();
    }
}

void MapDialogue::OnNextPressed() {
    FinishOrGotoNextLine();
}

void MapDialogue::EndDialog() {
    if (startedEndDialog) {
        CloseDialogScreen(*dialogueBackgroundColors);
        return;
    }
    // From now on HideWhenEnding really hides the speaker and the bubble at 0.8 of their way out.
    startedEndDialog = true;
    dialogueBackgroundColors->GotoAndPlayByLabel(std::string(GetCurrentSideAsString()) + "AnimOut");
    PlayCharacterAndTextBubbleAnims(currentSideIsLeft, "Out", false);
    Once(*dialogueBackgroundColors, "0", kGoOnAt, [this] { CloseDialogScreen(*dialogueBackgroundColors); });
}

void MapDialogue::CloseDialogScreen(bool postBattle) {
    isPostBattleDialog = postBattle;
    // The star matters: a raw pointer would convert to bool and choose this same overload again.
    CloseDialogScreen(*dialogueBackgroundColors);
}

void MapDialogue::CloseDialogScreen(SimpleAnimator& animator) {
    animator.RemoveAllEventListeners("0");
    // Once is enough: a second trigger would reach whatever the machines show next.
    if (std::exchange(closed, true)) {
        return;
    }
    // `closed` stays set until StartDialog or the return to the pool, and FinishOrGotoNextLine
    // takes nothing meanwhile.
    SetNextPressable(false);
    UIManager::TriggerTransition(isPostBattleDialog ? UITrigger::kEndBattleDone : UITrigger::kStartBattleDone);
}

// Closes without playing the way out.
void MapDialogue::OnSkipDialogScreen() {
    OnSkip();
    CloseDialogScreen(*dialogueBackgroundColors);
}

// If a line hangs a one-shot at serial 4 and the next line raises lineSerial to 5, the callback
// returns without doing anything and Update takes it off the clip.
void MapDialogue::Once(SimpleAnimator& animator, std::string_view clip, float time, std::function<void()> then) {
    auto event = std::make_shared<OnceEvent>();
    event->animator = &animator;
    event->clip = std::string(clip);
    event->then = std::move(then);
    event->serial = lineSerial;
    // The event owns this callback, so a shared pointer back to it would keep both alive for good;
    // hence the weak one.
    event->callback =
        SimpleAnimator::EventCallback([this, self = Ref<MapDialogue>(this), weak = std::weak_ptr<OnceEvent>(event)] {
            const std::shared_ptr<OnceEvent> pending = weak.lock();
            // `self` is tested first, because lineSerial is read through `this`.
            if (!self || !pending || pending->fired || pending->serial != lineSerial) {
                return;
            }
            // Set before the call, so that `then` cannot be run twice if it sets the same clip
            // going again. `pending` keeps the event alive meanwhile, even if the list is cleared.
            pending->fired = true;
            pending->then();
        });
    // The list is what keeps the event alive: without it the weak pointer would be empty by the
    // time the clip fires.
    onceEvents.push_back(event);
    animator.AddAnimationEvent(clip, event->callback, time);
}

}  // namespace tsr
