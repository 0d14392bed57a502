/*
 * Starts and stops the two wood-chip emitters together, either of which may be unset, and records
 * the state in Playing.
 */
#include "game/chisel/CutParticlesScript.h"

#include "engine/render/ParticleSystem.h"

void CutParticlesScript::StartParticles() {
    if (ParticlesRight) ParticlesRight->Play();
    if (ParticlesLeft) ParticlesLeft->Play();
    Playing = true;
}

void CutParticlesScript::StopParticles() {
    if (ParticlesRight) ParticlesRight->Stop();
    if (ParticlesLeft) ParticlesLeft->Stop();
    Playing = false;
}
