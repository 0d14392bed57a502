#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

// The ears of the scene, normally on the main camera: the device's listener follows this
// object's position and facing. When several are enabled the latest one enabled is heard.
class AudioListener : public Component {
public:
    // The game's overall volume (the device's master gain), kept across scenes.
    static float volume();
    static void SetVolume(float value);

    // The listener being heard, or null.
    static AudioListener* Current() { return s_Current.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Push();

    static inline Ref<AudioListener> s_Current;
    uint64_t m_SentVersion = 0;
    bool m_Sent = false;
};

} // namespace engine
