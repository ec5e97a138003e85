#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform::detail {

// Calls use(buffer) with a buffer of exactly `size` elements: on the stack when it fits in
// InlineCapacity, so short work never touches the heap; on the heap otherwise, where running
// out of memory throws std::bad_alloc.
template <typename Element, std::size_t InlineCapacity, typename Use>
auto with_scratch_buffer(std::size_t size, Use&& use)
{
    if (size <= InlineCapacity) {
        std::array<Element, InlineCapacity> inline_buffer;
        return use(std::span<Element>(inline_buffer).first(size));
    }
    std::vector<Element> heap_buffer(size);
    return use(std::span<Element>(heap_buffer));
}

} // namespace platform::detail
