/*
 * Registers the names of every SaveLoadResult with the engine's reflection, so that code which
 * knows only the enum type can work with its names. It holds no logic and keeps no state of its
 * own.
 */
#include "save/file/save_load_result.h"

#include "engine/reflect/enum.h"

namespace tsr {

// The list repeats the enum in the header name by name and in the same order, from cloudCancelled
// to initializing. The two are kept in step by hand: a result added to the header needs its name
// here too, at the same place. Names are bare, without the enum's scope.
TSR_ENUM(SaveLoadResult, cloudCancelled, success, errorBackupCreateDeleteOld, errorBackupDelete, errorBackupRestore,
         errorBase64, errorCompression, errorChecksumCheck, errorChecksumData, errorCyclicalMigrations,
         errorDirectoryCreate, errorDiffApply, errorDiffGenerate, errorEncryption, errorExtraData, errorFileFlush,
         errorFileNotFound, errorFileOp, errorFileWriteAccess, errorFileWriteBadFileDescriptor, errorFileWriteBigFile,
         errorFileWriteEOF, errorFileWriteExist, errorFileWriteInvalid, errorFileWriteIo, errorFileWriteIsDir,
         errorFileWriteNameTooLong, errorFileWriteNoBufferSpace, errorFileWriteNoEntity, errorFileWriteNoSpace,
         errorFileWriteNotSupported, errorFileWriteReadOnly, errorFileWriteTooManyProcess, errorFileWriteTooManySystem,
         errorFileWriteUnknown, errorFutureMigrationVersion, errorJsonParse, errorLookup, errorMD5Check, errorMD5Data,
         errorMigrationCallback, errorNetworkFailure, errorNoMigrations, errorRenameAccess, errorRenameBusy,
         errorRenameExist, errorRenameInvalid, errorRenameIo, errorRenameNameTooLong, errorRenameNoEntity,
         errorRenameNoSpace, errorRenameReadOnly, errorRenameUnknown, errorSaveCheck, errorSaveData, errorSerialization,
         errorServerInternalFailure, errorServerRejection, errorSessionGuid, errorSignatureCheck, errorSignatureData,
         errorTooBig, errorTooSmall, errorTransactionIdMax, errorTransactionIdMin, errorUnknown, errorUserVersion,
         errorVersionCheck, errorVersionData, kCloudDisabled, kCloudNeedsFullCheckpoint, kCloudNoUpdate,
         kCloudRateLimiting, initializing);

}  // namespace tsr
