# Builds for the browser with the Emscripten found on PATH (Debian's package
# by default): its own CMake toolchain file, found beside emcc rather than
# named by its path. The compiler's JavaScript optimiser loads Node.js
# modules (acorn, terser) that Debian keeps in /usr/share/nodejs, where a
# node of its own does not look: the project starts every compile and link
# with NODE_PATH set to where they are (CMakeLists.txt), so a plain
# `cmake --build` works too.
find_program(TAVRINO_EMCC emcc REQUIRED DOC "Emscripten's compiler driver")
get_filename_component(tavrino_emcc_real "${TAVRINO_EMCC}" REALPATH)
get_filename_component(tavrino_emscripten_root "${tavrino_emcc_real}" DIRECTORY)
include("${tavrino_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
