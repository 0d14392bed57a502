/*
 * Hands the text to ToastManager and ignores the result, so missing settings only log an error.
 */
#include "game/utilities/Toast_DemoScript.h"

#include "engine/ui/Text.h"
#include "game/utilities/ToastManager.h"

namespace OrvanePackages::Tech {

void Toast_DemoScript::ShowToast() {
    const engine::ui::Text* label = m_Label.get();
    ToastManager::NewToast(label ? label->text() : m_Message);
}

} // namespace OrvanePackages::Tech
