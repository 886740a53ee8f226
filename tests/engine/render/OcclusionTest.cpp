#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Mesh.hpp"
#include "render/Occlusion.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace engine;

// A mesh's triangles as corners in threes, each moved by `scale` then `offset`; `inward` winds them
// the other way.
std::vector<Vec3> Corners(const Mesh& mesh, const Vec3& scale = Vec3(1.0f), const Vec3& offset = Vec3(0.0f),
                          bool inward = false) {
    std::vector<Vec3> corners;
    const auto& triangles = mesh.GetTriangles(0);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (const std::size_t c : {t, inward ? t + 2 : t + 1, inward ? t + 1 : t + 2})
            corners.push_back(mesh.vertices()[triangles[c]] * scale + offset);
    return corners;
}

std::vector<Vec3> Joined(std::vector<Vec3> a, const std::vector<Vec3>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SolidBoxOfTest, OnlyTrianglesThatAreTheirBoxSolidGiveIt) {
    const auto cube = Mesh::Primitive("Cube");
    const std::vector<Vec3> unit = Corners(*cube);
    const std::vector<Vec3> lessAFace(unit.begin(), unit.end() - 6);
    // Four corners of the unit cube, its faces wound outward: closed, but only a third of the box.
    const Vec3 a(-0.5f, -0.5f, -0.5f), b(0.5f, 0.5f, -0.5f), c(0.5f, -0.5f, 0.5f), d(-0.5f, 0.5f, 0.5f);
    const std::vector<Vec3> tetrahedron = {a, c, b, a, b, d, a, d, c, b, c, d};
    struct Case {
        std::string name;
        std::vector<Vec3> corners;
        std::optional<Bounds> box;
    } cases[] = {
        {"the unit cube", unit, Bounds({0, 0, 0}, {1, 1, 1})},
        {"a cube scaled and moved", Corners(*cube, {4, 2, 0.2f}, {1, 1, 3}), Bounds({1, 1, 3}, {4, 2, 0.2f})},
        {"a cube wound inward", Corners(*cube, Vec3(1.0f), Vec3(0.0f), true), Bounds({0, 0, 0}, {1, 1, 1})},
        {"a cube less a face", lessAFace, std::nullopt},
        {"a tetrahedron on the box's corners", tetrahedron, std::nullopt},
        {"two cubes side by side", Joined(unit, Corners(*cube, Vec3(1.0f), {1, 0, 0})), std::nullopt},
        {"a cube twice over", Joined(unit, unit), std::nullopt},
        {"a cube flattened", Corners(*cube, {1, 0, 1}), std::nullopt},
        {"a sphere", Corners(*Mesh::Primitive("Sphere")), std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Bounds> box = SolidBoxOf(c.corners);
        ASSERT_EQ(box.has_value(), c.box.has_value()) << c.name;
        if (!box) continue;
        EXPECT_EQ(box->min(), c.box->min()) << c.name;
        EXPECT_EQ(box->max(), c.box->max()) << c.name;
    }
}

TEST(OccludingBoxTest, HidesWhatLiesWhollyInItsShadowAndNothingAtItsEdges) {
    // A wall 4 wide, 2 high and 0.2 thick around (0, 1, 0), seen from 5 in front of it; a box is
    // given by its centre and size.
    const Bounds unit({0, 0, 0}, {1, 1, 1});
    const glm::mat4 wallPlace = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 0}), {4, 2, 0.2f});
    const OccludingBox wall = *OccludingBox::Of(unit, wallPlace);
    const Vec3 eye(0, 1, -5);
    // Where a box 0.5 wide around z = 2 has its corner nearest to the wall's side, seen from the eye:
    // its x is the slope of the sight line to it times 6.75. The line past the wall's front edge
    // (x = 2, z = -0.1) has a slope of 2 / 4.9 = 0.408; past the edge shrunk by its margin, 0.400.
    auto cornerAt = [](float slope) { return slope * 6.75f - 0.25f; };
    struct Case {
        std::string name;
        Vec3 centre, size;
        bool hidden;
    } cases[] = {
        {"just behind", {0, 1, 2}, {0.5f, 0.5f, 0.5f}, true},
        {"far behind", {0, 1, 50}, {3, 3, 3}, true},
        {"inside it", {0, 1, 0}, {0.1f, 0.1f, 0.1f}, true},
        {"in front", {0, 1, -2}, {0.5f, 0.5f, 0.5f}, false},
        {"behind the eye", {0, 1, -8}, {0.5f, 0.5f, 0.5f}, false},
        {"behind, reaching above", {0, 1, 2}, {0.5f, 3, 0.5f}, false},
        {"behind, peeking past its side", {cornerAt(0.45f), 1, 2}, {0.5f, 0.5f, 0.5f}, false},
        {"behind, a corner within the margin of its side",
         {cornerAt(0.404f), 1, 2},
         {0.5f, 0.5f, 0.5f},
         false},
        {"behind, a corner past the margin", {cornerAt(0.39f), 1, 2}, {0.5f, 0.5f, 0.5f}, true},
    };
    for (const Case& c : cases) {
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), c.centre);
        EXPECT_EQ(wall.Hides(eye, Bounds({0, 0, 0}, c.size), place), c.hidden) << c.name;
        // The same box given by its mesh's own bounds, placed by a scale.
        const glm::mat4 scaled = glm::scale(place, c.size);
        EXPECT_EQ(wall.Hides(eye, unit, scaled), c.hidden) << c.name << ", scaled";
    }
}

TEST(OccludingBoxTest, TakesTheBoxsPlaceAndNeverHidesFromAnEyeInsideIt) {
    const Bounds unit({0, 0, 0}, {1, 1, 1});
    const Bounds small({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    const glm::mat4 behind = glm::translate(glm::mat4(1.0f), {2, 1, 0});
    // The wall turned a quarter about y: seen from the side, its face is toward the eye.
    const glm::mat4 flat = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 0}), {4, 2, 0.2f});
    const glm::mat4 turned = glm::translate(glm::mat4(1.0f), {0, 1, 0}) *
                             glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}) *
                             glm::scale(glm::mat4(1.0f), {4, 2, 0.2f});
    const Vec3 side(-5, 1, 0);
    EXPECT_TRUE(OccludingBox::Of(unit, turned)->Hides(side, small, behind));
    EXPECT_FALSE(OccludingBox::Of(unit, flat)->Hides(side, small, behind)) << "seen edge on";
    EXPECT_FALSE(OccludingBox::Of(unit, flat)->Hides({0.5f, 1, 0}, small, behind)) << "the eye inside it";
    EXPECT_FALSE(OccludingBox::Of(unit, glm::scale(flat, {1, 0, 1}))) << "flattened";
}

}  // namespace
