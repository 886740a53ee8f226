/*
 * Builds the game's gun, prop and effect meshes and its surface textures in code and writes them
 * under the output folder. WriteProps makes the folders, then runs four writers in turn and stops
 * at the first that fails, leaving the files already written. Guns start as flat side-view shapes
 * that GunShaper thickens into slabs with the help of Triangulate; props are put together from
 * MeshBuilder solids, and effects from flat discs whose vertex alpha fades. Meshes leave through
 * WriteMesh as JSON, and textures are painted on a Canvas and leave through WriteTexture as PNG.
 */
#include "Props.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Canvas.hpp"
#include "FloorMarks.hpp"
#include "MeshBuilder.hpp"
#include "Paint.hpp"
#include "WeaponArt.hpp"

using engine::Color32;
using engine::Vec2;
using engine::Vec3;

namespace {

// The meshes folder must exist already, since an output stream does not create it. A failed open
// leaves the stream in a failed state, so the one test after writing reports that case as well.
bool WriteMesh(const std::filesystem::path& out, const std::string& name, const MeshBuilder& mesh) {
    std::ofstream file(out / "meshes" / (name + ".json"), std::ios::binary);
    file << mesh.Json();
    if (!file) std::fprintf(stderr, "assetgen: cannot write the mesh %s\n", name.c_str());
    return static_cast<bool>(file);
}

// The shape's own alpha is dropped and the result is opaque. Rounding comes before the clamp, so
// 0.5 becomes 128 and values outside 0 to 1 end at 0 or 255.
Color32 ToColor(const paint::Rgb& c) {
    auto b = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// --- Weapons --------------------------------------------------------------------------------------------

// Triangles of a simple polygon by cutting off ears; the polygon may turn either way and be concave.
std::vector<int> Triangulate(const std::vector<Vec2>& p) {
    // `left` holds the indices of the corners not yet cut off, in outline order. The result
    // indexes into `p`, three entries to a triangle, and stays empty for fewer than three points.
    std::vector<int> left(p.size()), out;
    for (std::size_t i = 0; i < p.size(); ++i)
        left[i] = static_cast<int>(i);
    // The shoelace sum gives twice the signed area. Its sign tells which way the outline turns,
    // and multiplying each cross product by `turn` lets the tests below treat both directions
    // alike.
    double area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 &a = p[i], &b = p[(i + 1) % p.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    const float turn = area >= 0 ? 1.0f : -1.0f;
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    int guard = static_cast<int>(p.size() * p.size()) + 8;
    // Each pass cuts one corner or gives up. For the square (0,0), (1,0), (1,1), (0,1) the first
    // pass cuts corner 0 as {3, 0, 1}, which leaves {1, 2, 3} as the last triangle.
    while (left.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size() && !cut; ++i) {
            const int ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                      ic = left[(i + 1) % left.size()];
            // A corner that bends inward, or lies on a straight line between its neighbours, is no
            // ear: its triangle would fall outside the polygon or have no area.
            if (cross(p[ia], p[ib], p[ic]) * turn <= 0) continue;
            bool inside = false;
            for (int k : left) {
                if (k == ia || k == ib || k == ic) continue;
                // A point counts as inside when it is strictly on the inner side of all three
                // edges. One that merely touches an edge does not block the cut.
                if (cross(p[ia], p[ib], p[k]) * turn > 0 && cross(p[ib], p[ic], p[k]) * turn > 0 &&
                    cross(p[ic], p[ia], p[k]) * turn > 0)
                    inside = true;
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // When no corner qualifies, as can happen with a degenerate outline, the triangles found
        // so far are returned instead of looping on.
        if (!cut) break;
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

// Gives the side view depth: each shape becomes a slab `2 w` thick, w set by the shape's size.
class GunShaper {
public:
    // The mesh is held by reference and must outlive the shaper; several shapes can be added to it
    // one after another.
    GunShaper(MeshBuilder& mesh, weapon_art::Hold hold, double scale, Vec3 origin)
        : mesh_(mesh), hold_(hold), scale_(scale), origin_(origin) {}

    // Model space: the grip in the right hand at (0.25, 0.15, 0.35), less the showing object's place.
    Vec3 At(double x, double y, float side) const {
        // The drawing's x runs forward along z, its y is turned over because it grows downward,
        // and `side` is the offset across the gun. The grip point itself lands on (0.25, 0.15,
        // 0.35) before the origin is taken off.
        return Vec3(0.25f + side, 0.15f + static_cast<float>((hold_.gripY - y) * scale_),
                    0.35f + static_cast<float>((x - hold_.gripX) * scale_)) -
               origin_;
    }

    // The shape is first reduced to one closed outline, whatever its kind; the walls and both
    // faces are then built from that outline alone. An empty outline adds nothing.
    void Add(const weapon_art::Shape& shape) {
        const Color32 color = ToColor(shape.color);
        std::vector<Vec2> outline;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        switch (shape.kind) {
            case weapon_art::Shape::Poly:
                // Coordinates come as x, y pairs, and a last number without a partner is left out.
                for (std::size_t i = 0; i + 1 < shape.v.size(); i += 2)
                    outline.emplace_back(static_cast<float>(shape.v[i]), static_cast<float>(shape.v[i + 1]));
                break;
            case weapon_art::Shape::Box: {
                const double x = shape.v[0], y = shape.v[1], w = shape.v[2], h = shape.v[3];
                outline = {{float(x), float(y)},
                           {float(x + w), float(y)},
                           {float(x + w), float(y + h)},
                           {float(x), float(y + h)}};
                break;
            }
            case weapon_art::Shape::Round: {
                const double cx = shape.v[0], cy = shape.v[1], r = shape.v[2];
                // Eight corners at steps of 45 degrees stand in for the circle.
                for (int k = 0; k < 8; ++k)
                    outline.emplace_back(static_cast<float>(cx + r * std::cos(k * M_PI / 4)),
                                         static_cast<float>(cy + r * std::sin(k * M_PI / 4)));
                break;
            }
        }
        for (const Vec2& q : outline) {
            minX = std::min(minX, double(q.x)), maxX = std::max(maxX, double(q.x));
            minY = std::min(minY, double(q.y)), maxY = std::max(maxY, double(q.y));
        }
        // Half the shorter side of the bounds gives w, so a rod comes out about as deep as it is
        // high. The clamp limits this: a shorter side of 0.03 gives 0.015, while 0.1 would give
        // 0.05 and is held to 0.028.
        const float w =
            static_cast<float>(std::clamp(std::min(maxX - minX, maxY - minY) * scale_ * 0.5, 0.008, 0.028));
        const std::size_t n = outline.size();
        // One wall for each edge joins the two faces, the modulo closing the loop from the last
        // corner to the first. The scaled colour sets the walls off from the faces.
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 &a = outline[i], &b = outline[(i + 1) % n];
            mesh_.Quad(At(a.x, a.y, -w), At(b.x, b.y, -w), At(b.x, b.y, w), At(a.x, a.y, w),
                       Scale(color, 0.85f));
        }
        const std::vector<int> triangles = Triangulate(outline);
        // The same triangles serve both faces, at -w and at w, so the outline is cut up just once.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
            for (float side : {-w, w}) {
                const Vec2 &a = outline[static_cast<std::size_t>(triangles[t])],
                           &b = outline[static_cast<std::size_t>(triangles[t + 1])],
                           &c = outline[static_cast<std::size_t>(triangles[t + 2])];
                mesh_.Triangle(At(a.x, a.y, side), At(b.x, b.y, side), At(c.x, c.y, side), color);
            }
    }

private:
    MeshBuilder& mesh_;
    weapon_art::Hold hold_;
    double scale_;
    Vec3 origin_;
};

// One row of the table of guns: the mesh file's name, the drawing to use and two places along the
// forward axis, both measured before the showing object's place is taken off.
struct Gun {
    const char* mesh;
    weapon_art::Look look;
    float showZ;  // where the object that shows the gun sits, along the player's forward axis
    // Together with the grip at 0.35 this fixes the size at which the drawing is built.
    float muzzleZ;
};

bool WriteGuns(const std::filesystem::path& out) {
    using weapon_art::Look;
    // As the gun templates place their model and their muzzle.
    const Gun guns[] = {{"Gun_MP5", Look::Smg, 0.6f, 0.9f},
                        {"Gun_M4", Look::Carbine, 0.7f, 1.1f},
                        {"Gun_Winchester1200", Look::PumpShotgun, 0.8f, 1.3f},
                        {"Gun_AK47", Look::Kalashnikov, 0.725f, 1.15f},
                        {"Gun_Remington870", Look::WoodPumpShotgun, 0.8f, 1.3f},
                        {"Gun_AUG", Look::Bullpup, 0.675f, 1.05f},
                        {"Gun_Gatling", Look::Gatling, 0.8f, 1.3f},
                        {"Gun_RPG7", Look::Launcher, 0.9f, 1.5f},
                        {"Gun_P90", Look::PersonalDefense, 0.6f, 0.9f},
                        {"Gun_XM1014", Look::AutoShotgun, 0.775f, 1.25f},
                        {"Gun_Laser", Look::Laser, 0.75f, 1.2f},
                        {"Gun_PGM", Look::Sniper, 0.95f, 1.6f}};
    for (const Gun& gun : guns) {
        const weapon_art::Hold hold = weapon_art::HoldOf(gun.look);
        // Stretches the drawing so that its grip lies at 0.35 and its muzzle exactly at muzzleZ.
        // For Gun_MP5 the distance is 0.9 - 0.35 = 0.55. The drawing's muzzle and grip must differ
        // in x, or this divides by zero.
        const double scale = (gun.muzzleZ - 0.35) / (hold.muzzleX - hold.gripX);
        MeshBuilder mesh;
        // The origin takes out the grip's sideways and upward place, so a gun's mesh has its grip
        // at x = 0, y = 0. Gun_MP5 runs from the grip at z = -0.25 to the muzzle at 0.3, since its
        // showZ is 0.6.
        GunShaper shaper(mesh, hold, scale, {0.25f, 0.15f, gun.showZ});
        for (const weapon_art::Shape& shape : weapon_art::ShapesOf(gun.look))
            shaper.Add(shape);
        if (!WriteMesh(out, gun.mesh, mesh)) return false;
    }
    // The chain saw shows its bar and its motor apart, each on an object of its own.
    const weapon_art::Hold hold = weapon_art::HoldOf(Look::Chainsaw);
    // Both parts share this scale and hold. Only their origins differ, the motor's being 0.1
    // higher and 0.3 further back, so the halves fit together once each object stands at its own
    // place.
    const double scale = (1.2 - 0.35) / (hold.muzzleX - hold.gripX);
    const std::vector<weapon_art::Shape> shapes = weapon_art::ShapesOf(Look::Chainsaw);
    MeshBuilder bar, motor;
    GunShaper barShaper(bar, hold, scale, {0.25f, 0.15f, 1.05f}),
        motorShaper(motor, hold, scale, {0.25f, 0.25f, 0.75f});
    // The bar and its teeth (the only triangles) come first in the saw's shapes, the motor after them.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Six numbers are three corners. Both the order of the saw's shapes and this count matter:
        // a triangle added to the motor would be sent to the bar, and so move with it.
        const bool tooth = shapes[i].kind == weapon_art::Shape::Poly && shapes[i].v.size() == 6;
        (i == 0 || tooth ? barShaper : motorShaper).Add(shapes[i]);
    }
    return WriteMesh(out, "Gun_Chainsaw_Bar", bar) && WriteMesh(out, "Gun_Chainsaw_Motor", motor);
}

// --- Props in the unit cube -----------------------------------------------------------------------------

constexpr Color32 kWhite = Rgb32(0xffffff);

// Props are modelled about the origin, mostly between -0.5 and 0.5 on each axis, and take their
// real size when placed. Boxes are given by centre and half size. Details sit slightly proud of
// the surface behind them, because faces in the same plane would flicker. Each block builds one
// mesh and writes it before the next begins.
bool WritePropMeshes(const std::filesystem::path& out) {
    // A car, 2.2 x 1.6 x 4.6 as the lots place them: its body takes the material's colour.
    {
        MeshBuilder m;
        const Color32 glass = Rgb32(0x2a3440), tyre = Rgb32(0x141414), light = Rgb32(0xfff0c0);
        m.Box({0, -0.12f, 0}, {0.5f, 0.2f, 0.5f}, kWhite);
        m.Taper({0, 0.08f, -0.04f}, 0.46f, {0.46f, 0.3f}, {0.4f, 0.2f}, kWhite);
        // The glass is 0.01 wider than the cabin but 0.02 shorter along the car, so it comes
        // through at the sides and stays within the body at front and rear.
        m.Taper({0, 0.1f, -0.04f}, 0.42f, {0.47f, 0.28f}, {0.41f, 0.18f}, glass);
        for (float z : {-0.32f, 0.32f})
            for (float x : {-0.5f, 0.5f}) {
                // The car is stretched to 1.6 high and 4.6 long, which would make the wheels oval.
                // Shrinking z by 1.6 / 4.6 cancels that: the radius of 0.2 becomes 0.32 both ways.
                // The wheels' lowest point is -0.3 - 0.2 = -0.5, the floor of the cube.
                m.Push(glm::scale(glm::translate(glm::mat4(1), {x * 0.96f, -0.3f, z}), {1, 1, 1.6f / 4.6f}));
                m.Segment({-0.04f, 0, 0}, {0.04f, 0, 0}, 0.2f, 0.2f, 8, tyre);
                m.Pop();
            }
        for (float x : {-0.32f, 0.32f}) {
            // The warm lamps on the +z end make that the front of the car. Each lamp is centred on
            // the end face, so half of its depth shows.
            m.Box({x, -0.04f, 0.5f}, {0.1f, 0.05f, 0.005f}, light);
            m.Box({x, -0.04f, -0.5f}, {0.1f, 0.05f, 0.005f}, Rgb32(0xc02020));
        }
        if (!WriteMesh(out, "Prop_Car", m)) return false;
    }
    // A house: walls with a door and windows on every side, and a pitched roof, within its box.
    {
        MeshBuilder m;
        const Color32 roof = Rgb32(0x7a3a2a), frame = Rgb32(0x5a4a3a), pane = Rgb32(0x2a3a48);
        m.Box({0, -0.2f, 0}, {0.48f, 0.3f, 0.48f}, kWhite);
        // The two slopes meet in a ridge along z at y = 0.5, and their eaves reach 0.02 beyond the
        // walls.
        m.Quad({-0.5f, 0.1f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {-0.5f, 0.1f, 0.5f}, roof);
        m.Quad({0, 0.5f, -0.5f}, {0.5f, 0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}, {0, 0.5f, 0.5f},
               Scale(roof, 0.85f));
        // The gables peak at 0.46, under the ridge, and rise less steeply than the roof, so they
        // close the ends without coming through it.
        for (float z : {-0.48f, 0.48f})
            m.Triangle({-0.48f, 0.1f, z}, {0, 0.46f, z}, {0.48f, 0.1f, z}, Rgb32(0xd8c8b0));
        // The door and windows are laid out for the +z wall and turned by quarter turns. This
        // works because the walls form a square; with unequal sides the details would sink in or
        // float.
        for (int side = 0; side < 4; ++side) {
            m.Push(glm::rotate(glm::mat4(1), side * 1.5707964f, {0, 1, 0}));
            m.Box({0, -0.34f, 0.485f}, {0.08f, 0.16f, 0.01f}, frame);
            for (float x : {-0.28f, 0.28f}) {
                m.Box({x, -0.12f, 0.485f}, {0.09f, 0.08f, 0.008f}, frame);
                // The pane lies 0.005 in front of its frame and is smaller, so the frame shows as
                // a border around it.
                m.Box({x, -0.12f, 0.49f}, {0.07f, 0.065f, 0.008f}, pane);
            }
            m.Pop();
        }
        if (!WriteMesh(out, "Prop_House", m)) return false;
    }
    // The parking lot's kiosk: a booth with a window band under a flat roof.
    {
        MeshBuilder m;
        m.Box({0, -0.15f, 0}, {0.46f, 0.35f, 0.46f}, kWhite);
        // Slightly larger than the booth, the band wraps around all four sides as a window strip
        // from y = -0.07 to 0.17.
        m.Box({0, 0.05f, 0}, {0.465f, 0.12f, 0.465f}, Rgb32(0x2a3440));
        m.Box({0, 0.42f, 0}, {0.5f, 0.08f, 0.5f}, Rgb32(0xc03a2a));
        m.Box({0, 0.28f, 0}, {0.44f, 0.06f, 0.44f}, kWhite);
        if (!WriteMesh(out, "Prop_Kiosk", m)) return false;
    }
    // A headstone with a rounded top and a cross cut on both faces.
    {
        MeshBuilder m;
        m.Box({0, -0.25f, 0}, {0.5f, 0.25f, 0.5f}, kWhite);
        m.Push(glm::scale(glm::mat4(1), {1, 1, 1}));
        // A cylinder along z, centred on the top of the slab at y = 0. Its upper half makes the
        // rounded top, and its lower half disappears inside the slab.
        m.Segment({0, 0, -0.5f}, {0, 0, 0.5f}, 0.5f, 0.5f, 12, kWhite);
        m.Pop();
        // The cross is made of thin bars laid on the stone, from 0.5 to 0.51 on either face, so no
        // hole is needed in the mesh.
        for (float z : {-0.505f, 0.505f}) {
            m.Box({0, 0.05f, z}, {0.06f, 0.28f, 0.005f}, Rgb32(0x6a6a70));
            m.Box({0, 0.16f, z}, {0.22f, 0.05f, 0.005f}, Rgb32(0x6a6a70));
        }
        if (!WriteMesh(out, "Prop_Headstone", m)) return false;
    }
    // A mound of earth with clods.
    {
        MeshBuilder m;
        m.Dome({0, -0.5f, 0}, {0.5f, 1.0f, 0.5f}, Rgb32(0xc8b8a0), 0.0f, 10, 3);
        for (int k = 0; k < 5; ++k) {
            // The step is a fifth of a turn, which spreads the five clods evenly.
            const float a = static_cast<float>(k) * 1.2566371f;
            m.Ball({0.3f * std::sin(a), -0.1f, 0.3f * std::cos(a)}, {0.08f, 0.3f, 0.08f}, Rgb32(0x8a7a60), 5,
                   3);
        }
        if (!WriteMesh(out, "Prop_Mound", m)) return false;
    }
    // A door of planks in its frame.
    {
        MeshBuilder m;
        const Color32 frame = Rgb32(0x3a2a1a), metal = Rgb32(0x8a8a80);
        m.Box({0, 0, 0}, {0.5f, 0.5f, 0.35f}, frame);
        // The planks stand 0.18 apart and are 0.17 wide, leaving gaps of 0.01 through which the
        // frame shows. Alternate shades of 0.92 and 0.96 tell them apart.
        for (int k = 0; k < 5; ++k) {
            const float x = -0.36f + 0.18f * static_cast<float>(k);
            m.Box({x, -0.04f, 0}, {0.085f, 0.44f, 0.5f},
                  Scale(kWhite, 0.92f + 0.04f * static_cast<float>(k % 2)));
        }
        // Half depths grow from frame to planks, battens and handle: 0.35, 0.5, 0.52 and 0.56.
        // Each layer thus stands out from the one before on both faces of the door.
        for (float y : {-0.3f, 0.2f})
            m.Box({0, y, 0}, {0.44f, 0.04f, 0.52f}, Rgb32(0xb8a890));
        m.Box({0.3f, -0.05f, 0}, {0.03f, 0.03f, 0.56f}, metal);
        if (!WriteMesh(out, "Prop_Door", m)) return false;
    }
    // Pick-ups: a first-aid kit, a stack of coins, a bolt of power, a box of rounds.
    {
        MeshBuilder m;
        const Color32 red = Rgb32(0xd82020);
        m.Box({0, 0, 0}, {0.5f, 0.32f, 0.35f}, Rgb32(0xf0f0f0));
        for (float z : {-0.355f, 0.355f}) {
            m.Box({0, 0, z}, {0.09f, 0.22f, 0.005f}, red);
            m.Box({0, 0, z}, {0.22f, 0.09f, 0.005f}, red);
        }
        m.Box({0, 0.325f, 0}, {0.22f, 0.005f, 0.09f}, red);
        m.Box({0, 0.325f, 0}, {0.09f, 0.005f, 0.22f}, red);
        m.Box({0, 0.38f, 0}, {0.16f, 0.06f, 0.05f}, Rgb32(0x505050));
        if (!WriteMesh(out, "Prop_Medkit", m)) return false;
    }
    {
        MeshBuilder m;
        const Color32 gold = Rgb32(0xffd23a);
        // Each coin is 0.18 high and starts 0.22 above the last, with the top one ending at 0.34.
        // Odd coins are shifted by 0.04 and a little darker, so the stack does not read as one
        // column.
        for (int k = 0; k < 4; ++k)
            m.Segment({0.04f * static_cast<float>(k % 2), -0.5f + 0.22f * static_cast<float>(k), 0},
                      {0.04f * static_cast<float>(k % 2), -0.32f + 0.22f * static_cast<float>(k), 0}, 0.45f,
                      0.45f, 12, Scale(gold, 1.0f - 0.06f * static_cast<float>(k % 2)));
        if (!WriteMesh(out, "Prop_Coins", m)) return false;
    }
    {
        MeshBuilder m;
        const std::vector<Vec2> bolt{{0.15f, 0.5f},   {-0.3f, -0.05f}, {0.0f, -0.05f},
                                     {-0.15f, -0.5f}, {0.3f, 0.08f},   {0.0f, 0.08f}};
        // The bolt has two inward corners, so a plain fan of triangles could spill outside it. Its
        // six corners give four triangles, used for both faces.
        const std::vector<int> t = Triangulate(bolt);
        const Color32 fill = Rgb32(0xffb020);
        for (float z : {-0.15f, 0.15f})
            for (std::size_t i = 0; i + 2 < t.size(); i += 3)
                m.Triangle({bolt[std::size_t(t[i])].x, bolt[std::size_t(t[i])].y, z},
                           {bolt[std::size_t(t[i + 1])].x, bolt[std::size_t(t[i + 1])].y, z},
                           {bolt[std::size_t(t[i + 2])].x, bolt[std::size_t(t[i + 2])].y, z}, fill);
        for (std::size_t i = 0; i < bolt.size(); ++i) {
            const Vec2 &a = bolt[i], &b = bolt[(i + 1) % bolt.size()];
            m.Quad({a.x, a.y, -0.15f}, {b.x, b.y, -0.15f}, {b.x, b.y, 0.15f}, {a.x, a.y, 0.15f},
                   Scale(fill, 0.8f));
        }
        if (!WriteMesh(out, "Prop_Power", m)) return false;
    }
    {
        MeshBuilder m;
        m.Box({0, -0.1f, 0}, {0.5f, 0.3f, 0.32f}, Rgb32(0x5a6a3a));
        m.Box({0, 0.22f, 0}, {0.52f, 0.04f, 0.34f}, Rgb32(0x48582e));
        m.Box({0, 0.28f, 0}, {0.14f, 0.03f, 0.04f}, Rgb32(0x303030));
        for (float x : {-0.2f, 0.0f, 0.2f}) {
            m.Segment({x, 0.3f, 0}, {x, 0.42f, 0}, 0.06f, 0.06f, 6, Rgb32(0xd9a93a));
            // The tip narrows from the case's radius of 0.06 to 0.02, starting where the case ends
            // so that no gap shows.
            m.Segment({x, 0.42f, 0}, {x, 0.5f, 0}, 0.06f, 0.02f, 6, Rgb32(0xb87333));
        }
        m.Box({0, -0.1f, -0.325f}, {0.3f, 0.1f, 0.005f}, Rgb32(0xe8d070));
        if (!WriteMesh(out, "Prop_AmmoBox", m)) return false;
    }
    {
        // The tutorial's marker over the box: an arrow pointing down, a broad head under a thinner
        // shaft, round so that it reads the same as it spins.
        MeshBuilder m;
        m.Segment({0, 0.5f, 0}, {0, -0.08f, 0}, 0.2f, 0.2f, 8, Rgb32(0xe8281c));
        // The radius runs from 0.5 down to 0, which makes a cone with its point at the bottom of
        // the cube.
        m.Segment({0, -0.08f, 0}, {0, -0.5f, 0}, 0.5f, 0.0f, 8, Rgb32(0xff4a2a));
        if (!WriteMesh(out, "Prop_Arrow", m)) return false;
    }
    return true;
}

// --- Surface textures -----------------------------------------------------------------------------------

using paint::Noise;

// Lays grain over what is already painted, in blocks of 2 x 2 pixels. Noise above one half
// lightens and below it darkens, so the overall brightness stays about the same. At strength 0.25,
// noise of 0.9 gives white at alpha 0.1; the alpha cannot pass half the strength.
void Speckle(cairo_t* cr, int size, unsigned seed, double strength) {
    for (int y = 0; y < size; y += 2)
        for (int x = 0; x < size; x += 2) {
            const double n = Noise(x, y, seed);
            cairo_rectangle(cr, x, y, 2, 2);
            paint::Set(cr, n > 0.5 ? paint::Rgb{1, 1, 1, (n - 0.5) * strength}
                                   : paint::Rgb{0, 0, 0, (0.5 - n) * strength});
            cairo_fill(cr);
        }
}

// The painter is a plain function pointer, so the lambdas in the surface table must not capture
// anything. The textures folder has to exist before the call.
bool WriteTexture(const std::filesystem::path& out, const std::string& name, int size,
                  void (*paintIt)(cairo_t*, int)) {
    Canvas canvas(size, size);
    paintIt(canvas.cr(), size);
    return canvas.ToImage().WritePng((out / "textures" / (name + ".png")).string());
}

// Covers the whole square with opaque grey, so that gaps left by later shapes show mortar, joints
// or soil and not empty pixels.
void Ground(cairo_t* cr, int size, double grey) {
    cairo_rectangle(cr, 0, 0, size, size);
    paint::Set(cr, {grey, grey, grey, 1});
    cairo_fill(cr);
}

// Each table row pairs a file name and size with its painter. Many painters use fixed pixel steps
// that suit a side of 64, so changing a size means changing its painter as well.
bool WriteSurfaces(const std::filesystem::path& out) {
    struct Surface {
        const char* name;
        int size;
        void (*paint)(cairo_t*, int);
    } surfaces[] = {
        {"Tex_Tiles", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.62);
             for (int ty = 0; ty < 2; ++ty)
                 for (int tx = 0; tx < 2; ++tx) {
                     const double shade = 0.86 + 0.1 * Noise(tx, ty, 7);
                     // A margin of 2 on every side makes joints 4 wide, including across the
                     // border where the picture repeats.
                     cairo_rectangle(cr, tx * s / 2 + 2, ty * s / 2 + 2, s / 2 - 4, s / 2 - 4);
                     paint::Set(cr, {shade, shade, shade, 1});
                     cairo_fill(cr);
                 }
             Speckle(cr, s, 1, 0.05);
         }},
        {"Tex_Bricks", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.55);
             // Odd rows are shifted by half a brick. In row 1 the last brick starts at 49.5 and is
             // cut at 64, while the one for k = -1 ends at 14.5, so the bond carries on when the
             // picture repeats.
             for (int row = 0; row < 4; ++row)
                 for (int k = -1; k < 2; ++k) {
                     const double shade = 0.8 + 0.18 * Noise(k + 3, row, 11);
                     const double x = k * 32 + (row % 2) * 16;
                     cairo_rectangle(cr, x + 1.5, row * 16 + 1.5, 29, 13);
                     paint::Set(cr, {shade, shade * 0.96, shade * 0.92, 1});
                     cairo_fill(cr);
                 }
             Speckle(cr, s, 2, 0.08);
         }},
        {"Tex_Plaster", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.93);
             cairo_rectangle(cr, 0, s * 0.62, s, s * 0.38);
             paint::Set(cr, {0.78, 0.8, 0.8, 1});
             cairo_fill(cr);
             // The level band and the upright seam go into one path and are filled together, so
             // their crossing is painted once.
             cairo_rectangle(cr, 0, s * 0.6, s, 3);
             cairo_rectangle(cr, 0, 0, 2, s);
             paint::Set(cr, {0.55, 0.58, 0.58, 1});
             cairo_fill(cr);
             Speckle(cr, s, 3, 0.06);
         }},
        {"Tex_Asphalt", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.8);
             Speckle(cr, s, 4, 0.2);
             // Drawn after the grain, so the line keeps an even grey.
             cairo_rectangle(cr, 0, s / 2 - 1, s, 2);
             paint::Set(cr, {0.6, 0.6, 0.6, 1});
             cairo_fill(cr);
         }},
        {"Tex_Grass", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.85);
             Speckle(cr, s, 5, 0.25);
             // The second noise coordinate, 1 or 2, gives each blade unrelated x and y values. All
             // blades join one path with a single stroke, so the half-clear white does not build
             // up where they cross.
             for (int k = 0; k < 40; ++k) {
                 const double x = Noise(k, 1, 6) * s, y = Noise(k, 2, 6) * s;
                 cairo_move_to(cr, x, y);
                 cairo_line_to(cr, x + 1.5, y - 4);
             }
             paint::Set(cr, {1, 1, 1, 0.5});
             cairo_set_line_width(cr, 1);
             cairo_stroke(cr);
         }},
        {"Tex_Stones", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.5);
             for (int k = 0; k < 9; ++k) {
                 // The stones stand on a 3 x 3 grid, k % 3 giving the column and k / 3 the row.
                 // Noise moves each centre by up to 4 right and down, so the joints vary in width.
                 const double cx = (k % 3) * 21.3 + 10 + Noise(k, 3, 8) * 4,
                              cy = (k / 3) * 21.3 + 10 + Noise(k, 4, 8) * 4;
                 const double shade = 0.78 + 0.2 * Noise(k, 5, 8);
                 paint::RoundedRect(cr, cx - 9, cy - 8, 18, 16, 5);
                 paint::Set(cr, {shade, shade, shade, 1});
                 cairo_fill(cr);
             }
             Speckle(cr, s, 9, 0.12);
         }},
        {"Tex_Fence", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.78);
             for (int k = 0; k < 4; ++k) {
                 cairo_rectangle(cr, k * 16 + 1, 0, 3, s);
                 paint::Set(cr, {0.5, 0.5, 0.5, 1});
                 cairo_fill(cr);
                 cairo_rectangle(cr, k * 16 + 4, 0, 2, s);
                 paint::Set(cr, {1, 1, 1, 1});
                 cairo_fill(cr);
             }
             // The rail comes after the pickets and so runs across their front.
             cairo_rectangle(cr, 0, 6, s, 4);
             paint::Set(cr, {0.45, 0.45, 0.45, 1});
             cairo_fill(cr);
             Speckle(cr, s, 10, 0.1);
         }},
        {"Tex_Crate", 64,
         [](cairo_t* cr, int s) {
             Ground(cr, s, 0.9);
             for (int k = 0; k < 4; ++k) {
                 cairo_rectangle(cr, 0, k * 16, s, 1);
                 paint::Set(cr, {0.5, 0.45, 0.4, 1});
                 cairo_fill(cr);
             }
             cairo_set_line_width(cr, 7);
             cairo_move_to(cr, 6, 6);
             cairo_line_to(cr, s - 6, s - 6);
             paint::Set(cr, {0.72, 0.68, 0.62, 1});
             cairo_stroke(cr);
             // The frame keeps the diagonal's colour, still the current source, and is drawn later
             // to cover the brace's ends. A line of width 6 centred 3 in from the border reaches
             // exactly to the edge.
             cairo_rectangle(cr, 3, 3, s - 6, s - 6);
             cairo_set_line_width(cr, 6);
             cairo_stroke(cr);
             // The half-pixel inset makes a line of width 1 fill the outermost pixels fully
             // instead of blurring over two.
             cairo_rectangle(cr, 0.5, 0.5, s - 1, s - 1);
             cairo_set_line_width(cr, 1);
             paint::Set(cr, {0.35, 0.3, 0.25, 1});
             cairo_stroke(cr);
             Speckle(cr, s, 12, 0.05);
         }},
    };
    // The first texture that cannot be written ends the run.
    for (const Surface& surface : surfaces)
        if (!WriteTexture(out, surface.name, surface.size, surface.paint)) return false;
    return true;
}

