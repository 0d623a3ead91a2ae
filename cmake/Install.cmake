# What `cmake --install build --prefix P` puts where:
#   P/bin/gleamseeker, P/bin/gleamseeker-sim (and P/bin/gleamseeker-level when it is built)
#   P/lib/libgleamseeker.so
#   P/share/gleamseeker/assets/...          the generated asset tree, found by the programs
# The programs find the library through a run path relative to themselves ($ORIGIN/../lib) and
# the assets at ../share/gleamseeker/assets, so an installed tree works wherever it is put and
# with the build tree gone. The build tree keeps its own absolute run paths.
set(GS_INSTALL_BINDIR bin)
set(GS_INSTALL_LIBDIR lib)
set(GS_INSTALL_DATADIR share)

install(TARGETS gleamseeker LIBRARY DESTINATION ${GS_INSTALL_LIBDIR})

foreach(program gleamseeker-desktop gleamseeker-sim gleamseeker-level)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${GS_INSTALL_LIBDIR}")
    install(TARGETS ${program} RUNTIME DESTINATION ${GS_INSTALL_BINDIR})
  endif()
endforeach()

# The tree as the asset build left it, without its build stamps (dot files, which the asset
# list leaves out too).
if(DEFINED GS_ASSET_DIR)
  install(DIRECTORY ${GS_ASSET_DIR}/ DESTINATION ${GS_INSTALL_DATADIR}/gleamseeker/assets
    REGEX "/\\.[^/]*$" EXCLUDE)
endif()
