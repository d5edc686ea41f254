#pragma once
// Plat::Utf8: conversion between UTF-8 text and code points.
//
// Decoding never fails: a malformed or truncated sequence, an overlong form,
// a surrogate or a value above U+10FFFF reads as U+FFFD (one per bad byte
// run), so any byte string can be laid out.

#include <cstddef>
#include <string>
#include <string_view>

namespace Plat {

class Utf8 {
public:
    static constexpr char32_t kReplacement = U'\uFFFD';

    // Appends the code points of `text` to `out`.
    static void Decode(std::string_view text, std::u32string& out);
    static std::u32string Decode(std::string_view text);

    // Reads one code point at `pos` and moves `pos` past it; U+FFFD for a
    // bad sequence (pos then moves by at least one byte). `pos` must be
    // below text.size().
    static char32_t Next(std::string_view text, std::size_t& pos);

    // Appends the UTF-8 form of `cp` (surrogates and values above U+10FFFF
    // are written as U+FFFD).
    static void Append(char32_t cp, std::string& out);
    static std::string Encode(std::u32string_view text);
};

}  // namespace Plat
