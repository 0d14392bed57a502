// Packs a JSON mesh into the binary mesh file the game loads (engine/render/MeshBinary.h):
//   woodcurl_meshpack IN.json OUT.mesh
// The JSON is read by the game's own mesh reader, so a bad source fails the build with the
// file and the field named, and the packed file holds exactly the mesh the JSON gives.
// Exit code 0 when written, 1 for a bad input or a failed write, 2 for a bad command line.
#include "engine/render/Mesh.h"
#include "engine/render/MeshBinary.h"
#include "engine/render/RenderAssets.h"
#include "engine/storage/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.json OUT.mesh\n", argv[0]);
        return 2;
    }
    const std::filesystem::path in = argv[1], out = argv[2];
    std::string error;
    auto mesh = engine::RenderAssets::LoadMesh(in, error);
    if (!mesh) {
        std::fprintf(stderr, "woodcurl_meshpack: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    // Written to a temporary file, flushed and renamed: a stopped build leaves no half file.
    if (!engine::AtomicFile::Write(out, engine::MeshBinary::Encode(*mesh), &error)) {
        std::fprintf(stderr, "woodcurl_meshpack: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
