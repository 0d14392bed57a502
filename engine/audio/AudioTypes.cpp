/*
 * Registers the audio components with the type registry and the clip loader with the resource
 * system. AudioSource exposes its public fields and the argument-free controls of playback, while
 * AudioListener is added without fields.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& r) {
    r.AddComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume, FieldRange::Closed(0, 1))
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatial", &AudioSource::spatial)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    r.AddComponent<AudioListener>("AudioListener");

    // "@sounds/coin" finds sounds/coin.wav under the assets folder or the generated one.
    Resources::RegisterLoader<AudioClip>(
        {".wav"}, [](const std::filesystem::path& file, std::string& error) {
            // The cast to void keeps shared ownership and the original deleter, so the clip is
            // still destroyed as an AudioClip. A null result stays null.
            return std::static_pointer_cast<void>(AudioClip::LoadWav(file, &error));
        });
}

} // namespace engine
