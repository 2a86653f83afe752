/*
 * Gives characters a status, or lengthens, shortens or removes the one they have, and can place
 * status tiles that go with it. The centre is GetStatusChanges, which works out one proposed
 * change per target from the named values, the old status and the character's own verdict.
 * WouldAct judges those proposals and reports refusals, Run recomputes them and carries them out,
 * and the template check compares two lists of them. In Run the tiles come first, because a status
 * that requires tiles is dropped when none could be placed.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fx/fx_factory.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/effects/tile_effects.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/stored_variable_type.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/grid/tile_mod_data.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/tile_sub_type.h"
#include "core/collections/lists.h"
#include "core/json/texture_converters.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "heroes/status_type.h"

namespace tsr {

// Gives characters a status, or changes how long theirs lasts. It can tie the status to tiles.
struct ApplyStatusType final : EffectKind<ApplyStatusType> {
    static constexpr std::string_view kInfo = "Apply Status Type";

    using Code = AbilityActivationResult;

    bool RequiresBoardResolve() const override { return false; }
    // Only a status that requires tiles counts here; one that merely may place tiles does not.
    bool ContributesToTileModBatching() const override { return requireTiles; }
    void PrefetchVfx(Character*, FxFactory* factory) const override {
        Prefetch(factory, placementEffectType, effectToPlay);
    }

    // The label must be present, as it is dereferenced without a test. The four pictures are
    // listed whether or not shouldOverrideArt is set.
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> label) const override {
        AddPictures(outList, Deref(label), Forms());
    }

    // Tells whether this effect fits a template effect. A template of another kind gives a null
    // cast and so no match. The names in the list are the keys of the fields in the description at
    // the end.
    bool DoesMatchTemplate(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                           Ability* templateAbility, Character* owner, Character*,
                           const AbilityEffect* templateEffect) const override {
        const auto* other = As<ApplyStatusType>(templateEffect);
        // The run needs a modification group, but matching changes no tiles, so an empty local one
        // is enough.
        GameBoardTileModificationGroup nothingPending;
        // Built before the template's type is tested, so ability and owner must not be null even
        // when the answer will be no. The owner fills two places of the run.
        const EffectRun run{*this, board, nothingPending, event, Deref(ability), Deref(owner), *owner, false};
        // The null test comes first and guards the dereference of `other`. The comparisons are
        // wrapped in lambdas, so they do not run until MatchesFields calls them.
        return other &&
               MatchesFields(*other, {
                                         {"Tiles",
                                          [&] {
                                              return DoesMatchTileInputs(board, event, ability, owner, tileInput.get(),
                                                                         other->tileInput.get());
                                          }},
                                         {"Char", [&] { return CheckTemplateMatchesForCharInput(run, *other); }},
                                         {"RequireTiles", [&] { return requireTiles == other->requireTiles; }},
                                         {"MakeIndefinite", [&] { return makeIndefinite == other->makeIndefinite; }},
                                         {"StatusType", [&] { return newStatusType == other->newStatusType; }},
                                         {"TurnsValueName",
                                          [&] {
                                              return DoesMatchNamedValues(board, ability, templateAbility,
                                                                          numTurnsValueName, other->numTurnsValueName,
                                                                          StoredVariableType::Int);
                                          }},
                                     });
    }

    // The same characters would take the status, and the same would refuse it.
    bool CheckTemplateMatchesForCharInput(const EffectRun& run, const ApplyStatusType& other) const {
        // Both lists use this effect's run, turn modifiers and forced statuses. What differs is
        // the source's characters, status and turn value.
        const std::vector<StatusChange> own = GetStatusChanges(run, *this);
        // Order does not matter but number does: characters 2 (allowed) and 5 (refused) match 5
        // (refused) and 2 (allowed), but not 2 and 5 both allowed. Two empty lists match as well.
        return std::ranges::is_permutation(
            own, GetStatusChanges(run, other), [](const StatusChange& a, const StatusChange& b) {
                return a.targetCharacterAbsoluteIndex == b.targetCharacterAbsoluteIndex && a.canChange == b.canChange;
            });
    }

    // Checks in order of art, tiles and targets, and stops at the first that rules the effect out.
    // Refusals are recorded in the results with a code, except for missing art.
    bool WouldAct(const EffectRun& run, ActivationResults& results) const override {
        // Overriding the art takes all four pictures. If one is empty the effect does not act, and
        // no reason is recorded.
        if (shouldOverrideArt && std::ranges::any_of(Forms(), &FilePath::IsEmpty)) {
            return false;
        }
        const bool hasTiles = !run.Tiles(tileInput).empty();
        if (requireTiles && !hasTiles) {
            return Refuse(results, Code::NotEnoughValidTiles);
        }
        const std::vector<StatusChange> changes = GetStatusChanges(run, *this);
        // A target counts if it may change and would really differ. With tiles at hand the second
        // condition falls away, so renewing an identical status is still worthwhile when there are
        // tiles to place.
        const auto applicable = std::ranges::count_if(
            changes, [&](const StatusChange& change) { return change.canChange && (change.isChange || hasTiles); });
        // Also reached when there are no proposals at all, for example because the turn value is
        // 0. The code then depends on whether some target's team has nobody who can be selected.
        if (applicable == 0) {
            const bool outOfReach = std::ranges::any_of(run.Characters(charInput), [](const Character* target) {
                return !Deref(target->GetTeam()).AnyCharCanBeSelectedAsTarget();
            });
            return Refuse(results, outOfReach ? Code::StatusChangeNoValidTargets : Code::StatusChangeNotAllowed);
        }
        int immune = 0;
        // Immune targets are reported one by one, even if the effect goes on to act on others.
        for (const StatusChange& change : changes) {
            if (change.denialReason == StatusChangeDenialReason::Immune) {
                ++immune;
                Refuse(results, Code::StatusChangeImmuneCharacter, ActivationContext(change));
            }
        }
        // Acts only if the applicable targets outnumber the immune ones: 2 against 1 is enough, 1
        // against 1 is not.
        return immune < applicable;
    }

    // Computes tiles and changes again instead of relying on WouldAct, so it works on the board as
    // it is at this moment.
    void Run(const EffectRun& run) const override {
        const std::vector<TileLocation> tiles = run.Tiles(tileInput);
        if (requireTiles && tiles.empty()) {
            return;
        }
        const std::vector<StatusChange> changes = GetStatusChanges(run, *this);
        // The order within this condition matters. The empty test protects front(), and PlaceTiles
        // really places tiles, so it must be evaluated before requireTiles is looked at. Without
        // requireTiles a failed placement is ignored and the status still goes on. The tiles refer
        // to the first target alone, even if several characters take the status.
        if (changes.empty() || (!PlaceTiles(run, tiles, changes.front()) && requireTiles)) {
            return;
        }
        // Proposals with canChange off are passed on too, carrying that flag and the reason with
        // them.
        for (const StatusChange& change : changes) {
            Character& target = Deref(run.board->GetAbsoluteCharacter(change.targetCharacterAbsoluteIndex));
            run.board->ApplyCharacterStatus(&target, change);
            // Registered after the status is applied, for the step from the new status to none,
            // which is when it runs out.
            if (addExpirationEffects) {
                run.ability.SetStatusExpirationEffects(target, expirationEffectSet, change.newStatus, StatusType::None);
            }
            // The character's own expiry effects are added regardless of addExpirationEffects.
            // They may belong to another ability, so that ability is looked up by slot and set and
            // does the registering.
            for (const auto& own : target.GetCustomStatusExpirations(change.newStatus, StatusType::None)) {
                Deref(target.GetAbilityBySlotAndSet(own.abilitySlot, own.abilitySet))
                    .SetStatusExpirationEffects(target, own.effectSet, own.fromStatus, own.toStatus);
            }
        }
    }

    // False when none of the tiles can hold a status.
    bool PlaceTiles(const EffectRun& run, const std::vector<TileLocation>& tiles, const StatusChange& change) const {
        // One record serves for all tiles; just the location and frozen type change in the loop.
        // The target comes from the change that Run passes in.
        StatusTileModData data;
        data.targetTeamIndex = change.targetTeamIndex;
        data.targetCharIndex = change.targetCharacterIndex;
        data.statusSubType = tileSubType;
        data.statusSubTypeDisplay = tileSubTypeDisplay;
        data.customDisplayIndex = customDisplayIndex;
        data.activationContext = placementEffectContext;
        data.activationEffect = placementEffectType;
        // An effect is named in any case: the default tile effect stands in when none is
        // configured.
        data.effectToPlay = (effectToPlay.IsEmpty() ? kDefaultTileFx : effectToPlay).ToString();
        data.ownerEffectsData = ownerEffectsData;
        bool placed = false;
        for (const TileLocation loc : tiles) {
            const TileType kind = run.board->GetBoard().At(loc).GetTileTypes().type;
            // Without a subtype nothing is placed. Empty, auxiliary and crit tiles are skipped,
            // but do not spoil the rest: of three tiles with one crit, two are changed and the
            // result is true.
            if (tileSubType != TileSubType::None && kind != TileType::None && kind != TileType::Auxiliary &&
                kind != TileType::Crit) {
                data.statusLoc = loc;
                data.statusFrozenType = FrozenTypeFor(run, loc, tileFrozenType, overrideTileFrozenType);
                run.ability.CreateStatusTileMod(run.board, data);
                placed = true;
            }
        }
        return placed;
    }

    // The characters, turns and status are those of `source`, which is a template or this effect itself.
    std::vector<StatusChange> GetStatusChanges(const EffectRun& run, const ApplyStatusType& source) const {
        // An empty list means there is nothing to do: no character input, a named turn value that
        // cannot be found, or one that is 0 while the status is not indefinite. That zero test
        // comes before bonuses, so a named 0 is not rescued by plusOneForEvery.
        const std::optional<int> named = run.Int(source.numTurnsValueName);
        if (!source.charInput || (!source.numTurnsValueName.IsEmpty() && (!named || (named == 0 && !makeIndefinite)))) {
            return {};
        }
        // A named 2 and a count of 3 give 5 turns. With no name configured, the count alone
        // decides.
        const int turns = named.value_or(0) + run.Count(plusOneForEvery);
        // Taken from this effect and not from the source, and the same for all targets.
        const int delta = GetDeltaNumTurns(run);
        std::vector<StatusChange> changes;
        for (const Character* target : run.Characters(source.charInput)) {
            // The steps build on each other: SetOutcome needs the old status that Describe reads,
            // and CanSetStatus has to judge the finished change.
            StatusChange change = Describe(run.owner, *target);
            SetOutcome(change, source.newStatusType, turns, delta);
            change.isAOE = source.charInput->GetIsAreaOfEffect(run.OwnTeam(), target->GetTeamIndex());
            change.isRandomTarget = source.charInput->GetIsRandomTarget();
            // Kept in a local because CanSetStatus receives the change itself as well; the reason
            // is copied in afterwards.
            StatusChangeDenialReason reason = StatusChangeDenialReason::None;
            change.canChange = target->CanSetStatus(change, reason, run.board);
            change.denialReason = reason;
            changes.push_back(std::move(change));
        }
        return changes;
    }

    // Both counts start at 0 so that they can be subtracted in any case. An increase of 3 and a
    // decrease of 1 give 2; a negative result shortens the status.
    int GetDeltaNumTurns(const EffectRun& run) const {
        int more = 0;
        int fewer = 0;
        run.ability.GetNamedValueAsInt(run.board, increaseTurnsValueName, more, true);
        run.ability.GetNamedValueAsInt(run.board, decreaseTurnsValueName, fewer, true);
        return more - fewer;
    }

    // A delta without turns only lengthens or shortens the status where it is already.
    void SetOutcome(StatusChange& change, StatusType wanted, int turns, int delta) const {
        // Starts from the plain case, then corrects it. With 2 turns and a delta of 1, a character
        // without the status gets 3. One that has it with 4 turns left goes to 5, as the delta
        // then counts from the old turns and the 2 are ignored.
        change.newStatus = wanted;
        change.newTurns = turns + delta;
        if (delta != 0 && change.oldStatus == wanted) {
            change.newTurns = change.oldTurns + delta;
        } else if (delta != 0 && turns == 0) {
            // There is no base duration to grant, and the target does not have the status, so its
            // own one stays as it was.
            change.newStatus = change.oldStatus;
            change.newTurns = change.oldTurns;
        }
        // Shortening can go past the end: 1 turn with a delta of -3 gives -2, which becomes 0.
        change.newTurns = std::max(change.newTurns, 0);
        // Decided before a status that runs out turns into none, so that it can be shortened to nothing.
        if (delta != 0 && change.newStatus == change.oldStatus &&
            !ListExtension::Contains(forceApplyToStatuses, change.oldStatus)) {
            // Goes into the change's own copy of the list, so the effect's settings stay as
            // configured. The test before it avoids a second entry.
            change.forceApplyToStatuses.push_back(change.oldStatus);
        }
        // No turns left means no status, except for Downed and for indefinite statuses, where 0
        // turns is a normal value.
        if (change.newTurns == 0 && change.newStatus != StatusType::Downed && !makeIndefinite) {
            change.newStatus = StatusType::None;
        }
        // Compared last, after the corrections above. A longer stay in the same status is a
        // change; None for 0 turns on a character who has neither is not.
        change.isChange = change.newStatus != change.oldStatus || change.newTurns != change.oldTurns;
    }

    // Records who acts on whom and the status before the change. It has to be called before
    // anything is applied, as the old status and turns are read from the target here.
    StatusChange Describe(const Character& source, const Character& target) const {
        StatusChange change;
        change.sourceTeamIndex = source.GetTeamIndex();
        change.sourceCharacterIndex = source.GetCharIndex();
        change.sourceCharacterAbsoluteIndex = source.GetAbsoluteIndex();
        change.targetTeamIndex = target.GetTeamIndex();
        change.targetCharacterIndex = target.GetCharIndex();
        change.targetCharacterAbsoluteIndex = target.GetAbsoluteIndex();
        change.oldStatus = target.GetStatus();
        change.oldTurns = target.GetStatusDurationTurns();
        change.tieToTile = requireTiles;
        change.indefinite = makeIndefinite;
        change.notifyUI = true;
        change.forceApplyToStatuses = forceApplyToStatuses;
        change.isOverrideLabel = shouldOverrideLabel;
        change.labelOverride = overrideLabel.ToString();
        change.shouldOverrideArt = shouldOverrideArt;
        change.newAttackForm = newAttackForm.Get();
        change.newAttackFormFlipped = newAttackFormFlipped.Get();
        change.newPortraitForm = newPortraitForm.Get();
        change.newPortraitFormFlipped = newPortraitFormFlipped.Get();
        return change;
    }

    // Gathers the four pictures so that the asset list and the completeness test in WouldAct cover
    // the same ones.
    std::array<FilePath, 4> Forms() const {
        return {newAttackForm, newAttackFormFlipped, newPortraitForm, newPortraitFormFlipped};
    }

    std::shared_ptr<AbilityEffectInputTileList> tileInput;
    std::shared_ptr<AbilityEffectInputCharacter> charInput;
    // Makes the tiles a condition: without a usable one, Run applies no status. The flag is also
    // passed on in tieToTile.
    bool requireTiles = false;
    bool makeIndefinite = false;
    HString effectToPlay;
    EffectContext placementEffectContext = EffectContext::AbilityTile;
    EffectType placementEffectType = EffectType::FxStudioEffect;
    // None switches tile placement off, so together with requireTiles it keeps Run from applying
    // the status.
    TileSubType tileSubType = TileSubType::None;
    TileSubTypeDisplay tileSubTypeDisplay = TileSubTypeDisplay::Default;
    int customDisplayIndex = 0;
    bool overrideTileFrozenType = false;
    TileFrozenType tileFrozenType = TileFrozenType::None;
    std::vector<std::shared_ptr<TileCharacterEffectData>> ownerEffectsData;
    StatusType newStatusType = StatusType::None;
    // Left empty, the base is 0 turns, and the count and the delta decide the rest.
    HString numTurnsValueName;
    HString increaseTurnsValueName;
    HString decreaseTurnsValueName;
    bool addExpirationEffects = false;
    HString expirationEffectSet = AbilityConstraints::kEffectSetStatusExpiration;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> plusOneForEvery;
    std::vector<StatusType> forceApplyToStatuses;
    bool shouldOverrideLabel = false;
    HString overrideLabel;
    bool shouldOverrideArt = false;
    FilePath newAttackForm;
    FilePath newAttackFormFlipped;
    FilePath newPortraitForm;
    FilePath newPortraitFormFlipped;
};

TSR_TYPE(ApplyStatusType, AbilityEffect) {
    TSR_FIELD(tileInput).Key("Tiles");
    TSR_FIELD(charInput).Key("Char");
    TSR_FIELD(requireTiles).Key("RequireTiles");
    TSR_FIELD(makeIndefinite).Key("MakeIndefinite");
    TSR_FIELD(effectToPlay).Key("EffectToPlay");
    TSR_FIELD(placementEffectContext).Key("PlacementEffectContext");
    TSR_FIELD(placementEffectType).Key("PlacementEffectType");
    TSR_FIELD(tileSubType).Key("TileSubType");
    TSR_FIELD(tileSubTypeDisplay).Key("TileSubTypeDisplay");
    TSR_FIELD(customDisplayIndex).Key("CustomDisplayIndex");
    TSR_FIELD(overrideTileFrozenType).Key("OverrideTileFrozenType");
    TSR_FIELD(tileFrozenType).Key("TileFrozenType");
    TSR_FIELD(ownerEffectsData).Key("OwnerEffects");
    TSR_FIELD(newStatusType).Key("StatusType");
    TSR_FIELD(numTurnsValueName).Key("TurnsValueName");
    TSR_FIELD(increaseTurnsValueName).Key("IncreaseTurnsValueName");
    TSR_FIELD(decreaseTurnsValueName).Key("DecreaseTurnsValueName");
    TSR_FIELD(addExpirationEffects).Key("AddExpirationEffects");
    TSR_FIELD(expirationEffectSet).Key("ExpirationEffectSet");
    TSR_FIELD(plusOneForEvery).Key("PlusOneForEvery");
    TSR_FIELD(forceApplyToStatuses).Key("ForceApplyToStatuses");
    TSR_FIELD(shouldOverrideLabel).Key("ShouldOverrideLabel");
    TSR_FIELD(overrideLabel).Key("OverrideLabel");
    TSR_FIELD(shouldOverrideArt).Key("ShouldOverrideArt");
    // The picture paths go through a converter for ability textures, which the other fields do not
    // need.
    TSR_FIELD(newAttackForm).Key("NewAttackForm").With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(newAttackFormFlipped).Key("NewAttackFormFlipped").With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(newPortraitForm).Key("NewPortraitForm").With(AssetLocatorConverter(TextureType::Ability));
    TSR_FIELD(newPortraitFormFlipped).Key("NewPortraitFormFlipped").With(AssetLocatorConverter(TextureType::Ability));
}

}  // namespace tsr
