#pragma once
#include <array>
#include <string>

namespace Dreadkin {

class BinaryReader;
class BinaryWriter;

struct AchievementInfo {
    std::string id;
    bool submitting = false;  // unlocked and not yet reported
    bool complete = false;    // unlocked
};

struct ScoreInfo {
    ScoreInfo();
    std::string id;  // the leaderboard's id
    int score = 0;   // waiting to be reported; 0 for none
};

// The counters behind the sixteen achievements. Each check unlocks its achievement at most once; the
// counter conditions are exact equalities, so a counter that passes its target unchecked never unlocks.
class AchievementState {
public:
    static constexpr int ACHIEVEMENT_COUNT = 16;

    // The saved part: the six counters, then per achievement `submitting` and `complete`.
    struct SavedBlock {
        int score = 0, newWeaponsGot = 0, enemyKills = 0, loseTimes = 0, newAvatarGot = 0,
            upgradeTenTimes = 0;
        std::array<std::array<bool, 2>, ACHIEVEMENT_COUNT> flags{};
    };

    AchievementState();

    void GotNewWeapon();
    void GotNewAvatar();
    void UpgradeTenTimes();
    // Counts a kill, and a saw kill while the chainsaw is in the player's hand; nothing without a
    // battle player holding a weapon.
    void KillEnemy();
    void LoseGame();
    void AddScore(int score);
    void SubmitScore(int score);
    void SubmitAllToGameCenter();

    void CheckAchievemnet_NewBattleAbility();
    void CheckAchievemnet_WeaponHouseware();
    void CheckAchievemnet_SawKillers();
    void CheckAchievemnet_TookAShoot();
    void CheckAchievemnet_BraveHeart();
    void CheckAchievemnet_Killer();
    void CheckAchievemnet_RichMan(int cash);
    void CheckAchievemnet_Survivior(int wave);
    void CheckAchievemnet_LastSurvivior(int wave);
    void CheckAchievemnet_Avatar();
    void CheckAchievemnet_AvatarMaster();
    void CheckAchievemnet_UpgradeMaster();
    void CheckAchievemnet_Upgrade();
    void CheckAchievemnet_WeaponMaster();
    void CheckAchievemnet_NeverGiveUp();
    void CheckAchievemnet_WeaponCollector();

    void Save(BinaryWriter& writer) const;
    // Reads the block into `block`; false when the bytes run out.
    static bool Read(BinaryReader& reader, SavedBlock& block);
    void Apply(const SavedBlock& block);
    bool Load(BinaryReader& reader);

    int score = 0;
    int newWeaponsGot = 0;
    int newAvatarGot = 0;
    int enemyKills = 0;
    int sawKills = 0;  // not saved: starts at 0 in every run
    int loseTimes = 0;
    int upgradeTenTimes = 0;
    // In id order: entry n - 1 is achievement n.
    std::array<AchievementInfo, ACHIEVEMENT_COUNT> acheivements;
    ScoreInfo scoreInfo;

private:
    void Unlock(int number, const char* logText);
};

}  // namespace Dreadkin
