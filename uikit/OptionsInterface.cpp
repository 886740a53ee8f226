#include "uikit/OptionsInterface.hpp"

#include <fmt/format.h>

#include <string_view>

#include "engine/Log.hpp"
#include "uikit/TextParse.hpp"
#include "uikit/Utils.hpp"

bool OptionsInterface::m_bOpenMusic = true;
bool OptionsInterface::m_bOpenSound = true;
bool OptionsInterface::m_bRevertYAris = false;
std::string OptionsInterface::m_filename = "/Options.dat";

void OptionsInterface::SetMusic(bool bVal) {
    m_bOpenMusic = bVal;
    Save();
}

void OptionsInterface::SetSound(bool bVal) {
    m_bOpenSound = bVal;
    Save();
}

void OptionsInterface::SetRevertYAris(bool bVal) {
    m_bRevertYAris = bVal;
    Save();
}

void OptionsInterface::Save() {
    Utils::FileSaveString(m_filename, fmt::format("music:{}\nsound:{}\nYaris:{}\n", m_bOpenMusic ? 1 : 0,
                                                  m_bOpenSound ? 1 : 0, m_bRevertYAris ? 1 : 0));
}

void OptionsInterface::Load() {
    std::string content;
    Utils::FileGetString(m_filename, content);
    bool unreadable = false;
    std::string_view rest = content;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = piece.substr(0, colon);
        bool* target = key == "music"   ? &m_bOpenMusic
                       : key == "sound" ? &m_bOpenSound
                       : key == "Yaris" ? &m_bRevertYAris
                                        : nullptr;
        if (!target) continue;
        if (auto value = TextParse::Int(piece.substr(colon + 1)))
            *target = *value == 1;
        else
            unreadable = true;
    }
    if (unreadable) engine::Log("Load" + Utils::DocumentPath(m_filename) + " error");
}
