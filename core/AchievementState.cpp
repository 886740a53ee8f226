/*
 * Counts game events and turns them into achievements that are then reported to Game Center. An
 * event method raises its counter first and then runs the checks that read it. A check that passes
 * goes through Unlock, which marks the entry complete and waiting. SubmitAllToGameCenter later
 * sends whatever is waiting, so an unlock made while logged out is kept until a login. Save and
 * Load carry the counters and both flags between runs.
 */
#include "core/AchievementState.hpp"

#include <fmt/format.h>

#include "core/BinaryStream.hpp"
#include "core/GameApp.hpp"
#include "core/GameCenterInterface.hpp"
#include "core/GameState.hpp"
#include "core/Math.hpp"
#include "core/Weapon.hpp"
#include "engine/Log.hpp"

#ifndef DREADKIN_SERVICE_PREFIX
#define DREADKIN_SERVICE_PREFIX "net.dreadkin.zombies"
#endif

namespace Dreadkin {

ScoreInfo::ScoreInfo() : id(std::string(DREADKIN_SERVICE_PREFIX) + ".l1") {}

AchievementState::AchievementState() {
    GameCenterInterface::Initialize();
    // Numbers run from 1 while the array starts at 0, so entry 0 gets the id ending in ".a1" and
    // entry 15 the one ending in ".a16".
    for (int n = 1; n <= ACHIEVEMENT_COUNT; ++n)
        acheivements[static_cast<std::size_t>(n - 1)].id = fmt::format("{}.a{}", DREADKIN_SERVICE_PREFIX, n);
}

void AchievementState::Unlock(int number, const char* logText) {
    AchievementInfo& info = acheivements[static_cast<std::size_t>(number - 1)];
    // Without this return, a repeated check would set submitting again and report an achievement
    // that has already been sent.
    if (info.complete) return;
    engine::Log(logText);
    info.submitting = true;
    info.complete = true;
}

void AchievementState::GotNewWeapon() {
    newWeaponsGot = Math::SaturatingAdd(newWeaponsGot, 1);
    CheckAchievemnet_NewBattleAbility();
    CheckAchievemnet_WeaponHouseware();
    CheckAchievemnet_WeaponCollector();
}

void AchievementState::GotNewAvatar() {
    newAvatarGot = Math::SaturatingAdd(newAvatarGot, 1);
    CheckAchievemnet_Avatar();
    CheckAchievemnet_AvatarMaster();
}

void AchievementState::UpgradeTenTimes() {
    upgradeTenTimes = Math::SaturatingAdd(upgradeTenTimes, 1);
    CheckAchievemnet_Upgrade();
    CheckAchievemnet_UpgradeMaster();
}

// The counters must change before the checks, as these compare for equality: the kill that takes
// enemyKills from 9 to 10 unlocks number 4.
void AchievementState::KillEnemy() {
    const AppBattle* battle = GameApp::GetInstance().GetBattle();
    const Weapon* weapon = battle ? battle->WeaponInHand() : nullptr;
    if (!weapon) return;
    enemyKills = Math::SaturatingAdd(enemyKills, 1);
    if (weapon->GetWeaponType() == WeaponType::Saw) sawKills = Math::SaturatingAdd(sawKills, 1);
    CheckAchievemnet_SawKillers();
    CheckAchievemnet_TookAShoot();
    CheckAchievemnet_Killer();
}

// Only counts; CheckAchievemnet_NeverGiveUp has to be called separately, while loseTimes is
// exactly 100.
void AchievementState::LoseGame() {
    loseTimes = Math::SaturatingAdd(loseTimes, 1);
}
void AchievementState::AddScore(int add) {
    score = Math::SaturatingAdd(score, add);
}
// Replaces a score still waiting: 500 followed by 300 leaves only 300 to report.
void AchievementState::SubmitScore(int value) {
    scoreInfo.score = value;
}

void AchievementState::SubmitAllToGameCenter() {
    if (!GameCenterInterface::IsLogin()) return;
    // The flag is cleared only when the submission returns true, so a refused one is tried again
    // on the next call.
    for (AchievementInfo& info : acheivements)
        if (info.submitting && GameCenterInterface::SubmitAchievement(info.id, 100)) info.submitting = false;
    if (scoreInfo.score != 0 && GameCenterInterface::SubmitScore(scoreInfo.id, scoreInfo.score))
        scoreInfo.score = 0;
}

void AchievementState::CheckAchievemnet_NewBattleAbility() {
    if (newWeaponsGot == 1) Unlock(1, "Achievement: NewBattleAbility!");
}
void AchievementState::CheckAchievemnet_WeaponHouseware() {
    if (newWeaponsGot == 5) Unlock(2, "Achievement: Weapon Store!");
}
void AchievementState::CheckAchievemnet_SawKillers() {
    if (sawKills == 300) Unlock(3, "Achievement: SawKillers!");
}
void AchievementState::CheckAchievemnet_TookAShoot() {
    if (enemyKills == 10) Unlock(4, "Achievement: Took A Shoot!");
}
void AchievementState::CheckAchievemnet_BraveHeart() {
    Unlock(5, "Achievement: BraveHeart!");
}
void AchievementState::CheckAchievemnet_Killer() {
    if (enemyKills == 3000) Unlock(6, "Achievement: Killer!");
}
// A threshold, not an equality: 100000 does not unlock it, 100001 and anything above does.
void AchievementState::CheckAchievemnet_RichMan(int cash) {
    if (cash >= 100001) Unlock(7, "Achievement: Rich Man!");
}
void AchievementState::CheckAchievemnet_Survivior(int wave) {
    if (wave == 30) Unlock(8, "Achievement: Survivior!");
}
void AchievementState::CheckAchievemnet_LastSurvivior(int wave) {
    if (wave == 50) Unlock(9, "Achievement: LastSurvivior!");
}
void AchievementState::CheckAchievemnet_Avatar() {
    if (newAvatarGot == 1) Unlock(10, "Achievement: Avatar!");
}
void AchievementState::CheckAchievemnet_AvatarMaster() {
    if (newAvatarGot == 4) Unlock(11, "Achievement: AvatarMaster!");
}
void AchievementState::CheckAchievemnet_UpgradeMaster() {
    if (upgradeTenTimes == 3) Unlock(12, "Achievement: UpgradeMaster!");
}
// Has no condition of its own; the first UpgradeTenTimes call unlocks it and later ones stop in
// Unlock.
void AchievementState::CheckAchievemnet_Upgrade() {
    Unlock(13, "Achievement: Upgrade!");
}
void AchievementState::CheckAchievemnet_WeaponMaster() {
    Unlock(14, "Achievement: WeaponMaster!");
}
void AchievementState::CheckAchievemnet_NeverGiveUp() {
    if (loseTimes == 100) Unlock(15, "Achievement: NeverGiveUp!");
}
// Asks the game state rather than newWeaponsGot, so a new weapon must already be recorded there
// when GotNewWeapon is called.
void AchievementState::CheckAchievemnet_WeaponCollector() {
    if (GameApp::GetInstance().GetGameState().GotAllWeapons()) Unlock(16, "Achievement: WeaponCollector!");
}

// Read must take the fields in this same order, which differs from the order of the members. The
// block is 56 bytes: six counters of 4 bytes, then 16 pairs of one-byte flags.
void AchievementState::Save(BinaryWriter& writer) const {
    for (int counter : {score, newWeaponsGot, enemyKills, loseTimes, newAvatarGot, upgradeTenTimes})
        writer.WriteInt32(counter);
    for (const AchievementInfo& info : acheivements) {
        writer.WriteBool(info.submitting);
        writer.WriteBool(info.complete);
    }
}

bool AchievementState::Read(BinaryReader& reader, SavedBlock& block) {
    for (int* counter : {&block.score, &block.newWeaponsGot, &block.enemyKills, &block.loseTimes,
                         &block.newAvatarGot, &block.upgradeTenTimes})
        if (!reader.ReadInt32(*counter)) return false;
    for (auto& flags : block.flags)
        if (!reader.ReadBool(flags[0]) || !reader.ReadBool(flags[1])) return false;
    return true;
}

// Leaves sawKills, the ids and the waiting score as they are, since the block holds none of them.
void AchievementState::Apply(const SavedBlock& block) {
    score = block.score;
    newWeaponsGot = block.newWeaponsGot;
    enemyKills = block.enemyKills;
    loseTimes = block.loseTimes;
    newAvatarGot = block.newAvatarGot;
    upgradeTenTimes = block.upgradeTenTimes;
    for (std::size_t i = 0; i < acheivements.size(); ++i) {
        acheivements[i].submitting = block.flags[i][0];
        acheivements[i].complete = block.flags[i][1];
    }
}

// Reads into a temporary block first, so data that ends early leaves the current state untouched.
bool AchievementState::Load(BinaryReader& reader) {
    SavedBlock block;
    if (!Read(reader, block)) return false;
    Apply(block);
    return true;
}

}  // namespace Dreadkin
