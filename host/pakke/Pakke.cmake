# The Debian package of the desktop program (`cpack -G DEB`, scripts/package): the program with
# its embedded interface, a desktop entry and the icon in the hicolor theme. The program goes to
# /usr/lib/brakvo so the assistant connector can sit beside it; /usr/bin/brakvo points there.
find_program(BRAKVO_RSVG rsvg-convert REQUIRED)

set(BRAKVO_IKONSTORRELSER 16 24 32 48 64 128 256 512)
set(BRAKVO_IKONKILDE "${CMAKE_CURRENT_SOURCE_DIR}/pakke/brakvo.svg")
set(BRAKVO_IKONMAPPE "${CMAKE_CURRENT_BINARY_DIR}/ikon")
set(BRAKVO_IKONER "")
foreach(n ${BRAKVO_IKONSTORRELSER})
  set(png "${BRAKVO_IKONMAPPE}/hicolor/${n}x${n}/apps/brakvo.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${BRAKVO_IKONMAPPE}/hicolor/${n}x${n}/apps"
    COMMAND "${BRAKVO_RSVG}" -w ${n} -h ${n} -o "${png}" "${BRAKVO_IKONKILDE}"
    DEPENDS "${BRAKVO_IKONKILDE}"
    VERBATIM)
  list(APPEND BRAKVO_IKONER "${png}")
  install(FILES "${png}" DESTINATION "share/icons/hicolor/${n}x${n}/apps")
endforeach()
install(FILES "${BRAKVO_IKONKILDE}" DESTINATION share/icons/hicolor/scalable/apps)

# The window's own icon is the same set, compiled into the window's library.
qt_add_resources(brakvo_vindu brakvo_ikon PREFIX "/ikon" BASE "${BRAKVO_IKONMAPPE}" FILES ${BRAKVO_IKONER})

configure_file(pakke/brakvo.desktop.in "${CMAKE_CURRENT_BINARY_DIR}/${BRAKVO_IDENTIFIER}.desktop" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${BRAKVO_IDENTIFIER}.desktop" DESTINATION share/applications)

install(TARGETS brakvo RUNTIME DESTINATION lib/brakvo)
install(TARGETS brakvo_vindu LIBRARY DESTINATION lib/brakvo)
file(CREATE_LINK ../lib/brakvo/brakvo "${CMAKE_CURRENT_BINARY_DIR}/brakvo-lenke" SYMBOLIC)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/brakvo-lenke" DESTINATION bin RENAME brakvo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brakvo)
set(CPACK_PACKAGE_VERSION "${BRAKVO_VERSION}")
set(CPACK_PACKAGE_VENDOR "${BRAKVO_COMPANY}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bokføring, fakturering og skatt for enkeltpersonforetak")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRAKVO_COMPANY} <post@brakvo.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Libraries by dpkg-shlibdeps (the web engine's own entry brings its helper process); what the
# program runs rather than links is named here: the desktop's mail and opener commands, and the
# language data the receipt reader's OCR loads, and Qt's Norwegian texts the window's dialogs load.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, tesseract-ocr-nor, tesseract-ocr-eng, qt6-translations-l10n")
include(CPack)