// --- Effects --------------------------------------------------------------------------------------------

// A disc of `radius` around `centre` in the x, y plane, facing z (the effects turn it toward the camera),
// coloured ring by ring from its middle out: `rings` holds (share of the radius, colour) pairs from 0 to 1,
// and the renderers blend the colours between them, so a rim of alpha 0 fades out without an edge.
void SoftDisc(MeshBuilder& m, const Vec2& centre, float radius,
              const std::vector<std::pair<float, Color32>>& rings, int segments) {
    auto at = [&](float share, int k) {
        // The modulo brings the last corner back to exactly the first angle, so the disc closes
        // without a hairline gap.
        const float a = 6.2831853f * static_cast<float>(k % segments) / static_cast<float>(segments);
        return Vec3(centre.x + std::cos(a) * share * radius, centre.y + std::sin(a) * share * radius, 0.0f);
    };
    // Each pair of neighbouring rings makes one band, so the shares must rise from entry to entry,
    // and fewer than two entries draw nothing.
    for (std::size_t r = 1; r < rings.size(); ++r) {
        const auto& [inner, innerColour] = rings[r - 1];
        const auto& [outer, outerColour] = rings[r];
        for (int k = 0; k < segments; ++k) {
            // At the middle both inner corners fall on one point, so a segment needs one triangle
            // there instead of two.
            if (inner <= 0.0f) {
                m.Triangle(at(0.0f, 0), at(outer, k), at(outer, k + 1), innerColour, outerColour,
                           outerColour);
                continue;
            }
            m.Triangle(at(inner, k), at(outer, k), at(outer, k + 1), innerColour, outerColour, outerColour);
            m.Triangle(at(inner, k), at(outer, k + 1), at(inner, k + 1), innerColour, outerColour,
                       innerColour);
        }
    }
}

