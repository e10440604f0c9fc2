/*
 * Generates vertex and index lists for a fixed set of primitives. makePrimitive picks a shape by
 * name and either calls the builders here (addQuad for flat faces, lathe for round sides, disc for
 * caps) or fills a grid itself. The builders append to the MeshData they are given and number
 * their indices from its current vertex count, so several calls can make up one mesh. Lathed sides
 * and the torus repeat the vertices where they close, because the two copies need different
 * texture coordinates.
 */
#include "platform/Meshes.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

// Corners run o, o+a, o+a+b, o+b with uv (0,0), (1,0), (1,1), (0,1), and both triangles share the
// diagonal from the first to the third. The normal is taken as given, not derived from a and b.
void addQuad(MeshData& m, const float o[3], const float a[3], const float b[3], const float n[3]) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < 4; ++i) {
        float s = (i == 1 || i == 2) ? 1.0f : 0.0f;
        float t = (i >= 2) ? 1.0f : 0.0f;
        m.vertices.push_back({o[0] + a[0] * s + b[0] * t, o[1] + a[1] * s + b[1] * t, o[2] + a[2] * s + b[2] * t, n[0],
                              n[1], n[2], s, t});
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Each face gets four vertices of its own, 24 in all: a shared corner could hold only one normal,
// and the edges would shade as if rounded.
MeshData box() {
    MeshData m;
    // Each face: origin corner, two edge vectors, normal.
    const float faces[6][12] = {
        {0.5f, -0.5f, -0.5f, 0, 0, 1, 0, 1, 0, 1, 0, 0},    // +x
        {-0.5f, -0.5f, 0.5f, 0, 0, -1, 0, 1, 0, -1, 0, 0},  // -x
        {-0.5f, 0.5f, -0.5f, 1, 0, 0, 0, 0, 1, 0, 1, 0},    // +y
        {-0.5f, -0.5f, 0.5f, 1, 0, 0, 0, 0, -1, 0, -1, 0},  // -y
        {0.5f, -0.5f, 0.5f, -1, 0, 0, 0, 1, 0, 0, 0, 1},    // +z
        {-0.5f, -0.5f, -0.5f, 1, 0, 0, 0, 1, 0, 0, 0, -1},  // -z
    };
    for (auto& f : faces) addQuad(m, f, f + 3, f + 6, f + 9);
    return m;
}

// A surface of revolution around y from a profile of (radius, y, normal r, normal y) points.
void lathe(MeshData& m, const std::vector<float>& prof, int segments) {
    int rows = static_cast<int>(prof.size() / 4);
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r < rows; ++r) {
        float rad = prof[r * 4], y = prof[r * 4 + 1], nr = prof[r * 4 + 2], ny = prof[r * 4 + 3];
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({rad * c, y, rad * sn, nr * c, ny, nr * sn, static_cast<float>(s) / segments,
                                  rows > 1 ? static_cast<float>(r) / (rows - 1) : 0});
        }
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // A ring has segments + 1 vertices, so b is the same angle one ring further on. With
            // 32 segments, vertex 5 of ring 1 is base + 38 and its b is base + 71.
            uint32_t a = base + r * (segments + 1) + s, b = a + segments + 1;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// A fan around a centre vertex. Both caps wind the same way whatever ny is, which works because
// the renderer draws with face culling off.
void disc(MeshData& m, float y, float radius, float ny, int segments) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({0, y, 0, 0, ny, 0, 0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        m.vertices.push_back({radius * std::cos(a), y, radius * std::sin(a), 0, ny, 0, 0.5f + 0.5f * std::cos(a),
                              0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) m.indices.insert(m.indices.end(), {base, base + 1 + s, base + 2 + s});
}

MeshData sphere(float radius, float halfMiddle, int rings) {
    // A capsule when halfMiddle > 0: two hemispheres pulled apart.
    MeshData m;
    std::vector<float> prof;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;  // 0 at the bottom
        float ny = -std::cos(phi), nr = std::sin(phi);
        float y = ny * radius + (ny < 0 ? -halfMiddle : (ny > 0 ? halfMiddle : 0));
        // The equator becomes two rows, one at each end of the straight middle. Rounding can leave
        // ny a hair off zero here, which would push a single row to one side. With radius and
        // halfMiddle 0.5 the capsule runs from y -1 to 1.
        if (halfMiddle > 0 && r == rings / 2) {
            prof.insert(prof.end(), {nr * radius, -halfMiddle, nr, 0});
            prof.insert(prof.end(), {nr * radius, halfMiddle, nr, 0});
            continue;
        }
        prof.insert(prof.end(), {nr * radius, y, nr, ny});
    }
    lathe(m, prof, 32);
    return m;
}
}  // namespace

MeshData makePrimitive(const std::string& name) {
    MeshData m;
    if (name == "sphere") return sphere(0.5f, 0, 16);
    if (name == "capsule") return sphere(0.5f, 0.5f, 16);
    if (name == "cylinder") {
        lathe(m, {0.5f, -1, 1, 0, 0.5f, 1, 1, 0}, 32);
        disc(m, 1, 0.5f, 1, 32);
        disc(m, -1, 0.5f, -1, 32);
        return m;
    }
    if (name == "cone") {
        // The side drops 1 while it widens 0.5, so its normal is (1, 0.5) divided by its length,
        // sqrt(1.25): about (0.894, 0.447).
        float n = 1 / std::sqrt(1.25f);
        lathe(m, {0.5f, -0.5f, n, 0.5f * n, 0.0f, 0.5f, n, 0.5f * n}, 32);
        disc(m, -0.5f, 0.5f, -1, 32);
        return m;
    }
    if (name == "plane") {
        const int n = 10;
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x)
                m.vertices.push_back({-5.0f + x, 0, -5.0f + z, 0, 1, 0, static_cast<float>(x) / n, static_cast<float>(z) / n});
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) {
                uint32_t a = z * (n + 1) + x, b = a + n + 1;
                m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        return m;
    }
    if (name == "quad") {
        const float o[3] = {-0.5f, -0.5f, 0}, a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, nn[3] = {0, 0, -1};
        addQuad(m, o, a, b, nn);
        return m;
    }
    if (name == "torus") {
        const int seg = 32, side = 12;
        // The tube's centre line has radius 0.35, so the ring reaches from 0.2 to 0.5 and is 0.3
        // high.
        const float R = 0.35f, r = 0.15f;
        for (int i = 0; i <= seg; ++i) {
            float a = 2 * kPi * i / seg;
            for (int j = 0; j <= side; ++j) {
                float b = 2 * kPi * j / side;
                float cx = std::cos(a), cz = std::sin(a);
                float nx = std::cos(b) * cx, ny = std::sin(b), nz = std::cos(b) * cz;
                m.vertices.push_back({(R + r * std::cos(b)) * cx, r * ny, (R + r * std::cos(b)) * cz, nx, ny, nz,
                                      static_cast<float>(i) / seg, static_cast<float>(j) / side});
            }
        }
        for (int i = 0; i < seg; ++i)
            for (int j = 0; j < side; ++j) {
                uint32_t a = i * (side + 1) + j, b = a + side + 1;
                m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        return m;
    }
    return box();
}

}  // namespace platform
