#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// One problem found in a content file: the file, the JSON path of the value (as a JSON
// pointer, "/children/0/components/1/Speed") and what is wrong.
struct LoadError {
    std::string file;
    std::string jsonPath;
    std::string message;
    std::string ToString() const;
};

// Builds a scene file's objects a root at a time (detached, in the asset scene), so a loading
// screen can show progress; Finish resolves references and hands over the roots.
class SceneBuilder {
public:
    SceneBuilder();
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Reads and parses the file; false with the problems in `errors`.
    bool Begin(const std::filesystem::path& file, std::vector<LoadError>& errors);
    size_t TotalRoots() const;
    size_t BuiltRoots() const;
    // Builds the next root object; false when all are built.
    bool BuildNext();
    // Resolves references; on success the roots are returned (still detached), on failure they
    // are destroyed and the problems are in the errors given to Begin.
    bool Finish(std::vector<GameObject*>& roots);
    // The file's "settings" object as JSON text, or empty.
    const std::string& Settings() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

// Reads templates and scenes (format in docs/content-format.md).
class ContentLoader {
public:
    // Builds the template's hierarchy in the world's asset scene (where nothing runs) and
    // returns its root, or null with the problems in `errors`. `assetPath` names it in messages
    // and in the cycle check of nested templates.
    static GameObject* LoadTemplate(const std::filesystem::path& file, const std::string& assetPath,
                                    std::vector<LoadError>& errors);
    // Builds a scene file's objects into `scene` and then runs their lifecycle. On error nothing
    // is added.
    static bool LoadScene(const std::filesystem::path& file, Scene& scene,
                          std::vector<LoadError>& errors);
    // Reads a scene file's "settings" object as JSON text (render settings and the like), or
    // an empty string.
    static std::string ReadSceneSettings(const std::filesystem::path& file);
};

} // namespace engine
