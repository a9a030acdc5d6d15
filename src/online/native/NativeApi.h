#pragma once
// The C face of the online-service library: every function the game calls in it and the one callback
// through which it answers. Strings are NUL-terminated UTF-8 that live for the duration of a call;
// booleans are 32-bit 0 or 1. The callback may come on any thread, during a call or later, and its
// pointers are valid only during the callback.

#include <cstdint>

extern "C" {

// Receiver id, method number, module id (bytes, size), arguments (NUL-terminated strings back to back,
// their total size, their count), data (bytes, size).
using NativeMessageCallback = void (*)(std::int32_t callbackObject, std::int32_t callbackMethod,
                                       const char* moduleIdentifier, std::int32_t moduleIdentifierSize,
                                       const char* messageArguments, std::int32_t argumentSize,
                                       std::int32_t argumentCount, const std::uint8_t* binaryData,
                                       std::int32_t binaryDataSize);

// --- framework
void Platform_initFramework();
void Platform_updateFramework();
void NativeMessageHandler_RegisterCallbackObject(NativeMessageCallback callback, std::int32_t bufferSize,
                                                 std::int32_t multiThreaded);

// --- expansion files; the end of a check comes as message 0
void ExpansionFileManager_init(std::int32_t receiverId, std::int32_t useGameServices,
                               std::int32_t mainVersion, std::int32_t patchVersion);
void ExpansionFileManager_checkExpansionFiles();

// --- user service
void UserManager_setBackendData(const char* key, const char* value);
std::int32_t UserManager_initModule(std::int32_t receiverId, const char* const* remoteAchievementIds,
                                    std::int32_t count);
// A block of `*size` strings allocated with malloc (each string too), or null; the caller frees them.
char** UserManager_getDefaultUser(std::int32_t* size);
std::int32_t UserManager_isSignedIn(const char* userId);
void UserManager_signIn(const char* userId);
void UserManager_requestAchievements(const char* userId);
void UserManager_updateAchievement(const char* userId, const char* remoteId, std::uint32_t steps,
                                   std::uint32_t totalSteps);
void UserManager_showAchievements(const char* userId);

// --- cloud save
void CloudSaveManager_init(std::int32_t receiverId, std::uint32_t numSlots);
void CloudSaveManager_getAccountStatus();
void CloudSaveManager_refresh();
void CloudSaveManager_saveSlot(std::uint32_t slot);
std::int32_t CloudSaveManager_slotExists(std::uint32_t slot);
void CloudSaveManager_getMetaData(std::uint32_t slot);
std::int32_t CloudSaveManager_setMetaData(std::uint32_t slot, std::uint32_t size, const std::uint8_t* bytes);
void CloudSaveManager_getSaveData(std::uint32_t slot);
std::int32_t CloudSaveManager_setSaveData(std::uint32_t slot, std::uint32_t size, const std::uint8_t* bytes);

}  // extern "C"
