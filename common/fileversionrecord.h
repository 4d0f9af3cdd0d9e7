#pragma once

#include <cstdint>

// The version record that a program file carries in an ELF section of this
// name. Its layout follows the fixed part of a Windows version resource: a
// signature, the layout's version, then the file version's most and least
// significant 32 bits (each a pair of 16-bit numbers, high word first).
namespace TextUtils {

inline constexpr const char *kFileVersionSection = "fileversion";
inline constexpr std::uint32_t kFileVersionSignature = 0xFEEF04BDu;

struct FileVersionRecord
{
    std::uint32_t signature;
    std::uint32_t structVersion;
    std::uint32_t fileVersionMS;
    std::uint32_t fileVersionLS;
    std::uint32_t productVersionMS;
    std::uint32_t productVersionLS;
};

} // namespace TextUtils

// Defines the record of the program file this is linked into.
#define LEXISCAN_FILE_VERSION_RECORD(a, b, c, d)                                                                       \
    extern "C" __attribute__((used, section("fileversion")))                                                           \
    const TextUtils::FileVersionRecord lexiscanFileVersionRecord                                                       \
        = {TextUtils::kFileVersionSignature,                                                                           \
           0x00010000u,                                                                                                \
           ((a) << 16) | (b),                                                                                          \
           ((c) << 16) | (d),                                                                                          \
           ((a) << 16) | (b),                                                                                          \
           ((c) << 16) | (d)}
