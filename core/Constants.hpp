#pragma once
#include <string_view>

// The game's vocabulary: tuning constants, physics layers, scene, tag, clip, sound and bone names.
namespace Dreadkin {

struct Constant {
    static constexpr float CAMERA_ZOOM_SPEED = 10.0f;
    static constexpr float DEFLECTION_SPEED = 2.0f;
    // Height of the battle floor; the maps are built around 10000.
    static constexpr float FLOORHEIGHT = 10000.1f;
    static constexpr float POWERBUFFTIME = 30.0f;  // seconds
    static constexpr float ITEM_HIGHPOINT = 1.2f;
    static constexpr float ITEM_LOWPOINT = 1.0f;
    static constexpr float PLAYING_WALKINGSPEED_DISCOUNT_WHEN_SHOOTING = 0.8f;
    static constexpr float ANIMATION_ENDS_PERCENT = 1.0f;
    static constexpr float SPARK_MIN_DISTANCE = 2.0f;
    // Seconds after which a wave ends even with enemies left.
    static constexpr float MAX_WAVE_TIME = 1800.0f;
    static constexpr float DOCTOR_HP_RECOVERY = 1.0f;
    static constexpr float R = 0.5f;
    static constexpr float MARINE_POWER_UP = 1.2f;
    static constexpr float SWAT_HP = 2.0f;
    static constexpr float NERD_MORE_LOOT_RATE = 1.3f;
    static constexpr float COWBOY_SPEED_UP = 1.3f;
    static constexpr float RICHMAN_MONEY_MORE = 1.2f;
    static constexpr float ENEGY_ARMOR__DAMAGE_BOOST = 2.0f;
    static constexpr float ENEGY_ARMOR_HP_BOOST = 3.0f;
    static constexpr float ENEGY_ARMOR_SPEED_UP = 1.3f;
    static constexpr float POWER_BUFF = 2.0f;
    static constexpr int WOODBOX_LOOT = 300;
    static constexpr int MAX_CASH = 99999999;
    // The level a won battle raises no further: the day banner has three digit slots. A level past the
    // spawn table plays one of the table's last ten (drawn anew at each battle start), but the battle's
    // difficulty factors keep growing with the level number itself: every three levels the enemies' damage
    // grows by a tenth of its base, their hit points by a factor of 1.3 and the cash they drop by a
    // twentieth of its base, up to this level.
    static constexpr int MAX_LEVEL = 999;
    // The most levels the configuration may give an upgrade or the armour; each level is priced by a
    // loop over the ones before it.
    static constexpr int MAX_UPGRADE_LEVEL = 100;
    static constexpr int SELECTION_NUM = 3;
};

struct PhysicsLayer {
    static constexpr int Default = 0;
    static constexpr int PLAYER = 8;
    static constexpr int ENEMY = 9;
    static constexpr int WALL = 11;
    static constexpr int SCENE_OBJECT = 13;
    static constexpr int FLOOR = 15;
    static constexpr int TRANSPARENT_WALL = 16;
    static constexpr int SKY = 17;
    static constexpr int DEADBODY = 18;
    static constexpr int WOODBOX = 19;
    static constexpr int ITEMS = 20;
    static constexpr int PLAYER_WEAPON = 21;
    static constexpr int TANK_WALL = 22;
    static constexpr int WOODBOX_AIM = 23;
};

struct SceneName {
    static constexpr std::string_view START_MENU = "StartMenuUI";
    static constexpr std::string_view ARENA_MENU = "ArenaMenuUI";
    static constexpr std::string_view MAP = "MapUI";
    static constexpr std::string_view SCENE_ARENA = "Dreadkin_Arena";
    static constexpr std::string_view SCENE_VILLAGE = "Dreadkin_Village";
    static constexpr std::string_view SCENE_PARKING = "Dreadkin_ParkingLot";
    static constexpr std::string_view SCENE_HOSPITAL = "Dreadkin_Hospital";
    static constexpr std::string_view SCENE_TUTORIAL = "Dreadkin_Tutorial";
};

struct TagName {
    static constexpr std::string_view GRAVE = "Grave";
    static constexpr std::string_view WAYPOINT = "WayPoint";
};

// Slot numbers of TimerManager.
struct TimerName {
    static constexpr int ZOMBIE_AUDIO = 0;
    static constexpr int NURSE_AUDIO = 1;
    static constexpr int AUTOLOCK = 2;
    static constexpr int GUNFIRE_ANIMATION = 3;
};

struct AnimationName {
    static constexpr std::string_view PLAYER_IDLE = "Idle01";
    static constexpr std::string_view PLAYER_RUN = "Run01";
    static constexpr std::string_view PLAYER_SHOT = "Shoot01";
    static constexpr std::string_view PLAYER_SHOT02 = "Shoot02";
    static constexpr std::string_view PLAYER_RUNFIRE = "RunShoot01";
    static constexpr std::string_view PLAYER_RUNFIRE02 = "RunShoot02";
    static constexpr std::string_view PLAYER_RUN02 = "Run02";
    static constexpr std::string_view PLAYER_GOTHIT = "Damage01";
    // Without its final digit: the player appends one.
    static constexpr std::string_view PLAYER_DEATH = "Death0";
    static constexpr std::string_view PLAYER_STANDBY = "Standby03";
    static constexpr std::string_view ENEMY_IDLE = "Idle01";
    static constexpr std::string_view ENEMY_RUN = "Run";
    static constexpr std::string_view ENEMY_RUN01 = "Forward01";
    static constexpr std::string_view ENEMY_RUN02 = "Forward02";
    static constexpr std::string_view ENEMY_RUN03 = "Forward03";
    static constexpr std::string_view ENEMY_PATROL = "Run02";
    static constexpr std::string_view ENEMY_DEATH1 = "Death01";
    static constexpr std::string_view ENEMY_DEATH2 = "Death02";
    static constexpr std::string_view ENEMY_ATTACK = "Attack01";
    static constexpr std::string_view ENEMY_GOTHIT = "Damage";
    static constexpr std::string_view ENEMY_RUSHINGSTART = "Rush01";
    static constexpr std::string_view ENEMY_RUSHING = "Rush02";
    static constexpr std::string_view ENEMY_RUSHINGEND = "Rush03";
    static constexpr std::string_view ENEMY_JUMPSTART = "JumpStart01";
    static constexpr std::string_view ENEMY_JUMPING = "JumpIdle01";
    static constexpr std::string_view ENEMY_JUMPGEND = "JumpEnd01";
    static constexpr std::string_view SHOTGUN_RELOAD = "Reload";
};

// Sound names of the AudioPlayer tables.
struct AudioName {
    static constexpr std::string_view ATTACK = "Attack";
    static constexpr std::string_view SHOUT = "Shout";
    static constexpr std::string_view DEAD = "Dead";
    static constexpr std::string_view WALK = "Walk";
    static constexpr std::string_view SPECIAL = "Special";
    static constexpr std::string_view GETITEM = "GetItem";
    static constexpr std::string_view SWITCH = "Switch";
};

// Paths of skeleton bones below a character's root object.
struct BoneName {
    static constexpr std::string_view RIGHT_HAND_PATH =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/"
        "Bip01 R Forearm/Bip01 R Hand";
    static constexpr std::string_view WEAPON_PATH =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/"
        "Bip01 R Forearm/Bip01 R Hand/Weapon_Dummy";
    static constexpr std::string_view ENEMY_AIMED_PATH =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 Head";
    static constexpr std::string_view ENEMY_HAND =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 R Clavicle/Bip01 R UpperArm/"
        "Bip01 R Forearm/Bip01 R Hand";
    static constexpr std::string_view ENEMY_LEFTHAND =
        "Bip01/Bip01 Pelvis/Bip01 Spine/Bip01 Spine1/Bip01 Neck/Bip01 L Clavicle/Bip01 L UpperArm/"
        "Bip01 L Forearm/Bip01 L Hand";
    static constexpr std::string_view ENEMY_BODY = "Bip01";
};

struct ConstData {
    // Prefix of every enemy object's name; a hit collider is mapped back to its enemy by it.
    static constexpr std::string_view ENEMY_NAME = "E_";
    static constexpr std::string_view FONT_NAME0 = "font0";
    static constexpr std::string_view FONT_NAME1 = "font1";
    static constexpr std::string_view FONT_NAME2 = "font2";
    static constexpr std::string_view FONT_NAME3 = "font3";
};

}  // namespace Dreadkin
