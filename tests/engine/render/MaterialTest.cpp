/*
 * Checks what a material stores under its property names and how renderers keep their own copies
 * of shared materials. The first test reads defaults, writes values and reads them back. The
 * second follows one renderer from its shared materials to its private copies, and compares
 * pointers to tell whether a material was copied or reused.
 */
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/Texture.hpp"

namespace {

using namespace engine;

class MaterialTest : public render_test::RenderFixture {};

TEST_F(MaterialTest, PropertiesByNameWithTheirDefaults) {
    Material m("Wall", "iPhone/LightMap");
    Texture bricks("Bricks", 4, 4);
    EXPECT_EQ(m.GetColor("_TintColor"), Color::White());
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0, 0));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(1, 1));
    // Reading a missing property returns a default but must not create it.
    EXPECT_FALSE(m.HasProperty("_Alpha"));

    m.SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.1f});
    m.SetFloat("_Alpha", 0.75f);
    m.SetTexture("_texBase", &bricks);
    // Offset and scale are kept by name even though no texture was set for "_MainTex".
    m.SetTextureOffset("_MainTex", {0.25f, 0});
    m.SetTextureScale("_MainTex", {2, 3});
    // Switching the shader after the values were set must not drop them.
    m.SetShader("iPhone/AlphaBlend_Color");
    EXPECT_EQ(m.GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.1f));
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.75f);
    EXPECT_EQ(m.GetTexture("_texBase"), &bricks);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.25f, 0));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(2, 3));
    EXPECT_EQ(m.shader(), "iPhone/AlphaBlend_Color");
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_EQ(m.color(), Color::White()) << "_Color is a property of its own";
}

TEST_F(MaterialTest, RendererCopiesAreIndependent) {
    Material* shared = MakeMaterial("Zombie", Color(0.8f, 0.8f, 0.8f, 1));
    Material* glow = MakeMaterial("Glow");
    MeshRenderer* a = MakeRenderer("A", Mesh::Primitive("Cube"), {shared, glow});
    MeshRenderer* b = MakeRenderer("B", Mesh::Primitive("Cube"), {shared});

    // The first call makes the copy and later calls return it, so a change through this pointer
    // affects renderer A alone.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "made once";
    EXPECT_EQ(own->name(), "Zombie");
    own->SetColor("_TintColor", Color::Red());
    EXPECT_EQ(shared->GetColor("_TintColor"), Color::White()) << "the shared material is untouched";
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(b->material()->GetColor("_TintColor"), Color::White())
        << "B's copy is made from the shared one";
    EXPECT_NE(b->material(), own);

    // Slot 0 already has its copy, which must be kept, while the second slot gets one of its own.
    const auto& all = a->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], glow);
    all[1]->SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(glow->GetFloat("_Alpha"), 0.0f);

    Material replacement("Burnt");
    replacement.SetColor(Color::Black());
    // Writes the replacement's contents into the existing copy, so `own` stays valid and shows the
    // new name and colour.
    a->SetMaterial(replacement);
    EXPECT_EQ(a->sharedMaterial(), own) << "the renderer's copy is reused";
    EXPECT_EQ(own->name(), "Burnt");
    EXPECT_EQ(own->color(), Color::Black());
    replacement.SetColor(Color::Green());
    EXPECT_EQ(own->color(), Color::Black()) << "a copy, not a reference";

    // With no material there is nothing to copy, and the answer is null.
    MeshRenderer* bare = MakeRenderer("Bare", Mesh::Primitive("Cube"), {});
    EXPECT_EQ(bare->material(), nullptr);
}

}  // namespace
