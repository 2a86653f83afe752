# Third-party libraries. tools/packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)
pkg_check_modules(ENGINE_LIBS REQUIRED IMPORTED_TARGET
    fmt sdl2 SDL2_image glesv2 freetype2 harfbuzz yaml-0.1 libcurl libcrypto zlib icu-uc icu-i18n
    gumbo pugixml libpcre2-8)
# Feature macros that the sound library passes on would clash with the precompiled header.
set_target_properties(PkgConfig::ENGINE_LIBS PROPERTIES INTERFACE_COMPILE_OPTIONS "")
# The engine opens the sound library itself when a device opens, and needs only its header, which lies beside the
# window library's; the sound tests listen to its output through it.
pkg_check_modules(SOUND_LIBS REQUIRED IMPORTED_TARGET SDL2_mixer)
set_target_properties(PkgConfig::SOUND_LIBS PROPERTIES INTERFACE_COMPILE_OPTIONS "")
pkg_check_modules(SERVER_LIBS REQUIRED IMPORTED_TARGET cpp-httplib sqlite3)
pkg_check_modules(TEST_LIBS IMPORTED_TARGET gtest gmock)
pkg_check_modules(BENCH_LIBS IMPORTED_TARGET benchmark)
