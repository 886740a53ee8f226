/*
 * Turns scene events into ad commands: clicks, enabling, touches and counted frames each end in
 * one write to the shared command key. Nothing is queued, so a later write replaces an earlier one
 * that no controller has read yet. Two local helpers do the writing, one for a fixed command and
 * one for a command spelled by an object's name, and both also update the calling class's static
 * copy.
 */
#include "ads/AdCommandWriters.hpp"

#include "ads/AdCommandChannel.hpp"
#include "engine/Content.hpp"
#include "engine/Object.hpp"

namespace {

// Writes `command` and keeps the class's copy of it.
void Write(int& copy, AdCommand command) {
    copy = static_cast<int>(command);
    AdCommandChannel::Write(command);
}

// The command a button's name spells, "1" up to "<highest>"; 0 for any other name.
int CommandNamed(const engine::Handle<engine::Object>& button, int highest) {
    if (!button) return 0;
    const std::string& name = button->name();
    // Only one digit can pass, so `highest` must lie between 1 and 9. With 5, the name "3" gives
    // 3, while "6", "0", "12" and an empty name give 0.
    if (name.size() != 1 || name[0] < '1' || name[0] > static_cast<char>('0' + highest)) return 0;
    return name[0] - '0';
}

void WriteNamed(int& copy, const engine::Handle<engine::Object>& button, int highest) {
    // 0 means that the name spells no command; the key and the copy then both keep their values,
    // so a pending command is not wiped by a touch on a wrongly named object.
    if (int command = CommandNamed(button, highest)) {
        copy = command;
        AdCommandChannel::Write(command);
    }
}

}  // namespace

void chapingguanggao::Register(engine::ComponentKinds& kinds) {
    RegisterButton<chapingguanggao>(kinds, "chapingguanggao");
}
void chapingguanggao::OnClicked() {
    Write(guanggao, AdCommand::ShowInterstitial);
}

void guanggaotiao::Register(engine::ComponentKinds& kinds) {
    RegisterButton<guanggaotiao>(kinds, "guanggaotiao");
}
void guanggaotiao::OnClicked() {
    Write(guanggao, AdCommand::ShowBanner);
}

void guanggaochapingkai::Register(engine::ComponentKinds& kinds) {
    kinds.Register<guanggaochapingkai>("guanggaochapingkai");
}
void guanggaochapingkai::OnEnable() {
    Write(guanggao, AdCommand::ShowInterstitial);
}

void guanggaoguan::Register(engine::ComponentKinds& kinds) {
    kinds.Register<guanggaoguan>("guanggaoguan");
}
void guanggaoguan::OnEnable() {
    Write(guanggao, AdCommand::RemoveBanners);
}

void guanggaovunduqu::Register(engine::ComponentKinds& kinds) {
    kinds.Register<guanggaovunduqu>("guanggaovunduqu");
}
void guanggaovunduqu::OnEnable() {
    Write(guanggao, AdCommand::LoadRewardedVideo);
}

void vunduqu4::Register(engine::ComponentKinds& kinds) {
    kinds.Register<vunduqu4>("vunduqu4");
}
void vunduqu4::Awake() {
    Write(guanggao, AdCommand::LoadRewardedVideo);
}
// Asks again because the request from Awake may already have been used up: the video controller
// sets the key back to 0 once it has started a load.
void vunduqu4::Start() {
    Write(guanggao, AdCommand::LoadRewardedVideo);
}

void guanggaokai::Register(engine::ComponentKinds& kinds) {
    kinds.Register<guanggaokai>("guanggaokai").Field("ziji", &guanggaokai::ziji);
}
void guanggaokai::OnEnable() {
    Write(guanggao, AdCommand::ShowInterstitial);
}
void guanggaokai::Update() {
    ++jishi2;
    // The count is shared, so two enabled objects pass this window in about half the frames. At 99
    // neither step runs. An object enabled after the count has passed 100 asks for no banner here
    // and is switched off in its first update.
    if (jishi2 >= 70 && jishi2 <= 98) Write(guanggao, AdCommand::ShowBanner);
    if (jishi2 >= 100 && ziji) ziji->SetActiveRecursively(false);
}

void guanggaotiaokai::Register(engine::ComponentKinds& kinds) {
    kinds.Register<guanggaotiaokai>("guanggaotiaokai");
}
void guanggaotiaokai::OnEnable() {
    Write(guanggao, AdCommand::ShowBanner);
}
void guanggaotiaokai::Update() {
    ++jishi2;
    // Ten counts write the command again, so a value written by another script during the window
    // is replaced at the next count.
    if (jishi2 >= 100 && jishi2 <= 109) Write(guanggao, AdCommand::LoadRewardedVideo);
}

void vunkongzhi::Register(engine::ComponentKinds& kinds) {
    kinds.Register<vunkongzhi>("vunkongzhi").Field("anniu", &vunkongzhi::anniu);
}
void vunkongzhi::OnMouseDown() {
    WriteNamed(guanggao, anniu, 5);
}

void yuyankongzhi2::Register(engine::ComponentKinds& kinds) {
    kinds.Register<yuyankongzhi2>("yuyankongzhi2").Field("anniu", &yuyankongzhi2::anniu);
}
void yuyankongzhi2::OnMouseDown() {
    WriteNamed(guanggao, anniu, 3);
}

// Derives from ClickTriggerScript directly, so it registers `trigger` itself and has none of the
// sound fields that RegisterButton adds.
void guanggaoguanyinyue::Register(engine::ComponentKinds& kinds) {
    kinds.Register<guanggaoguanyinyue>("guanggaoguanyinyue")
        .Field("trigger", &ClickTriggerScript::trigger)
        .Field("anniu", &guanggaoguanyinyue::anniu);
}
