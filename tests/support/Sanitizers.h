#pragma once

// Whether this test program (and the game it runs) is built with AddressSanitizer, whose shadow
// memory and quarantine make address-space limits and memory figures mean something else.
#if defined(__SANITIZE_ADDRESS__)
#define WOODCURL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WOODCURL_ASAN 1
#endif
#endif

namespace testsupport {
#ifdef WOODCURL_ASAN
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
} // namespace testsupport
