#pragma once
// The built-in primitive meshes, generated in code: position, normal and uv per vertex.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// "box", "sphere", "cylinder", "capsule", "plane", "cone", "torus", "quad"; anything else: box.
MeshData makePrimitive(const std::string& name);

}  // namespace platform
