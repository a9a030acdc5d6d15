/*
 * Keeps the Audio service's listener list in the order of enabling: enabling moves a listener to
 * the end without a duplicate, disabling removes it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

#include <algorithm>

namespace Brakk::Engine {

void AudioListener::OnEnabled() {
    if (Audio* audio = GetEngine().GetService<Audio>()) {
        std::erase(audio->mListeners, this);
        audio->mListeners.push_back(this);
    }
}

void AudioListener::OnDisabled() {
    if (Audio* audio = GetEngine().GetService<Audio>()) std::erase(audio->mListeners, this);
}

}  // namespace Brakk::Engine
