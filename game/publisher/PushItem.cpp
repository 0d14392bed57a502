/*
 * Keeps no visibility flag of its own: the object's active state is it.
 */
#include "game/publisher/PushItem.h"

#include "engine/core/GameObject.h"

namespace Qz {

void PushItem::SetVisible(bool isVisible) {
    gameObject().SetActive(isVisible);
}

bool PushItem::IsVisible() const {
    return gameObject().activeSelf();
}

} // namespace Qz
