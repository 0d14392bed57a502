/*
 * Collects helpers for animating scene objects, formatting and comparing values, and storing small
 * lists. The animation calls move nothing themselves: they attach a component, fill in its target,
 * time and delay, and return, leaving the motion to the component. Targets given in another frame
 * are converted to the parent's frame at the moment of the call. Relative moves and rotations
 * start from the target of the newest component still attached, so the order of calls matters.
 * Stored lists live in PlayerPrefs under a key prefix followed by "count" or an index.
 */
#include "game/utilities/MyLib.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Anchors.h"
#include "game/utilities/ChangeCameraColorComponent.h"
#include "game/utilities/ChangeImageColorComponent.h"
#include "game/utilities/ChangeMeshColorComponent.h"
#include "game/utilities/ChangeSizeComponent.h"
#include "game/utilities/ChangeSpriteRendererColorComponent.h"
#include "game/utilities/ChangeTextColorComponent.h"
#include "game/utilities/ConstantRotationComponent.h"
#include "game/utilities/MoveObjectComponent.h"
#include "game/utilities/PressedClickedComponent.h"
#include "game/utilities/RotateObjectComponent.h"
#include "game/utilities/ScaleObjectComponent.h"
#include "game/utilities/StartSizeOscillationsComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A null frame means the point is already in world space.
engine::Vector3 WorldPoint(const engine::Transform* frame, engine::Vector3 point) {
    return frame ? frame->TransformPoint(point) : point;
}

// Without a parent, local space is world space, so the point passes through unchanged.
engine::Vector3 IntoParent(const engine::GameObject& object, engine::Vector3 worldPoint) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
}

// Local Euler angles under the object's parent of a rotation given in `frame`.
engine::Vector3 RotationIntoParent(const engine::GameObject& object, const engine::Transform* frame,
                                   engine::Vector3 euler) {
    // The turns are combined as quaternions because Euler angles cannot in general be added. The
    // frame multiplies on the left to reach world space, then the parent's inverse on the left
    // brings the result under the parent; swapping either order changes the result. About one
    // shared axis, 30 degrees in a frame turned by 90, under a parent turned by 20, gives 30 + 90
    // - 20 = 100.
    engine::Quaternion world = engine::Quaternion::Euler(euler);
    if (frame) world = frame->rotation() * world;
    const engine::Transform* parent = object.transform().parent();
    if (parent) world = engine::Quaternion::Inverse(parent->rotation()) * world;
    return world.eulerAngles();
}

// The newest animation of type T still attached (running or waiting), or null.
template <class T> T* LastAttached(const engine::GameObject& object) {
    // Relies on GetComponents listing components in the order they were added, so the last live
    // one is the newest.
    T* last = nullptr;
    for (T* c : object.GetComponents<T>())
        if (!c->IsDestroying()) last = c;
    return last;
}

// Components marked for destruction can still be listed, so they are skipped. Otherwise a start
// right after a stop would pick up the component that is about to vanish.
template <class T> T* LiveComponent(const engine::GameObject& object) {
    for (T* c : object.GetComponents<T>())
        if (!c->IsDestroying()) return c;
    return nullptr;
}

// C must have the fields NewColor, SmoothTime and Delay. The new component is returned so that the
// caller can set its target, whose field has a different name in each type.
template <class C>
C& AddColor(engine::GameObject& object, engine::Color color, float smoothTime, float delay) {
    auto& change = object.AddComponent<C>();
    change.NewColor = color;
    change.SmoothTime = smoothTime;
    change.Delay = delay;
    return change;
}

