#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <string>
#include <vector>

namespace Orvane::Helper {
struct Anchors;
}

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
} // namespace ui
} // namespace engine

// The game's static toolbox: fire-and-forget animations (each call attaches a component that
// animates the object and removes itself when done), number formatting, colour helpers and
// integer lists kept in the player preferences.
class MyLib {
public:
    // ---- timed animations: start after Delay seconds, approach the target by smooth-damp.
    // `Referentiel` is the frame the given values are expressed in (null: the world); they are
    // converted once, at the call, into the frame of the object's parent.
    static void MoveObject(engine::GameObject& Object, engine::Vector3 Destination,
                           const engine::Transform* Referentiel, float SmoothTime, float Delay);
    // Relative to the destination of the move added just before, while one is attached, else to
    // the current local position: chained relative moves add up.
    static void MoveObjectFrom(engine::GameObject& Object, engine::Vector3 Translation,
                               const engine::Transform* Referentiel, float SmoothTime, float Delay);
    static void RotateObjet(engine::GameObject& Object, engine::Vector3 Orientation,
                            const engine::Transform* Referentiel, float SmoothTime, float Delay);
    static void RotateObjetFrom(engine::GameObject& Object, engine::Vector3 Rotation,
                                const engine::Transform* Referentiel, float SmoothTime,
                                float Delay);
    static void ScaleObject(engine::GameObject& Object, engine::Vector3 NewScale, float SmoothTime,
                            float Delay);
    static void ChangeSize(engine::ui::RectTransform& Object, engine::Vector2 NewSize,
                           float SmoothTime, float Delay);
    static void ChangeColor(engine::ui::Image& Object, engine::Color NewColor, float SmoothTime,
                            float Delay);
    static void ChangeColor(engine::ui::Text& Object, engine::Color NewColor, float SmoothTime,
                            float Delay);
    static void ChangeColor(engine::MeshRenderer& Object, engine::Color NewColor, float SmoothTime,
                            float Delay);
    static void ChangeColor(engine::SpriteRenderer& Object, engine::Color NewColor,
                            float SmoothTime, float Delay);
    // With ChangeFog the scene's fog follows the main camera's background.
    static void ChangeColor(engine::Camera& Object, engine::Color NewColor, float SmoothTime,
                            float Delay, bool ChangeFog);
    // ChangeColor to the current red, green and blue with the alpha `Transparency`.
    static void ChangeTransparency(engine::ui::Image& Object, float Transparency, float SmoothTime,
                                   float Delay);
    static void ChangeTransparency(engine::ui::Text& Object, float Transparency, float SmoothTime,
                                   float Delay);
    static void ChangeTransparency(engine::MeshRenderer& Object, float Transparency,
                                   float SmoothTime, float Delay);
    static void ChangeTransparency(engine::SpriteRenderer& Object, float Transparency,
                                   float SmoothTime, float Delay);

    // ---- endless animations
    static void StartSizeOscillations(engine::GameObject& Object, float Frequence, float Amplitude,
                                      float DephasageDegres);
    // Back to the recorded size within about a quarter period, then no more pulsing.
    static void StopSizeOscillations(engine::GameObject& Object);
    static void StartConstantRotation(engine::GameObject& Object, engine::Vector3 Speed);
    static void StopConstantRotation(engine::GameObject& Object);
    // Pointer state of a UI element (its tracking component is added on first use).
    static bool IsPressed(engine::GameObject& Object);
    static bool IsClicked(engine::GameObject& Object);

    // ---- values and text
    // Integer part (floored) with `Separateur` between groups of three digits, then, for N > 0,
    // `Virgule` and the fraction rounded to N digits.
    static std::string NormalizeNumber(float Nombre, int NbrChiffresApresVirgule,
                                       const std::string& Virgule, const std::string& Separateur);
    // Every channel of C2 within tolerance / 100 of C1, bounds included.
    static bool IsSameColor(engine::Color C1, engine::Color C2, float tolerance);
    // The dominant colours of a picture: (mean r, g, b, share of the opaque samples in percent).
    static std::vector<engine::Vector4> GetMainColors(const engine::Sprite& InputImage,
                                                      float Tolerance, float TailleMin);
    // The largest element; an empty list logs an error and gives 0.
    static int MaxOfList(const std::vector<int>& list);
    static float MaxOfList(const std::vector<float>& list);
    static bool IsPair(int Nbr) { return Nbr % 2 == 0; }
    // The pointer position scaled to the rectangle's size, (0, 0) at its centre.
    static engine::Vector2 GetLocalMousePos(const engine::ui::RectTransform& EspaceLocal);
    static bool RandomBoolean(float Probability_True);
    static bool RandomBoolean() { return RandomBoolean(0.5f); }
    static bool IsApproximativelyEqual(float a, float b, float tolerance);
    static bool IntToBool(int Value) { return Value != 0; }
    static int BoolToInt(bool Value) { return Value ? 1 : 0; }

    // ---- integer lists in the player preferences: Key + "count", Key + "0", Key + "1"...
    static void SetStoredList(const std::string& Key, const std::vector<int>& InputList);
    static std::vector<int> GetStoredList(const std::string& Key);
    // Appends to "ScoreHistory", dropping the oldest entry when it grows past the maximum.
    static void AddInScoreHistory(int _Value, int _HistoryMaxLenght);
    // The size of an anchor rectangle on the 1080 x 1920 reference canvas.
    static engine::Vector2 GetSizeDeltaFromAnchors(const Orvane::Helper::Anchors& _Anchors);
};
