#pragma once

#include "content/records/team_type.h"
#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AbilityBaseData;
class GameBoard;
class TSRButton;

// A small panel for the battle board: one ability's name and description in an info box, beside three power buttons.
class UIPowerSelect : public OssaBehaviour {
public:
    // Finds the board view of the scene.
    void Show();
    void Show(const AbilityBaseData& ability);
    void Select(int /*power*/) {}

    GameBoard* Board() const { return gameBoard.Get(); }

private:
    TSR_REFLECTED(UIPowerSelect);

    Ref<SceneObject> info;
    Ref<engine::Label> title;
    Ref<engine::Label> description;
    Ref<engine::Label> cost;
    Ref<engine::Image> icon;
    Ref<TSRButton> power1;
    Ref<TSRButton> power2;
    Ref<TSRButton> power3;
    TeamType team = TeamType::None;
    Ref<GameBoard> gameBoard;
};

}  // namespace tsr
