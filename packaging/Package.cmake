# The Debian package: `cpack -G DEB` in the build folder, or scripts/package-test, which also
# installs it and starts every program from it.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME namescore)
set(CPACK_PACKAGE_CONTACT "namescore developers <namescore@packages.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Seven small desktop programs that show a score for a Chinese name")
# The summary is the synopsis; this follows it as the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "namescore-a to namescore-g are builds of one application.
Type a Chinese personal name followed by its gender character (张三男)
and press 在线查询: a new row in the result list shows a few status
texts, then a score from 70 to 100 with the comment and colour of its
band. A panel beside the list changes the banner texts, the pause and
the colours. namescore-c, -d and -e play a typing sound.
Nothing is sent anywhere and nothing is saved.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the Qt libraries the programs link. SDL_mixer (and SDL with it) is
# loaded at the first sound, so it is named here; so are the fonts the windows ask for, whose
# stand-ins the programs map to Noto CJK and AR PL UKai.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-arphic-ukai, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# Debian keeps a package's history, compressed, among its documents.
find_program(NAMESCORE_GZIP gzip REQUIRED)
set(changelog "${CMAKE_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${changelog}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging"
    COMMAND "${NAMESCORE_GZIP}" -9nc "${CMAKE_CURRENT_LIST_DIR}/changelog" > "${changelog}"
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/changelog"
    COMMENT "Compressing the package's changelog")
add_custom_target(namescore_changelog ALL DEPENDS "${changelog}")
install(FILES "${changelog}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

include(CPack)