// The see-through effects, each of radius 1 in the x, y plane, which their templates scale, grow, fade
// and turn toward the camera:
//   Effect_Blast     a fire ball, white hot in the middle, orange, then red thinning to nothing at its rim;
//   Effect_SoftDisc  a white glow thinning to nothing at its rim, tinted by its material (a splash);
//   Effect_Spray     a burst of soft white drops flung up and out of the middle, tinted by its material.
bool WriteEffectMeshes(const std::filesystem::path& out) {
    // The marks left on the floor (FloorMarks.hpp).
    for (const auto& [name, mark] : FloorMarkMeshes())
        if (!WriteMesh(out, name, mark)) return false;
    // Six rings make five bands, or 24 + 4 x 48 = 216 triangles. Alpha runs evenly between rings:
    // at 0.6 of the radius it is 145, halfway from 200 to 90.
    MeshBuilder blast;
    SoftDisc(blast, {0, 0}, 1.0f,
             {{0.0f, Rgba32(0xfffbe6, 255)},
              {0.3f, Rgba32(0xffd866, 245)},
              {0.5f, Rgba32(0xff9222, 200)},
              {0.7f, Rgba32(0xe8561a, 90)},
              {0.86f, Rgba32(0xb8300c, 25)},
              {1.0f, Rgba32(0x902008, 0)}},
             24);
    MeshBuilder disc;
    SoftDisc(disc, {0, 0}, 1.0f,
             {{0.0f, Rgba32(0xffffff, 255)}, {0.5f, Rgba32(0xffffff, 170)}, {1.0f, Rgba32(0xffffff, 0)}}, 20);
    // Drops of a burst, by where they lie and how large they are: the larger near the middle, the
    // smaller flung farther, more of them upward than down.
    const struct {
        float x, y, r;
    } drops[] = {{0.0f, 0.05f, 0.3f},   {-0.42f, 0.3f, 0.2f},    {0.45f, 0.28f, 0.2f},
                 {-0.1f, 0.55f, 0.18f}, {0.25f, 0.7f, 0.13f},    {-0.68f, 0.52f, 0.12f},
                 {0.72f, 0.55f, 0.12f}, {-0.55f, -0.18f, 0.14f}, {0.58f, -0.22f, 0.14f},
                 {0.05f, 0.9f, 0.08f},  {-0.85f, 0.1f, 0.08f},   {0.88f, 0.05f, 0.08f},
                 {-0.3f, -0.45f, 0.1f}, {0.32f, -0.5f, 0.09f}};
    // All fourteen drops go into one mesh in the same plane, so the burst is drawn and scaled as a
    // single object. Ten segments are enough for such small discs.
    MeshBuilder spray;
    for (const auto& d : drops)
        SoftDisc(spray, {d.x, d.y}, d.r,
                 {{0.0f, Rgba32(0xffffff, 255)}, {0.55f, Rgba32(0xffffff, 200)}, {1.0f, Rgba32(0xffffff, 0)}},
                 10);
    return WriteMesh(out, "Effect_Blast", blast) && WriteMesh(out, "Effect_SoftDisc", disc) &&
           WriteMesh(out, "Effect_Spray", spray);
}

}  // namespace

// The folders come first because the writers open files in them without creating them; folders
// that already exist are left as they are.
bool WriteProps(const std::filesystem::path& out) {
    for (const char* folder : {"meshes", "textures"})
        std::filesystem::create_directories(out / folder);
    return WriteGuns(out) && WritePropMeshes(out) && WriteSurfaces(out) && WriteEffectMeshes(out);
}
