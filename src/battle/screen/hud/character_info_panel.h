#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/screen/hud/hud_host.h"

namespace tsr {

// The card that describes one character: its health, its match damage by colour, and its abilities. It shows only what
// it is given. Its template is "battle/character_info".
class CharacterInfoPanel : public Component {
public:
    static constexpr int kcPageStats = 8;

    struct AbilityDisplayData {
        std::string name;
        int colorFrame = 0;
        std::string desc;
        std::string cost;
    };

    // A tile, with a number on it or beside it.
    struct Stat {
        Ref<SimpleAnimator> tile;
        Ref<Label> value;
    };

    struct AbilityRow {
        Ref<SceneObject> sceneObject;
        Ref<SimpleAnimator> tile;
        Ref<Label> cost, title, description;
    };

    void SetCharacter(std::string_view name, std::string_view incarnation, int level, std::string_view status);
    void SetHealth(int current, int max);
    void SetStatInfo(int index, int colorFrame, std::string_view description);
    void SetAbilityData(const std::vector<AbilityDisplayData>& data);
    // A team-up has neither health nor stats.
    void SetShowAuxiliaryCharacterDisplay(bool isTeamUp);
    void SetPortraitFlipped(bool flipped);
    void UpdateComicState(bool showComic);
    void SetNextCharacterButtonVisible(bool visible);
    void SetPreviousCharacterButtonVisible(bool visible);

    void Show();
    void Hide();
    bool IsVisible() const { return isShown; }
    void Dismiss() { closeCallback(); }
    void NextCharacter() { nextCharacterCallback(); }
    void PreviousCharacter() { previousCharacterCallback(); }

    Action closeCallback, nextCharacterCallback, previousCharacterCallback;

private:
    TSR_REFLECTED(CharacterInfoPanel);

    void OnHideFinished();

    bool isShown = false;
    Ref<SimpleAnimator> thisAnimator;
    Ref<Label> txtName, txtIncarnation, txtStatus, txtHealth;
    Ref<Image> bmpCharacterImage, bmpSupportCover;
    Ref<SceneObject> stats, btnPreviousChar, btnNextChar;
    std::vector<Stat> stat;
    std::vector<AbilityRow> ability;
};

}  // namespace tsr
