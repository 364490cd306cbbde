/*
 * Encodes packed RGB pixels as a PNG held in memory: libpng pushes its output through skrivTil
 * into the vector that skrivPng returns. A libpng error jumps back to the setjmp in skrivPng,
 * which frees the structs and throws.
 */
#include "formats/png/Png.h"

#include <png.h>

#include "grunn/BrakvoFeil.h"

namespace brakvo::png {

namespace {

void skrivTil(png_structp png, png_bytep data, png_size_t lengde) {
    auto* ut = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    ut->insert(ut->end(), data, data + lengde);
}

// Nothing to flush in a vector, but a null callback would make libpng fall back on its stdio
// flush.
void ingenTomming(png_structp) {}

}  // namespace

std::vector<std::uint8_t> skrivPng(int bredde, int hoyde, std::span<const std::uint8_t> rgb) {
    // The row pointers below rely on this exact size: a 2 × 2 picture needs 12 bytes, with no
    // padding between rows.
    if (bredde <= 0 || hoyde <= 0 || rgb.size() != static_cast<std::size_t>(bredde) * hoyde * 3)
        throw grunn::BrakvoFeil("Ugyldig bildestørrelse for PNG.", "png");
    std::vector<std::uint8_t> ut;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The null tests come first, since png_jmpbuf needs a live struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw grunn::BrakvoFeil("Kunne ikke skrive PNG-bildet.", "png");
    }
    png_set_write_fn(png, &ut, &skrivTil, &ingenTomming);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bredde), static_cast<png_uint_32>(hoyde), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < hoyde; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * bredde * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return ut;
}

}  // namespace brakvo::png
