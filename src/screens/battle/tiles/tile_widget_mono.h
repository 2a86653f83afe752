#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/records/tile_sub_type.h"
#include "core/components/ossa_behaviour.h"
#include "core/pools/released_to_pool_handler.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// A tile that is shown outside the board, in a panel or a list; its template is "battle/tile_widget".
class TileWidgetMono : public OssaBehaviour, public IReleasedToPoolHandler {
public:
    // The frames are the colours, counted from 1.
    void SetColorFrameIndex(int frame);
    void SetCounterVisible(bool visible);
    void SetCounterText(const std::string& text);
    void SetOwningTeam(int team);
    void SetSubType(TileSubType subType);
    void SetSubTypeDisplay(TileSubTypeDisplay display);
    void SetOverlayIconVisible(bool visible);
    // The symbols are the keys under which the battle binds its pictures.
    void SetOverlayIconSymbol(std::string symbol);
    void SetBaseIconSymbol(std::string symbol);
    void SetAbilityPulse(bool on);
    void SetReadyPulse(bool on);
    void SetColRow(int col, int row);
    void SetFocused(bool focused);
    void SetSelected(bool selected);

    int col() const { return _col; }
    int row() const { return _row; }
    bool focused() const { return _bFocused; }
    bool selected() const { return _selected; }
    // The lowest on the screen comes first.
    static int RowComparator(const TileWidgetMono& a, const TileWidgetMono& b) { return b._row - a._row; }
    std::string ToString() const;
    void OnReleasedToPool() override;

    int type = 0;

private:
    using SymbolTable = std::vector<std::string>;
    static const std::array<SymbolTable, 2>& TeamSymbols();
    static const SymbolTable& NeutralSymbols();

    TSR_REFLECTED(TileWidgetMono);

    // The names of the symbols: the teams' own (the player's row first) by display value, and the neutral ones
    // from the first neutral display on. All widgets share them.
    const std::array<SymbolTable, 2>& m_asTeamSpecificSubtypeSymbols = TeamSymbols();
    const SymbolTable& m_asNonTeamSpecificSubtypeSymbols = NeutralSymbols();

    void UpdateOverlayIcon();

    Ref<SimpleAnimator> tile, highlight, _abilityPulse, _readyPulse;
    Ref<SceneObject> baseIconParent, _overlayIconParent, _topCounter, _focused;
    Ref<Image> bmpBaseIcon, bmpOverlayIcon;
    Ref<Label> _counter;

    int _col = -1, _row = -1;
    TileSubType _subType = TileSubType::None;
    TileSubTypeDisplay _subTypeDisplay = TileSubTypeDisplay::Default;
    int _owningTeam = -1;
    int _colorFrame = -1;
    bool _bFocused = false;
    bool _selected = false;
    std::string _sCounter;
    std::string _baseIconSymbol, _overlayIconSymbol;
};

}  // namespace tsr
