#include "game/environment/VibrationsScript.h"

// No haptics back end is wired yet.
void VibrationsScript::Vibrate(HapticTypes type) {
    (void)type;
}
