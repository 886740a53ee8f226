/*
 * Keeps the three switches in per-runtime state and mirrors them to a small text file. Each setter
 * changes one switch and then rewrites the whole file through Save, so Load has to run before the
 * first setter or the stored choices are replaced by the current ones. Load changes just the
 * switches whose lines it can read.
 */
#include "uikit/OptionsInterface.hpp"

#include <fmt/format.h>

#include <string_view>

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "uikit/TextParse.hpp"
#include "uikit/Utils.hpp"

const std::string OptionsInterface::m_filename = "/Options.dat";

OptionsInterface::State& OptionsInterface::Switches() {
    return engine::Runtime::Current().Local<State>();
}

void OptionsInterface::SetMusic(bool bVal) {
    Switches().m_bOpenMusic = bVal;
    Save();
}

void OptionsInterface::SetSound(bool bVal) {
    Switches().m_bOpenSound = bVal;
    Save();
}

void OptionsInterface::SetRevertYAris(bool bVal) {
    Switches().m_bRevertYAris = bVal;
    Save();
}

void OptionsInterface::Save() {
    const State& state = Switches();
    Utils::FileSaveString(m_filename,
                          fmt::format("music:{}\nsound:{}\nYaris:{}\n", state.m_bOpenMusic ? 1 : 0,
                                      state.m_bOpenSound ? 1 : 0, state.m_bRevertYAris ? 1 : 0));
}

void OptionsInterface::Load() {
    std::string content;
    Utils::FileGetString(m_filename, content);
    bool unreadable = false;
    State& state = Switches();
    std::string_view rest = content;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view piece = rest.substr(0, end);
        // A last line without a newline leaves `rest` empty, which ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = piece.substr(0, colon);
        // Keys must match exactly; an unknown one gives null and its line is passed over silently.
        bool* target = key == "music"   ? &state.m_bOpenMusic
                       : key == "sound" ? &state.m_bOpenSound
                       : key == "Yaris" ? &state.m_bRevertYAris
                                        : nullptr;
        if (!target) continue;
        // Any whole number other than 1, such as 2, turns the switch off; unreadable text leaves
        // it as it was.
        if (auto value = TextParse::Int(piece.substr(colon + 1)))
            *target = *value == 1;
        else
            unreadable = true;
    }
    if (unreadable) engine::Log("Load" + engine::PrintablePath(Utils::DocumentPath(m_filename)) + " error");
}
