// Whether this build runs under a sanitizer that changes what the process's resident size
// means: AddressSanitizer keeps shadow memory and a quarantine of freed blocks, so a test that
// measures growth in resident memory says nothing there and is skipped.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kResidentSizeIsMeaningless = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kResidentSizeIsMeaningless = true;
#else
inline constexpr bool kResidentSizeIsMeaningless = false;
#endif
#else
inline constexpr bool kResidentSizeIsMeaningless = false;
#endif
