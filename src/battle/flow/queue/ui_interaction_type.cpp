/*
 * Hands the names of the UI command types to the reflection macro in one list, with the enum's own
 * name in front.
 */
#include "battle/flow/queue/ui_interaction_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

// The macro sees only the names written here, so an enumerator that is added, renamed or deleted
// in the enum needs the same change in this list. Unknown is the type that a QueuedCommand holds
// until another is set. The three UIIWaitForFinished names stand apart from UIIWait and
// UIIWaitForTime because the queue matches the tile view's reports by type as well as by cell: a
// finished drop at column 2, row 3 looks for UIIWaitForFinishedDropTile there, not for a clear or
// move wait on the same cell.
TSR_ENUM(UIInteractionType, Unknown, UIIPostInitialize, UIISwapTile, UIITileInfoPanel, UIIInvalidSwapTile, UIIEffect,
         UIISound, UIIClearTile, UIIConvertTile, UIIQueueDropTile, UIIAssignTileOwner, UIIAssignTileDisplayAsOwner,
         UIIFinishDropTile, UIITileMessage, UIICharMessage, UIISelectTile, UIISetActiveTeam, UIISetActiveCharacter,
         UIISetHintSuppressed, UIISetTileCounterText, UIISetUIValue, UIISetUIAbilityValue, UIIDisplayDamage,
         UIIClearCharacterDamageDisplay, UIISetUITeamValue, UIIPlayHighlightTileSubtypeEffect, UIISettleTiles,
         UIIShowRuckusInputPanel, UIIHideRuckusInputPanel, UIIShowCharacterChoiceInput, UIIHideCharacterChoiceInput,
         UIIShowTilePromptPanel, UIIUpdateTilePromptMessage, UIIHideTilePromptPanel, UIIShowEffectSetChoiceInput,
         UIIHideEffectSetChoiceInput, UIIShowPatternInput, UIIHidePatternInput, UIINotifyBattleEnded,
         UIISetTileColorIconOpacity, UIIAbilityActivatedMessage, UIIExtraMoveMessage, UIIAdvanceCountdownTiles,
         UIISetAuxiliaryAbilityInfo, UIISetAuxiliaryAbilityDisabled, UIIUpdateRuckusPointDisplay,
         UIIUpdatePuzzleModeText, UIISetAbilityNameAndDescription, UIISetAbilityCost, UIISetAbilityColor,
         UIISetAbilityActive, UIIOnActivateAbility, UIISetMoveHint, UIIClearMoveHint, UIITileHoveredChanged,
         UIIActivateBoost, UIIWaveCompletedMessage, UIIWaveRewardMessage, UIIUpdateCurrentWaveInfo, UIIResetTeam,
         UIIUpdateCharUIValues, UIIUpdateTeamUIValues, UIIUpdateTeamSize, UIIWaitForTime, UIIWait,
         UIIWaitForFinishedClearTile, UIIWaitForFinishedDropTile, UIIWaitForFinishedMoveTile, UIIUpdateCharacterDisplay,
         UIIUpdateShapeshiftAppearance, UIIActivateDelegate, UIIDoClearCharacters, UIIDoFillCharacters,
         UIIDoReplaceCharacters, UIIDoOwnerEffectActivations, UIIFinishPlayerPhase, UIIBeginAIPhase, UIIFinishAIPhase,
         UIIBeginNewPlayerPhase);

}  // namespace tsr
