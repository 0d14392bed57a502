#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, woodcurl.js, woodcurl.wasm and
# woodcurl.data (the preloaded assets), with Debian's Emscripten.
#
#   scripts/build-web.sh
#
# The libraries Debian has no Emscripten form of (SDL2, Bullet, FreeType, SQLite, zlib)
# are built from Debian's source packages of the versions the desktop build links, once, into
# $WOODCURL_WEB_CACHE (default: $XDG_CACHE_HOME/woodcurl-web or ~/.cache/woodcurl-web), one
# folder per package and version; a later run reuses them. Nothing is fetched but Debian's
# packages. The generated content (sounds, sprite atlases) comes from the desktop build's
# tools, so the desktop's packages are installed too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${WOODCURL_JOBS:-$(nproc)}"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

# --- Packages: the desktop's, Emscripten, and what fetching and preparing sources takes.
scripts/setup.sh
web_packages=(emscripten dpkg-dev tcl python3-fonttools)
missing=()
for p in "${web_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# apt-get source needs deb-src entries: the same mirrors and suites as the machine's own
# deb entries, in a file of our own.
src_list=/etc/apt/sources.list.d/woodcurl-deb-src.sources
if [ ! -f "$src_list" ]; then
    if [ ! -f /etc/apt/sources.list.d/debian.sources ]; then
        echo "No /etc/apt/sources.list.d/debian.sources to take the Debian mirror from" >&2
        exit 1
    fi
    echo "Adding deb-src entries for the Debian mirror ($src_list)"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
fi

# Emscripten's JavaScript tools use Debian's node-acorn, in Debian's folder of node modules
# (which a node from elsewhere does not search).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emver="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')"
cache="${WOODCURL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/woodcurl-web}/emscripten-$emver"
mkdir -p "$cache/src"

# The version of a binary package the desktop build links (upstream and Debian revision).
installed_version() { dpkg-query -W -f='${Version}' "$1"; }

# Fetches and unpacks the source package $1 of version $2 into $cache/src/; prints its folder.
# The exact version is taken when the mirror has it; else a source of the same upstream version
# (a Debian revision with a security patch, same library), newest first.
fetch_source() {
    local pkg="$1" want="$2" upstream version dir tree
    upstream="${want%-*}"
    for version in "$want" $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' |
        awk -v u="$upstream" 'index($0, u "-") == 1' | sort -r -V); do
        dir="$cache/src/$pkg-${version//:/_}"
        if [ -d "$dir/unpacked" ]; then
            echo "$dir/unpacked"
            return 0
        fi
        rm -rf "$dir" && mkdir -p "$dir"
        if (cd "$dir" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1); then
            tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)"
            if [ -n "$tree" ]; then
                mv "$tree" "$dir/unpacked"
                [ "$version" = "$want" ] || echo "$pkg: source $version for the installed $want" >&2
                echo "$dir/unpacked"
                return 0
            fi
        fi
        rm -rf "$dir"
    done
    echo "No source of $pkg $upstream on the mirror" >&2
    return 1
}

# Builds one library once: $1 source package, $2 binary package it stands for, $3 the build
# function (called in the source folder with $prefix set). Sets prefix_<name> for the caller.
prefixes=()
build_once() {
    local pkg="$1" bin="$2" fn="$3" version src
    version="$(installed_version "$bin")"
    prefix="$cache/$pkg-${version//:/_}"
    if [ ! -f "$prefix/.built" ]; then
        echo "Building $pkg $version for the browser into $prefix"
        src="$(fetch_source "$pkg" "$version")" || exit 1
        rm -rf "$prefix" "$src/../build"
        mkdir -p "$prefix" "$src/../build"
        # Not part of an || list, so that -e stops the build at its first failing step.
        set +e
        (set -e && cd "$src" && "$fn" "$src" "$src/../build") >"$prefix.log" 2>&1
        local status=$?
        set -e
        if [ $status -ne 0 ]; then
            tail -30 "$prefix.log" >&2
            echo "failed: see $prefix.log" >&2
            exit 1
        fi
        touch "$prefix/.built"
    fi
    prefixes+=("$prefix")
}

cmake_lib() { # source build [cmake options...]
    local src="$1" build="$2"
    shift 2
    emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    cmake --build "$build" -j "$jobs"
    cmake --install "$build"
}

build_zlib() {
    # zlib's CMake file names sources the Debian tree leaves out (win32/): its C files are few.
    local src="$1" build="$2" f
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
        inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$build/$f.o"
    done
    mkdir -p "$prefix/include" "$prefix/lib"
    emar rcs "$prefix/lib/libz.a" "$build"/*.o
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    mkdir -p "$prefix/lib/pkgconfig"
    printf 'prefix=%s\nName: zlib\nDescription: zlib\nVersion: 1\nLibs: -L${prefix}/lib -lz\nCflags: -I${prefix}/include\n' \
        "$prefix" >"$prefix/lib/pkgconfig/zlib.pc"
}
build_freetype() {
    # zlib is the one built above (FreeType's own copy would clash with it at the link).
    cmake_lib "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$zlib_prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$zlib_prefix/include"
}
build_bullet() {
    cmake_lib "$1" "$2" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
}
build_sdl2() {
    # Video, events and timers only: sound goes through the browser's OpenAL, and the page
    # runs on one thread.
    cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
        -DSDL_AUDIO=OFF
}
build_sqlite() {
    # The source tree makes its one-file form (sqlite3.c) with the host's compiler and tclsh.
    local src="$1" build="$2"
    (cd "$build" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c)
    mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
    # No threads in the page; no shared-memory WAL index without mmap of a shared file, so the
    # WAL index lives in the heap (exclusive locking), which the store's WAL mode then uses.
    emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1
    emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
    cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $(cat "$src/VERSION")
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}

build_once zlib zlib1g-dev build_zlib
zlib_prefix="$prefix"
build_once freetype libfreetype-dev build_freetype
build_once bullet libbullet-dev build_bullet
build_once libsdl2 libsdl2-dev build_sdl2
build_once sqlite3 libsqlite3-dev build_sqlite

# --- The generated content, made by the desktop build's tools.
if [ ! -f build/build.ninja ]; then
    cmake --preset default
fi
cmake --build build -j "$jobs" --target generated_sounds generated_sprites generated_meshes

# --- The game.
# pkg-config sees the libraries built above and nothing of the host's. They lie outside
# Emscripten's folder, so find_library looks there too (pkg-config's folders come first).
pkg_path="$(for p in "${prefixes[@]}"; do printf '%s:%s:' "$p/lib/pkgconfig" "$p/share/pkgconfig"; done)"
export PKG_CONFIG_LIBDIR="${pkg_path%:}" PKG_CONFIG_PATH="" EM_PKG_CONFIG_PATH="${pkg_path%:}"
emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH \
    -DWOODCURL_WEB_ZLIB="$zlib_prefix/lib/libz.a" \
    -DWOODCURL_WEB_OUTPUT="$root/build-web" -DWOODCURL_GENERATED_DIR="$root/build/bin/generated" \
    >/dev/null
cmake --build build-web/cmake -j "$jobs"
echo "Built build-web/index.html ($(du -sh build-web --exclude=cmake --exclude=test | cut -f1))"
