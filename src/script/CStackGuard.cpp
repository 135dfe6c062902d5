#include "script/CStackGuard.h"

#include <cstdint>
#include <limits>
#include <pthread.h>

namespace {
struct StackExtent {
    uintptr_t low = 0; // the stack grows down towards this address
    bool known = false;
};

StackExtent currentExtent()
{
    StackExtent extent;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return extent;
    void* address = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &address, &size) == 0 && address && size > 0) {
        extent.low = reinterpret_cast<uintptr_t>(address);
        extent.known = true;
    }
    pthread_attr_destroy(&attr);
    return extent;
}
} // namespace

size_t cStackLeft()
{
    // Learned once per thread: for the main thread it means reading the
    // process's memory map.
    thread_local const StackExtent extent = currentExtent();
    if (!extent.known) return std::numeric_limits<size_t>::max();
    // The frame address, not a local's: sanitizers may move locals to the heap.
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return here > extent.low ? here - extent.low : 0;
}
