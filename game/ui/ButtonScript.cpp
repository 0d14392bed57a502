/*
 * Moves a button's background onto its shadow while it is held and swaps its icon, at once or with
 * a short cross-over. Awake puts a ButtonPressed on the background; Update polls that state every
 * frame.
 */
#include "game/ui/ButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonPressed.h"

void ButtonScript::Awake() {
    engine::GameObject* background = Background.get();
    if (!background) return;
    ThisButtonPressed = &background->AddComponent<ButtonPressed>();
    // The resting position is captured once here, and Update returns the background to it whenever
    // the button is not pressed or there is no shadow.
    InitPos = background->transform().localPosition();
}

void ButtonScript::Update() {
    engine::GameObject* background = Background.get();
    const ButtonPressed* pressed = ThisButtonPressed.get();
    if (!background || !pressed) return;
    const engine::GameObject* shadow = Shadow.get();
    background->transform().SetLocalPosition(
        pressed->IsPressed() && shadow ? shadow->transform().localPosition() : InitPos);
}

void ButtonScript::ChangeSprite(const std::shared_ptr<engine::Sprite>& NewSprite, bool Instant) {
    engine::GameObject* icon = Icon.get();
    if (!icon) return;
    if (Instant) {
        if (auto* image = icon->GetComponent<engine::ui::Image>()) image->sprite = NewSprite;
        return;
    }
    // The copy takes over the old icon's parent and starts at zero scale and zero alpha, so it is
    // invisible until its tweens begin.
    engine::GameObject& copy = engine::Instantiate(*icon, icon->transform().parent());
    copy.name = "Icon";
    copy.transform().SetLocalScale(engine::Vector3::zero());
    if (auto* image = copy.GetComponent<engine::ui::Image>()) {
        image->sprite = NewSprite;
        engine::Color c = image->color;
        c.a = 0.0f;
        image->color = c;
        engine::Tweens::Fade(*image, 1.0f, 0.1f);
    }
    engine::Tweens::Scale(copy.transform(), 1.0f, 0.1f);
    engine::Tweens::Scale(icon->transform(), 0.0f, 0.1f);
    if (auto* image = icon->GetComponent<engine::ui::Image>())
        engine::Tweens::Fade(*image, 0.0f, 0.1f);
    // The two seconds leave ample time for the 0.1 s tweens on the old icon to end before it goes.
    engine::Destroy(icon, 2.0f);
    // From here on the copy is the current icon, so the next change shrinks this one.
    Icon = &copy;
}
