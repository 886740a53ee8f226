#pragma once
#include <string>

// The player's three switches, kept in the text file m_filename of the documents folder as the lines
// "music:1", "sound:1" and "Yaris:0" (1 for on). Each setter writes the file at once.
class OptionsInterface {
public:
    static bool IsOpenMusic() { return m_bOpenMusic; }
    static bool IsOpenSound() { return m_bOpenSound; }
    static bool IsRevertYAris() { return m_bRevertYAris; }
    static void SetMusic(bool bVal);
    static void SetSound(bool bVal);
    static void SetRevertYAris(bool bVal);
    static void Save();
    // A switch is on exactly when its line holds the whole number 1. A missing file or line changes
    // nothing; a line of a switch that does not hold a whole number is skipped with a "Load<path> error"
    // line.
    static void Load();

private:
    static bool m_bOpenMusic;
    static bool m_bOpenSound;
    static bool m_bRevertYAris;
    static std::string m_filename;
};
