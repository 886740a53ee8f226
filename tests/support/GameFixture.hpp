#pragma once
#include <string>

#include "RuntimeFixture.hpp"

class ResourceConfigScript;

namespace test_support {

// A fresh runtime and a fresh GameApp per test, with a "ResourceConfig" object whose configuration
// text is the game's own document unless a test gives another.
class GameFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game's configuration document as shipped under assets/text.
    static std::string ShippedConfigText();
    // Makes "ResourceConfig" carry `configText` (replacing an earlier one) and runs GameApp Init.
    ResourceConfigScript& StartGame(const std::string& configText);
    ResourceConfigScript& StartGame() { return StartGame(ShippedConfigText()); }
};

}  // namespace test_support
