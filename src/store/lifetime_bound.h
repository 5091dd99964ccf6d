#pragma once

// Marks a parameter (or, after a member function's qualifiers, the object itself) that
// the returned view refers into, so that clang warns where the view outlives it. Other
// compilers have no such check and get nothing.
#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::lifetimebound)
#define VELTO_LIFETIME_BOUND [[clang::lifetimebound]]
#endif
#endif
#ifndef VELTO_LIFETIME_BOUND
#define VELTO_LIFETIME_BOUND
#endif
