/*
 * A table of asset pointers that is filled from a template and read by other code, such as
 * Weapon::Init, which takes its hit particles and projectile from here. The pointers start as null
 * and the class neither loads nor frees what they point to, so a reader has to allow for an asset
 * that was not set; ObjectPool::Init, for one, logs a null template and makes no copies. Single
 * assets have a field each, while numbered families sit in arrays of ten slots.
 */
#pragma once
#include <array>

#include "engine/Behaviour.hpp"

namespace engine {
// Forward declarations are enough, since the fields are pointers; code that looks inside an asset
// includes its header itself.
class AudioClip;
class ComponentKinds;
class Template;
class Texture;
struct TextAsset;
}  // namespace engine

// The behaviour on the persistent object "ResourceConfig": every template, effect, model and the
// configuration text the game core takes. All fields are set by the template; it does nothing itself.
class ResourceConfigScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    using TemplateSlots = std::array<const engine::Template*, 10>;

    // Static, so the kind can be registered before an instance exists.
    static void Register(engine::ComponentKinds& kinds);

    // The character templates do not follow the order of AvatarType: marine is third here but has
    // the value 6 there. Pick them by name, not by position.
    const engine::Template* human = nullptr;
    const engine::Template* plumbers = nullptr;
    const engine::Template* marine = nullptr;
    const engine::Template* nerd = nullptr;
    const engine::Template* doctor = nullptr;
    const engine::Template* cowboy = nullptr;
    const engine::Template* swat = nullptr;
    const engine::Template* enegyArmor = nullptr;
    const engine::Template* mapData = nullptr;
    engine::Texture* reticle = nullptr;
    const engine::Template* hitBlood = nullptr;
    const engine::Template* deadBlood = nullptr;
    const engine::Template* deadFoorblood = nullptr;
    const engine::Template* deadFoorblood2 = nullptr;
    const engine::Template* hitparticles = nullptr;
    const engine::Template* projectile = nullptr;
    const engine::Template* rocketExlposion = nullptr;
    const engine::Template* boomerExplosion = nullptr;
    const engine::Template* shotgunfire = nullptr;
    const engine::Template* rpgFloor = nullptr;
    const engine::Template* laser = nullptr;
    const engine::Template* laserHit = nullptr;
    const engine::Template* fireline = nullptr;
    const engine::Template* bullets = nullptr;
    const engine::Template* shotgunBullet = nullptr;
    const engine::Template* nurseSaliva = nullptr;
    const engine::Template* nurseSalivaProjectile = nullptr;
    const engine::Template* salivaExplosion = nullptr;
    const engine::Template* gunfire = nullptr;
    const engine::Template* woodExplode = nullptr;
    const engine::Template* copBomb = nullptr;
    const engine::Template* halo = nullptr;
    const engine::Template* graveRock = nullptr;
    const engine::Template* m4 = nullptr;
    const engine::Template* winchester1200 = nullptr;
    const engine::Template* ak47 = nullptr;
    const engine::Template* mp5 = nullptr;
    const engine::Template* aug = nullptr;
    const engine::Template* p90 = nullptr;
    const engine::Template* gatlin = nullptr;
    const engine::Template* remington870 = nullptr;
    const engine::Template* xm1014 = nullptr;
    const engine::Template* sniper = nullptr;
    const engine::Template* lasergun = nullptr;
    const engine::Template* saw = nullptr;
    const engine::Template* rpgGun = nullptr;
    const engine::Template* itemHP = nullptr;
    const engine::Template* itemPower = nullptr;
    const engine::Template* itemGold = nullptr;
    const engine::Template* itemAssaultGun = nullptr;
    const engine::Template* itemShotGun = nullptr;
    const engine::Template* itemRocketLauncer = nullptr;
    const engine::Template* itemGatlin = nullptr;
    const engine::Template* itemLaser = nullptr;
    const engine::Template* itemMissle = nullptr;
    const engine::Template* powerLogo = nullptr;
    const engine::Template* woodBoxes = nullptr;
    // The configuration document and the spawn table, in one text.
    const engine::TextAsset* configXml = nullptr;
    const engine::TextAsset* shareHtm = nullptr;
    engine::AudioClip* menuAudio = nullptr;
    // The braces set all ten slots to null.
    TemplateSlots levels{};
    // Indexed by EnemyType.
    TemplateSlots enemy{};
    // EnemyType ends at 5, so an index of that type reaches the first six of the ten slots.
    TemplateSlots enemy_elite{};
    TemplateSlots deadbody{};
    TemplateSlots deadhead{};
    // Ten slots match the concrete values 0 to 9 of ItemType; Random and RandomBullets, 10 and 11,
    // would index past the end.
    TemplateSlots items{};
};
