# System libraries, all from Debian packages (scripts/setup installs them; scripts/web builds the
# runtime ones from Debian's sources for the browser).
#
# Two groups: what the game runs on (the library and its hosts) and what only the content tools,
# the tests and the benchmarks use. With the asset build, the tests and the benchmarks off, configure
# asks for the first group alone: that is the build a port (browser, Android) makes.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# --- What the game runs on ---
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)

# OpenGL ES 2 and EGL: Mesa's on the desktop; the browser's WebGL is emscripten's own library.
add_library(gs_gl INTERFACE)
if(EMSCRIPTEN)
  target_link_options(gs_gl INTERFACE -sMAX_WEBGL_VERSION=1)
else()
  pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
  target_link_libraries(gs_gl INTERFACE PkgConfig::GLES2 PkgConfig::EGL)
  # libcurl is opened at the first request (HttpClient), so only its headers are needed.
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
endif()

# The JNI helper needs only <jni.h>: the VM is handed over at run time, never linked. A JDK has
# the header, and so has Debian's android-libnativehelper-dev (the one an Android build uses), so
# a runtime build needs no JDK.
# FindJNI only looks in a few fixed places; point it at the JDK that owns the javac on PATH so
# Debian's /usr/lib/jvm/java-17-openjdk-amd64 (or any other) is found without JAVA_HOME set.
if(NOT EMSCRIPTEN AND NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(GS_JAVAC_EXECUTABLE javac)
  if(GS_JAVAC_EXECUTABLE)
    file(REAL_PATH ${GS_JAVAC_EXECUTABLE} _gs_javac)
    cmake_path(GET _gs_javac PARENT_PATH _gs_java_bin)
    cmake_path(GET _gs_java_bin PARENT_PATH JAVA_HOME)
  endif()
endif()
if(NOT EMSCRIPTEN)
  find_package(JNI COMPONENTS JVM)
endif()
add_library(gs_jni_headers INTERFACE)
if(TARGET JNI::JNI)
  target_link_libraries(gs_jni_headers INTERFACE JNI::JNI)
else()
  find_path(GS_JNI_INCLUDE_DIR jni.h PATH_SUFFIXES android/nativehelper)
  if(NOT GS_JNI_INCLUDE_DIR)
    message(FATAL_ERROR "jni.h not found: install android-libnativehelper-dev or a JDK, or set GS_JNI_INCLUDE_DIR")
  endif()
  target_include_directories(gs_jni_headers SYSTEM INTERFACE ${GS_JNI_INCLUDE_DIR})
endif()

# --- What only the content tools, the tests and the benchmarks use ---
if(GS_BUILD_ASSETS OR GS_BUILD_TESTS OR GS_BUILD_BENCH)
  find_package(GTest)
  find_package(benchmark)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
  pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile)
  find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
endif()
