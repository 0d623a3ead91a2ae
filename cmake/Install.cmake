# What `cmake --install build --prefix P` puts where:
#   P/bin/gleamseeker, P/bin/gleamseeker-sim (and P/bin/gleamseeker-level when it is built)
#   P/lib/libgleamseeker.so
#   P/share/gleamseeker/assets/...          the generated asset tree, found by the programs
# The programs find the library through a run path relative to themselves ($ORIGIN/../lib) and
# the assets at ../share/gleamseeker/assets, so an installed tree works wherever it is put and
# with the build tree gone. The build tree keeps its own absolute run paths.
#
# GS_DEBIAN_LAYOUT (scripts/package sets it for the .deb) follows Debian's policy instead: games
# in P/games and the library, private to them, in P/lib/games/gleamseeker, out of the loader's
# search path (and of what its cache is rebuilt for); the run path follows.
option(GS_DEBIAN_LAYOUT "Install games into games/ and the library into lib/games/gleamseeker/" OFF)
if(GS_DEBIAN_LAYOUT)
  set(GS_INSTALL_BINDIR games)
  set(GS_INSTALL_LIBDIR lib/games/gleamseeker)
else()
  set(GS_INSTALL_BINDIR bin)
  set(GS_INSTALL_LIBDIR lib)
endif()
set(GS_INSTALL_DATADIR share)

install(TARGETS gleamseeker LIBRARY DESTINATION ${GS_INSTALL_LIBDIR})

set(installed_binaries ${GS_INSTALL_LIBDIR}/libgleamseeker.so)
foreach(program gleamseeker-desktop gleamseeker-sim gleamseeker-level)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${GS_INSTALL_LIBDIR}")
    install(TARGETS ${program} RUNTIME DESTINATION ${GS_INSTALL_BINDIR})
    list(APPEND installed_binaries ${GS_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>)
  endif()
endforeach()

# A stripped install (cpack strips) also drops the compilers' .comment notes, as Debian's own
# packaging tools do; the build id stays.
if(CMAKE_OBJCOPY)
  foreach(binary ${installed_binaries})
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${binary}\")
    endif()")
  endforeach()
endif()

# The tree as the asset build left it, without its build stamps (dot files, which the asset
# list leaves out too).
if(DEFINED GS_ASSET_DIR)
  install(DIRECTORY ${GS_ASSET_DIR}/ DESTINATION ${GS_INSTALL_DATADIR}/gleamseeker/assets
    REGEX "/\\.[^/]*$" EXCLUDE)
endif()
