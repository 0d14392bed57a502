/*
 * Describes the UI components and their value records to the type registry, binding text names to
 * C++ members. Field binds a data member directly, Property goes through a getter and a setter,
 * and Method exposes a member function by name. Ranges on some fields state which values are
 * acceptable. The same call also adds an asset check for the localization tables. The names are
 * the keys that content files use, so renaming a C++ member is harmless while changing a string
 * breaks existing content.
 */
#include "engine/assets/AssetValidator.h"
#include "engine/assets/Localization.h"
#include "engine/core/Transform.h"
#include "engine/reflect/PersistentEvent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

using namespace engine::ui;

// The rule is added from a static initialiser, so a second call, even with another registry,
// registers the types again but does not add the rule twice.
void RegisterUiTypes(TypeRegistry& r) {
    // The asset check reads the text tables as tables, not templates.
    static const bool tableRule = [] {
        // A table that parses adds no problem; one that fails adds a single entry with the file's
        // path and the reader's message. The parsed table itself is dropped, since only the
        // outcome matters.
        AssetValidator::AddRule("localization/",
                                [](const std::filesystem::path& file, const std::string&,
                                   std::vector<LoadError>& problems) {
                                    std::map<std::string, std::string> table;
                                    std::string error;
                                    if (!Localization::ReadTable(file, table, error))
                                        problems.push_back({file.string(), "", error});
                                });
        // The value carries no meaning; it only gives the static something to hold.
        return true;
    }();
    (void)tableRule;

    r.AddComponent<RectTransform, Transform>("RectTransform")
        .Property<Vector2>(
            "anchorMin", [](const RectTransform& t) { return t.anchorMin(); },
            [](RectTransform& t, const Vector2& v) { t.SetAnchorMin(v); })
        .Property<Vector2>(
            "anchorMax", [](const RectTransform& t) { return t.anchorMax(); },
            [](RectTransform& t, const Vector2& v) { t.SetAnchorMax(v); })
        .Property<Vector2>(
            "pivot", [](const RectTransform& t) { return t.pivot(); },
            [](RectTransform& t, const Vector2& v) { t.SetPivot(v); })
        .Property<Vector2>(
            "sizeDelta", [](const RectTransform& t) { return t.sizeDelta(); },
            [](RectTransform& t, const Vector2& v) { t.SetSizeDelta(v); })
        // Last, so that it is measured from the anchors and pivot set above.
        .Property<Vector2>(
            "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
            [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); });

    // Root canvases are drawn in sorting order, so this field decides which canvas covers another.
    r.AddComponent<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    // The ranges differ on purpose at zero: a reference resolution of 0 is within NonNegative,
    // while a scale factor of 0 is outside Positive. The match value runs from 0 to 1 with both
    // ends included.
    r.AddComponent<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution, FieldRange::NonNegative())
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, FieldRange::Closed(0, 1))
        .Field("scaleFactor", &CanvasScaler::scaleFactor, FieldRange::Positive());
    // All four values go through setters, so code in CanvasGroup runs on a change made by content
    // just as on one made by a direct call. The renderer multiplies alpha down the tree unless
    // ignoreParentGroups is set: 0.5 inside 0.5 draws at 0.25, or at 0.5 when the inner group
    // ignores its parents.
    r.AddComponent<CanvasGroup>("CanvasGroup")
        .Property<float>(
            "alpha", [](const CanvasGroup& g) { return g.alpha(); },
            [](CanvasGroup& g, const float& v) { g.SetAlpha(v); })
        .Property<bool>(
            "interactable", [](const CanvasGroup& g) { return g.interactable(); },
            [](CanvasGroup& g, const bool& v) { g.SetInteractable(v); })
        .Property<bool>(
            "blocksRaycasts", [](const CanvasGroup& g) { return g.blocksRaycasts(); },
            [](CanvasGroup& g, const bool& v) { g.SetBlocksRaycasts(v); })
        .Property<bool>(
            "ignoreParentGroups", [](const CanvasGroup& g) { return g.ignoreParentGroups(); },
            [](CanvasGroup& g, const bool& v) { g.SetIgnoreParentGroups(v); });
    // Registered by name alone; it exposes no values to content.
    r.AddComponent<SafeAreaFitter>("SafeAreaFitter");
    // Both values must be above zero; zero itself is outside the range.
    r.AddComponent<CanvasCamera>("CanvasCamera")
        .Field("distance", &CanvasCamera::distance, FieldRange::Positive())
        .Field("depth", &CanvasCamera::depth, FieldRange::Positive());
    // Nothing to set here either: the renderer asks the component for its clip box and intersects
    // it with those of the masks above.
    r.AddComponent<RectMask2D>("RectMask2D");

    // The base that Image, RawImage and Text name below. The colour bound here is the one the
    // renderer multiplies into the vertices, except in mesh parts that carry their own colour,
    // where only its alpha counts.
    r.AddComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // Every value is a plain field, so writing one runs no Image code at that moment. fillAmount
    // covers 0 to 1 with both ends allowed, a border may be 0, and the pixel multiplier may not.
    r.AddComponent<ui::Image, Graphic>("Image")
        .Field("sprite", &ui::Image::sprite)
        // "type" names the component in content files, so the image type goes by another name.
        .Field("imageType", &ui::Image::type)
        .Field("preserveAspect", &ui::Image::preserveAspect)
        .Field("fillCenter", &ui::Image::fillCenter)
        .Field("fillMethod", &ui::Image::fillMethod)
        .Field("fillAmount", &ui::Image::fillAmount, FieldRange::Closed(0, 1))
        .Field("fillClockwise", &ui::Image::fillClockwise)
        .Field("fillOrigin", &ui::Image::fillOrigin)
        .Field("spriteBorder", &ui::Image::spriteBorder, FieldRange::NonNegative())
        .Field("pixelsPerUnitMultiplier", &ui::Image::pixelsPerUnitMultiplier,
               FieldRange::Positive())
        .Method("SetNativeSize", &ui::Image::SetNativeSize);
    // Holds a texture directly where Image holds a sprite, and takes the part to show from uvRect.
    r.AddComponent<RawImage, Graphic>("RawImage")
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
    // The string is offered twice: as a property, for values stored in content, and as the method
    // SetText, for calls by name. Both end in the same setter. The sprite columns and rows may be
    // 0, as may the font size, while lineSpacing has no range, so a negative value is not rejected
    // here.
    r.AddComponent<Text, Graphic>("Text")
        .Property<std::string>(
            "text", [](const Text& t) { return t.text(); },
            [](Text& t, const std::string& v) { t.SetText(v); })
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize, FieldRange::NonNegative())
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Field("spriteSheet", &Text::spriteSheet)
        .Field("spriteColumns", &Text::spriteColumns, FieldRange::NonNegative())
        .Field("spriteRows", &Text::spriteRows, FieldRange::NonNegative())
        .Method("SetText", &Text::SetText);
    // Records are plain values nested inside components, not components themselves. This one is a
    // name and value pair, registered just ahead of the component with the tokens field.
    r.AddRecord<LocalizedToken>("LocalizedToken")
        .Field("name", &LocalizedToken::name)
        .Field("value", &LocalizedToken::value);
    // Key and tokens are plain fields, so writing them does not run Refresh; that is a separate
    // call, exposed by name.
    r.AddComponent<LocalizedText>("LocalizedText")
        .Field("key", &LocalizedText::key)
        .Field("tokens", &LocalizedText::tokens)
        .Method("Refresh", &LocalizedText::Refresh);

    // No ranges are given, so the colour multiplier and the fade time are taken as written.
    r.AddRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    // The base of Button and Toggle below. Only interactable goes through a setter; the
    // transition, colours and target graphic are written directly.
    r.AddComponent<Selectable>("Selectable")
        .Property<bool>(
            "interactable", [](const Selectable& s) { return s.interactable(); },
            [](Selectable& s, const bool& v) { s.SetInteractable(v); })
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable);
    // The click event is itself a field, so content can fill it in, and Press can be called by
    // name.
    r.AddComponent<Button, Selectable>("Button")
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
    // Setting isOn runs Toggle::Set, which invokes onValueChanged if the value differs: true on a
    // fresh toggle fires it, false does not. It stands before group because Set consults the
    // group, which could otherwise hold the value back. Several toggles stored as on are sorted
    // out later, when they join the group on being enabled.
    r.AddComponent<Toggle, Selectable>("Toggle")
        .Property<bool>(
            "isOn", [](const Toggle& t) { return t.isOn(); },
            [](Toggle& t, const bool& v) { t.SetIsOn(v); })
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Method("SetIsOn", &Toggle::SetIsOn);
    // Default arguments are not part of a member pointer, so a call made through it has to supply
    // sendCallback. Writing allowSwitchOff does not check the toggles; the group does that when it
    // starts or is enabled.
    r.AddComponent<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);

    // The values are plain fields without ranges, so elasticity and decelerationRate are accepted
    // as written. The viewport and content are separate references.
    r.AddComponent<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("viewport", &ScrollRect::viewport)
        .Method("StopMovement", &ScrollRect::StopMovement);

    // Comes before GridLayoutGroup, whose padding property has this type.
    r.AddRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    // Everything here goes through setters, so the grid's own code sees each change.
    // childAlignment reuses the text alignment enum, whose values run row by row: 5 is row 5 / 3 =
    // 1 and column 5 % 3 = 2, which is MiddleRight. No range is declared for constraintCount, so
    // zero and negative counts reach SetConstraintCount.
    r.AddComponent<GridLayoutGroup>("GridLayoutGroup")
        .Property<RectOffset>(
            "padding", [](const GridLayoutGroup& g) { return g.padding(); },
            [](GridLayoutGroup& g, const RectOffset& v) { g.SetPadding(v); })
        .Property<Vector2>(
            "cellSize", [](const GridLayoutGroup& g) { return g.cellSize(); },
            [](GridLayoutGroup& g, const Vector2& v) { g.SetCellSize(v); })
        .Property<Vector2>(
            "spacing", [](const GridLayoutGroup& g) { return g.spacing(); },
            [](GridLayoutGroup& g, const Vector2& v) { g.SetSpacing(v); })
        .Property<GridCorner>(
            "startCorner", [](const GridLayoutGroup& g) { return g.startCorner(); },
            [](GridLayoutGroup& g, const GridCorner& v) { g.SetStartCorner(v); })
        .Property<GridAxis>(
            "startAxis", [](const GridLayoutGroup& g) { return g.startAxis(); },
            [](GridLayoutGroup& g, const GridAxis& v) { g.SetStartAxis(v); })
        .Property<TextAlign>(
            "childAlignment", [](const GridLayoutGroup& g) { return g.childAlignment(); },
            [](GridLayoutGroup& g, const TextAlign& v) { g.SetChildAlignment(v); })
        .Property<GridConstraint>(
            "constraint", [](const GridLayoutGroup& g) { return g.constraint(); },
            [](GridLayoutGroup& g, const GridConstraint& v) { g.SetConstraint(v); })
        .Property<int32_t>(
            "constraintCount", [](const GridLayoutGroup& g) { return g.constraintCount(); },
            [](GridLayoutGroup& g, const int32_t& v) { g.SetConstraintCount(v); });

    // Written directly and without a range, so a threshold of 0 is accepted here.
    r.AddComponent<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

} // namespace engine
