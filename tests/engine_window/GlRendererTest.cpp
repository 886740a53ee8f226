#include <gtest/gtest.h>

#include "ImageCompare.hpp"
#include "RuntimeFixture.hpp"
#include "SdlWindow.hpp"

namespace {

class GlRendererTest : public test_support::RuntimeFixture {};

TEST_F(GlRendererTest, Placeholder) {}

}  // namespace
