# What an installation holds besides the program, and the Debian package that
# scripts/package builds from it with CPack:
#   /usr/bin/trelvan-control, trelvan-control-desktop (the desktop entry's start)
#   /usr/share/applications/trelvan-control.desktop, the icon
#   /usr/share/metainfo/org.example.trelvan_control.metainfo.xml   what software centres show
#   /usr/share/trelvan-control/demo-show/   the template of the user's first show folder
#   /usr/share/man/man1/trelvan-control.1.gz
#   /usr/lib/systemd/user/trelvan-control.service, trelvan-control-stopped.service
#   /usr/share/doc/trelvan-control/         guide, copyright, changelog

set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(package_docdir ${CMAKE_INSTALL_DATADIR}/doc/trelvan-control)

# Compressed without a time stamp, so the package is the same on every build.
set(packed_files)
foreach(pair "trelvan-control.1;trelvan-control.1.gz"
             "trelvan-control-desktop.1;trelvan-control-desktop.1.gz" "changelog;changelog.gz")
    list(GET pair 0 source)
    list(GET pair 1 packed)
    add_custom_command(
        OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${packed}
        COMMAND sh -c "gzip -9nc '${packaging}/${source}' > '${CMAKE_CURRENT_BINARY_DIR}/${packed}'"
        DEPENDS ${packaging}/${source}
        VERBATIM)
    list(APPEND packed_files ${CMAKE_CURRENT_BINARY_DIR}/${packed})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${packed_files})

install(FILES packaging/trelvan-control.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The desktop entry's start: through the user unit where the session has a
# service manager, else directly.
install(PROGRAMS packaging/trelvan-control-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})
# The user units name the installed program: where the prefix of the
# installation (the package's /usr) puts it, not where the build tree was
# configured to.
set(trelvan_units trelvan-control.service trelvan-control-stopped.service)
foreach(unit IN LISTS trelvan_units)
    configure_file(packaging/${unit}.in ${CMAKE_CURRENT_BINARY_DIR}/${unit} @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${unit} DESTINATION lib/systemd/user)
endforeach()
install(CODE "set(trelvan_units \"${trelvan_units}\")")
install(CODE "set(trelvan_configured_bindir \"${CMAKE_INSTALL_FULL_BINDIR}\")")
install(CODE "set(trelvan_bindir \"${CMAKE_INSTALL_BINDIR}\")")
install(CODE [[
    foreach(unit IN LISTS trelvan_units)
        set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/systemd/user/${unit}")
        file(READ "${file}" text)
        string(REPLACE "${trelvan_configured_bindir}/" "${CMAKE_INSTALL_PREFIX}/${trelvan_bindir}/"
               text "${text}")
        file(WRITE "${file}" "${text}")
    endforeach()
]])
install(FILES packaging/org.example.trelvan_control.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/trelvan-control.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/trelvan-control-desktop.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/trelvan-control.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES docs/Bedienung.md packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${package_docdir})
# The demo as generated, without working copies a run on it may have left.
if(TRELVAN_BUILD_DEMO AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/demo/CMakeLists.txt)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/demo-show
            DESTINATION ${CMAKE_INSTALL_DATADIR}/trelvan-control
            PATTERN "xc?.mp3" EXCLUDE
            PATTERN "temp.mp3" EXCLUDE
            PATTERN "lautheit.cache" EXCLUDE
            PATTERN ".*" EXCLUDE)
    # The demo's settings and lists name the files of the folder it was made
    # in, a folder of the build machine. Installed, they name the installed
    # demo instead; the first start points them at the operator's copy.
    install(CODE "set(trelvan_demo_built \"${CMAKE_BINARY_DIR}/demo-show/\")")
    install(CODE "set(trelvan_demo_share \"${CMAKE_INSTALL_DATADIR}/trelvan-control/demo-show/\")")
    install(CODE [[
        set(installed "${CMAKE_INSTALL_PREFIX}/${trelvan_demo_share}")
        file(GLOB files "$ENV{DESTDIR}${installed}*.INI" "$ENV{DESTDIR}${installed}*.ls"
                        "$ENV{DESTDIR}${installed}*.lst")
        foreach(file IN LISTS files)
            file(READ "${file}" text)
            string(REPLACE "${trelvan_demo_built}" "${installed}" text "${text}")
            file(WRITE "${file}" "${text}")
        endforeach()
    ]])
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvan-control)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trelvan-Control")
set(CPACK_PACKAGE_CONTACT "Trelvan-Control <trelvan-control@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arena control for horse-riding shows")
# CPack writes an apostrophe of this file as "&apos;": the text has none.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${packaging}/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/trelvan-control")
# The libraries the program links come from dpkg-shlibdeps; what it loads at
# run time is named here: the X11 platform plugin, the players' elements
# (MP3 and WAV) and a sound output.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio | gstreamer1.0-alsa")
# M4A songs need the libav plugins for their AAC decoder; everything else plays without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, gstreamer1.0-libav")
include(CPack)
