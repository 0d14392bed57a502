# The browser build's side of the project (included by CMakeLists.txt when Emscripten's
# toolchain is in use; scripts/build-web.sh sets it up).

# The routines' symmetric transfer (a coroutine resuming the next one) is a tail call, which
# WebAssembly has as a feature of its own (every current browser runs it).
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# Emscripten brings OpenAL (on Web Audio) and GLES 3 (on WebGL 2) as its own libraries.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE -lopenal)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
# One thread: the engine runs its background work where it is waited for (Platform.h).
add_library(Threads::Threads INTERFACE IMPORTED)
# zlib: the packed meshes' checksums and the screenshots' compression.
find_library(WOODCURL_WEB_ZLIB z REQUIRED)
add_library(PkgConfig::ZLIB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::ZLIB INTERFACE ${WOODCURL_WEB_ZLIB})

# The header-only libraries are used as Debian installs them. Their folder /usr/include also
# holds the host's C library, which must not be seen by a cross build, so each library's own
# folder is linked into a folder of the build that holds nothing else.
set(WOODCURL_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WOODCURL_WEB_HOST_HEADERS})
foreach(dir nlohmann glm tweeny)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/setup.sh installs it)")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${WOODCURL_WEB_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
                           ${WOODCURL_WEB_HOST_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${WOODCURL_WEB_HOST_HEADERS})
include_directories(SYSTEM ${WOODCURL_WEB_HOST_HEADERS} ${CMAKE_CURRENT_LIST_DIR}/include)

set(WOODCURL_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder of the built page")
set(WOODCURL_GENERATED_DIR "" CACHE PATH "The desktop build's bin/generated (sounds, sprites)")
set(WOODCURL_WEB_FONT_DIR /usr/share/fonts/opentype/noto)

# The page: index.html (web/index.html, which loads the rest), index.js, index.wasm and
# index.data, the preloaded file system (the assets, the generated content and the fonts cut
# down to the characters the game's texts use, at the paths the desktop reads them from).
function(woodcurl_web_page target)
    if(NOT WOODCURL_GENERATED_DIR OR NOT EXISTS ${WOODCURL_GENERATED_DIR}/sounds)
        message(FATAL_ERROR "WOODCURL_GENERATED_DIR must name the desktop build's bin/generated")
    endif()
    set(fonts_dir ${CMAKE_BINARY_DIR}/fonts)
    set(fonts ${fonts_dir}/NotoSansCJK-Regular.ttc ${fonts_dir}/NotoSansCJK-Bold.ttc)
    file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*.json
         ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h)
    # Debian's Python, which has Debian's fontTools (python3-fonttools).
    find_program(WOODCURL_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    add_custom_command(
        OUTPUT ${fonts}
        COMMAND ${WOODCURL_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/web/subset_fonts.py ${fonts_dir}
                ${WOODCURL_WEB_FONT_DIR} ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/game
        DEPENDS ${PROJECT_SOURCE_DIR}/web/subset_fonts.py ${text_sources}
        COMMENT "Cutting the fonts down to the game's characters"
        VERBATIM)
    add_custom_target(web_fonts DEPENDS ${fonts})
    add_dependencies(${target} web_fonts)

    set(web ${PROJECT_SOURCE_DIR}/web)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WOODCURL_WEB_OUTPUT}
        LINK_DEPENDS "${web}/woodcurl.js;${web}/library_woodcurl.js;${fonts}")
    target_link_options(${target} PRIVATE
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=2MB
        -sEXPORTED_RUNTIME_METHODS=FS,ccall -sENVIRONMENT=web -sEXIT_RUNTIME=1
        -lidbfs.js "SHELL:--js-library ${web}/library_woodcurl.js"
        "SHELL:--pre-js ${web}/woodcurl.js"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${WOODCURL_GENERATED_DIR}@/generated"
        "SHELL:--preload-file ${fonts_dir}@${WOODCURL_WEB_FONT_DIR}")
    file(MAKE_DIRECTORY ${WOODCURL_WEB_OUTPUT})
    add_custom_command(
        OUTPUT ${WOODCURL_WEB_OUTPUT}/index.html ${WOODCURL_WEB_OUTPUT}/favicon.svg
        COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${web}/favicon.svg ${WOODCURL_WEB_OUTPUT}
        DEPENDS ${web}/index.html ${web}/favicon.svg
        VERBATIM)
    add_custom_target(web_page ALL
        DEPENDS ${WOODCURL_WEB_OUTPUT}/index.html ${WOODCURL_WEB_OUTPUT}/favicon.svg)
endfunction()
