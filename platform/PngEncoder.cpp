// PNG writing through libpng into memory.
#include "platform/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <new>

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

// libpng reports through longjmp; the rows it is handed stay owned by the caller.
bool WriteRows(png_structp png, png_infop info, const QImage &picture, bool alpha)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (picture.dotsPerMeterX() > 0 && picture.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(picture.dotsPerMeterX()),
                     static_cast<png_uint_32>(picture.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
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
        written = WriteRows(png, info, pixels, alpha);
    }
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}
