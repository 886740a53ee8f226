#pragma once
#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

// The outlines of a TrueType font's glyphs as cairo paths: text drawn in an atlas is vector art like
// the rest, sharp at either atlas size. The outlines are read unhinted in font units, so the same font
// file draws the same picture on every machine.
class OutlineFont {
public:
    // Null, with a message on stderr, when the file cannot be read.
    static std::unique_ptr<OutlineFont> Load(const std::string& file);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // Adds the outlines of `text` (printable ASCII) to the current path: the baseline starts at (x, y),
    // `size` is the em in the path's units, y grows downward.
    void AddText(cairo_t* cr, std::string_view text, double x, double y, double size) const;
    // The width of `text` at `size`.
    double Advance(std::string_view text, double size) const;
    // The height of a capital letter at `size`.
    double CapHeight(double size) const;

private:
    struct Face;
    explicit OutlineFont(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};
