#pragma once
#include <string>

// The player's three switches, kept in the text file m_filename of the documents folder as the lines
// "music:1", "sound:1" and "Yaris:0" (1 for on). Each setter writes the file at once. The switches
// belong to the current runtime: a new one starts with music and sound on and the y axis unreversed.
class OptionsInterface {
public:
    static bool IsOpenMusic() { return Switches().m_bOpenMusic; }
    static bool IsOpenSound() { return Switches().m_bOpenSound; }
    static bool IsRevertYAris() { return Switches().m_bRevertYAris; }
    static void SetMusic(bool bVal);
    static void SetSound(bool bVal);
    static void SetRevertYAris(bool bVal);
    static void Save();
    // A switch is on exactly when its line holds the whole number 1. A missing file or line changes
    // nothing; a line of a switch that does not hold a whole number is skipped with a "Load<path> error"
    // line.
    static void Load();

private:
    struct State {
        bool m_bOpenMusic = true;
        bool m_bOpenSound = true;
        bool m_bRevertYAris = false;
    };
    static State& Switches();

    static const std::string m_filename;
};
