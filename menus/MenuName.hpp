#pragma once

// The armoury hub's panels by index.
class MenuName {
public:
    static constexpr int ARENA = 0;
    static constexpr int UPGRADE = 1;
    static constexpr int EQUIPMENT = 2;
    static constexpr int AVATAR = 3;
};
