#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.hpp"

namespace engine {
class Material;
}

// A fixed-cell bitmap font: the glyph of code c sits in cell c - 32 of a grid laid out row by row from the
// atlas's top-left corner, and has its own advance width. Codes below 32 and past the last advance width
// are not in the font: they are drawn as nothing and take no room.
class Font {
public:
    // Reads the font description: line 1 "texture-width texture-height cell-width cell-height x-offset
    // y-offset", line 2 the advance widths from code 32 on. False when line 1 does not hold six whole
    // numbers with a cell no wider than the texture and not empty, or when line 2 holds something that
    // is not a number.
    bool Parse(std::string_view description);

    engine::Material* getTexture() const { return _Material; }
    void SetMaterial(engine::Material* material) { _Material = material; }
    bool HasGlyph(unsigned char code) const { return code >= 32 && code - 32u < _widths.size(); }
    // The glyph's cell in texture pixels, top-left origin.
    engine::Rect GlyphRect(unsigned char code) const;
    // Scaled by ResolutionConstant::R; 0 for a character outside the font.
    float getCharWidth(unsigned char code) const;
    float GetTextWidth(std::string_view text) const;
    // With `CharacterSpacing` between consecutive characters of the font, not after the last.
    float GetTextWidth(std::string_view text, float CharacterSpacing) const;

    int GetTextureWidth() const { return _texWidth; }
    void SetTextureWidth(int value) { _texWidth = value; }
    int GetTextureHeight() const { return _texHeight; }
    void SetTextureHeight(int value) { _texHeight = value; }
    int GetCellWidth() const { return _cellWidth; }
    void SetCellWidth(int value) { _cellWidth = value; }
    int GetCellHeight() const { return _cellHeight; }
    void SetCellHeight(int value) { _cellHeight = value; }
    // Added twice to every advance.
    int GetOffsetX() const { return _cellxOffset; }
    void SetOffsetX(int value) { _cellxOffset = value; }
    // Kept with the font; no layout reads it.
    int GetOffsetY() const { return _cellyOffset; }
    void SetOffsetY(int value) { _cellyOffset = value; }
    const std::vector<float>& GetWidths() const { return _widths; }

private:
    engine::Material* _Material = nullptr;
    int _texWidth = 0;
    int _texHeight = 0;
    int _cellWidth = 0;
    int _cellHeight = 0;
    int _cellxOffset = 0;
    int _cellyOffset = 0;
    std::vector<float> _widths;
};
