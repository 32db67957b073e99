// Picture memory mapped in huge pages.
#include "platform/PictureMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace {

struct Mapping {
    void *Start;
    std::size_t Length;
};

void Unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->Start, mapping->Length);
    delete mapping;
}

// A mapping of the length, which is a whole number of huge pages, starting on a huge page's
// boundary, so that the kernel can back all of it with huge pages.
void *MapAligned(std::size_t length)
{
    void *mapped = mmap(nullptr, length + HugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (address + HugePageBytes - 1) & ~static_cast<std::uintptr_t>(HugePageBytes - 1);
    const std::size_t head = aligned - address;
    if (head > 0)
        munmap(mapped, head);
    const std::size_t tail = HugePageBytes - head;
    if (tail > 0)
        munmap(reinterpret_cast<void *>(aligned + length), tail);
    // Where huge pages are off, or given only on request, this asks; the memory works either way.
    madvise(reinterpret_cast<void *>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
}

} // namespace

QImage NewPicture(QSize size, QImage::Format format, std::int64_t hugeFrom)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth == 0)
        return QImage(size, format);
    // Rows are padded to 32 bits, as QImage pads its own.
    const std::int64_t bytesPerLine = (std::int64_t{size.width()} * depth + 31) / 32 * 4;
    const std::int64_t bytes = bytesPerLine * size.height();
    if (bytes < hugeFrom || bytesPerLine > std::numeric_limits<int>::max())
        return QImage(size, format);

    const auto length = static_cast<std::size_t>((bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes);
    void *pixels = MapAligned(length);
    if (!pixels)
        return QImage(size, format);
    auto *mapping = new Mapping{pixels, length};
    QImage picture(static_cast<uchar *>(pixels), size.width(), size.height(), static_cast<qsizetype>(bytesPerLine),
                   format, Unmap, mapping);
    // A size QImage refuses gives a null picture that never calls back to free the memory.
    if (picture.isNull()) {
        Unmap(mapping);
        return QImage(size, format);
    }
    return picture;
}
