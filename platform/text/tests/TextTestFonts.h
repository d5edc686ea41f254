#pragma once
// The system font chain shared by the text tests, loaded once. Tests that
// need a particular font skip with a message when it is not installed.

#include "platform/text/FontChain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Plat::TextTest {

inline const FontChain& Fonts()
{
    static const std::unique_ptr<FontChain> chain =
        FontChain::Discover({FontChain::SystemFontFolder()}, FontChain::DefaultFileNames());
    return *chain;
}

// Index of the font in the chain, or -1.
inline int FontIndex(const std::string& fileName) { return Fonts().IndexOf(fileName); }

}  // namespace Plat::TextTest

// Skips the current test when the font file is not in the chain.
#define CAELIX_REQUIRE_FONT(fileName)                                                       \
    do {                                                                                    \
        if (::Plat::TextTest::FontIndex(fileName) < 0)                                      \
            GTEST_SKIP() << "font " << (fileName) << " is not installed (fonts-noto-core, " \
                         << "fonts-dejavu-core)";                                           \
    } while (0)
