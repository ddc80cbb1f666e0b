# The documentation that is installed with the programs, and the Debian
# package (`make package`), built to Debian's own rules so that lintian passes.

# Manual pages and the changelog as Debian ships them: gzip -9 -n, without a
# name or time stamp, so the same sources always give the same package.
file(GLOB rfcalc_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
set(rfcalc_compressed)
foreach(source ${rfcalc_pages} ${CMAKE_CURRENT_LIST_DIR}/changelog)
  get_filename_component(name ${source} NAME)
  set(out ${PROJECT_BINARY_DIR}/doc/${name}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
                     COMMAND gzip -9 -n -c ${source} > ${out}
                     DEPENDS ${source} VERBATIM)
  list(APPEND rfcalc_compressed ${out})
  if(source MATCHES "\\.1$")
    install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endforeach()
add_custom_target(docs ALL DEPENDS ${rfcalc_compressed})
add_dependencies(installed docs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME rfcalc)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rfcalc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "rfcalc developers <rfcalc@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "RF design calculators for the text console")
# One line per line of the extended description; CPack indents each by one.
set(CPACK_PACKAGE_DESCRIPTION "Seven full-screen 80x25 calculators for radio amateurs and RF engineers:
long Yagi antennas, inductance, broadband pi matching, coils and helices,
Pi and Pi-L cells, Pi networks and VHF amplifier matching, with a launcher.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The programs are linked whole; only the print helper loads shared
# libraries, so the package's libc6 version is the helper's (found when the
# package is made, see package_config.cmake) and libcups2 is recommended.
set(CPACK_RFCALC_HELPER "")
if(TARGET rfcalc-print)
  set(CPACK_RFCALC_HELPER ${PROJECT_BINARY_DIR}/bin/rfcalc-print)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcups2")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_config.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_fix.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
