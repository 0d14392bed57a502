/*
 * Plays rumble patterns as a timeline of timed pulses, on one SDL device or on none. Open picks a
 * game controller or, failing that, a haptic device; Play starts the first pulse, and Update
 * counts its time down and starts those that follow. The state is file-wide, so one pattern runs
 * at a time and a new Play takes the place of the old one. Close has to run while SDL is still up,
 * as it gives back the handles and the subsystems.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

namespace {
SDL_GameController* g_Controller = nullptr;
SDL_Haptic* g_Haptic = nullptr;
bool g_SubsystemOpen = false;
int g_Played = 0;
HapticPattern g_Last = HapticPattern::None;
// The pattern being played: the pulse in progress and the time left in it.
const std::vector<Haptics::Pulse>* g_Pattern = nullptr;
size_t g_Pulse = 0;
float g_Left = 0.0f;

// The controller call takes a 16-bit level for each motor, so a strength of 0.6 becomes 39321 of
// 65535; the haptic call takes the 0 to 1 value as it is. Strengths must stay in 0 to 1 to fit the
// cast.
void Rumble(float strength, uint32_t ms) {
    if (!g_Controller && !g_Haptic) return;
    auto level = static_cast<uint16_t>(strength * 0xFFFF);
    if (g_Controller) {
        SDL_GameControllerRumble(g_Controller, level, level, ms);
    } else if (g_Haptic) {
        SDL_HapticRumblePlay(g_Haptic, strength, ms);
    }
}
} // namespace

void Haptics::Open() {
    // A failed start leaves the flag false, so a later Open tries again. A start that found no
    // device sets it, and devices are then not looked for again until Close has run.
    if (g_SubsystemOpen || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        Log::Debug("Haptics: no rumble support: ", SDL_GetError());
        return;
    }
    g_SubsystemOpen = true;
    for (int i = 0; i < SDL_NumJoysticks() && !g_Controller; ++i)
        if (SDL_IsGameController(i)) g_Controller = SDL_GameControllerOpen(i);
    if (!g_Controller && SDL_NumHaptics() > 0) {
        g_Haptic = SDL_HapticOpen(0);
        // SDL wants rumble set up before SDL_HapticRumblePlay. A device that cannot do it is
        // dropped, so HasDevice reports false.
        if (g_Haptic && SDL_HapticRumbleInit(g_Haptic) != 0) {
            SDL_HapticClose(g_Haptic);
            g_Haptic = nullptr;
        }
    }
}

void Haptics::Close() {
    // The order matters: the motor stops while its handle is still open, and handles close before
    // their subsystems quit. SDL counts subsystem starts, so the flag pairs one quit with one
    // successful Open.
    StopAll();
    if (g_Controller) SDL_GameControllerClose(g_Controller);
    if (g_Haptic) SDL_HapticClose(g_Haptic);
    g_Controller = nullptr;
    g_Haptic = nullptr;
    if (g_SubsystemOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    g_SubsystemOpen = false;
}

bool Haptics::IsPlaying() {
    return g_Pattern != nullptr;
}

bool Haptics::HasDevice() {
    return g_Controller || g_Haptic;
}

const std::vector<Haptics::Pulse>& Haptics::PulsesOf(HapticPattern pattern) {
    // Short, distinct shapes in the spirit of the phone patterns (a strength of 0 is a pause).
    static const std::vector<Pulse> patterns[] = {
        {{0.25f, 15}},                                                 // Selection
        {{0.6f, 40}, {0.0f, 60}, {0.8f, 60}},                          // Success
        {{0.8f, 60}, {0.0f, 80}, {0.5f, 40}},                          // Warning
        {{1.0f, 80}, {0.0f, 50}, {1.0f, 80}, {0.0f, 50}, {0.6f, 120}}, // Failure
        {{0.35f, 20}},                                                 // LightImpact
        {{0.6f, 30}},                                                  // MediumImpact
        {{1.0f, 45}},                                                  // HeavyImpact
        {},                                                            // None
    };
    // The enum value is the index, so the table must keep the enum's order. A negative value turns
    // into a huge size_t and takes the last entry, as does one above 7.
    auto i = static_cast<size_t>(pattern);
    return i < 8 ? patterns[i] : patterns[7];
}

const char* Haptics::Name(HapticPattern pattern) {
    static const char* names[] = {"Selection",   "Success",      "Warning",     "Failure",
                                  "LightImpact", "MediumImpact", "HeavyImpact", "None"};
    auto i = static_cast<size_t>(pattern);
    return i < 8 ? names[i] : "None";
}

void Haptics::Play(HapticPattern pattern) {
    if (pattern == HapticPattern::None) return;
    ++g_Played;
    g_Last = pattern;
    if (!HasDevice()) Log::Debug("Haptics: ", Name(pattern), " (no rumble device)");
    // The timeline runs with or without a motor, so a pattern lasts the same everywhere.
    g_Pattern = &PulsesOf(pattern);
    g_Pulse = 0;
    g_Left = g_Pattern->front().milliseconds / 1000.0f;
    Rumble(g_Pattern->front().strength, g_Pattern->front().milliseconds);
}

void Haptics::Update(float unscaledDeltaTime) {
    if (!g_Pattern) return;
    g_Left -= unscaledDeltaTime;
    while (g_Pattern && g_Left <= 0.0f) {
        if (++g_Pulse >= g_Pattern->size()) {
            g_Pattern = nullptr;
            return;
        }
        const Pulse& p = (*g_Pattern)[g_Pulse];
        // Adding to the remainder carries the overshoot over: in Success, a step of 0.05 s takes
        // the first 0.04 to -0.01, and the 60 ms pause then leaves 0.05. One long step may pass
        // several pulses, hence the loop.
        g_Left += p.milliseconds / 1000.0f;
        Rumble(p.strength, p.milliseconds);
    }
}

void Haptics::StopAll() {
    g_Pattern = nullptr;
    if (g_Controller) SDL_GameControllerRumble(g_Controller, 0, 0, 0);
    if (g_Haptic) SDL_HapticRumbleStop(g_Haptic);
}

int Haptics::PlayedCount() {
    return g_Played;
}
HapticPattern Haptics::LastPlayed() {
    return g_Last;
}

} // namespace engine
