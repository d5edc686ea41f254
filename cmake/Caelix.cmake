# Helpers that keep a folder's CMakeLists to a few lines.
#
#   caelix_add_library(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#     One static library from the folder's *.cpp (an interface library when the
#     folder holds headers only). Includes are rooted at the repository.
#   caelix_add_tests([DEPS <targets>...])
#     One GoogleTest executable <name>_tests from tests/*.cpp, linked with the
#     folder's library, registered with ctest.
#   caelix_add_benchmark(<name> SOURCES <files>... DEPS <targets>...)
#   caelix_embed_glsl(<target> [DIR <folder>] [NAMESPACE <namespace>])
#     Each GLSL stage of the folder (<folder>/*.vert.glsl, *.frag.glsl;
#     default shaders/) becomes a header in the build tree for <target>'s
#     sources: "shaders/lit.frag.glsl" is included as
#     "shaders/lit.frag.glsl.h" and holds Plat::Glsl::kLitFrag. A line
#     `#include "<file>"` in a stage is replaced by that file of the folder
#     (the shared pieces, plain *.glsl), at build time and only again when
#     the stage or a piece it includes changes (EmbedGlsl.cmake).

set(CAELIX_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
get_filename_component(CAELIX_ROOT "${CAELIX_ROOT}" ABSOLUTE)

# Fuzz builds (clang, -DCAELIX_FUZZ=ON): every library is instrumented, and
# each <folder>/tests/fuzz/*.cpp becomes a libFuzzer program fuzz_<name> with
# a ctest "Fuzz.<name>" that runs a fixed number of inputs from a fixed seed,
# so a run is repeatable.
set(CAELIX_FUZZ_RUNS 100000 CACHE STRING "Inputs per fuzz target in ctest")
set(CAELIX_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
if(CAELIX_FUZZ AND NOT TARGET caelix_fuzz_targets)
  add_custom_target(caelix_fuzz_targets)
endif()

# The image decoder: the system's library, except in fuzz builds, where it
# is compiled from its header with the same instrumentation as our code (the
# system's library carries none, so the fuzzer could not see inside it). The
# system's library still follows, for the image writer.
set(CAELIX_STB stb)
if(CAELIX_FUZZ AND NOT TARGET caelix_stb_image_fuzz)
  add_library(caelix_stb_image_fuzz STATIC
    "${CAELIX_ROOT}/platform/gfx/draw/tests/fuzz/support/StbImageDecoder.c")
  target_compile_options(caelix_stb_image_fuzz PRIVATE -fsanitize=fuzzer-no-link ${CAELIX_FUZZ_FLAGS})
  set(CAELIX_STB caelix_stb_image_fuzz stb)
endif()

function(caelix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # In a batched build a test's fixture in one file's anonymous namespace
  # shares its unit with the next file's tests; GCC warns on each of them.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  # GCC's sanitizer instrumentation makes -Wmaybe-uninitialized report paths
  # inside the standard library that cannot happen (std::regex's states,
  # moved through std::function); the sanitizers check what it would.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  # Nothing reads errno after maths calls; without it sqrt and friends become
  # single instructions in the per-frame code.
  target_compile_options(${target} PRIVATE -fno-math-errno)
  if(CAELIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(_caelix_record target folder deps)
  file(RELATIVE_PATH rel "${CAELIX_ROOT}" "${folder}")
  string(REPLACE ";" "," deps "${deps}")
  set_property(GLOBAL APPEND PROPERTY CAELIX_LAYER_ENTRIES "${target}\t${rel}\t${deps}")
endfunction()

function(caelix_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${CAELIX_ROOT}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    caelix_warnings(${name})
    if(CAELIX_FUZZ)
      target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link ${CAELIX_FUZZ_FLAGS})
      target_link_options(${name} PUBLIC ${CAELIX_FUZZ_FLAGS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CAELIX_ROOT}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set_property(DIRECTORY PROPERTY CAELIX_LIBRARY ${name})
  set_property(GLOBAL APPEND PROPERTY CAELIX_LIBRARIES ${name})
  _caelix_record(${name} "${CMAKE_CURRENT_SOURCE_DIR}" "${ARG_DEPS};${ARG_PRIVATE_DEPS}")
endfunction()

function(caelix_add_tests)
  cmake_parse_arguments(ARG "" "NAME;COST" "DEPS" ${ARGN})
  get_property(lib DIRECTORY PROPERTY CAELIX_LIBRARY)
  if(CAELIX_FUZZ)
    _caelix_add_fuzzers(${lib})
  endif()
  if(NOT CAELIX_TESTS)
    return()
  endif()
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  else()
    set(exe ${lib}_tests)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE CAELIX_SOURCE_DIR="${CAELIX_ROOT}")
  caelix_warnings(${exe})
  # COST: about how many seconds one of these tests takes. A fresh build
  # has no timings of its own yet, and ctest starts the dearer tests first,
  # so the long ones do not start last and leave the other cores idle.
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" PROPERTIES COST ${ARG_COST})
  _caelix_record(${exe} "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${lib};${ARG_DEPS}")
endfunction()

function(_caelix_add_fuzzers lib)
  file(GLOB fuzzers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/*.cpp")
  foreach(src IN LISTS fuzzers)
    get_filename_component(stem "${src}" NAME_WE)
    set(exe fuzz_${stem})
    add_executable(${exe} "${src}")
    target_link_libraries(${exe} PRIVATE ${lib})
    target_compile_definitions(${exe} PRIVATE CAELIX_SOURCE_DIR="${CAELIX_ROOT}")
    target_compile_options(${exe} PRIVATE -fsanitize=fuzzer ${CAELIX_FUZZ_FLAGS})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer ${CAELIX_FUZZ_FLAGS})
    add_dependencies(caelix_fuzz_targets ${exe})
    # A target whose every input costs real I/O (a file written and opened)
    # says how many inputs fit its time budget: a line "// Fuzz runs: N".
    set(runs ${CAELIX_FUZZ_RUNS})
    file(STRINGS "${src}" own REGEX "^// Fuzz runs: [0-9]+$" LIMIT_COUNT 1)
    if(own)
      string(REGEX REPLACE "^// Fuzz runs: " "" own "${own}")
      if(own LESS runs)
        set(runs ${own})
      endif()
    endif()
    add_test(NAME Fuzz.${stem}
      COMMAND ${exe} -seed=1 -runs=${runs} -rss_limit_mb=2048 -max_len=4096)
    set_tests_properties(Fuzz.${stem} PROPERTIES LABELS fuzz)
    _caelix_record(${exe} "${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz" "${lib}")
  endforeach()
endfunction()

function(caelix_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE CAELIX_SOURCE_DIR="${CAELIX_ROOT}")
  caelix_warnings(${name})
  _caelix_record(${name} "${CMAKE_CURRENT_SOURCE_DIR}" "${ARG_DEPS}")
endfunction()

function(caelix_add_benchmark name)
  if(NOT CAELIX_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE CAELIX_SOURCE_DIR="${CAELIX_ROOT}")
  caelix_warnings(${name})
  _caelix_record(${name} "${CMAKE_CURRENT_SOURCE_DIR}" "${ARG_DEPS}")
endfunction()

# Writes <build>/layering.txt: one line per target, "target<TAB>folder<TAB>deps".
function(caelix_write_layering)
  get_property(entries GLOBAL PROPERTY CAELIX_LAYER_ENTRIES)
  set(text "")
  foreach(e IN LISTS entries)
    string(APPEND text "${e}\n")
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/layering.txt" "${text}")
endfunction()

set(CAELIX_EMBED_GLSL_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedGlsl.cmake")

function(caelix_embed_glsl target)
  cmake_parse_arguments(ARG "" "DIR;NAMESPACE" "" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR shaders)
  endif()
  if(NOT ARG_NAMESPACE)
    set(ARG_NAMESPACE Plat::Glsl)
  endif()
  file(GLOB stages CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.vert.glsl"
    "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.frag.glsl")
  set(base "${CMAKE_CURRENT_BINARY_DIR}/embedded")
  set(headers "")
  foreach(stage IN LISTS stages)
    get_filename_component(file "${stage}" NAME)
    # lit.frag.glsl -> kLitFrag, star_sprite.vert.glsl -> kStarSpriteVert.
    string(REGEX REPLACE "\\.glsl$" "" stem "${file}")
    string(REGEX MATCHALL "[A-Za-z0-9]+" words "${stem}")
    set(name k)
    foreach(word IN LISTS words)
      string(SUBSTRING "${word}" 0 1 first)
      string(SUBSTRING "${word}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      string(APPEND name "${first}${rest}")
    endforeach()
    set(header "${base}/${ARG_DIR}/${file}.h")
    add_custom_command(OUTPUT "${header}"
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${stage} -DOUTPUT=${header} -DNAME=${name}
              -DNAMESPACE=${ARG_NAMESPACE} -DDEPFILE=${header}.d -DROOT=${CAELIX_ROOT}
              -P "${CAELIX_EMBED_GLSL_SCRIPT}"
      DEPENDS "${stage}" "${CAELIX_EMBED_GLSL_SCRIPT}"
      DEPFILE "${header}.d"
      COMMENT "Embedding ${ARG_DIR}/${file}"
      VERBATIM)
    list(APPEND headers "${header}")
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE "${base}")
endfunction()

# Batched builds (-DCMAKE_UNITY_BUILD=ON; the run and test commands build
# so) compile a target's sources eight to a unit, so the
# standard library and the shared headers are read and instantiated once per
# eight files instead of once per file. Two files of one target whose
# file-local names clash (an anonymous-namespace helper of the same name)
# cannot share a unit: one of them is listed in <list> (one path from the
# repository's root per line, # starts a comment) and compiled on its own.
function(caelix_unity_alone list)
  # An edit of the list configures the build again.
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  file(STRINGS "${list}" lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    set(file "${CAELIX_ROOT}/${line}")
    if(NOT EXISTS "${file}")
      message(WARNING "${list}: ${line} does not exist (remove it from the list)")
      continue()
    endif()
    # The folder whose CMakeLists makes the file's target: the nearest one
    # above the file (tests/ folders have none of their own).
    get_filename_component(dir "${file}" DIRECTORY)
    while(NOT EXISTS "${dir}/CMakeLists.txt" AND NOT dir STREQUAL CAELIX_ROOT)
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
    set_source_files_properties("${file}" DIRECTORY "${dir}"
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
