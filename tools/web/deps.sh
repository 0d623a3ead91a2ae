# The libraries the game runs on, built for the browser from Debian's source packages (sourced
# by scripts/web). Every library is a static archive under $WEB_DEPS with a pkg-config file, so the
# game's own CMake finds them exactly as it finds Debian's on the desktop.
#
# Each recipe builds one source package. A library is rebuilt only when its Debian version or its
# recipe changes (a stamp under $WEB_DEPS/stamps records both).

# Source package name, then what the game needs of it, in build order (a library after the ones
# it uses).
WEB_SOURCE_PACKAGES=(zlib libdeflate libspng libpng1.6 libjpeg-turbo pugixml sqlite3 libzip freetype
                     libsdl2 libsdl2-mixer libsdl2-ttf)

# apt in a folder of its own: the machine's sources (which may have no deb-src lines) stay untouched.
# web_apt apt-get|apt-cache ARGS...
web_apt() {
  local dir=$WEB_DEPS/apt tool=$1 && shift
  "$tool" -q -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Debug::NoLocking=1 \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

web_apt_update() {
  local dir=$WEB_DEPS/apt suite
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/sources.list"
  for suite in "debian bookworm" "debian bookworm-updates" "debian-security bookworm-security"; do
    set -- $suite
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/$1 $2 main" >>"$dir/sources.list"
  done
  web_apt apt-get update >/dev/null
}

# The version apt would fetch of a source package.
web_source_version() {
  web_apt apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# Downloads and unpacks (with Debian's patches) a source package; prints the folder.
web_fetch_source() {
  local package=$1 version=$2 dir=$WEB_DEPS/src/$1
  if [ ! -f "$dir/.unpacked-$version" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && web_apt apt-get source --download-only "$package=$version" >/dev/null 2>&1 &&
       dpkg-source -q --no-check -x --skip-debianization ./*.dsc tree >/dev/null)
    touch "$dir/.unpacked-$version"
  fi
  echo "$dir/tree"
}

# pkg-config files name the prefix relative to themselves, so that the libraries work from any clone
# (the cache below moves them between clones).
WEB_DEPS_PREFIX='${pcfiledir}/../..'

# Writes a pkg-config file for a library built without its own build system.
web_pc() {
  local name=$1 version=$2 libs=$3 requires=${4:-}
  mkdir -p "$WEB_DEPS/lib/pkgconfig"
  cat >"$WEB_DEPS/lib/pkgconfig/$name.pc" <<PC
prefix=$WEB_DEPS_PREFIX
Name: $name
Description: $name for the browser build
Version: $version
Requires: $requires
Libs: -L\${prefix}/lib $libs
Cflags: -I\${prefix}/include
PC
}

# Compiles the given sources (C or C++) into lib$1.a under the prefix.
web_archive() {
  local name=$1 && shift
  local objects=$WEB_DEPS/obj/$name && rm -rf "$objects" && mkdir -p "$objects"
  local source i=0
  for source in "$@"; do
    i=$((i + 1))
    echo "$source $objects/$i-$(basename "$source").o"
  done | xargs -P "$WEB_JOBS" -n 2 sh -c 'case "$0" in *.cpp) c=em++ ;; *) c=emcc ;; esac; $c $WEB_DEP_CFLAGS -c "$0" -o "$1"'
  emar rcs "$WEB_DEPS/lib/lib$name.a" "$objects"/*.o
}

web_cmake() {
  local source=$1 && shift
  local build=$WEB_DEPS/build/$(basename "$(dirname "$source")")
  rm -rf "$build" && mkdir -p "$build"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WEB_TOOLCHAIN" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$WEB_DEPS" -DCMAKE_PREFIX_PATH="$WEB_DEPS" -DCMAKE_FIND_ROOT_PATH="$WEB_DEPS" \
    -DCMAKE_C_FLAGS="$WEB_DEP_CFLAGS" -DCMAKE_CXX_FLAGS="$WEB_DEP_CFLAGS" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  cmake --build "$build" -j "$WEB_JOBS" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1
}

# --- One recipe per source package; $1 is its unpacked tree, $2 its upstream version. ---

web_build_zlib() {
  (cd "$1" && cp zconf.h.in zconf.h 2>/dev/null || true)
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -DHAVE_UNISTD_H -DHAVE_STDARG_H" web_archive z \
    "$1"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$1"/zlib.h "$1"/zconf.h "$WEB_DEPS/include/"
  web_pc zlib "$2" -lz
}

web_build_libdeflate() {
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -I$1" web_archive deflate "$1"/lib/*.c
  cp "$1"/libdeflate.h "$WEB_DEPS/include/"
  web_pc libdeflate "$2" -ldeflate
}

web_build_libspng() {
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -I$WEB_DEPS/include -DSPNG_DISABLE_OPT" web_archive spng "$1"/spng/spng.c
  cp "$1"/spng/spng.h "$WEB_DEPS/include/"
  web_pc spng "$2" -lspng zlib
}

web_build_libpng1.6() {
  cp "$1"/scripts/pnglibconf.h.prebuilt "$1"/pnglibconf.h
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -I$WEB_DEPS/include -DPNG_ARM_NEON_OPT=0" web_archive png16 \
    "$1"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  cp "$1"/png.h "$1"/pngconf.h "$1"/pnglibconf.h "$WEB_DEPS/include/"
  web_pc libpng "$2" -lpng16 zlib
}

# CMake's check_type_size reads the sizes out of the program it compiles, which comes back empty
# for wasm under this emscripten: the libraries that ask get wasm32's answers up front.
# web_type_sizes VAR=SIZE... prints the cache entries (SIZE 0: the type does not exist).
web_type_sizes() {
  local entry
  for entry in "$@"; do
    if [ "${entry#*=}" = 0 ]; then
      echo "-DHAVE_${entry%%=*}=FALSE"
    else
      echo "-DHAVE_${entry%%=*}=TRUE" "-D$entry"
    fi
  done
}

web_build_libjpeg-turbo() {
  web_cmake "$1" $(web_type_sizes SIZE_T=4 UNSIGNED_LONG=4) -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DCMAKE_INSTALL_LIBDIR="$WEB_DEPS/lib" -DCMAKE_INSTALL_INCLUDEDIR="$WEB_DEPS/include"
}

web_build_pugixml() {
  web_archive pugixml "$1"/src/pugixml.cpp
  cp "$1"/src/pugixml.hpp "$1"/src/pugiconfig.hpp "$WEB_DEPS/include/"
  web_pc pugixml "$2" -lpugixml
}

# Debian ships SQLite's full tree: its one-file amalgamation is generated with the host's compiler
# and tclsh first. One writer in one tab: no threads, and WAL keeps its index in the heap
# (exclusive locking) because the page's file system has no shared memory.
web_build_sqlite3() {
  local native=$WEB_DEPS/build/sqlite3-native
  if [ ! -f "$native/sqlite3.c" ]; then
    rm -rf "$native" && mkdir -p "$native"
    (cd "$native" && "$1"/configure >/dev/null && make -j "$WEB_JOBS" sqlite3.c >/dev/null)
  fi
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1" \
    web_archive sqlite3 "$native/sqlite3.c"
  cp "$native"/sqlite3.h "$native"/sqlite3ext.h "$WEB_DEPS/include/"
  web_pc sqlite3 "$2" -lsqlite3
}

web_build_libzip() {
  web_cmake "$1" $(web_type_sizes __INT8_LIBZIP=0 INT8_T_LIBZIP=1 UINT8_T_LIBZIP=1 __INT16_LIBZIP=0 \
    INT16_T_LIBZIP=2 UINT16_T_LIBZIP=2 __INT32_LIBZIP=0 INT32_T_LIBZIP=4 UINT32_T_LIBZIP=4 __INT64_LIBZIP=0 \
    INT64_T_LIBZIP=8 UINT64_T_LIBZIP=8 SHORT_LIBZIP=2 INT_LIBZIP=4 LONG_LIBZIP=4 LONG_LONG_LIBZIP=8 \
    SIZEOF_OFF_T=8 SIZEOF_SIZE_T=4) \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DZLIB_INCLUDE_DIR="$WEB_DEPS/include" -DZLIB_LIBRARY="$WEB_DEPS/lib/libz.a" \
    -DCMAKE_INSTALL_LIBDIR=lib
}

web_build_freetype() {
  web_cmake "$1" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$WEB_DEPS/include" -DZLIB_LIBRARY="$WEB_DEPS/lib/libz.a" \
    -DCMAKE_INSTALL_LIBDIR=lib
}

# SDL and its two companions are compiled straight too: SDL carries its emscripten configuration
# (SDL_config_emscripten.h: no threads, WebGL, WebAudio), and its CMake would spend minutes asking
# emscripten hundreds of questions whose answers that header already has. The generic sources of
# every subsystem compile, with the emscripten backends (and the dummy ones its configuration names).
web_build_libsdl2() {
  local src=$1/src parts=() part
  for part in atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render \
    sensor stdlib thread timer video audio/emscripten audio/disk audio/dummy video/emscripten video/dummy video/yuv2rgb \
    render/software render/opengles2 joystick/emscripten joystick/virtual haptic/dummy sensor/dummy \
    power/emscripten filesystem/emscripten timer/unix thread/generic loadso/dlopen locale/emscripten \
    misc/emscripten; do
    parts+=("$src/$part"/*.c)
  done
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -w -I$1/include" web_archive SDL2 "$src"/*.c "${parts[@]}"
  mkdir -p "$WEB_DEPS/include/SDL2"
  cp "$1"/include/*.h "$WEB_DEPS/include/SDL2/"
  web_pc sdl2 "$2" -lSDL2
  sed -i 's|^Cflags: .*|Cflags: -I${prefix}/include/SDL2 -I${prefix}/include|' "$WEB_DEPS/lib/pkgconfig/sdl2.pc"
}

# Ogg Vorbis and MP3 through the decoders SDL_mixer carries (stb_vorbis, dr_mp3): no further
# libraries. The other formats' sources compile to nothing without their switches.
web_build_libsdl2-mixer() {
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -w -I$WEB_DEPS/include/SDL2 -I$1/include -I$1/src -I$1/src/codecs \
    -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB -DMUSIC_MP3_DRMP3" \
    web_archive SDL2_mixer "$1"/src/*.c "$1"/src/codecs/*.c
  cp "$1"/include/SDL_mixer.h "$WEB_DEPS/include/SDL2/"
  web_pc SDL2_mixer "$2" -lSDL2_mixer sdl2
}

web_build_libsdl2-ttf() {
  WEB_DEP_CFLAGS="$WEB_DEP_CFLAGS -w -I$WEB_DEPS/include/SDL2 -I$WEB_DEPS/include/freetype2 -DTTF_USE_HARFBUZZ=0" \
    web_archive SDL2_ttf "$1"/SDL_ttf.c
  cp "$1"/SDL_ttf.h "$WEB_DEPS/include/SDL2/"
  web_pc SDL2_ttf "$2" -lSDL2_ttf "sdl2 freetype2"
}

# The stamp a library's build leaves: its Debian version and its recipe.
web_stamp() {
  local recipe
  recipe=$( (declare -f "web_build_$1"; echo "$WEB_DEP_CFLAGS") | sha256sum | cut -c1-16)
  echo "$2 $recipe"
}

# Built libraries are also kept outside the build tree, in a cache shared by every clone on the
# machine ($GS_WEB_DEPS_CACHE, default ~/.cache/gleamseeker/web-deps), one archive per set of
# stamps (and emscripten's version): a fresh clone unpacks them in seconds instead of building.
web_cache_file() {
  local dir=${GS_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gleamseeker/web-deps}
  echo "$dir/$( (emcc --version | head -1; printf '%s\n' "$@") | sha256sum | cut -c1-16).tar"
}

web_build_deps() {
  mkdir -p "$WEB_DEPS/include" "$WEB_DEPS/lib/pkgconfig" "$WEB_DEPS/stamps"
  web_apt_update
  local package version tree upstream stamps=() built=0
  declare -A stamp
  for package in "${WEB_SOURCE_PACKAGES[@]}"; do
    version=$(web_source_version "$package")
    [ -n "$version" ] || { echo "web: no Debian source package $package" >&2; return 1; }
    stamp[$package]=$(web_stamp "$package" "$version")
    stamps+=("$package ${stamp[$package]}")
  done
  local cache
  cache=$(web_cache_file "${stamps[@]}")
  for package in "${WEB_SOURCE_PACKAGES[@]}"; do
    if [ "$(cat "$WEB_DEPS/stamps/$package" 2>/dev/null)" = "${stamp[$package]}" ]; then continue; fi
    if [ -f "$cache" ] && tar -xf "$cache" -C "$WEB_DEPS" 2>/dev/null; then
      echo "web: the libraries from $cache"
      [ "$(cat "$WEB_DEPS/stamps/$package" 2>/dev/null)" = "${stamp[$package]}" ] && continue
    fi
    version=${stamp[$package]% *}
    echo "web: building $package $version for the browser"
    tree=$(web_fetch_source "$package" "$version")
    upstream=${version#*:} && upstream=${upstream%%-*} && upstream=${upstream%%+*}
    "web_build_$package" "$tree" "$upstream"
    echo "${stamp[$package]}" >"$WEB_DEPS/stamps/$package"
    built=1
  done
  sed -i "s|$WEB_DEPS|$WEB_DEPS_PREFIX|g" "$WEB_DEPS"/lib/pkgconfig/*.pc
  # A written archive is renamed into place whole, so a clone reading it meanwhile sees all or none.
  if [ "$built" = 1 ] || [ ! -f "$cache" ]; then
    mkdir -p "$(dirname "$cache")"
    tar -cf "$cache.$$" -C "$WEB_DEPS" lib include stamps 2>/dev/null && mv -f "$cache.$$" "$cache" ||
      { rm -f "$cache.$$"; echo "web: cannot keep the libraries in $cache (they are rebuilt next time)"; }
  fi
  # Headers only, the same for every target, from Debian's packages: the JNI types of the host bridge
  # (no Java VM runs in a page: every bridge call takes its default) and RapidJSON.
  # (-u: an unchanged header keeps its time, so the game does not rebuild.)
  cp -u /usr/include/android/nativehelper/jni.h "$WEB_DEPS/include/"
  cp -ru /usr/include/rapidjson "$WEB_DEPS/include/"
}
