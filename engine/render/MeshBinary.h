#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Mesh;

// The binary mesh file (".mesh"), made from a JSON mesh by the asset pipeline
// (tools/meshpack): the arrays exactly as the JSON reader builds them, normals included, so a
// load is a check and a copy instead of parsing megabytes of numbers.
//
// Little-endian throughout:
//   "WCMESH\r\n"                 8 bytes of magic (the \r\n catches text-mode damage)
//   u32 version (1), u32 vertex count, u32 streams (1 normals, 2 uv, 4 colours),
//   u32 sub-mesh count, u32 CRC-32 of every byte after the header
//   u32 index count per sub-mesh
//   f32 positions [3 n], normals [3 n], uvs [2 n], colours [4 n] (the streams present)
//   u32 indices of each sub-mesh in turn
//
// A file is refused, with the file named and what is wrong, when any of this does not hold
// exactly: its size is the one the counts give, the checksum matches, every number is finite,
// every index names a vertex and every list holds whole triangles.
class MeshBinary {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kMaxVertices = 1u << 22;
    static constexpr uint32_t kMaxSubMeshes = 256;
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    static std::string Encode(const Mesh& mesh);
    // Null with `error` ("<name>: <what>") for a bad file.
    static std::shared_ptr<Mesh> Decode(std::string_view bytes, const std::string& name,
                                        std::string& error);
    static std::shared_ptr<Mesh> Load(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
