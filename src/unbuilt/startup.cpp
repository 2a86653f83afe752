/*
 * Answers the game's calls for sound, sprites and web pages with a log line on first use and a
 * neutral result. No sound plays and no sprite is loaded or assigned, so start-up code can run
 * through these calls in any order.
 */
#include "app/game_app.h"
#include "assets/audio/audio_manager.h"
#include "assets/download_failure.h"
#include "assets/sprites/sprite_loader.h"
#include "assets/sprites/sprite_loader_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void AudioManager::StartLoading() {
    TSR_UNBUILT();
}

void AudioManager::OnCreate() {
    TSR_UNBUILT();
}

void AudioManager::StartSoundEvent(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

// Hands back a default-made instance, tied to neither of the names given.
SoundInstance AudioManager::CreateSoundEventInstance(std::string_view, std::string_view) {
    TSR_UNBUILT();
    return {};
}

// Every event is reported as absent, so callers that ask first skip the sound.
bool AudioManager::EventExists(std::string_view, std::string_view) const {
    TSR_UNBUILT();
    return false;
}

bool AudioManager::IsOneShot(std::string_view, std::string_view) const {
    TSR_UNBUILT();
    return false;
}

// Each call returns the same 0, so the number does not tell one started sound from another.
int AudioManager::StartTrackedSoundEvent(std::string_view, std::string_view) {
    TSR_UNBUILT();
    return 0;
}

void AudioManager::StopTrackedSoundEvent(std::string_view, int) {
    TSR_UNBUILT();
}

void AudioManager::PlayUISound(UIAudioData::SpecialType) {
    TSR_UNBUILT();
}

// The one answer here that is not empty, false or zero: callers get a fixed 5.
int DownloadFailure::PopupAmount() {
    TSR_UNBUILT();
    return 5;
}

SpritePtr SpriteLoaderManager::GetPlaceholderSprite() {
    TSR_UNBUILT();
    return {};
}

void SpriteLoader::SetSpriteReference(const AssetReference&, bool) {
    TSR_UNBUILT();
}

void SpriteLoader::Load(bool) {
    TSR_UNBUILT();
}

void SpriteLoader::OnDestroy() {
    TSR_UNBUILT();
}

void SpriteLoader::OnCopied(const Component&, const CopyMap&) {
    TSR_UNBUILT();
}

void ImageSpriteLoader::AssignSprite(SpritePtr) {
    TSR_UNBUILT();
}

void ImageSpriteLoader::OnDestroy() {
    TSR_UNBUILT();
}

void GameApp::OpenURL(std::string_view) {
    TSR_UNBUILT();
}

std::string GameApp::GetGameUpdateURL() {
    TSR_UNBUILT();
    return {};
}

void GameApp::ShowAppStoreToRateThisApp() {
    TSR_UNBUILT();
}

}  // namespace tsr
