# Debian's JUCE uses the system's libpng, libjpeg and zlib instead of its
# bundled copies; for Windows they come from scripts/build-windows.sh.
set(NUVELA_WINDOWS_DEPS "" CACHE PATH "Prefix holding libpng and libjpeg built for Windows")
if(NOT EXISTS "${NUVELA_WINDOWS_DEPS}/lib/libpng16.a")
    message(FATAL_ERROR "NUVELA_WINDOWS_DEPS must point at the prefix made by scripts/build-windows.sh")
endif()

function(nuvela_link_windows_image_libraries target)
    target_include_directories(${target} PRIVATE
        ${PROJECT_SOURCE_DIR}/cmake/mingw-include ${NUVELA_WINDOWS_DEPS}/include)
    target_link_libraries(${target} PRIVATE
        ${NUVELA_WINDOWS_DEPS}/lib/libpng16.a ${NUVELA_WINDOWS_DEPS}/lib/libjpeg.a z)
endfunction()
