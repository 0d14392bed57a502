#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

// The mesh of one wood shaving: a ribbon of rectangular cross-section wound around the local x
// axis, grown one cross-section at a time while the chisel carves. Part 0 holds the outer face,
// both sides and both end caps; part 1 the inner face.
//
// The lists below are the mesh exactly as a full rebuild would make it, but AddSection only
// patches the engine mesh where the new section changed it (the old end cap, the previous
// section's normals, the new section and the new end cap), so a carving step costs the same
// however long the spiral already is. GenerateMesh is the full rebuild.
class SpiralMesh : public engine::Component {
public:
    struct Section {
        float Angle = 0.0f; // degrees: the angle given to AddSection minus 90
        float Radius = 0.0f;
        float Width = 0.0f;
        float Thickness = 0.0f;
        engine::Vector2 Position; // centre line in the curl plane (cos, sin) x Radius
        float Lenght = 0.0f;      // centre-line length from the first section
    };

    std::vector<Section> Sections;
    std::vector<engine::Vector3> Vertices;
    std::vector<uint32_t> TriangleMat1;
    std::vector<uint32_t> TriangleMat2;
    engine::Ref<engine::MeshFilter> SpiralMeshFilter;
    engine::Ref<engine::MeshRenderer> SpiralMeshRenderer;
    float TotalLenght = 0.0f;

    void AddSection(float Angle, float Radius, float Width, float Thickness);
    // The last section, or null before the first.
    const Section* GetPreviousSection() const;
    float GetTotalLenght() const { return TotalLenght; }
    // Rebuilds the engine mesh from the lists.
    void GenerateMesh();

    // The texture coordinates of every vertex as the lists define them: U across the ribbon,
    // V the centre-line length, on the outer and inner faces; (0, 0) on sides and caps.
    std::vector<engine::Vector2> ComputeUVs() const;
    // The mesh exactly as the lists define it (null until the first section found its filter),
    // for the game's logic and checks; it is not drawn.
    const std::shared_ptr<engine::Mesh>& mesh() const { return m_Mesh; }
    // What the filter draws: the same vertices, without the faces no one can see. Where one turn
    // of the ribbon lies in the next (their radial extents overlap, the outer one as wide), the
    // inner turn's outer face and the outer turn's inner face are inside the wood; they are
    // left out once the turn covering them is carved. Sides and caps are always drawn.
    const std::shared_ptr<engine::Mesh>& drawnMesh() const { return m_DrawnMesh; }

    // A released spiral collides as the convex hull of this mesh's vertices: a bounded set of
    // the ribbon's extreme corners, kept up to date by AddSection so that the collider of a
    // long spiral costs no more than a short one's (the physics builds a hull of at most 64
    // points instead of thousands). For each of kHullSectors sectors of the curl it holds the
    // corners of the section reaching farthest out; before the curl has a whole turn also those
    // of the one reaching nearest in, and both ends. The hull lies inside the ribbon's and
    // misses it by at most r (1 - cos 11.25 deg), 2 % of the radius (0.5 % typically).
    std::shared_ptr<engine::Mesh> BuildHullMesh() const;
    static constexpr int kHullSectors = 32;

protected:
    void OnDestroy() override;
    bool ReceivesUpdates() const override { return false; }

private:
    bool FindMeshComponents();
    // Sends the lists from these first elements on to the engine mesh.
    void PatchMesh(size_t firstVertex, size_t firstNormal, size_t firstMat1, size_t firstMat2,
                   size_t firstDrawnMat1, size_t firstDrawnMat2);
    void AccumulateFaces(const std::vector<uint32_t>& triangles, size_t first);
    void NormalizeInto(size_t first);
    void AppendUVs(size_t sectionIndex);
    void KeepHullCorners(const Section& section);
    // The drawn index lists after joint `joint` (between sections joint and joint + 1) was
    // added, deciding what only the sections up to joint + 1 decide.
    void AddDrawnJoint(size_t joint);
    void RebuildDrawnLists();
    bool OuterFaceCovered(size_t joint, size_t last) const;
    bool InnerFaceCovered(size_t joint) const;
    void AssembleDrawnMat1(size_t joints);

    std::shared_ptr<engine::Mesh> m_Mesh;
    std::shared_ptr<engine::Mesh> m_DrawnMesh;
    // Drawn part 0: the start cap, then what stays (sides, outer faces that stay in sight),
    // then the outer faces of the joints from m_WindowStart on (the last turn, whose covering
    // is not yet carved), then the end cap. Drawn part 1 only grows.
    std::vector<uint32_t> m_DrawnMat1;
    std::vector<uint32_t> m_DrawnMat2;
    size_t m_DrawnKept = 0; // length of the cap and the part that stays
    size_t m_WindowStart = 0;
    // Unnormalised face sums per vertex, kept so that a patch adds only the new faces.
    std::vector<engine::Vector3> m_NormalSums;
    std::vector<engine::Vector3> m_Normals;
    std::vector<engine::Vector2> m_UVs;

    struct HullSector {
        float outer = -std::numeric_limits<float>::infinity();
        float inner = std::numeric_limits<float>::infinity();
        engine::Vector3 OL, OR, IL, IR;
    };
    std::array<HullSector, kHullSectors> m_HullSectors{};
};
