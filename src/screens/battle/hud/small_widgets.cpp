/*
 * Holds small battle widgets that show what they are handed. The ability panel is the largest: at
 * its start each tab makes three hidden buttons, later updates fill them by character and ability
 * number, and a click goes to the battle flow of the board found in the scene. The banner drifts
 * from a remembered place, and the roster card follows a toggle between two faces. The action
 * point and tile widgets just set labels and an icon.
 */
#include "screens/battle/hud/small_widgets.h"

#include "assets/asset_reference_loader.h"
#include "content/records/action_points.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data.h"
#include "screens/battle/view/game_board.h"

namespace tsr {

TSR_TYPE(UIAbilityButton, Component) {
    TSR_FIELD(icon);
    TSR_FIELD(image);
    TSR_FIELD(chargeCost);
    TSR_FIELD(abilityName);
    TSR_FIELD(normalColor);
    TSR_FIELD(activeColor);
    TSR_FIELD(team);
    TSR_FIELD(abilityIndex);
    TSR_FIELD(characterIndex);
    TSR_METHOD(OnAbilityClick);
}

TSR_TYPE(UIAbilityTab, Component) {
    TSR_FIELD(index);
    TSR_FIELD(toggle);
    TSR_FIELD(iconToggle);
    TSR_FIELD(icon);
    TSR_FIELD(abilityButtonContainer);
    TSR_FIELD(buttonTemplate);
}

TSR_TYPE(UIAbilityPanel, Component) {
    TSR_FIELD(flipped);
    TSR_FIELD(team);
    TSR_FIELD(toggles);
    TSR_FIELD(abilityTabs);
    TSR_METHOD(Show);
}

TSR_TYPE(UIActionPoints, Component) {
    TSR_FIELD(teamType);
    TSR_FIELD(yellow);
    TSR_FIELD(red);
    TSR_FIELD(blue);
    TSR_FIELD(green);
    TSR_FIELD(purple);
    TSR_FIELD(black);
    TSR_FIELD(teamUp);
}

TSR_TYPE(UIBanner, Component) {
    TSR_FIELD(placeholder);
    TSR_FIELD(image);
    TSR_FIELD(title);
    TSR_FIELD(characterName);
    TSR_FIELD(yellow);
    TSR_FIELD(red);
    TSR_FIELD(blue);
    TSR_FIELD(green);
    TSR_FIELD(purple);
    TSR_FIELD(black);
    TSR_FIELD(teamUp);
    TSR_FIELD(moveDirection);
    TSR_FIELD(speed);
}

TSR_TYPE(UIRoster, Component) {}

TSR_TYPE(UIRosterCharacter, Component) {
    TSR_FIELD(selected);
    TSR_FIELD(unselected);
    TSR_FIELD(imageSelected);
    TSR_FIELD(imageUnselected);
    TSR_FIELD(characterName);
    TSR_FIELD(characterDescription);
    TSR_FIELD(characterName2);
    TSR_FIELD(characterDescription2);
    TSR_METHOD(OnSelect);
}

TSR_TYPE(UITileInfo, Component) {
    TSR_FIELD(icon);
    TSR_FIELD(title);
    TSR_FIELD(description);
}

namespace {

// Searches the scene's root objects in order and takes the first board found. With none it gives
// null, and clicks on the ability buttons then do nothing.
GameBoard* FirstBattleView() {
    for (SceneObject* root : SceneObject::Roots()) {
        if (GameBoard* view = root->GetComponentInChildren<GameBoard>()) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace

void UIAbilityButton::OnCreate() {
    gameBoard = FirstBattleView();
    uiGameBoard = gameBoard.Get();
}

void UIAbilityButton::OnStart() {
    button = GetComponent<TSRButton>();
    if (button) {
        button->AddListener(Action{this, &UIAbilityButton::OnAbilityClick});
    }
    // Buttons made by UIAbilityTab are given no ability there; their texts come through the
    // panel's update methods.
    if (ability) {
        chargeCost->SetText(std::to_string(ability->GetChargeCost()));
        abilityName->SetText(ability->GetLocName());
    }
}

// Stores the values without drawing them. OnStart writes the texts, so call this before it.
void UIAbilityButton::Create(const CharacterBaseData* owner, int index, const AbilityBaseData* data) {
    character = owner;
    abilityIndex = index;
    ability = data;
}

void UIAbilityButton::OnAbilityClick() {
    // Just the friendly side's buttons act; clicks on the others are ignored.
    if (team == TeamType::Friendly && uiGameBoard) {
        uiGameBoard->Flow().TryActivateHeroAbility(characterIndex, abilityIndex);
    }
}

void UIAbilityTab::CreateAbilities(TeamType team, int characterIndex) {
    if (!buttonTemplate || !abilityButtonContainer) {
        return;
    }
    // UIAbilityPanel::Button checks against the same 3, so the two must change together.
    for (int i = 0; i < 3; ++i) {
        UIAbilityButton& button = Instantiate(*buttonTemplate, abilityButtonContainer.Get());
        button.abilityIndex = i;
        button.team = team;
        button.characterIndex = characterIndex;
        // Stays hidden until UpdateAbilityNameAndDescription names the ability, so a character
        // with two named abilities shows two buttons.
        button.Object().SetActive(false);
        buttons.emplace_back(&button);
    }
}

// A tab's place in the list serves as its character's index. The buttons exist only from here on,
// so updates must come later.
void UIAbilityPanel::OnStart() {
    for (int i = 0; i < Count(abilityTabs); ++i) {
        abilityTabs[i]->CreateAbilities(team, i);
    }
    Show(1);
}

// An index outside the list matches no tab and hides them all: with three tabs, Show(3) leaves
// none open.
void UIAbilityPanel::Show(int index) {
    for (int i = 0; i < Count(abilityTabs); ++i) {
        abilityTabs[i]->Object().SetActive(i == index);
    }
}

// Gives null for a character without a tab or an ability outside 0 to 2, and the update methods
// then do nothing.
UIAbilityButton* UIAbilityPanel::Button(int character, int ability) const {
    if (!IsValidIndex(abilityTabs, character)) {
        return nullptr;
    }
    const UIAbilityTab& tab = *abilityTabs[character];
    return ability >= 0 && ability < 3 ? &tab.GetButton(ability) : nullptr;
}

void UIAbilityPanel::UpdateAbilityColor(int character, int ability, bool, const SpriteReference& sprite) {
    if (UIAbilityButton* button = Button(character, ability)) {
        AssetReferenceLoader::SetSprite(button->icon.Get(), sprite);
    }
}

void UIAbilityPanel::UpdateAbilityNameAndDescription(int character, int ability, bool, std::string_view name,
                                                     std::string_view) {
    if (UIAbilityButton* button = Button(character, ability)) {
        button->abilityName->SetText(name);
        button->Object().SetActive(true);
    }
}

void UIAbilityPanel::UpdateAbilityCost(int character, int ability, bool, int cost, bool) {
    if (UIAbilityButton* button = Button(character, ability)) {
        button->chargeCost->SetText(std::to_string(cost));
    }
}

// Changes the character's icon, not a count. Toggle and tab are checked apart, so either list may
// be shorter. On the toggle the icon goes to the last image found beneath it, so there must be at
// least one, and their order matters.
void UIAbilityPanel::UpdateAbilitySlotCount(int character, const CharacterBaseData& data) {
    if (IsValidIndex(toggles, character)) {
        if (Image* last = toggles[character]->Object().GetComponentsInChildren<Image>().back()) {
            AssetReferenceLoader::SetSprite(last, data.GetIconFilePath());
        }
    }
    if (IsValidIndex(abilityTabs, character)) {
        AssetReferenceLoader::SetSprite(abilityTabs[character]->icon.Get(), data.GetIconFilePath());
    }
}

void UIActionPoints::OnActionPointChange(const ActionPoints& points) {
    const std::pair<Label*, int> shown[] = {{yellow.Get(), points.yellow}, {red.Get(), points.red},
                                            {blue.Get(), points.blue},     {green.Get(), points.green},
                                            {purple.Get(), points.purple}, {black.Get(), points.black},
                                            {teamUp.Get(), points.teamUp}};
    for (const auto& [label, count] : shown) {
        label->SetText(std::to_string(count));
    }
}

void UIBanner::OnStart() {
    placeholder->SetActive(false);
    rectTransform = &placeholder->GetTransform();
    // Taken before Update has moved the banner, so Show can return it here each time.
    startPosition = rectTransform->AnchoredPosition();
}

void UIBanner::Update() {
    if (rectTransform) {
        // Scaling by the frame's time keeps the speed independent of the frame rate: a direction
        // of (1, 0) at speed 200 moves 10 units in 0.05 seconds.
        rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() +
                                           moveDirection * speed * Clock::DeltaTime());
    }
}

void UIBanner::Show(bool show, std::string_view titleText, std::string_view character, ColorType color) {
    const SpritePtr* sprite = nullptr;
    switch (color) {
        // White is drawn with the yellow sprite. A colour without a case leaves the pointer null,
        // and the image gets an empty sprite.
        case ColorType::White: sprite = &yellow; break;
        case ColorType::Red: sprite = &red; break;
        case ColorType::Blue: sprite = &blue; break;
        case ColorType::Green: sprite = &green; break;
        case ColorType::Purple: sprite = &purple; break;
        case ColorType::Black: sprite = &black; break;
        case ColorType::Auxiliary: sprite = &teamUp; break;
        default: break;
    }
    image->SetSprite(sprite ? *sprite : SpritePtr());
    title->SetText(titleText);
    characterName->SetText(character);
    placeholder->SetActive(show);
    if (rectTransform) {
        rectTransform->SetAnchoredPosition(startPosition);
    }
}

void UIRosterCharacter::OnCreate() {
    toggle = GetComponentInChildren<Toggle>(Inactive::Include);
}

void UIRosterCharacter::OnEnable() {
    if (toggle) {
        toggle->onValueChanged.Add({this, &UIRosterCharacter::UpdateCharacter});
        // The toggle may have changed while the card was disabled and not listening, so its
        // present state is drawn at once.
        UpdateCharacter(toggle->IsOn());
    }
}

void UIRosterCharacter::OnDisable() {
    if (toggle) {
        // Undoes the Add of OnEnable, so switching the card off and on does not register the
        // listener twice.
        toggle->onValueChanged.Remove({this, &UIRosterCharacter::UpdateCharacter});
    }
}

void UIRosterCharacter::UpdateCharacter(bool isOn) {
    selected->Object().SetActive(isOn);
    unselected->Object().SetActive(!isOn);
}

void UIRosterCharacter::OnSelect(bool isOn) {
    // Only a selection is reported; losing it just changes the face.
    if (isOn && OnCharacterSelect) {
        OnCharacterSelect(character);
    }
    UpdateCharacter(isOn);
}

void UIRosterCharacter::Create(const CharacterBaseData& data) {
    // Just the address is kept, so the data must outlive the card.
    character = &data;
    const FilePath portrait = data.GetFullBodyPortraitFilePath({}, false);
    // Both faces get the same picture and texts, so a selection only has to swap which one is
    // active.
    for (Image* picture : {imageSelected.Get(), imageUnselected.Get()}) {
        AssetReferenceLoader::SetSprite(picture, portrait.Get());
    }
    const std::string name = ToUpper(data.GetLocalizedName());
    const std::string subtitle = data.GetSubtitle(true);
    characterName->SetText(name);
    characterName2->SetText(name);
    characterDescription->SetText(subtitle);
    characterDescription2->SetText(subtitle);
}

void UITileInfo::Show(GameBoard*, const GameBoardTile* tile) {
    // A null tile empties the panel: the icon goes off and both texts are cleared.
    icon->SetEnabled(tile != nullptr);
    if (!tile) {
        title->SetText("");
        description->SetText("");
    }
}

}  // namespace tsr
