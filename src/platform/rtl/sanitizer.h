#pragma once

// LW_ADDRESS_SANITIZER is defined when the build runs under the address
// sanitizer (clang and gcc tell it differently): its allocator and leak
// checker replace the C library's, which some code must know.
#if defined(__SANITIZE_ADDRESS__)
#define LW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LW_ADDRESS_SANITIZER 1
#endif
#endif
