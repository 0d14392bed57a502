#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

// Writes "<name>.<Hook>" to a shared journal for each lifecycle hook, and runs optional actions
// from inside the hooks.
class Recorder : public engine::Component {
public:
    static inline std::vector<std::string>* journal = nullptr;

    std::string label = "R"; // serialized
    int counter = 0;         // serialized
    int runtime = 0;         // run-time state, not serialized

    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", nullptr); }
    void FixedUpdate() override { Note("FixedUpdate", nullptr); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action) {
        if (journal) journal->push_back(label + "." + hook);
        if (action) action(*this);
    }
};

// Registers Recorder and the engine's types once.
void RegisterTestTypes();

} // namespace test