// Expects bare digits, as a sign would be counted like a digit. For 1234567, n is 7 and separators
// go in before i = 1 and i = 4, where 6 and 3 digits remain, giving 1 234 567 with a space.
std::string GroupDigits(const std::string& digits, const std::string& separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // The i > 0 test keeps a separator off the front when the length is a multiple of three,
        // as in 123456.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- timed animations

void MyLib::MoveObject(engine::GameObject& Object, engine::Vector3 Destination,
                       const engine::Transform* Referentiel, float SmoothTime, float Delay) {
    // The point is converted once, here, so a Referentiel that moves later does not drag the
    // target along.
    const engine::Vector3 target = IntoParent(Object, WorldPoint(Referentiel, Destination));
    auto& move = Object.AddComponent<MoveObjectComponent>();
    move.Destination = target;
    move.SmoothTime = SmoothTime;
    move.Delay = Delay;
}

void MyLib::MoveObjectFrom(engine::GameObject& Object, engine::Vector3 Translation,
                           const engine::Transform* Referentiel, float SmoothTime, float Delay) {
    const MoveObjectComponent* previous = LastAttached<MoveObjectComponent>(Object);
    // Chains onto a move that is still attached: with one heading for (5, 0, 0), an offset of (2,
    // 0, 0) ends at (7, 0, 0). Starting from the current position would lose what is left of the
    // earlier move.
    const engine::Vector3 base =
        previous ? previous->Destination : Object.transform().localPosition();
    // Subtracting the converted origin cancels the positions of both frames and keeps only their
    // rotation and scale. With an unrotated, unscaled frame at (10, 0, 0) and no parent, a
    // translation of (2, 0, 0) gives (12, 0, 0) - (10, 0, 0) = (2, 0, 0).
    const engine::Vector3 offset = IntoParent(Object, WorldPoint(Referentiel, Translation)) -
                                   IntoParent(Object, WorldPoint(Referentiel, engine::Vector3()));
    auto& move = Object.AddComponent<MoveObjectComponent>();
    move.Destination = base + offset;
    move.SmoothTime = SmoothTime;
    move.Delay = Delay;
}

void MyLib::RotateObjet(engine::GameObject& Object, engine::Vector3 Orientation,
                        const engine::Transform* Referentiel, float SmoothTime, float Delay) {
    // Like the target of MoveObject, this is fixed at the call and ignores later turns of
    // Referentiel.
    const engine::Vector3 target = RotationIntoParent(Object, Referentiel, Orientation);
    auto& rotate = Object.AddComponent<RotateObjectComponent>();
    rotate.Orientation = target;
    rotate.SmoothTime = SmoothTime;
    rotate.Delay = Delay;
}

void MyLib::RotateObjetFrom(engine::GameObject& Object, engine::Vector3 Rotation,
                            const engine::Transform* Referentiel, float SmoothTime, float Delay) {
    const RotateObjectComponent* previous = LastAttached<RotateObjectComponent>(Object);
    // Starts from the target of the newest rotation still attached, so that successive calls add
    // up.
    const engine::Vector3 base =
        previous ? previous->Orientation : Object.transform().localEulerAngles();
    // The difference, taken angle by angle, removes the turn that the frames contribute on their
    // own. About one shared axis, 30 degrees in a frame at 40 gives 70 - 40 = 30.
    const engine::Vector3 offset = RotationIntoParent(Object, Referentiel, Rotation) -
                                   RotationIntoParent(Object, Referentiel, engine::Vector3());
    auto& rotate = Object.AddComponent<RotateObjectComponent>();
    rotate.Orientation = base + offset;
    rotate.SmoothTime = SmoothTime;
    rotate.Delay = Delay;
}

void MyLib::ScaleObject(engine::GameObject& Object, engine::Vector3 NewScale, float SmoothTime,
                        float Delay) {
    // Adds a component on each call, unlike StartSizeOscillations, which updates the one already
    // there.
    auto& scale = Object.AddComponent<ScaleObjectComponent>();
    scale.NewScale = NewScale;
    scale.SmoothTime = SmoothTime;
    scale.Delay = Delay;
}

void MyLib::ChangeSize(engine::ui::RectTransform& Object, engine::Vector2 NewSize, float SmoothTime,
                       float Delay) {
    auto& size = Object.gameObject().AddComponent<ChangeSizeComponent>();
    size.RectT = &Object;
    size.NewSize = NewSize;
    size.SmoothTime = SmoothTime;
    size.Delay = Delay;
}

void MyLib::ChangeColor(engine::ui::Image& Object, engine::Color NewColor, float SmoothTime,
                        float Delay) {
    // The Image, Text, MeshRenderer and SpriteRenderer overloads differ only in the component type
    // and in the field that points at the object to recolour.
    AddColor<ChangeImageColorComponent>(Object.gameObject(), NewColor, SmoothTime, Delay)
        .ImageComponent = &Object;
}

void MyLib::ChangeColor(engine::ui::Text& Object, engine::Color NewColor, float SmoothTime,
                        float Delay) {
    AddColor<ChangeTextColorComponent>(Object.gameObject(), NewColor, SmoothTime, Delay)
        .TextComponent = &Object;
}

void MyLib::ChangeColor(engine::MeshRenderer& Object, engine::Color NewColor, float SmoothTime,
                        float Delay) {
    AddColor<ChangeMeshColorComponent>(Object.gameObject(), NewColor, SmoothTime, Delay)
        .MeshRendererComponent = &Object;
}

void MyLib::ChangeColor(engine::SpriteRenderer& Object, engine::Color NewColor, float SmoothTime,
                        float Delay) {
    AddColor<ChangeSpriteRendererColorComponent>(Object.gameObject(), NewColor, SmoothTime, Delay)
        .SpriteRendererComponent = &Object;
}

void MyLib::ChangeColor(engine::Camera& Object, engine::Color NewColor, float SmoothTime,
                        float Delay, bool ChangeFog) {
    auto& change =
        AddColor<ChangeCameraColorComponent>(Object.gameObject(), NewColor, SmoothTime, Delay);
    change.CameraComponent = &Object;
    change.ChangeFog = ChangeFog;
}

void MyLib::ChangeTransparency(engine::ui::Image& Object, float Transparency, float SmoothTime,
                               float Delay) {
    // Red, green and blue are taken at the call, not when the delay ends. If another colour change
    // is under way, this one aims at the mix shown now, not at that change's final colour.
    const engine::Color c = Object.color;
    ChangeColor(Object, engine::Color(c.r, c.g, c.b, Transparency), SmoothTime, Delay);
}

void MyLib::ChangeTransparency(engine::ui::Text& Object, float Transparency, float SmoothTime,
                               float Delay) {
    const engine::Color c = Object.color;
    ChangeColor(Object, engine::Color(c.r, c.g, c.b, Transparency), SmoothTime, Delay);
}

void MyLib::ChangeTransparency(engine::MeshRenderer& Object, float Transparency, float SmoothTime,
                               float Delay) {
    const engine::Material* first = Object.material();
    // A renderer without a material has no colour to keep, so white stands in.
    const engine::Color c = first ? first->color() : engine::Color::white();
    ChangeColor(Object, engine::Color(c.r, c.g, c.b, Transparency), SmoothTime, Delay);
}

void MyLib::ChangeTransparency(engine::SpriteRenderer& Object, float Transparency, float SmoothTime,
                               float Delay) {
    const engine::Color c = Object.color;
    ChangeColor(Object, engine::Color(c.r, c.g, c.b, Transparency), SmoothTime, Delay);
}

// ---------------------------------------------------------------- endless animations

void MyLib::StartSizeOscillations(engine::GameObject& Object, float Frequence, float Amplitude,
                                  float DephasageDegres) {
    // Reusing the live component means a second call changes the running oscillation instead of
    // stacking another on top.
    auto* oscillation = LiveComponent<StartSizeOscillationsComponent>(Object);
    if (!oscillation) oscillation = &Object.AddComponent<StartSizeOscillationsComponent>();
    oscillation->Frequence = Frequence;
    oscillation->Amplitude = Amplitude;
    oscillation->DephasageDegres = DephasageDegres;
}

void MyLib::StopSizeOscillations(engine::GameObject& Object) {
    auto* oscillation = LiveComponent<StartSizeOscillationsComponent>(Object);
    if (!oscillation) return;
    // The return to the initial scale takes a quarter of the period 1 / Frequence: a Frequence of
    // 2 gives 1 / 8 = 0.125.
    ScaleObject(Object, oscillation->InitScale, 1.0f / (4.0f * oscillation->Frequence), 0.0f);
    // Comes last because the call above still reads InitScale and Frequence from the component.
    engine::Destroy(oscillation);
}

void MyLib::StartConstantRotation(engine::GameObject& Object, engine::Vector3 Speed) {
    // Keeps one live rotation per object, so calling again only replaces the speed.
    auto* spin = LiveComponent<ConstantRotationComponent>(Object);
    if (!spin) spin = &Object.AddComponent<ConstantRotationComponent>();
    spin->Speed = Speed;
}

void MyLib::StopConstantRotation(engine::GameObject& Object) {
    if (auto* spin = LiveComponent<ConstantRotationComponent>(Object)) engine::Destroy(spin);
}

bool MyLib::IsPressed(engine::GameObject& Object) {
    // The tracking component is attached by the first query, which therefore returns the state a
    // new component starts with. To catch early input, query the object once beforehand.
    auto* state = LiveComponent<PressedClickedComponent>(Object);
    if (!state) state = &Object.AddComponent<PressedClickedComponent>();
    return state->ispressed;
}

bool MyLib::IsClicked(engine::GameObject& Object) {
    // Shares its component with IsPressed; whichever is called first attaches it.
    auto* state = LiveComponent<PressedClickedComponent>(Object);
    if (!state) state = &Object.AddComponent<PressedClickedComponent>();
    return state->isclick;
}

// ---------------------------------------------------------------- values and text

std::string MyLib::NormalizeNumber(float Nombre, int NbrChiffresApresVirgule,
                                   const std::string& Virgule, const std::string& Separateur) {
    const double value = static_cast<double>(Nombre);
    // The whole and fractional parts are formatted apart and joined at the end. 1234.5 with two
    // decimals, "," and a space as separator splits into 1234 and 50 and gives "1 234,50". Without
    // decimals the value is rounded down, so 2.9 gives "2".
    double whole = std::floor(value);
    std::string fraction;
    if (NbrChiffresApresVirgule > 0) {
        // At most nine decimals are computed, which keeps the scaled fraction far inside int64_t;
        // places beyond that are filled with zeros below.
        const int digits = std::min(NbrChiffresApresVirgule, 9);
        const double scale = std::pow(10.0, digits);
        int64_t rounded = static_cast<int64_t>(std::llround((value - whole) * scale));
        if (rounded >= static_cast<int64_t>(scale)) {
            whole += 1.0; // 0.996 at two digits carries: "1.00"
            rounded = 0;
        }
        fraction = std::to_string(rounded);
        // Restores leading zeros that to_string drops: 0.05 at two digits gives "5", then "05".
        // The carry above ensures rounded has no more than digits characters, so this size_t
        // subtraction cannot wrap.
        fraction.insert(0, static_cast<size_t>(digits) - fraction.size(), '0');
        fraction.append(static_cast<size_t>(NbrChiffresApresVirgule - digits), '0');
    }
    const bool negative = whole < 0.0;
    // Floats reach 3.4e38: print the floored value as an integer without overflow.
    char buffer[64];
    // The largest float has 39 digits before the point, so it fits the buffer with room to spare.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(whole));
    // GroupDigits must see digits only, which is why the sign is removed above and put back here.
    std::string text = (negative ? "-" : "") + GroupDigits(buffer, Separateur);
    if (NbrChiffresApresVirgule <= 0) return text;
    return text + Virgule + fraction;
}

bool MyLib::IsSameColor(engine::Color C1, engine::Color C2, float tolerance) {
    // The tolerance is a percentage of the 0 to 1 channel range: 10 allows each channel, alpha
    // included, to differ by 0.1.
    const float t = tolerance / 100.0f;
    for (int i = 0; i < 4; ++i)
        if (C2[i] < C1[i] - t || C2[i] > C1[i] + t) return false;
    return true;
}

std::vector<engine::Vector4> MyLib::GetMainColors(const engine::Sprite& InputImage, float Tolerance,
                                                  float TailleMin) {
    // Each cluster holds the sums of red, green and blue in x, y, z and its pixel count in w, so
    // dividing by w gives the mean colour.
    std::vector<engine::Vector4> clusters;
    const engine::Texture2D* texture = InputImage.texture.get();
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        engine::Log::Error("GetMainColors: the sprite ", InputImage.name, " has no texture");
        return clusters;
    }
    const int W = texture->width();
    const int H = texture->height();
    // Pictures narrower than 100 pixels are sampled at every pixel.
    const int step = std::max(1, W / 100);
    // The same step serves both axes: a picture 512 pixels wide is sampled at every fifth column
    // and row.
    for (int y = 0; y < H; y += step) {
        for (int x = 0; x < W; x += step) {
            const engine::Color p = texture->GetPixel(x, y);
            // Pixels that are half transparent or more join no cluster, though the grid size used
            // for the threshold below still counts them.
            if (p.a <= 0.5f) continue;
            const engine::Color opaque(p.r, p.g, p.b, 1.0f);
            bool placed = false;
            // A pixel joins the first cluster that is close enough, not the closest one, and
            // shifts its mean. The result therefore depends on the scan order.
            for (engine::Vector4& c : clusters) {
                const engine::Color mean(c.x / c.w, c.y / c.w, c.z / c.w, 1.0f);
                if (IsSameColor(opaque, mean, Tolerance)) {
                    c += engine::Vector4(p.r, p.g, p.b, 1.0f);
                    placed = true;
                    break;
                }
            }
            if (!placed) clusters.emplace_back(p.r, p.g, p.b, 1.0f);
        }
    }
    // TailleMin is a percentage of the sampled grid. A 200 by 100 picture has step 2 and 100 * 50
    // = 5000 samples, so a TailleMin of 5 sets the threshold at 250 pixels.
    const float threshold = static_cast<float>((W / step) * (H / step)) * TailleMin / 100.0f;
    // Only clusters above the threshold enter the total, so shares are relative to the main
    // colours and not to the picture: counts of 3000 and 1000 become 75 and 25.
    float total = 0.0f;
    for (const engine::Vector4& c : clusters)
        if (c.w > threshold) total += c.w;
    total = std::round(total);
    std::vector<engine::Vector4> main;
    for (const engine::Vector4& c : clusters) {
        // The total is 0 when no cluster passes the threshold, as in a fully transparent picture;
        // the test avoids dividing by it.
        const float share = total > 0.0f ? c.w / total * 100.0f : 0.0f;
        // Results carry the mean colour in x, y, z and the share in percent in w, in the order the
        // colours were first met, not by size.
        if (share > TailleMin) main.emplace_back(c.x / c.w, c.y / c.w, c.z / c.w, share);
    }
    return main;
}

