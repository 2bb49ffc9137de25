# Builds the Debian package with cpack and checks what it depends on: the shared libraries the
# program links, each with its least version (dpkg-shlibdeps), and every font package that the
# play setup installs (scripts/install-deps.sh), so that the installed game draws as the played.
# Run as: cmake -DBUILD_DIR=... -DOUT_DIR=... -DCPACK=... -DDPKG_DEB=... -DDEPS_SCRIPT=... -P this
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${result}\n${output}")
endif()
file(GLOB debs ${OUT_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, not one: ${debs}")
endif()
execute_process(COMMAND ${DPKG_DEB} --field ${debs} Depends OUTPUT_VARIABLE depends
                RESULT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read ${debs}")
endif()
string(REPLACE ", " ";" depends_list "${depends}")

set(problems)
foreach(library libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6)
    string(REPLACE "+" "\\+" pattern "${library}")
    if(NOT depends MATCHES "(^|, )${pattern} \\(>= [^)]+\\)")
        list(APPEND problems "no versioned dependency on ${library} (is dpkg-dev installed?)")
    endif()
endforeach()

file(STRINGS ${DEPS_SCRIPT} font_lines REGEX "^ +fonts-[a-z0-9.+-]+$")
if(NOT font_lines)
    message(FATAL_ERROR "no font package found in ${DEPS_SCRIPT}")
endif()
foreach(line IN LISTS font_lines)
    string(STRIP "${line}" font)
    if(NOT font IN_LIST depends_list)
        list(APPEND problems "no dependency on ${font}")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Depends: ${depends}\n  ${text}")
endif()
message(STATUS "Depends: ${depends}")
