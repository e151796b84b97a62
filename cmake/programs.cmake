# dorva_program(TARGET COMMAND): TARGET, built as build/bin/TARGET, is
# installed as the command COMMAND (prefixed so that it does not clash with
# the system's own commands, such as logger(1)), and its man page
# man/COMMAND.1.scd is turned into roff by scdoc and installed beside it.
# The target `programs` builds every program and its man page (everything
# that `cmake --install` installs) and nothing else, so that the install
# works after ./run.sh as after a whole build.

add_custom_target(programs)

find_program(SCDOC_PROGRAM scdoc)
if(NOT SCDOC_PROGRAM)
  message(WARNING "scdoc not found: the programs build, but without their man pages "
                  "(on Debian: apt-get install scdoc)")
endif()

function(dorva_program target command)
  add_dependencies(programs ${target})
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME ${command})

  set(source ${PROJECT_SOURCE_DIR}/man/${command}.1.scd)
  set(page ${PROJECT_BINARY_DIR}/man/${command}.1)
  if(SCDOC_PROGRAM)
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${SCDOC_PROGRAM} ${source} ${page}
      DEPENDS ${source}
      COMMENT "Writing the man page ${command}.1"
      VERBATIM)
    add_custom_target(${command}_man ALL DEPENDS ${page})
    add_dependencies(programs ${command}_man)
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()
