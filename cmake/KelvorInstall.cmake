# The installed layout: programs in bin/, the rules library in lib/, what the app ships in
# share/kelvor/ (the assets and the rules scripts under Lua/), with a desktop entry and the icon
# the build draws. Every program finds the rest relative to its own executable, so the tree runs
# from wherever it is copied; CPack makes a Debian package of it.
include(GNUInstallDirs)
foreach(program IN ITEMS kelvor botmatch kelvor-server)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()
if(TARGET KelvorLib)
  install(TARGETS KelvorLib LIBRARY DESTINATION lib)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/kelvor PATTERN "kelvor.desktop" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/kelvorlib/scripts/ DESTINATION share/kelvor/Lua)
install(FILES ${CMAKE_SOURCE_DIR}/assets/kelvor.desktop DESTINATION share/applications)
if(TARGET kelvor_icon)
  install(FILES ${CMAKE_BINARY_DIR}/share/icons/hicolor/256x256/apps/kelvor.png DESTINATION share/icons/hicolor/256x256/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvor)
set(CPACK_PACKAGE_VERSION 1.4.2)
set(CPACK_PACKAGE_CONTACT "The Kelvor team <kelvor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cold War card game for two players, against the computer or online")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are found at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
