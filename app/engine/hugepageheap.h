#pragma once

#include <cstddef>

// The memory of a large result is new memory the first time: every page of
// it costs a fault on its first touch, and on some machines (virtual ones in
// particular) a fault costs 10 µs or more, so that a search of 400,000 rows
// spends about as long in faults as in the search itself.
//
// `reserve` grows the heap once, at start-up, by `bytes` that nothing touches
// yet, and asks the kernel to back that range with huge pages (2 MB, one
// fault each) where the system allows it (transparent huge pages "always" or
// "madvise"). Blocks up to 32 MB are then taken from the heap rather than
// mapped one by one, and the heap is not shrunk when they are freed, so the
// range stays in use for later results. Nothing is touched: the memory used
// is what the program writes, as before.
//
// It does nothing when the heap is not the C library's own (a sanitizer's
// allocator) or cannot grow; call it first thing in main, before any thread.
namespace HugePageHeap {

constexpr std::size_t kDefaultReserve = std::size_t(512) << 20;

// Returns the bytes of the range given huge pages (0 when none).
std::size_t reserve(std::size_t bytes = kDefaultReserve);

} // namespace HugePageHeap