int MyLib::MaxOfList(const std::vector<int>& list) {
    // max_element returns end() for an empty list, which must not be dereferenced. The 0 returned
    // instead can only be told from a real maximum by the log.
    if (list.empty()) {
        engine::Log::Error("MaxOfList: the list is empty");
        return 0;
    }
    return *std::max_element(list.begin(), list.end());
}

float MyLib::MaxOfList(const std::vector<float>& list) {
    if (list.empty()) {
        engine::Log::Error("MaxOfList: the list is empty");
        return 0.0f;
    }
    return *std::max_element(list.begin(), list.end());
}

engine::Vector2 MyLib::GetLocalMousePos(const engine::ui::RectTransform& EspaceLocal) {
    // Stretches the whole screen over the rect and puts zero at its centre; only the rect's size
    // counts, not its place on screen. On a screen 1080 wide and a rect 400 wide, a pointer at 270
    // gives 270 * 400 / 1080 - 200 = -100.
    const engine::Rect rect = EspaceLocal.rect();
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // The lower bound of 1 avoids a division by zero if the screen reports no size.
    const float screenW = static_cast<float>(std::max(1, engine::Screen::width));
    const float screenH = static_cast<float>(std::max(1, engine::Screen::height));
    return engine::Vector2(pointer.x * rect.width / screenW - rect.width / 2.0f,
                           pointer.y * rect.height / screenH - rect.height / 2.0f);
}

