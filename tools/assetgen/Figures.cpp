#include "Figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MeshBuilder.hpp"

using engine::Color32;
using engine::Vec2;
using engine::Vec3;
using Json = nlohmann::ordered_json;

namespace {

// --- Skeletons --------------------------------------------------------------------------------------

struct Bone {
    std::string name;
    std::string parent;  // empty for the root "Bip01"
    Vec3 at;             // in the model's space
};

// Where a figure's joints are, in the model's space. Enemies stand on y = 0; the characters' origin is one
// unit above the floor.
struct Joints {
    float floor = 0;
    float pelvis, spine, spine1, neck, head;
    Vec3 shoulder, elbow, hand;  // the right arm; the left one mirrors it unless set apart
    Vec3 shoulderL, elbowL, handL;
    float hipX;
};

std::vector<Bone> SkeletonOf(const Joints& j, bool character) {
    std::vector<Bone> bones{{"Bip01", "", {0, 0, 0}},
                            {"Bip01 Pelvis", "Bip01", {0, j.pelvis, 0}},
                            {"Bip01 Spine", "Bip01 Pelvis", {0, j.spine, 0}},
                            {"Bip01 Spine1", "Bip01 Spine", {0, j.spine1, 0}},
                            {"Bip01 Neck", "Bip01 Spine1", {0, j.neck, 0}}};
    // The right arm of a character leads to the weapon's dummy; its clavicle comes first, as the game's
    // paths go.
    const float clavicleX = character ? 0.1f : 0.06f, clavicleDrop = character ? 0.0f : 0.03f;
    // A character's arms lead on to the hands, the right one holding the weapon; an enemy's arms end at
    // their upper arms, which show the whole arm: nothing looks an enemy's hands up.
    auto arm = [&](const char* side, float sx, const Vec3& shoulder, const Vec3& elbow, const Vec3& hand) {
        const std::string s = side;
        bones.push_back(
            {"Bip01 " + s + " Clavicle", "Bip01 Neck", {sx * clavicleX, j.neck - clavicleDrop, 0}});
        bones.push_back({"Bip01 " + s + " UpperArm", "Bip01 " + s + " Clavicle", shoulder});
        if (!character) return;
        bones.push_back({"Bip01 " + s + " Forearm", "Bip01 " + s + " UpperArm", elbow});
        bones.push_back({"Bip01 " + s + " Hand", "Bip01 " + s + " Forearm", hand});
    };
    arm("R", 1, j.shoulder, j.elbow, j.hand);
    if (character) bones.push_back({"Weapon_Dummy", "Bip01 R Hand", j.hand});
    bones.push_back({"Bip01 Head", "Bip01 Neck", {0, j.head, 0}});
    arm("L", -1, j.shoulderL, j.elbowL, j.handL);
    // A character's legs hang from their thighs; an enemy's are drawn with its body, on its spine.
    if (character) {
        bones.push_back({"Bip01 L Thigh", "Bip01 Pelvis", {-j.hipX, j.pelvis - 0.06f, 0}});
        bones.push_back({"Bip01 R Thigh", "Bip01 Pelvis", {j.hipX, j.pelvis - 0.06f, 0}});
    }
    return bones;
}

// --- Looks --------------------------------------------------------------------------------------------

enum class Kind {
    Zombie,
    Nurse,
    Swat,
    Boomer,
    Hunter,
    Tank,
    Human,
    Plumber,
    Nerd,
    Doctor,
    Cowboy,
    Police,
    Marine,
    Armour
};

struct Look {
    Kind kind;
    const char* name;  // mesh and template prefix
    Color32 skin, top, sleeve, bottom, shoes, hair;
    float chestW, chestD, waistW, waistD, arm, leg, headR;
    float lean = 0;  // the chest leans forward by this much at the neck
};

constexpr Color32 kBlack = Rgb32(0x141414);
constexpr Color32 kWhite = Rgb32(0xe8e8e2);

struct Parts {
    MeshBuilder torso, head, cap, armL, armR, legL, legR;
};

// An arm from its shoulder (the bone's origin) to the elbow and on to the hand, both relative to the
// shoulder.
void Arm(MeshBuilder& m, const Look& look, const Vec3& elbow, const Vec3& hand, bool bareForearm, float r) {
    m.Segment({0, 0, 0}, elbow, r, r * 0.85f, 6, look.sleeve);
    // The forearm starts inside the upper arm, so that the two ends never lie in one plane.
    const Vec3 into = glm::normalize(elbow) * 0.02f;
    m.Segment(elbow - into, hand, r * 0.8f, r * 0.7f, 6, bareForearm ? look.skin : look.sleeve);
    m.Ball(hand, Vec3(r * 0.95f, r * 1.1f, r * 0.95f), look.skin, 6, 4);
}

void Leg(MeshBuilder& m, const Look& look, float length, float r, Color32 shin) {
    const Vec3 knee{0, -length * 0.5f, 0.02f}, ankle{0, -length + 0.08f, 0};
    m.Segment({0, 0.02f, 0}, knee, r, r * 0.85f, 6, look.bottom);
    m.Segment(knee + Vec3(0, 0.02f, 0), ankle, r * 0.8f, r * 0.65f, 6, shin);
    m.Box({0, -length + 0.05f, 0.05f}, {r * 0.8f, 0.05f, r * 1.5f}, look.shoes);
}

void Eyes(MeshBuilder& m, float r, float y, Color32 white, Color32 pupil) {
    for (float sx : {-1.0f, 1.0f}) {
        // In front of the skull's facets, so that the two never share a depth.
        m.Box({sx * r * 0.38f, y, r * 0.99f}, {r * 0.17f, r * 0.1f, 0.012f}, white);
        m.Box({sx * r * 0.36f, y, r * 1.08f}, {r * 0.07f, r * 0.07f, 0.006f}, pupil);
    }
}

// The head on its bone: the neck below the bone, the skull above it, facing +z.
void Head(MeshBuilder& m, const Look& look, float neckLength, float neckR) {
    const float r = look.headR;
    m.Segment({0, -neckLength, 0}, {0, r * 0.3f, 0}, neckR, neckR, 6, look.skin);
    m.Ball({0, r * 0.75f, 0.01f}, {r * 0.88f, r, r * 0.95f}, look.skin, 8, 6);
    // The nose and the ears.
    m.Taper({0, r * 0.5f, r * 0.9f}, r * 0.78f, {r * 0.09f, 0.02f}, {r * 0.05f, 0.005f},
            Scale(look.skin, 0.9f), 0.02f);
    for (float sx : {-1.0f, 1.0f})
        m.Ball({sx * r * 0.88f, r * 0.7f, 0}, {r * 0.12f, r * 0.2f, r * 0.14f}, Scale(look.skin, 0.92f), 5,
               3);
}

// Builds every part of a figure: the torso on the spine (on the model's origin for a character), the
// head on its bone (its headwear apart for a character), each arm on its upper arm, each leg on its thigh.
Parts Build(const Look& look, const Joints& j, bool character) {
    Parts p;
    const float r = look.headR;
    // The torso, from below the hips to the shoulders, around `origin`.
    const float origin = character ? 0.0f : j.spine;
    const float hips = j.pelvis - 0.14f - origin, waist = j.spine + 0.04f - origin, top = j.neck - origin;
    MeshBuilder& t = p.torso;
    t.Taper({0, hips, 0}, waist, {look.waistW, look.waistD}, {look.waistW * 0.96f, look.waistD}, look.bottom);
    t.Taper({0, waist, 0}, top - 0.06f, {look.waistW * 0.95f, look.waistD}, {look.chestW, look.chestD},
            look.top, look.lean);
    t.Taper({0, top - 0.06f, look.lean}, top, {look.chestW, look.chestD},
            {look.chestW * 0.55f, look.chestD * 0.7f}, look.top, 0.0f);
    // A belt.
    t.Taper({0, waist - 0.03f, 0}, waist + 0.01f, {look.waistW * 1.08f, look.waistD * 1.12f},
            {look.waistW * 1.08f, look.waistD * 1.12f}, Scale(look.bottom, 0.55f));

    const float neckLength = j.head - j.neck + 0.02f;
    // The arms hang from their upper arm bones.
    auto arms = [&](bool bare) {
        Arm(p.armL, look, j.elbowL - j.shoulderL, j.handL - j.shoulderL, bare, look.arm);
        Arm(p.armR, look, j.elbow - j.shoulder, j.hand - j.shoulder, bare, look.arm);
    };
    const float legLength = j.pelvis - 0.06f - j.floor;
    auto legs = [&](Color32 shin) {
        Leg(p.legL, look, legLength, look.leg, shin);
        Leg(p.legR, look, legLength, look.leg, shin);
    };
    MeshBuilder& h = p.head;
    MeshBuilder& cap = character ? p.cap : p.head;
    // Where a character's headwear sits: in the model's space, on its head.
    const float capY = character ? j.head : 0.0f;
    // Hair stands clear of the skull, which it covers from the latitude `from` up.
    auto hair = [&](MeshBuilder& m, Color32 c, float from) {
        // The skull's facets turn at every 30 degrees of latitude; the hair's turn with them, a little
        // further out, so that the two never cross.
        const bool low = from < 15.0f;
        m.Dome({0, r * 0.75f, 0.01f}, {r * 0.88f + 0.016f, r + 0.016f, r * 0.95f + 0.016f}, c,
               low ? 0.0f : 30.0f, 8, low ? 3 : 2);
    };
    // A patch on the chest's front at height y (the torso's own), standing out of it.
    auto patch = [&](float x, float y, float halfW, float halfH, Color32 c) {
        const float k = std::clamp((y - waist) / std::max(0.01f, top - 0.06f - waist), 0.0f, 1.0f);
        const float front = look.waistD + (look.chestD - look.waistD) * k + look.lean * k;
        t.Box({x, y, front + 0.012f}, {halfW, halfH, 0.022f}, c);
    };

    switch (look.kind) {
        case Kind::Zombie:
            Head(h, look, neckLength, r * 0.42f);
            Eyes(h, r, r * 0.82f, Rgb32(0xe8e070), Rgb32(0x801010));
            h.Box({0, r * 0.38f, r * 0.93f}, {r * 0.3f, r * 0.07f, 0.03f}, Rgb32(0x3a1010));
            hair(h, look.hair, 25.0f);
            // A torn shirt: a wound and a hanging flap.
            patch(look.chestW * 0.35f, (waist + top) * 0.5f, 0.06f, 0.07f, Rgb32(0x7a1010));
            t.Taper({-look.waistW * 0.5f, waist - 0.12f, look.waistD}, waist, {0.06f, 0.01f}, {0.08f, 0.01f},
                    look.top);
            arms(true);
            legs(look.bottom);
            break;
        case Kind::Nurse: {
            Head(h, look, neckLength, r * 0.4f);
            Eyes(h, r, r * 0.82f, Rgb32(0xf0f0e0), Rgb32(0x202020));
            h.Box({0, r * 0.38f, r * 0.93f}, {r * 0.25f, r * 0.05f, 0.03f}, Rgb32(0x602020));
            hair(h, look.hair, -10.0f);
            // The cap with its red cross.
            h.Taper({0, r * 1.55f, -0.01f}, r * 1.95f, {r * 0.6f, r * 0.55f}, {r * 0.55f, r * 0.45f}, kWhite);
            h.Box({0, r * 1.75f, r * 0.52f}, {r * 0.16f, r * 0.05f, 0.01f}, Rgb32(0xd02020));
            h.Box({0, r * 1.75f, r * 0.52f}, {r * 0.05f, r * 0.16f, 0.01f}, Rgb32(0xd02020));
            // A skirt over the hips, blood on the apron.
            t.Taper({0, hips - 0.3f, 0}, waist, {look.waistW * 1.35f, look.waistD * 1.4f},
                    {look.waistW, look.waistD}, look.top);
            patch(0.05f, (waist + top) * 0.45f, 0.07f, 0.09f, Rgb32(0x901818));
            arms(true);
            legs(look.skin);
            break;
        }
        case Kind::Swat: {
            Head(h, look, neckLength, r * 0.45f);
            // A helmet and a dark visor over a balaclava.
            h.Ball({0, r * 0.75f, 0.01f}, {r * 0.9f, r * 1.01f, r * 0.97f}, Rgb32(0x202428));
            h.Dome({0, r * 0.85f, 0}, {r * 1.08f, r * 1.0f, r * 1.1f}, Rgb32(0x2a3038), 5.0f, 8, 3);
            h.Box({0, r * 0.85f, r * 1.05f}, {r * 0.62f, r * 0.16f, 0.03f}, Rgb32(0x304a60));
            // A vest with pouches.
            t.Taper({0, waist, 0}, top - 0.1f, {look.waistW * 1.05f, look.waistD * 1.25f},
                    {look.chestW * 1.04f, look.chestD * 1.25f}, Rgb32(0x15181e));
            for (float x : {-0.09f, 0.0f, 0.09f})
                t.Box({x, waist + 0.08f, look.chestD * 1.25f + 0.02f}, {0.035f, 0.05f, 0.02f},
                      Rgb32(0x2a2e24));
            t.Box({0, top - 0.2f, -look.chestD * 1.25f - 0.005f}, {look.chestW * 0.7f, 0.04f, 0.01f}, kWhite);
            arms(false);
            p.armL.Ball(j.handL - j.shoulderL, Vec3(look.arm * 1.05f), kBlack, 6, 4);
            p.armR.Ball(j.hand - j.shoulder, Vec3(look.arm * 1.05f), kBlack, 6, 4);
            legs(look.bottom);
            break;
        }
        case Kind::Boomer: {
            Head(h, look, neckLength, r * 0.6f);
            Eyes(h, r, r * 0.78f, Rgb32(0xd8d070), Rgb32(0x502010));
            h.Box({0, r * 0.36f, r * 0.93f}, {r * 0.4f, r * 0.1f, 0.03f}, Rgb32(0x401818));
            // Boils on the bald head.
            for (int k = 0; k < 3; ++k)
                h.Ball({(k - 1) * r * 0.45f, r * (1.45f - 0.1f * static_cast<float>(k % 2)), r * 0.45f},
                       Vec3(r * 0.16f), Rgb32(0xb8a850), 5, 3);
            // The belly bulges out of a short vest.
            t.Ball({0, (waist + top) * 0.4f, look.chestD * 0.35f},
                   {look.chestW * 1.05f, 0.34f, look.chestD * 1.5f}, look.skin, 10, 6);
            t.Taper({0, top - 0.26f, 0}, top - 0.04f, {look.chestW * 1.02f, look.chestD * 1.05f},
                    {look.chestW * 0.9f, look.chestD}, look.top);
            arms(true);
            legs(look.skin);
            break;
        }
        case Kind::Hunter: {
            Head(h, look, neckLength, r * 0.4f);
            // A hood hiding all but two glowing eyes.
            h.Ball({0, r * 0.78f, -0.01f}, {r * 1.05f, r * 1.12f, r * 1.08f}, look.top);
            h.Box({0, r * 0.6f, r * 0.98f}, {r * 0.55f, r * 0.45f, 0.02f}, Rgb32(0x0c0c0c));
            Eyes(h, r * 1.1f, r * 0.68f, Rgb32(0xffe040), Rgb32(0xffe040));
            // Claws.
            for (MeshBuilder* arm : {&p.armL, &p.armR}) {
                const bool left = arm == &p.armL;
                const Vec3 hand = left ? j.handL - j.shoulderL : j.hand - j.shoulder;
                Arm(*arm, look, left ? j.elbowL - j.shoulderL : j.elbow - j.shoulder, hand, true, look.arm);
                for (float dx : {-0.03f, 0.0f, 0.03f})
                    arm->Segment(hand, hand + Vec3(dx, -0.06f, 0.1f), 0.012f, 0.002f, 4, Rgb32(0xd8d0b0));
            }
            legs(look.bottom);
            break;
        }
        case Kind::Tank: {
            Head(h, look, neckLength, r * 0.55f);
            Eyes(h, r, r * 0.78f, Rgb32(0xe0d060), Rgb32(0x600000));
            h.Box({0, r * 0.36f, r * 0.93f}, {r * 0.45f, r * 0.12f, 0.03f}, Rgb32(0x300808));
            // A hunch of muscle over the shoulders.
            t.Ball({0, top - 0.12f, -0.05f}, {look.chestW * 1.1f, 0.3f, look.chestD * 1.2f}, look.skin, 10,
                   6);
            t.Ball({0, (waist + top) * 0.5f, 0.06f}, {look.chestW * 0.8f, 0.26f, look.chestD},
                   Scale(look.skin, 0.92f), 8, 5);
            const float big = look.arm;
            Arm(p.armL, look, j.elbowL - j.shoulderL, j.handL - j.shoulderL, true, big);
            Arm(p.armR, look, j.elbow - j.shoulder, j.hand - j.shoulder, true, big);
            p.armL.Ball(j.handL - j.shoulderL, Vec3(big * 1.5f), look.skin, 7, 4);
            p.armR.Ball(j.hand - j.shoulder, Vec3(big * 1.5f), look.skin, 7, 4);
            legs(look.skin);
            break;
        }
        default: {  // the playable characters
            Head(h, look, neckLength, r * 0.42f);
            Eyes(h, r, r * 0.8f, Rgb32(0xf4f4f0), Rgb32(0x202020));
            h.Box({0, r * 0.38f, r * 0.93f}, {r * 0.22f, r * 0.04f, 0.03f}, Rgb32(0x803030));
            const Vec3 c{0, capY, 0};
            switch (look.kind) {
                case Kind::Human:
                    hair(h, look.hair, 0.0f);
                    break;
                case Kind::Plumber:
                    // A knitted cap and a full beard.
                    hair(h, look.hair, 10.0f);
                    h.Dome({0, r * 0.55f, r * 0.08f}, {r * 0.9f, r * 0.5f, r * 0.9f}, look.hair, -90.0f, 8,
                           3);
                    cap.Dome(c + Vec3(0, r * 0.95f, -0.005f), {r * 0.97f, r * 0.85f, r * 1.02f},
                             Rgb32(0xd06a20), 0.0f, 8, 4);
                    cap.Segment(c + Vec3(0, r * 0.95f, 0), c + Vec3(0, r * 1.05f, 0), r * 1.0f, r * 1.0f, 8,
                                Rgb32(0xa04a10));
                    patch(0, (waist + top) * 0.55f, look.chestW * 0.55f, 0.12f, look.bottom);
                    break;
                case Kind::Nerd:
                    hair(h, look.hair, 5.0f);
                    for (float sx : {-1.0f, 1.0f})
                        h.Box({sx * r * 0.38f, r * 0.8f, r * 1.1f}, {r * 0.22f, r * 0.16f, 0.008f},
                              Rgb32(0x101010));
                    patch(0, top - 0.1f, 0.05f, 0.025f, Rgb32(0xc02020));
                    break;
                case Kind::Doctor:
                    hair(h, look.hair, 20.0f);
                    h.Dome({0, r * 0.9f, -0.01f}, {r * 0.95f, r * 0.9f, r * 1.0f}, Rgb32(0x4aa88a), 10.0f, 8,
                           3);
                    // The long white coat.
                    t.Taper({0, hips - 0.32f, 0}, waist + 0.02f, {look.waistW * 1.12f, look.waistD * 1.15f},
                            {look.waistW * 1.02f, look.waistD * 1.05f}, kWhite);
                    break;
                case Kind::Cowboy:
                    hair(h, look.hair, 10.0f);
                    cap.Segment(c + Vec3(0, r * 1.0f, 0), c + Vec3(0, r * 1.06f, 0), r * 1.9f, r * 1.9f, 10,
                                Rgb32(0x6a4020));
                    cap.Segment(c + Vec3(0, r * 1.0f, 0), c + Vec3(0, r * 1.6f, 0), r * 0.95f, r * 0.8f, 8,
                                Rgb32(0x7a4a22));
                    cap.Segment(c + Vec3(0, r * 1.06f, 0), c + Vec3(0, r * 1.18f, 0), r * 0.97f, r * 0.97f, 8,
                                Rgb32(0x2a1a0c));
                    t.Taper({0, top - 0.12f, 0}, top - 0.02f, {look.chestW * 0.6f, look.chestD * 1.05f},
                            {look.chestW * 0.4f, look.chestD}, Rgb32(0xb02020));
                    break;
                case Kind::Police:
                    cap.Dome(c + Vec3(0, r * 0.85f, 0), {r * 1.08f, r * 1.0f, r * 1.1f}, Rgb32(0x1a1e24),
                             0.0f, 8, 4);
                    cap.Box(c + Vec3(0, r * 0.88f, r * 0.92f), {r * 0.62f, r * 0.14f, 0.03f},
                            Rgb32(0x304a60));
                    t.Taper({0, waist, 0}, top - 0.1f, {look.waistW * 1.05f, look.waistD * 1.25f},
                            {look.chestW * 1.04f, look.chestD * 1.25f}, Rgb32(0x101318));
                    t.Box({0, top - 0.2f, -look.chestD * 1.25f - 0.005f}, {look.chestW * 0.7f, 0.04f, 0.01f},
                          kWhite);
                    break;
                case Kind::Marine:
                    cap.Dome(c + Vec3(0, r * 0.8f, -0.01f), {r * 1.1f, r * 1.05f, r * 1.15f}, Rgb32(0x4a5a30),
                             -5.0f, 8, 4);
                    for (float x : {-0.08f, 0.08f})
                        patch(x, waist + 0.1f, 0.05f, 0.06f, Rgb32(0x3a4424));
                    break;
                case Kind::Armour:
                default:
                    // A closed helmet with a glowing visor and plates on the chest.
                    h.Ball({0, r * 0.78f, 0}, {r * 1.02f, r * 1.1f, r * 1.08f}, Rgb32(0xb8c4ce));
                    h.Box({0, r * 0.8f, r * 1.1f}, {r * 0.65f, r * 0.14f, 0.03f}, Rgb32(0x40e8ff));
                    t.Taper({0, waist + 0.05f, 0}, top - 0.05f, {look.chestW * 0.9f, look.chestD * 1.15f},
                            {look.chestW * 1.08f, look.chestD * 1.2f}, Rgb32(0x8a9aa8));
                    t.Box({0, (waist + top) * 0.55f, look.chestD * 1.2f + 0.01f}, {0.05f, 0.05f, 0.01f},
                          Rgb32(0x40e8ff));
                    break;
            }
            // Both hands on the weapon.
            arms(false);
            legs(look.bottom);
            break;
        }
    }
    return p;
}

// --- The shipped kinds ----------------------------------------------------------------------------------

struct Enemy {
    Look look;
    const char* material;
    const char* eliteMaterial;
    Joints joints;
};

// Bone heights as the enemy templates were tuned: pelvis, spine, spine1, neck, head.
Joints EnemyJoints(float pelvis, float spine, float spine1, float neck, float head, float shoulderX,
                   const Vec3& elbow, const Vec3& hand, float hipX) {
    Joints j;
    j.pelvis = pelvis;
    j.spine = spine;
    j.spine1 = spine1;
    j.neck = neck;
    j.head = head;
    j.shoulder = {shoulderX, neck - 0.06f, 0};
    j.elbow = j.shoulder + elbow;
    j.hand = j.elbow + hand;
    j.shoulderL = {-j.shoulder.x, j.shoulder.y, j.shoulder.z};
    j.elbowL = {-j.elbow.x, j.elbow.y, j.elbow.z};
    j.handL = {-j.hand.x, j.hand.y, j.hand.z};
    j.hipX = hipX;
    return j;
}

std::vector<Enemy> Enemies() {
    std::vector<Enemy> enemies;
    enemies.push_back(
        {{Kind::Zombie, "Zombie", Rgb32(0x8aa868), Rgb32(0x7a4a3a), Rgb32(0x7a4a3a), Rgb32(0x34405a),
          Rgb32(0x2a221a), Rgb32(0x2a2418), 0.21f, 0.12f, 0.17f, 0.11f, 0.05f, 0.07f, 0.13f, 0.06f},
         "Enemy_Zombie",
         "Enemy_Zombie_Elite",
         EnemyJoints(0.94f, 1.04f, 1.29f, 1.60f, 1.72f, 0.25f, {0, -0.06f, 0.27f}, {0, 0.0f, 0.28f}, 0.1f)});
    enemies.push_back({{Kind::Nurse, "Nurse", Rgb32(0xc8ccb8), kWhite, Rgb32(0xd8d8d0), kWhite,
                        Rgb32(0xe0e0e0), Rgb32(0x3a2a1a), 0.17f, 0.1f, 0.14f, 0.09f, 0.04f, 0.055f, 0.12f},
                       "Enemy_Nurse",
                       "Enemy_Nurse_Elite",
                       EnemyJoints(0.88f, 0.98f, 1.23f, 1.50f, 1.62f, 0.2f, {0.02f, -0.24f, 0.06f},
                                   {0, -0.2f, 0.12f}, 0.08f)});
    enemies.push_back({{Kind::Swat, "Swat", Rgb32(0xc89a78), Rgb32(0x222a3a), Rgb32(0x222a3a),
                        Rgb32(0x1c2230), kBlack, kBlack, 0.23f, 0.12f, 0.18f, 0.11f, 0.055f, 0.075f, 0.13f},
                       "Enemy_Swat",
                       "Enemy_Swat_Elite",
                       EnemyJoints(0.96f, 1.06f, 1.31f, 1.65f, 1.77f, 0.27f, {0.03f, -0.25f, 0.06f},
                                   {-0.06f, -0.04f, 0.25f}, 0.1f)});
    enemies.push_back(
        {{Kind::Boomer, "Boomer", Rgb32(0xa8a860), Rgb32(0x6a5a3a), Rgb32(0xa8a860), Rgb32(0x4a4a3a),
          Rgb32(0x2a221a), Rgb32(0x2a2418), 0.36f, 0.22f, 0.34f, 0.2f, 0.075f, 0.1f, 0.14f},
         "Enemy_Boomer",
         "Enemy_Boomer_Elite",
         EnemyJoints(0.94f, 1.04f, 1.29f, 1.60f, 1.72f, 0.42f, {0.14f, -0.22f, 0.05f}, {0.04f, -0.22f, 0.08f},
                     0.17f)});
    enemies.push_back(
        {{Kind::Hunter, "Hunter", Rgb32(0x9aa080), Rgb32(0x3a4434), Rgb32(0x3a4434), Rgb32(0x2a3040),
          Rgb32(0x1a1a1a), Rgb32(0x1a1a1a), 0.2f, 0.12f, 0.16f, 0.1f, 0.05f, 0.07f, 0.13f, 0.12f},
         "Enemy_Hunter",
         "Enemy_Hunter_Elite",
         EnemyJoints(0.94f, 1.04f, 1.29f, 1.60f, 1.72f, 0.24f, {0.04f, -0.18f, 0.2f}, {0, -0.14f, 0.24f},
                     0.1f)});
    enemies.push_back(
        {{Kind::Tank, "Tank", Rgb32(0x8a8c7a), Rgb32(0x6a6a5a), Rgb32(0x8a8c7a), Rgb32(0x3a3a44),
          Rgb32(0x2a2a2a), Rgb32(0x202020), 0.55f, 0.3f, 0.38f, 0.24f, 0.16f, 0.16f, 0.15f, 0.12f},
         "Enemy_Tank",
         "Enemy_Tank_Elite",
         EnemyJoints(1.25f, 1.383f, 1.716f, 2.128f, 2.288f, 0.68f, {0.14f, -0.46f, 0.08f},
                     {0.02f, -0.5f, 0.14f}, 0.2f)});
    return enemies;
}

struct Character {
    Look look;
    const char* template_;  // "Avatar_Human"
    bool cap;
};

Joints CharacterJoints() {
    // As the characters' shared body was tuned: the right hand holds the weapon 0.35 ahead.
    Joints j;
    j.floor = -1.0f;
    j.pelvis = 0;
    j.spine = 0.1f;
    j.spine1 = 0.3f;
    j.neck = 0.6f;
    j.head = 0.72f;
    j.shoulder = {0.25f, 0.5f, 0};
    j.elbow = {0.25f, 0.25f, 0.1f};
    j.hand = {0.25f, 0.15f, 0.35f};
    j.shoulderL = {-0.25f, 0.5f, 0};
    j.elbowL = {-0.2f, 0.27f, 0.2f};
    j.handL = {0.05f, 0.22f, 0.35f};
    j.hipX = 0.11f;
    return j;
}

std::vector<Character> Characters() {
    auto look = [](Kind kind, const char* name, std::uint32_t skin, std::uint32_t top, std::uint32_t bottom,
                   std::uint32_t shoes, std::uint32_t hair) {
        return Look{kind,          name,         Rgb32(skin), Rgb32(top), Rgb32(top),
                    Rgb32(bottom), Rgb32(shoes), Rgb32(hair), 0.22f,      0.12f,
                    0.17f,         0.11f,        0.05f,       0.075f,     0.13f};
    };
    return {{look(Kind::Human, "Avatar_Human", 0xe0ac80, 0x3f6fb0, 0x34405a, 0x3a2a1a, 0x5a3a1e),
             "Avatar_Human", false},
            {look(Kind::Plumber, "Avatar_Plumber", 0xf0c090, 0x5a7a3a, 0x7a5a34, 0x2a1a0c, 0x6a3a18),
             "Avatar_Plumber", true},
            {look(Kind::Nerd, "Avatar_Nerd", 0xf3d0b0, 0xc8b48a, 0x6a6a70, 0x3a2a1a, 0xd8b860), "Avatar_Nerd",
             false},
            {look(Kind::Doctor, "Avatar_Doctor", 0xc88a5e, 0xe8eef0, 0x3a4a5a, 0x1a1a1a, 0x202020),
             "Avatar_Doctor", false},
            {look(Kind::Cowboy, "Avatar_Cowboy", 0xd89a6a, 0x8a5a30, 0x3a4a6a, 0x5a3418, 0x4a2e18),
             "Avatar_Cowboy", true},
            {look(Kind::Police, "Avatar_Swat", 0xb07850, 0x1c2026, 0x1c2230, 0x101010, 0x101214),
             "Avatar_Swat", true},
            {look(Kind::Marine, "Avatar_Marine", 0x9a6a48, 0x56603a, 0x4a5234, 0x2a2418, 0x2a2a1a),
             "Avatar_Marine", true},
            {look(Kind::Armour, "Avatar_EnegyArmor", 0x9aa6b2, 0x5a6a7a, 0x4a5a6a, 0x2a3440, 0x2a3440),
             "Avatar_EnegyArmor", false}};
}

// --- Output ---------------------------------------------------------------------------------------------

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

Json Vector(const Vec3& v) {
    auto round = [](float x) {
        return static_cast<double>(std::llround(static_cast<double>(x) * 10000.0)) / 10000.0;
    };
    return Json::array({round(v.x), round(v.y), round(v.z)});
}

Json Renderer(const std::string& mesh, const std::string& material) {
    return Json::array({{{"type", "MeshFilter"}, {"mesh", mesh}},
                        {{"type", "MeshRenderer"}, {"materials", Json::array({material})}}});
}

// The skeleton as nested objects, each bone at its place relative to its parent; the bones of `parts`
// (bone name to mesh name) show their part themselves, so that a figure costs no more objects than its
// bones.
Json SkeletonJson(const std::vector<Bone>& bones, const std::map<std::string, std::string>& parts,
                  const std::string& material) {
    std::function<Json(const Bone&, const Vec3&)> node = [&](const Bone& bone, const Vec3& parentAt) {
        Json object{{"name", bone.name}, {"position", Vector(bone.at - parentAt)}};
        if (auto it = parts.find(bone.name); it != parts.end())
            object["components"] = Renderer(it->second, material);
        Json children = Json::array();
        for (const Bone& child : bones)
            if (child.parent == bone.name) children.push_back(node(child, bone.at));
        if (!children.empty()) object["children"] = children;
        return object;
    };
    return node(bones.front(), Vec3(0));
}

bool WriteMesh(const std::filesystem::path& out, const std::string& name, const MeshBuilder& mesh) {
    return WriteFile(out / "meshes" / (name + ".json"), mesh.Json());
}

bool WriteEnemy(const std::filesystem::path& out, const Enemy& e) {
    const Parts p = Build(e.look, e.joints, false);
    const std::string n = e.look.name;
    const std::pair<const char*, const MeshBuilder*> meshes[] = {{"Torso", &p.torso}, {"Head", &p.head},
                                                                 {"ArmL", &p.armL},   {"ArmR", &p.armR},
                                                                 {"LegL", &p.legL},   {"LegR", &p.legR}};
    for (const auto& [part, mesh] : meshes)
        if (!WriteMesh(out, n + "_" + part, *mesh)) return false;
    // Where the legs hang, in the model's space: a battle shows many enemies, so each draws its torso and
    // legs as one body, on its spine.
    const Vec3 hipL{-e.joints.hipX, e.joints.pelvis - 0.06f, 0},
        hipR{e.joints.hipX, e.joints.pelvis - 0.06f, 0};
    const Vec3 spine{0, e.joints.spine, 0};
    MeshBuilder whole;
    whole.Append(p.torso, Vec3(0));
    whole.Append(p.legL, hipL - spine);
    whole.Append(p.legR, hipR - spine);
    if (!WriteMesh(out, n + "_Body", whole)) return false;
    std::vector<Bone> bones = SkeletonOf(e.joints, false);
    const std::map<std::string, std::string> parts{{"Bip01 Spine", n + "_Body"},
                                                   {"Bip01 Head", n + "_Head"},
                                                   {"Bip01 L UpperArm", n + "_ArmL"},
                                                   {"Bip01 R UpperArm", n + "_ArmR"}};
    for (const auto& [suffix, material] :
         {std::pair{"_Figure", e.material}, {"_Elite_Figure", e.eliteMaterial}})
        if (!WriteFile(out / "templates" / (n + suffix + ".json"),
                       SkeletonJson(bones, parts, material).dump(1) + "\n"))
            return false;

    // The dead body: the same parts as loose pieces lying on the floor, which its behaviour drifts apart
    // over the ground; the head flies off on its own. The behaviour drifts the body's root and then its
    // pieces, in the order below, along the body's forward turned by one, two, ... seven sevenths of a
    // turn about the vertical; each piece lies out from the middle along its own way, so that the drift
    // spreads the pieces rather than pushing some through the others. The pool puts the body 0.2 above where
    // the enemy stood, so the floor lies 0.2 below its origin; each piece rests its lowest corner just above
    // it, over the marks on the floor (blood, soot, spit), which lie within 0.015 of it.
    constexpr float kFloorBelow = -0.2f, kClearance = 0.02f, kSeventh = 360.0f / 7.0f;
    const struct {
        const char* name;
        const MeshBuilder* mesh;
        const char* meshName;
        float out;  // from the middle, along the way it drifts
    } deadParts[] = {
        {"Head", &p.head, "Head", 0.55f}, {"Torso", &p.torso, "Torso", 0.2f},
        {"Arm_L", &p.armL, "ArmL", 0.5f}, {"Arm_R", &p.armR, "ArmR", 0.5f},
        {"Leg_L", &p.legL, "LegL", 0.5f}, {"Leg_R", &p.legR, "LegR", 0.5f},
    };
    // A piece lies on whichever side leaves it flattest: kinds hold their arms out or let them hang.
    const Vec2 sides[] = {{-90, 0}, {90, 0}, {0, 90}, {0, 0}};  // Euler degrees about x and z
    Json pieces = Json::array();
    float way = kSeventh;  // the root's own
    for (const auto& part : deadParts) {
        way += kSeventh;
        Vec3 turnDegrees(0.0f), low(0.0f), middle(0.0f);
        float flattest = 1e9f;
        for (const Vec2& side : sides) {
            const Vec3 degrees{side.x, way, side.y};
            const engine::Quat turn = engine::Quaternion::Euler(degrees);
            Vec3 lo(1e9f), hi(-1e9f);
            for (const Vec3& v : part.mesh->vertices()) {
                lo = glm::min(lo, turn * v);
                hi = glm::max(hi, turn * v);
            }
            if (hi.y - lo.y >= flattest - 1e-4f) continue;
            flattest = hi.y - lo.y;
            turnDegrees = degrees;
            low = lo;
            middle = (lo + hi) * 0.5f;
        }
        const float radians = glm::radians(way);
        const Vec3 at{part.out * std::sin(radians) - middle.x, kFloorBelow + kClearance - low.y,
                      part.out * std::cos(radians) - middle.z};
        pieces.push_back({{"name", part.name},
                          {"layer", 18},
                          {"position", Vector(at)},
                          {"rotation", Vector(turnDegrees)},
                          {"components", Renderer(n + "_" + part.meshName, e.material)}});
    }
    Json body{{"name", n + "_DeadBody"},
              {"layer", 18},
              {"components", Json::array({{{"type", "BodyExplodeScript"}}})},
              {"children", pieces}};
    if (!WriteFile(out / "templates" / (n + "_DeadBody.json"), body.dump(1) + "\n")) return false;
    const float r = e.look.headR;
    Json head{{"name", n + "_DeadHead"},
              {"layer", 18},
              {"components", Json::array({{{"type", "SphereCollider"}, {"radius", 0.15}},
                                          {{"type", "Rigidbody"}, {"mass", 1}},
                                          {{"type", "RemoveTimerScript"}, {"life", 3.0}}})},
              {"children", Json::array({{{"name", "Mesh"},
                                         {"position", Vector({0, -r * 0.75f, 0})},
                                         {"components", Renderer(n + "_Head", e.material)}}})}};
    return WriteFile(out / "templates" / (n + "_DeadHead.json"), head.dump(1) + "\n");
}

bool WriteCharacter(const std::filesystem::path& out, const Character& c) {
    const Joints joints = CharacterJoints();
    const Parts p = Build(c.look, joints, true);
    const std::string n = c.look.name;
    const std::pair<const char*, const MeshBuilder*> meshes[] = {{"Suit", &p.torso}, {"Head", &p.head},
                                                                 {"ArmL", &p.armL},  {"ArmR", &p.armR},
                                                                 {"LegL", &p.legL},  {"LegR", &p.legR}};
    for (const auto& [part, mesh] : meshes)
        if (!WriteMesh(out, n + "_" + part, *mesh)) return false;
    if (c.cap && !WriteMesh(out, n + "_Cap", p.cap)) return false;
    const std::map<std::string, std::string> parts{{"Bip01 Head", n + "_Head"},
                                                   {"Bip01 L UpperArm", n + "_ArmL"},
                                                   {"Bip01 R UpperArm", n + "_ArmR"},
                                                   {"Bip01 L Thigh", n + "_LegL"},
                                                   {"Bip01 R Thigh", n + "_LegR"}};
    return WriteFile(out / "templates" / (n + "_Figure.json"),
                     SkeletonJson(SkeletonOf(joints, true), parts, n + "_Suit").dump(1) + "\n");
}

}  // namespace

bool WriteFigures(const std::filesystem::path& out) {
    for (const char* folder : {"meshes", "templates"})
        std::filesystem::create_directories(out / folder);
    for (const Enemy& e : Enemies())
        if (!WriteEnemy(out, e)) return false;
    for (const Character& c : Characters())
        if (!WriteCharacter(out, c)) return false;
    return true;
}
