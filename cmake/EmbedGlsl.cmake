# Turns one GLSL stage into a C++ header (run by caelix_embed_glsl, see
# Caelix.cmake): cmake -DSOURCE=<file.glsl> -DOUTPUT=<file.h> -DNAME=<constant>
#   -DNAMESPACE=<namespace> -DDEPFILE=<file.d> -DROOT=<repository> -P EmbedGlsl.cmake
# A line `#include "<file>"` is replaced by that file (found beside the file
# that names it, its own includes resolved the same way); the depfile lists
# every file read, so the header is made again when any of them changes.

cmake_minimum_required(VERSION 3.25)

set(_read_files "")

function(_embed_resolve path depth out_var)
  if(depth GREATER 16)
    message(FATAL_ERROR "${path}: includes nest deeper than 16 (a file including itself?)")
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path}: no such shader file")
  endif()
  file(READ "${path}" text)
  set(files "${_read_files}")
  list(APPEND files "${path}")
  set(_read_files "${files}" PARENT_SCOPE)
  get_filename_component(dir "${path}" DIRECTORY)
  # Matched against "\n<text>" so that the first line is a line like the rest.
  set(text "\n${text}")
  string(REGEX MATCHALL "\n#include \"[^\"\n]+\"" lines "${text}")
  list(REMOVE_DUPLICATES lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n#include \"([^\"\n]+)\"$" "\\1" name "${line}")
    set(_read_files "${files}")
    math(EXPR next "${depth} + 1")
    _embed_resolve("${dir}/${name}" ${next} included)
    set(files "${_read_files}")
    if(NOT included MATCHES "\n$")
      set(included "${included}\n")
    endif()
    string(REPLACE "${line}\n" "\n${included}" text "${text}")
  endforeach()
  set(_read_files "${files}" PARENT_SCOPE)
  string(SUBSTRING "${text}" 1 -1 text)
  if(text MATCHES "(^|\n)[ \t]*#[ \t]*include")
    message(FATAL_ERROR "${path}: an include must be a line of its own: #include \"<file>\"")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

_embed_resolve("${SOURCE}" 0 glsl)
if(glsl MATCHES "\\)glsl\"")
  message(FATAL_ERROR "${SOURCE}: holds the text )glsl\" that ends the embedded string")
endif()

file(RELATIVE_PATH shown "${ROOT}" "${SOURCE}")
file(WRITE "${OUTPUT}" "// Made by the build from ${shown} and the files it includes: edit those.
#pragma once

#include <string_view>

namespace ${NAMESPACE} {

inline constexpr std::string_view ${NAME} = R\"glsl(${glsl})glsl\";

}  // namespace ${NAMESPACE}
")

list(REMOVE_DUPLICATES _read_files)
set(deps "")
foreach(f IN LISTS _read_files)
  string(REPLACE " " "\\ " f "${f}")
  string(APPEND deps " ${f}")
endforeach()
file(WRITE "${DEPFILE}" "${OUTPUT}:${deps}\n")
