#pragma once

#include <string_view>
#include <vector>

#include "content/records/color_type.h"
#include "content/records/team_type.h"
#include "core/ids/file_path.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/reflect/fwd.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
//@INC Vec2

namespace tsr::engine {
class Image;
class Label;
class Toggle;
}  // namespace tsr::engine

namespace tsr {

class AbilityBaseData;
class CharacterBaseData;
class GameBoard;
class GameBoardTile;
class TSRButton;
class UIGameBoard;
struct ActionPoints;

// Simple widgets for a battle screen laid out by hand. The battle window itself uses the HUD's own; these act only
// through what a template that places them binds.

// One ability as a button that asks the battle to fire it, for the player's team.
class UIAbilityButton : public Component {
public:
    void Create(const CharacterBaseData* owner, int ability, const AbilityBaseData* data);
    void OnAbilityClick();
    void CheckActive(const ActionPoints&) {}

    Ref<Image> icon, image;
    Ref<Label> chargeCost, abilityName;
    Color normalColor, activeColor;
    TeamType team = TeamType::Friendly;
    int abilityIndex = 0;
    int characterIndex = 0;
    const AbilityBaseData* ability = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    TSR_REFLECTED(UIAbilityButton);

    Ref<TSRButton> button;
    Ref<GameBoard> gameBoard;
    Ref<UIGameBoard> uiGameBoard;
    const CharacterBaseData* character = nullptr;
};

// One character's tab: three ability buttons made from a template.
class UIAbilityTab : public Component {
public:
    void CreateAbilities(TeamType team, int characterIndex);
    UIAbilityButton& GetButton(int n) const { return *At(buttons, n); }

    int index = 0;
    Ref<Toggle> toggle;
    Ref<Image> iconToggle, icon;

private:
    TSR_REFLECTED(UIAbilityTab);

    Ref<Transform> abilityButtonContainer;
    Ref<UIAbilityButton> buttonTemplate;
    std::vector<Ref<UIAbilityButton>> buttons;
};

// A team's ability tabs, one shown at a time.
class UIAbilityPanel : public Component {
public:
    static constexpr std::string_view m_ksDefaultFrame = "default";
    static constexpr std::string_view m_ksFlippedFrame = "flipped";

    void Show(int index);
    void UpdateAbilityColor(int character, int ability, bool isAuxiliary, const SpriteReference& sprite);
    void UpdateAbilityNameAndDescription(int character, int ability, bool isAuxiliary, std::string_view name,
                                         std::string_view description);
    void UpdateAbilityCost(int character, int ability, bool isAuxiliary, int cost, bool passive);
    void UpdateAbilitySlotCount(int character, const CharacterBaseData& data);

    bool flipped = false;
    TeamType team = TeamType::Friendly;

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(UIAbilityPanel);

    UIAbilityButton* Button(int character, int ability) const;

    std::vector<Ref<Toggle>> toggles;
    std::vector<Ref<UIAbilityTab>> abilityTabs;
};

// A team's AP, a number for each colour.
class UIActionPoints : public Component {
public:
    void OnActionPointChange(const ActionPoints& points);

    TeamType teamType = TeamType::Friendly;

private:
    TSR_REFLECTED(UIActionPoints);

    Ref<Label> yellow, red, blue, green, purple, black, teamUp;
};

// A banner that drifts across while it shows, with the picture of a colour.
class UIBanner : public Component {
public:
    void Show(bool show, std::string_view title, std::string_view character, ColorType color);

    Vec2 moveDirection{0, 0};
    float speed = 0;

protected:
    void OnStart() override;
    void Update() override;

private:
    TSR_REFLECTED(UIBanner);

    Ref<SceneObject> placeholder;
    Ref<Image> image;
    Ref<Label> title, characterName;
    SpritePtr yellow, red, blue, green, purple, black, teamUp;
    Ref<Transform> rectTransform;
    Vec2 startPosition{0, 0};
};

// A list of characters to choose from; its entries do the work.
class UIRoster : public Component {
private:
    TSR_REFLECTED(UIRoster);
};

// One character of a roster, with a look for chosen and one for not.
class UIRosterCharacter : public Component {
public:
    void Create(const CharacterBaseData& data);
    void UpdateCharacter(bool isOn);
    void OnSelect(bool isOn);

    Delegate<void(const CharacterBaseData*)> OnCharacterSelect;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(UIRosterCharacter);

    Ref<Transform> selected, unselected;
    Ref<Image> imageSelected, imageUnselected;
    Ref<Label> characterName, characterDescription, characterName2, characterDescription2;
    const CharacterBaseData* character = nullptr;
    Ref<Toggle> toggle;
};

// A line about one tile.
class UITileInfo : public Component {
public:
    void Show(GameBoard* view, const GameBoardTile* tile);

private:
    TSR_REFLECTED(UITileInfo);

    Ref<Image> icon;
    Ref<Label> title, description;
};

}  // namespace tsr
