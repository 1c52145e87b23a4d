# The web build (emcmake cmake, from scripts/web): the libraries come from the prefix that
# scripts/web builds, the content from a native build's generated/ folder.

set(BUBBLECUB_WEB_PREFIX "" CACHE PATH "Prefix holding the libraries built for the web")
set(BUBBLECUB_CONTENT_DIR "" CACHE PATH "generated/ folder of a native build (art, sound, texts)")
if(NOT IS_DIRECTORY "${BUBBLECUB_WEB_PREFIX}" OR NOT IS_DIRECTORY "${BUBBLECUB_CONTENT_DIR}")
  message(FATAL_ERROR "The web build needs -DBUBBLECUB_WEB_PREFIX and -DBUBBLECUB_CONTENT_DIR; run scripts/web")
endif()
# Found before emscripten's own stub configs, which would pull its downloading ports.
list(PREPEND CMAKE_PREFIX_PATH "${BUBBLECUB_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${BUBBLECUB_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BUBBLECUB_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Every C++ piece unwinds the same way (the libraries were built so), or the first throw aborts.
add_compile_options(-fwasm-exceptions)
# Its library keeps the coroutine types in std::experimental (platform/Coroutine.h brings them in).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Inside the page the files live in the packed file system under fixed names.
set(BUBBLECUB_HOST_ASSETS_DIR "${BUBBLECUB_ASSETS_DIR}")
set(BUBBLECUB_HOST_FONT "${BUBBLECUB_FONT}")
set(BUBBLECUB_ASSETS_DIR "/assets")
set(BUBBLECUB_GENERATED_DIR "/generated")
set(BUBBLECUB_FONT "/fonts/DejaVuSans.ttf")
set(BUBBLECUB_BENCH OFF)

# The add-ons built static-only export NAME::NAME-static alone.
macro(bubblecub_web_alias_targets)
  foreach(name SDL2_image SDL2_ttf)
    if(NOT TARGET ${name}::${name} AND TARGET ${name}::${name}-static)
      add_library(${name}::${name} ALIAS ${name}::${name}-static)
    endif()
  endforeach()
endmacro()

# SDL2's audio calls these JS helpers; the file form keeps the shell away from the '$'.
set(BUBBLECUB_WEB_JS_FUNCS "${CMAKE_BINARY_DIR}/js-library-funcs.json")
file(WRITE "${BUBBLECUB_WEB_JS_FUNCS}" "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

# bubblecub_web_game(TARGET): the page's program, its files packed beside it.
function(bubblecub_web_game target)
  set(web "${CMAKE_SOURCE_DIR}/web")
  target_link_options(${target} PRIVATE
    -lidbfs.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${BUBBLECUB_WEB_JS_FUNCS}"
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    -sENVIRONMENT=web,node
    "--pre-js=${web}/pre.js"
    "--preload-file=${BUBBLECUB_HOST_ASSETS_DIR}/Levels@/assets/Levels"
    "--preload-file=${BUBBLECUB_HOST_ASSETS_DIR}/LevelEditorBase.json@/assets/LevelEditorBase.json"
    "--preload-file=${BUBBLECUB_CONTENT_DIR}@/generated"
    "--preload-file=${BUBBLECUB_HOST_FONT}@/fonts/DejaVuSans.ttf")
  # The packed files are written at link: new content means a new link.
  file(GLOB levels CONFIGURE_DEPENDS "${BUBBLECUB_HOST_ASSETS_DIR}/Levels/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/pre.js" ${levels}
    "${BUBBLECUB_HOST_ASSETS_DIR}/LevelEditorBase.json" "${BUBBLECUB_CONTENT_DIR}/Sprites/sprites.json"
    "${BUBBLECUB_CONTENT_DIR}/Sounds/sounds.json" "${BUBBLECUB_CONTENT_DIR}/gameTexts.bytes")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

# bubblecub_wasm_test(TARGET FOLDER): a test program run under node, the host's folders
# mounted where the build packs them for the page.
function(bubblecub_wasm_test target folder)
  # -O1 at link: the full optimiser pass costs more per test program than it saves in its run.
  target_link_options(${target} PRIVATE -O1 -lnodefs.js -sEXIT_RUNTIME=1 -sENVIRONMENT=node
    "--pre-js=${CMAKE_SOURCE_DIR}/web/node-mounts.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-mounts.js")
  set(mounts "/assets=${BUBBLECUB_HOST_ASSETS_DIR}|/generated=${BUBBLECUB_CONTENT_DIR}")
  get_filename_component(font_dir "${BUBBLECUB_HOST_FONT}" DIRECTORY)
  string(APPEND mounts "|/fonts=${font_dir}|${CMAKE_CURRENT_SOURCE_DIR}/data=${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Beside /assets as in the tree, for the tests that read the game's sources.
  string(APPEND mounts "|/src=${CMAKE_SOURCE_DIR}/src")
  add_test(NAME wasm_${folder} COMMAND node --no-experimental-fetch $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(wasm_${folder} PROPERTIES LABELS wasm
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;BUBBLECUB_WASM_MOUNTS=${mounts}")
endfunction()

# The wasm game's autoplay must play each level exactly as the native game does.
function(bubblecub_web_same_result_test target)
  get_filename_component(native "${BUBBLECUB_CONTENT_DIR}/../bubblecub" ABSOLUTE)
  add_test(NAME wasm_same_autoplay_as_native
    COMMAND node "${CMAKE_SOURCE_DIR}/web/same-result.mjs" "${native}" $<TARGET_FILE:${target}> 1 4 8)
  set_tests_properties(wasm_same_autoplay_as_native PROPERTIES LABELS wasm
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
