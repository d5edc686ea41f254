/*
 * Parses a term file in one forward pass and fills a table that maps slash-joined paths to texts.
 * TermFile::Read builds a Reader for a single run; Run checks for the opening brace and hands over
 * to ReadObject, which calls itself for nested objects and uses ReadString and SkipValue for the
 * parts between. These methods share the cursor i_ and its line number line_, and each leaves the
 * cursor where the next one goes on. A problem is logged and stepped over, so terms before and
 * after it are kept. IsValidUtf8 decides which names and texts may enter the table.
 */
#include "platform/services/TermFile.h"

#include "platform/core/Log.h"

#include <cstdint>
#include <string>

namespace Plat {

namespace {

// Holds views of the caller's text and file name and a reference to its table, so it must not
// outlive them. The cursor is never rewound, so one instance serves one Run.
class Reader {
public:
    Reader(std::string_view text, std::string_view file, Localization::TermTable& terms)
        : s_(text), file_(file), terms_(terms)
    {
    }

    bool Run()
    {
        // A byte-order mark is allowed before the object.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
        SkipSpace();
        // An empty or blank text ends here too, because i_ has then reached the size.
        if (i_ >= s_.size() || s_[i_] != '{') {
            Log::Error("Localization: [{}] line [{}]: not an object of terms; nothing read", file_, line_);
            return false;
        }
        // The outermost object is depth 1. Its empty prefix keeps a leading slash off the paths.
        ReadObject(std::string(), 1);
        SkipSpace();
        if (i_ < s_.size()) Problem(line_, "text after the end of the terms");
        return true;
    }

private:
    void Problem(int line, std::string_view reason)
    {
        Log::Warning("Localization: [{}] line [{}]: {}; skipped", file_, line, reason);
    }

    void SkipSpace()
    {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++i_;
        }
    }

    // Drops the rest of the current line.
    void SkipLine()
    {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
        // At the end of the text there is no newline to step over, so line_ stays as it is.
        if (i_ < s_.size()) {
            ++i_;
            ++line_;
        }
    }

    static int Hex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool ReadHex4(std::uint32_t& out)
    {
        // The subtraction is unsigned, so i_ must not be past the size here. The cursor moves only
        // after four good digits: "00e9" gives 14 * 16 + 9 = 233, which is U+00E9.
        if (s_.size() - i_ < 4) return false;
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = Hex(s_[i_ + static_cast<std::size_t>(k)]);
            if (h < 0) return false;
            out = out * 16 + static_cast<std::uint32_t>(h);
        }
        i_ += 4;
        return true;
    }

