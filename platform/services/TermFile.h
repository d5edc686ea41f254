#pragma once
// Plat::TermFile: the reader of one language's term file (see Localization.h
// for the format: a JSON object of term paths to texts, flat or nested).
//
// The reader keeps every term that reads. A problem costs only the term it
// is in: an invalid UTF-8 sequence in a name or text drops that term; a
// syntax error drops the rest of its line, and reading goes on at the next
// line. Each problem is logged as a warning with the file, the line (from 1)
// and the reason:
//   "Localization: [file] line [n]: <reason>; skipped"
// A value that is neither a text nor an object is logged as
//   "Localization: term [path] in [file] line [n] is not a text; skipped"
// Objects nest at most MaxDepth deep (deeper ones are skipped whole). The
// input is read once from start to end; nothing throws.

#include "platform/services/Localization.h"

#include <cstddef>
#include <string_view>

namespace Plat {

struct TermFile {
    static constexpr int MaxDepth = 32;

    // Adds the terms of `text` to `terms` (a later duplicate replaces an
    // earlier one). `file` names the text in log lines. False, after an
    // error line, when the text is not an object at all; true otherwise,
    // even when some terms were skipped.
    static bool Read(std::string_view text, std::string_view file, Localization::TermTable& terms);

    // Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates,
    // nothing above U+10FFFF).
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace Plat
