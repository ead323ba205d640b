// The host's release of zero-filled memory.
//
// Descriptions and method objects handed to the object system are allocated with `calloc` and
// released with `ylFree`, never with `delete` on memory of the ordinary allocator. `ylFree`
// accepts null.
#pragma once

void ylFree(void* memory) noexcept;
