/*
 * Compares the sound setting with the source's state on enabling and at every update, acting only
 * where they differ, so repeated calls don't restart the music.
 */
#include "game/environment/BGMManager.h"

#include "engine/audio/AudioSource.h"
#include "game/flow/GameScript.h"

void BGMManager::OnEnable() {
    PlayBGM();
}

void BGMManager::Update() {
    PlayBGM();
}

void BGMManager::PlayBGM() {
    engine::AudioSource* music = BGM.get();
    if (!music) return;
    GameScript* game = GameScript::Instance();
    // Without a game script the sound counts as on.
    const bool soundOn = !game || game->Sound();
    if (soundOn && !music->isPlaying()) {
        if (music->isPaused())
            music->UnPause();
        else
            music->Play();
    } else if (!soundOn && music->isPlaying()) {
        music->Pause();
    }
}
