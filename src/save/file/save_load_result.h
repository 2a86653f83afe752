/*
 * Defines the one set of results that saving, loading and cloud work share, and pairs a result
 * with a number that details it. A fresh outcome starts as initializing, so it does not pass for a
 * success until something sets its result.
 */
#pragma once

#include <cstdint>

namespace tsr {

// How a save or a load ended. Reports carry the numbers, so the order is fixed.
enum class SaveLoadResult {
    cloudCancelled,
    // Success is 1, not 0, so a result must be compared with this name and never tested as zero or
    // non-zero.
    success,
    errorBackupCreateDeleteOld,
    errorBackupDelete,
    errorBackupRestore,
    errorBase64,
    errorCompression,
    errorChecksumCheck,
    errorChecksumData,
    errorCyclicalMigrations,
    errorDirectoryCreate,
    errorDiffApply,
    errorDiffGenerate,
    errorEncryption,
    errorExtraData,
    errorFileFlush,
    // This is number 16 and errorFileOp is 17. A name inserted above would shift both, and an
    // older report of 16 would then be read as the wrong result.
    errorFileNotFound,
    errorFileOp,
    errorFileWriteAccess,
    errorFileWriteBadFileDescriptor,
    errorFileWriteBigFile,
    errorFileWriteEOF,
    errorFileWriteExist,
    errorFileWriteInvalid,
    errorFileWriteIo,
    errorFileWriteIsDir,
    errorFileWriteNameTooLong,
    errorFileWriteNoBufferSpace,
    errorFileWriteNoEntity,
    errorFileWriteNoSpace,
    errorFileWriteNotSupported,
    errorFileWriteReadOnly,
    errorFileWriteTooManyProcess,
    errorFileWriteTooManySystem,
    errorFileWriteUnknown,
    errorFutureMigrationVersion,
    errorJsonParse,
    errorLookup,
    errorMD5Check,
    errorMD5Data,
    errorMigrationCallback,
    errorNetworkFailure,
    errorNoMigrations,
    errorRenameAccess,
    errorRenameBusy,
    errorRenameExist,
    errorRenameInvalid,
    errorRenameIo,
    errorRenameNameTooLong,
    errorRenameNoEntity,
    errorRenameNoSpace,
    errorRenameReadOnly,
    errorRenameUnknown,
    errorSaveCheck,
    errorSaveData,
    errorSerialization,
    errorServerInternalFailure,
    errorServerRejection,
    errorSessionGuid,
    errorSignatureCheck,
    errorSignatureData,
    errorTooBig,
    errorTooSmall,
    errorTransactionIdMax,
    errorTransactionIdMin,
    errorUnknown,
    errorUserVersion,
    errorVersionCheck,
    errorVersionData,
    kCloudDisabled,
    kCloudNeedsFullCheckpoint,
    kCloudNoUpdate,
    kCloudRateLimiting,
    initializing,
};

// A result with its detail, which is -1 when there is none.
struct SaveLoadOutcome {
    // Only success counts. The cloud results, such as kCloudNoUpdate, give false as well, although
    // their names do not say error.
    bool Succeeded() const { return result == SaveLoadResult::success; }
    // Compares both fields, so two outcomes with the same result but different errorData are
    // unequal.
    bool operator==(const SaveLoadOutcome&) const = default;

    SaveLoadResult result = SaveLoadResult::initializing;
    int64_t errorData = -1;
};

}  // namespace tsr
