#pragma once

// GCC 12 at -O3 reports -Wrestrict inside char_traits.h for a string literal added to a temporary string
// ("x" + std::to_string(n)): a false positive of its own inlining (GCC bug 105651).
// These bracket the one statement where it arises; other compilers need nothing.
#if defined(__GNUC__) && !defined(__clang__)
#define DREADKIN_GCC_BUG_105651_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define DREADKIN_GCC_BUG_105651_END _Pragma("GCC diagnostic pop")
#else
#define DREADKIN_GCC_BUG_105651_BEGIN
#define DREADKIN_GCC_BUG_105651_END
#endif
