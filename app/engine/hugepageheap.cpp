#include "hugepageheap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace HugePageHeap {

std::size_t reserve(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    // Larger than anything the C library maps on its own: 32 MB is its
    // upper bound for the threshold.
    constexpr std::size_t mapThreshold = std::size_t(32) << 20;
    // A request bigger than what the heap's top holds at start-up makes it
    // ask the system for more: the request and the padding.
    constexpr std::size_t request = std::size_t(30) << 20;

    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (mallopt(M_MMAP_THRESHOLD, int(mapThreshold)) != 1)
        return 0;
    mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(bytes * 2, std::size_t(1) << 30)));
    mallopt(M_TOP_PAD, int(std::min<std::size_t>(bytes, std::size_t(1) << 30)));
    void *block = std::malloc(request);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(block);
    mallopt(M_TOP_PAD, 128 * 1024);
    // The heap did not grow by sbrk (another allocator, or the C library fell
    // back to mapping): no range to mark.
    if (block == nullptr || before == std::uintptr_t(-1) || after <= before + request)
        return 0;

    const std::uintptr_t start = (before + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = after & ~(hugePage - 1);
    if (end <= start || madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE) != 0)
        return 0;
    return end - start;
#else
    (void)bytes;
    return 0;
#endif
}

} // namespace HugePageHeap
