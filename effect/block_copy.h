// Copy of the pass-through samples from the input block's buffer to the output's.
#pragma once

#include <cstddef>

// Like memmove: overlapping ranges are copied correctly, identical ones left alone.
void CopyBlockBytes(void* destination, const void* source, size_t bytes);

// Whether `bytes` from a and from b share any byte.
bool BlocksOverlap(const void* a, const void* b, size_t bytes);