bool MyLib::RandomBoolean(float Probability_True) {
    return engine::Random::value() < Probability_True;
}

bool MyLib::IsApproximativelyEqual(float a, float b, float tolerance) {
    // The tolerance is absolute and inclusive; a NaN on either side gives false.
    return std::fabs(a - b) <= tolerance;
}

// ---------------------------------------------------------------- stored lists

void MyLib::SetStoredList(const std::string& Key, const std::vector<int>& InputList) {
    // Key "A" with {7, 9} writes Acount = 2, A0 = 7 and A1 = 9. Storing a shorter list leaves the
    // old extra entries in place, where the smaller count hides them. One key must not be another
    // plus digits: "A" at index 10 and "A1" at index 0 share "A10".
    engine::PlayerPrefs::SetInt(Key + "count", static_cast<int32_t>(InputList.size()));
    for (size_t i = 0; i < InputList.size(); ++i)
        engine::PlayerPrefs::SetInt(Key + std::to_string(i), InputList[i]);
}

std::vector<int> MyLib::GetStoredList(const std::string& Key) {
    // A damaged count (negative, or absurdly large) must not make the game allocate for ever.
    constexpr int32_t kMaxStoredCount = 1 << 16;
    // A key that was never stored gives a count of 0 and so an empty list, without a warning.
    const int32_t count = engine::PlayerPrefs::GetInt(Key + "count", 0);
    if (count < 0 || count > kMaxStoredCount) {
        engine::Log::Warning("Stored list ", Key, " has an impossible count ", count,
                             "; read as empty");
        return {};
    }
    std::vector<int> list(static_cast<size_t>(count));
    // An entry that is missing reads as 0, so the list keeps its stored length and the other
    // values keep their index.
    for (int32_t i = 0; i < count; ++i)
        list[static_cast<size_t>(i)] = engine::PlayerPrefs::GetInt(Key + std::to_string(i), 0);
    return list;
}

engine::Vector2 MyLib::GetSizeDeltaFromAnchors(const Orvane::Helper::Anchors& _Anchors) {
    // Size holds fractions of a 1080 by 1920 area: (0.5, 0.25) gives (540, 480).
    return engine::Vector2(_Anchors.Size.x * 1080.0f, _Anchors.Size.y * 1920.0f);
}

void MyLib::AddInScoreHistory(int _Value, int _HistoryMaxLenght) {
    std::vector<int> history = GetStoredList("ScoreHistory");
    history.push_back(_Value);
    // The oldest score sits at the front and at most one is removed per call, which holds a
    // constant limit: at 3, {4, 8, 6} plus 9 becomes {8, 6, 9}.
    if (static_cast<int>(history.size()) > _HistoryMaxLenght) history.erase(history.begin());
    SetStoredList("ScoreHistory", history);
}
