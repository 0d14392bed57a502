/*
 * Asks the application to quit as soon as the button is clicked.
 */
#include "game/ui/ViewQuitButton.h"

#include "engine/platform/App.h"

void ViewQuitButton::OnClick() {
    engine::App::Quit();
}
