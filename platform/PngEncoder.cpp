// PNG writing through libpng into memory.
#include "platform/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *bytes = static_cast<QByteArray *>(png_get_io_ptr(png));
    // Nothing here may be left with a destructor pending: png_error leaves by longjmp.
    bool appended = true;
    try {
        bytes->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc &) {
        appended = false;
    }
    if (!appended)
        png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// A warning is about the file's metadata, never about the pixels: the file is written anyway.
void IgnoreWarning(png_structp, png_const_charp) {}

// The colours of an opaque picture, when it holds no more than a palette's 256 (a map's do: a few
// fills, black and white), each with its place in the palette; found through a small table.
class Palette {
public:
    // The palette of the picture, or none past 256 colours.
    static std::optional<Palette> Of(const QImage &picture)
    {
        Palette palette;
        const int width = picture.width();
        for (int y = 0; y < picture.height(); ++y) {
            const auto *row = reinterpret_cast<const std::uint32_t *>(picture.constScanLine(y));
            std::uint32_t last = ~row[0];
            for (int x = 0; x < width; ++x) {
                if (row[x] == last)
                    continue;
                last = row[x];
                if (!palette.IndexOf(last, true))
                    return std::nullopt;
            }
        }
        return palette;
    }

    // The colour's place, taken when it is new and the palette has room.
    std::optional<std::uint8_t> IndexOf(std::uint32_t pixel, bool take = false)
    {
        const std::uint32_t rgb = pixel & 0xffffffu;
        for (std::size_t slot = (rgb * 2654435761u) >> 20;; slot = (slot + 1) % Slots) {
            if (m_used[slot] && m_keys[slot] == rgb)
                return m_places[slot];
            if (!m_used[slot]) {
                if (!take || m_colours.size() == 256)
                    return std::nullopt;
                m_used[slot] = true;
                m_keys[slot] = rgb;
                m_places[slot] = static_cast<std::uint8_t>(m_colours.size());
                m_colours.push_back(png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)});
                return m_places[slot];
            }
        }
    }

    const std::vector<png_color> &Colours() const { return m_colours; }

private:
    static constexpr std::size_t Slots = 4096;
    std::array<std::uint32_t, Slots> m_keys{};
    std::array<std::uint8_t, Slots> m_places{};
    std::array<bool, Slots> m_used{};
    std::vector<png_color> m_colours;
};

// The picture's density, and the one row filter and the fast compression every picture is
// written with: a map's flat areas compress well at once, as runs of the same byte (a row like the
// one above it filters to zeros), which deflate finds quicker and packs tighter than its fast
// search for repeats (pTA11's printed figure 208 KB -> 124 KB).
void SetDensityAndCompression(png_structp png, png_infop info, const QImage &picture)
{
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(picture.dotsPerMeterX()),
                     static_cast<png_uint_32>(picture.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
}

// An opaque picture of a palette's colours, a byte a pixel: a third of the pixels' bytes to
// filter and compress. libpng reports through longjmp; the row and palette stay the caller's.
bool WritePaletteRows(png_structp png, png_infop info, const QImage &picture, Palette &palette, std::vector<png_byte> &row)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.Colours().data(), static_cast<int>(palette.Colours().size()));
    SetDensityAndCompression(png, info, picture);
    png_write_info(png, info);
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto *pixels = reinterpret_cast<const std::uint32_t *>(picture.constScanLine(y));
        std::uint32_t last = ~pixels[0];
        png_byte place = 0;
        for (int x = 0; x < width; ++x) {
            if (pixels[x] != last) {
                last = pixels[x];
                place = *palette.IndexOf(last);
            }
            row[static_cast<std::size_t>(x)] = place;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

// libpng reports through longjmp; the rows it is handed stay owned by the caller.
bool WriteRows(png_structp png, png_infop info, const QImage &picture, bool alpha)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    SetDensityAndCompression(png, info, picture);
    png_write_info(png, info);
    // A 32-bit pixel is one word of alpha (or an unused byte), red, green and blue from the top.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    if (alpha)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < picture.height(); ++y)
        png_write_row(png, picture.constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray EncodePng(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const bool alpha = picture.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage pixels = picture.format() == format ? picture : picture.convertToFormat(format);
    if (pixels.isNull())
        return {};

    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info) {
        png_set_write_fn(png, &bytes, AppendToBytes, FlushNothing);
        std::optional<Palette> palette = alpha ? std::nullopt : Palette::Of(pixels);
        if (palette) {
            std::vector<png_byte> row(static_cast<std::size_t>(pixels.width()));
            written = WritePaletteRows(png, info, pixels, *palette, row);
        } else {
            written = WriteRows(png, info, pixels, alpha);
        }
    }
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}
