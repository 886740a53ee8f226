#pragma once
#include <array>
#include <string>

namespace test_support {

// A pixel of the window whose OpenGL context is current, as the X server shows it (x, y from its
// top-left corner): what reached the display, not what was drawn. Empty, with the reason in `error`,
// without an X11 window.
std::array<int, 3> DisplayedPixel(int x, int y, std::string& error);

}  // namespace test_support