    static void AppendUtf8(std::string& out, std::uint32_t cp)
    {
        // The first byte carries the length mark and the top bits, each later byte six more bits.
        // U+00E9 takes two: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. Surrogates are not checked
        // here; ReadString refuses or joins them first.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // A JSON string at i_ (which holds '"'). On failure `reason` says why and
    // i_ stays on the line of the fault.
    bool ReadString(std::string& out, const char*& reason)
    {
        // On failure `out` may hold part of the text, so callers must not use it then. Bytes from
        // 0x80 up are copied unchecked; ReadObject tests the finished string.
        out.clear();
        ++i_;
        while (true) {
            if (i_ >= s_.size()) {
                reason = "the file ends inside a text";
                return false;
            }
            const char c = s_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            // Tested before the control characters below, so that an unclosed text gets its own
            // reason. The newline is left unread, and SkipLine then drops just that line's end and
            // not the next term.
            if (c == '\n') {
                reason = "a text is not closed on its line";
                return false;
            }
            // The cast matters where char is signed: without it the bytes of UTF-8 sequences would
            // be negative and count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                reason = "control character in a text";
                return false;
            }
            if (c != '\\') {
                out += c;
                ++i_;
                continue;
            }
            ++i_;
            if (i_ >= s_.size()) {
                reason = "the file ends inside a text";
                return false;
            }
            const char e = s_[i_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!ReadHex4(cp)) {
                    reason = "bad \\u escape";
                    return false;
                }
                if (cp >= 0xD800 && cp < 0xDC00) {
                    std::uint32_t low = 0;
                    if (s_.substr(i_, 2) != "\\u" || (i_ += 2, !ReadHex4(low)) || low < 0xDC00 || low > 0xDFFF) {
                        reason = "unpaired surrogate in a \\u escape";
                        return false;
                    }
                    // Each half carries ten bits. For D83D DE00 that is 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    reason = "unpaired surrogate in a \\u escape";
                    return false;
                }
                AppendUtf8(out, cp);
                break;
            }
            default: reason = "bad escape in a text"; return false;
            }
        }
    }

    // Skips a value that is not a text or an object (numbers, literals,
    // arrays, or an object nested too deep), texts inside it included. Stops
    // before a "," or a closing bracket of the enclosing object, or at the
    // end of the line when no bracket of its own is open.
    void SkipValue()
    {
        // Counts brackets in a loop instead of recursing, so deep nesting uses no stack. Square
        // and curly ones share one count. In `[1, "}", {"x": 2}],` the quoted brace is ignored,
        // the count runs 1, 2, 1, 0, and the last comma ends the skip.
        int open = 0;
        bool inString = false;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (inString) {
                if (c == '\\') {
                    // Steps over the escaped character, so that \" does not end the text. A
                    // backslash as the last byte leaves i_ one past the size, which is why the end
                    // is tested with >= or < and not with ==.
                    ++i_;
                } else if (c == '"') {
                    inString = false;
                } else if (c == '\n') {
                    inString = false;  // broken text: the line ends it
                    ++line_;
                }
                ++i_;
                continue;
            }
            if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++open;
            } else if (c == ']' || c == '}') {
                if (open == 0) return;  // the end of the enclosing object
                --open;
            } else if (open == 0 && c == ',') {
                return;
            } else if (c == '\n') {
                if (open == 0) return;
                ++line_;
            }
            ++i_;
        }
    }

    // The object at i_ (which holds '{'), its terms under `prefix`.
    void ReadObject(const std::string& prefix, int depth)
    {
        ++i_;
        std::string name;
        std::string text;
        while (true) {
            SkipSpace();
            if (i_ >= s_.size()) {
                Problem(line_, "the file ends inside an object");
                return;
            }
            const char c = s_[i_];
            if (c == '}') {
                ++i_;
                return;
            }
            // Commas are skipped wherever a name may start, so doubled, leading or missing ones
            // cost no term.
            if (c == ',') {
                ++i_;
                continue;
            }
            // Kept now, because the space before the colon may hold newlines that move line_ on.
            const int line = line_;
            if (c != '"') {
                Problem(line, "a term name was expected");
                SkipLine();
                continue;
            }
            const char* reason = nullptr;
            if (!ReadString(name, reason)) {
                Problem(line, reason);
                SkipLine();
                continue;
            }
            SkipSpace();
            if (i_ >= s_.size() || s_[i_] != ':') {
                Problem(line, "\":\" was expected after a term name");
                SkipLine();
                continue;
            }
            ++i_;
            SkipSpace();
            const int valueLine = line_;
            // Nested "c", "d", "e" and a flat "c/d/e" give the same path, and whichever comes
            // later in the file wins.
            const std::string path = prefix.empty() ? name : prefix + "/" + name;
            if (i_ < s_.size() && s_[i_] == '"') {
                if (!ReadString(text, reason)) {
                    Problem(valueLine, reason);
                    SkipLine();
                    continue;
                }
                if (!TermFile::IsValidUtf8(name) || !TermFile::IsValidUtf8(text)) {
                    Problem(valueLine, "invalid UTF-8");
                    // No SkipLine here: the cursor is already past the closing quote, so other
                    // terms on the same line are still read.
                    continue;
                }
                terms_[path] = text;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '{') {
                // This bounds the recursion: an object at depth 32 is read, one inside it is
                // skipped.
                if (depth >= TermFile::MaxDepth) {
                    Problem(valueLine, "objects nested too deep");
                    SkipValue();
                } else if (!TermFile::IsValidUtf8(name)) {
                    Problem(valueLine, "invalid UTF-8");
                    SkipValue();
                } else {
                    ReadObject(path, depth + 1);
                }
                continue;
            }
            if (i_ >= s_.size()) {
                Problem(valueLine, "the file ends before a value");
                // Each enclosing ReadObject then finds the end as well and logs its own warning.
                return;
            }
            Log::Warning("Localization: term [{}] in [{}] line [{}] is not a text; skipped",
                         TermFile::IsValidUtf8(path) ? path : std::string("?"), file_, valueLine);
            SkipValue();
        }
    }

    std::string_view s_;
    std::string_view file_;
    Localization::TermTable& terms_;
    std::size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

bool TermFile::Read(std::string_view text, std::string_view file, Localization::TermTable& terms)
{
    return Reader(text, file, terms).Run();
}

bool TermFile::IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        // 0xC0 and 0xC1 could only start overlong forms and 0xF5 and above would pass U+10FFFF, so
        // they fall through to the refusal, as does a continuation byte without a lead.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The lead byte and `extra` more must be left: with extra = 2 and two bytes remaining, 2
        // <= 2 refuses the cut sequence before the loop reads past the end.
        if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            // E2 82 AC grows from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Two-byte forms need no overlong test, since 0xC2 already starts at 0x80. ED A0 80
        // decodes to 0xD800 and is refused as a surrogate.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace Plat
