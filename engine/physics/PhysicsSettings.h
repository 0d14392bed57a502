#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Reads the layer names and the layer collision matrix from a project settings file:
//   {"layers": {"8": "Player", "9": "Debris"},
//    "collisionMatrix": {"ignore": [["Player", "Debris"], ["Debris", "Debris"]]}}
// Both sections are optional; other sections are left to their readers. Names in "ignore"
// are layer names (from this file or built in) or layer numbers. Nothing is applied unless the
// whole file is valid; on failure `error` names the file and the field at fault.
bool LoadPhysicsSettings(const std::filesystem::path& file, std::string* error);

} // namespace engine
