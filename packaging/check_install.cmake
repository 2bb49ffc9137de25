# Installs the build into a scratch prefix and checks the files a desktop needs, icons by size.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DMANDIR=share/man -DAPP_ID=...
#         -DICON_SIZES=16;22;... -P this file
# SPDX-FileCopyrightText: 2026 The Пультократ developers
# SPDX-License-Identifier: GPL-3.0-or-later
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    ${BINDIR}/pultokrat
    ${MANDIR}/man6/pultokrat.6
    share/applications/pultokrat.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/pultokrat.svg)
foreach(side IN LISTS ICON_SIZES)
    list(APPEND expected share/icons/hicolor/${side}x${side}/apps/pultokrat.png)
endforeach()

set(problems)
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        list(APPEND problems "missing ${path}")
    endif()
endforeach()
if(EXISTS ${PREFIX}/${BINDIR}/pultokrat AND NOT IS_DIRECTORY ${PREFIX}/${BINDIR}/pultokrat)
    file(READ ${PREFIX}/${BINDIR}/pultokrat magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        list(APPEND problems "${BINDIR}/pultokrat is not a program")
    endif()
endif()

# A PNG starts with an 8-byte signature and the IHDR chunk: width and height, 4 bytes each,
# at offsets 16 and 20.
foreach(side IN LISTS ICON_SIZES)
    set(png ${PREFIX}/share/icons/hicolor/${side}x${side}/apps/pultokrat.png)
    if(NOT EXISTS ${png})
        continue()
    endif()
    file(READ ${png} signature LIMIT 8 HEX)
    file(READ ${png} width OFFSET 16 LIMIT 4 HEX)
    file(READ ${png} height OFFSET 20 LIMIT 4 HEX)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        list(APPEND problems "${side}x${side} icon is not a PNG")
    elseif(NOT width EQUAL side OR NOT height EQUAL side)
        list(APPEND problems "${side}x${side} icon is ${width} x ${height}")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "installation incomplete:\n  ${text}")
endif()
message(STATUS "installed in place: ${expected}")
