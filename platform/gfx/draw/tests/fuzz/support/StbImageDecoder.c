/* The image decoder compiled from its header into the fuzz build only, so
 * that it carries the fuzzer's coverage and the sanitizers' checks (the
 * system's library is built without them). The other builds link the
 * system's library and define no implementation. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
