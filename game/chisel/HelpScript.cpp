#include "game/chisel/HelpScript.h"

// No hint exists yet to reset, play, stop or hide.
void HelpScript::ResetHelp() {}
void HelpScript::HoldAnimation() {}
void HelpScript::StopReleaseHelp() {}
void HelpScript::HideTutoText() {}
