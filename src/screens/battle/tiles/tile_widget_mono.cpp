/*
 * Drives the scene objects of one pooled tile: its colour frame, icons, counter, pulses, focus and
 * selection. The setters for owning team, sub-type and sub-type display store their value and then
 * work out the overlay icon from all three, so they may be called in any order. The picture keys
 * come from tables built once and shared by all widgets. A release to the pool puts the remembered
 * state back, which the setters that skip unchanged values depend on.
 */
#include "screens/battle/tiles/tile_widget_mono.h"

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "battle/flow/picture_keys.h"
#include "battle/rules/battle_types.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/tiles/tile_symbols.h"

namespace tsr {
namespace {

// A template without this pulse is passed over. Both directions go to 1, so a pulse that is
// switched on again starts over.
void SetPulse(SimpleAnimator* pulse, bool on) {
    if (pulse) {
        pulse->Object().SetActive(on);
        pulse->GotoAndPlay(1, on ? 1 : 0);
    }
}

// The end is exclusive and there are no gaps, so entry i belongs to display first + i.
// UpdateOverlayIcon counts on that.
std::vector<std::string> SymbolsOf(int first, int end, int team) {
    std::vector<std::string> symbols;
    for (int display = first; display < end; ++display) {
        symbols.push_back(PictureKeys::TileSpecial(static_cast<TileSubTypeDisplay>(display), team));
    }
    return symbols;
}

constexpr int kFirstNeutral = static_cast<int>(TileSubTypeDisplay::NonTeamSpecificBegin) + 1;

}  // namespace

const std::array<TileWidgetMono::SymbolTable, 2>& TileWidgetMono::TeamSymbols() {
    // Starting from 0 makes a display's value its index. Entries that HasSymbol turns down are
    // filled only to keep the count.
    static const std::array<SymbolTable, 2> symbols = {
        SymbolsOf(0, static_cast<int>(TileSubTypeDisplay::TeamSpecificEnd), kPlayerTeam),
        SymbolsOf(0, static_cast<int>(TileSubTypeDisplay::TeamSpecificEnd), kEnemyTeam)};
    return symbols;
}

const TileWidgetMono::SymbolTable& TileWidgetMono::NeutralSymbols() {
    static const SymbolTable symbols =
        SymbolsOf(kFirstNeutral, static_cast<int>(TileSubTypeDisplay::NonTeamSpecificEnd), -1);
    return symbols;
}

// The code tests the optional animators and parents before use, but dereferences _focused and
// _counter directly, so a template must supply those two.
TSR_TYPE(TileWidgetMono, OssaBehaviour) {
    TSR_FIELD(tile).Optional();
    TSR_FIELD(highlight).Optional();
    TSR_FIELD(_abilityPulse).Optional();
    TSR_FIELD(_readyPulse).Optional();
    TSR_FIELD(baseIconParent).Optional();
    TSR_FIELD(_overlayIconParent).Optional();
    TSR_FIELD(_topCounter).Optional();
    TSR_FIELD(_focused);
    TSR_FIELD(bmpBaseIcon);
    TSR_FIELD(bmpOverlayIcon);
    TSR_FIELD(_counter);
}

void TileWidgetMono::SetColorFrameIndex(int frame) {
    // The new frame is stored even when it equals the old one; only the animators are spared.
    if (std::exchange(_colorFrame, frame) == frame) {
        return;
    }
    for (SimpleAnimator* animator : {tile.Get(), highlight.Get()}) {
        if (animator) {
            animator->GotoAndStop(frame, 0);
        }
    }
}

void TileWidgetMono::SetCounterVisible(bool visible) {
    _counter->Object().SetActive(visible);
}

void TileWidgetMono::SetCounterText(const std::string& text) {
    _sCounter = text;
    _counter->SetText(text);
}

void TileWidgetMono::SetOwningTeam(int team) {
    _owningTeam = team;
    UpdateOverlayIcon();
}

void TileWidgetMono::SetSubType(TileSubType subType) {
    _subType = subType;
    UpdateOverlayIcon();
}

void TileWidgetMono::SetSubTypeDisplay(TileSubTypeDisplay display) {
    _subTypeDisplay = display;
    UpdateOverlayIcon();
}

void TileWidgetMono::UpdateOverlayIcon() {
    // An explicit display wins over the one that follows from the sub-type.
    const TileSubTypeDisplay display =
        _subTypeDisplay == TileSubTypeDisplay::Default ? DefaultDisplayOf(_subType) : _subTypeDisplay;
    const int value = static_cast<int>(display);
    // A widget without an owner has team -1, which is raised to 0 just to keep the index valid;
    // the condition below still hides its icon.
    const std::vector<std::string>& symbols = value >= kFirstNeutral
                                                  ? m_asNonTeamSpecificSubtypeSymbols
                                                  : At(m_asTeamSpecificSubtypeSymbols, std::max(_owningTeam, 0));
    // Neutral keys start at the first neutral display, so kFirstNeutral + 2 becomes entry 2, while
    // team displays keep their value as index.
    const int entry = value >= kFirstNeutral ? value - kFirstNeutral : value;
    if (_owningTeam != -1 && HasSymbol(display) && IsValidIndex(symbols, entry)) {
        SetOverlayIconSymbol(symbols[entry]);
    } else {
        SetOverlayIconVisible(false);
    }
}

void TileWidgetMono::SetOverlayIconVisible(bool visible) {
    if (_overlayIconParent) {
        _overlayIconParent->SetActive(visible);
    }
}

void TileWidgetMono::SetOverlayIconSymbol(std::string symbol) {
    // The parameter is empty-handed after the move, so the member is used from here on. A symbol
    // set directly lasts until a team, sub-type or display setter recomputes the icon.
    _overlayIconSymbol = std::move(symbol);
    UIManager::WaitForTexture(_overlayIconSymbol, bmpOverlayIcon.Get());
    SetOverlayIconVisible(true);
}

void TileWidgetMono::SetBaseIconSymbol(std::string symbol) {
    _baseIconSymbol = std::move(symbol);
    UIManager::WaitForTexture(_baseIconSymbol, bmpBaseIcon.Get());
}

void TileWidgetMono::SetAbilityPulse(bool on) {
    SetPulse(_abilityPulse.Get(), on);
}

void TileWidgetMono::SetReadyPulse(bool on) {
    SetPulse(_readyPulse.Get(), on);
}

void TileWidgetMono::SetColRow(int col, int row) {
    _col = col;
    _row = row;
}

void TileWidgetMono::SetFocused(bool focused) {
    if (std::exchange(_bFocused, focused) != focused) {
        _focused->SetActive(focused);
    }
}

void TileWidgetMono::SetSelected(bool selected) {
    // The exchange stands first so that the state is remembered even where the template has no
    // highlight.
    if (std::exchange(_selected, selected) != selected && highlight) {
        highlight->Object().SetActive(selected);
    }
}

std::string TileWidgetMono::ToString() const {
    return fmt::format(
        "TileWidget {} col/row {} {} type {} subtype {} subtype display {} owning team {} color frame {} base {} "
        "overlay {}",
        Object().Name(), _col, _row, type, static_cast<int>(_subType), static_cast<int>(_subTypeDisplay), _owningTeam,
        _colorFrame, _baseIconSymbol, _overlayIconSymbol);
}

void TileWidgetMono::OnReleasedToPool() {
    SetCounterText({});
    SetColRow(-1, -1);
    SetFocused(false);
    SetSelected(false);
    type = 0;
    // No colour frame is -1, so the next user's first colour reaches the animators even if it is
    // the one shown before.
    _colorFrame = -1;
    _subType = TileSubType::None;
    _subTypeDisplay = TileSubTypeDisplay::Default;
    // Comes after the sub-type and display are reset, because it refreshes the overlay icon once
    // for all three; team -1 hides it.
    SetOwningTeam(-1);
}

}  // namespace tsr
