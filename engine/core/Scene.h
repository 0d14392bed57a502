#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A container of root objects. Objects of a live scene run their lifecycle; the asset scene
// holds loaded templates, which never do.
class Scene {
public:
    const std::string& name() const { return m_Name; }
    int buildIndex() const { return m_BuildIndex; }
    const std::string& path() const { return m_Path; }
    bool isLoaded() const { return m_Loaded; }
    bool IsLive() const { return m_Live; }
    int handle() const { return m_Handle; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_Roots; }
    int rootCount() const { return static_cast<int>(m_Roots.size()); }
    // The scene file's "settings" object as JSON text (render settings and the like).
    const std::string& settingsJson() const { return m_Settings; }
    void SetSettingsJson(std::string settings) { m_Settings = std::move(settings); }

private:
    friend class World;
    std::string m_Name;
    std::string m_Path;
    std::string m_Settings;
    int m_BuildIndex = -1;
    int m_Handle = 0;
    bool m_Loaded = true;
    bool m_Live = true;
    std::vector<GameObject*> m_Roots;
};

} // namespace engine
