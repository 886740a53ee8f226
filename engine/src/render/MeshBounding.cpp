/*
 * Tells whether a set of triangles closes off space and which way its faces point. Corners are
 * first numbered by place; the directed edges between those numbers show whether the surface is
 * closed, and a union-find over the same numbers splits the triangles into connected parts. The
 * signed volumes of the parts must then agree in sign.
 */
#include "MeshBounding.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine {

Bounding BoundingOf(const std::vector<Vec3>& corners) {
    if (corners.empty()) return Bounding::Open;
    // Places by their bits: corners made apart at the same place are the same place.
    std::vector<std::pair<std::array<std::uint32_t, 3>, std::uint32_t>> places(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        std::array<std::uint32_t, 3> bits;
        std::memcpy(bits.data(), &corners[i], sizeof bits);
        places[i] = {bits, static_cast<std::uint32_t>(i)};
    }
    std::sort(places.begin(), places.end());
    std::vector<std::uint32_t> id(corners.size());
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0 && places[i].first != places[i - 1].first) ++next;
        id[places[i].second] = next;
    }
    // The parts: places joined by the triangles between them.
    std::vector<std::uint32_t> part(next + 1);
    for (std::uint32_t p = 0; p <= next; ++p)
        part[p] = p;
    // Each step links a place to its grandparent, so chains shorten as they are walked and later
    // lookups stay cheap.
    auto root = [&part](std::uint32_t p) {
        while (part[p] != p)
            p = part[p] = part[part[p]];
        return p;
    };
    std::vector<std::uint64_t> edges;
    edges.reserve(corners.size());
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        const std::uint32_t c[3] = {id[t], id[t + 1], id[t + 2]};
        if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) continue;
        for (int e = 0; e < 3; ++e) {
            // The start goes in the high half and the end in the low half, so sorting brings equal
            // directed edges together.
            edges.push_back(static_cast<std::uint64_t>(c[e]) << 32 | c[(e + 1) % 3]);
            part[root(c[e])] = root(c[(e + 1) % 3]);
        }
    }
    if (edges.empty()) return Bounding::Open;
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t end = i;
        while (end < edges.size() && edges[end] == edges[i])
            ++end;
        // Swapping the halves turns the edge 2 to 5 into 5 to 2.
        const std::uint64_t reverse = edges[i] << 32 | edges[i] >> 32;
        const auto [from, to] = std::equal_range(edges.begin(), edges.end(), reverse);
        // An edge used twice one way needs two the other way; a border edge finds 0 against its 1.
        if (to - from != static_cast<std::ptrdiff_t>(end - i)) return Bounding::Open;
        i = end;
    }
    // Six times the volume each part encloses, signed by the way its cross products point.
    std::vector<double> volume(next + 1, 0.0);
    std::vector<bool> faced(next + 1, false);
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        if (id[t] == id[t + 1] || id[t + 1] == id[t + 2] || id[t + 2] == id[t]) continue;
        const std::uint32_t p = root(id[t]);
        faced[p] = true;
        // Measured from the origin, which is harmless: over a closed part the share that depends
        // on the origin cancels out.
        volume[p] +=
            static_cast<double>(Vector3::Dot(corners[t], Vector3::Cross(corners[t + 1], corners[t + 2])));
    }
    bool outward = false, inward = false;
    for (std::uint32_t p = 0; p <= next; ++p) {
        if (!faced[p]) continue;
        // Faces back to back enclose nothing, and both their sides show.
        if (volume[p] == 0.0) return Bounding::Open;
        (volume[p] > 0.0 ? outward : inward) = true;
    }
    // Some part has set a flag by now, so equal flags mean parts facing both ways.
    if (outward == inward) return Bounding::Open;
    return outward ? Bounding::Outward : Bounding::Inward;
}

}  // namespace engine
