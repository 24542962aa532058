# Makes DESTINATION an exact copy of SOURCE: new and changed files are copied, and files and folders that
# are no longer in SOURCE are removed (the game lists its archetype and table folders, so a stale file
# left in the build folder would still load).
#   cmake -DSOURCE=... -DDESTINATION=... -P SyncDirectory.cmake
if(EXISTS "${DESTINATION}")
  file(GLOB_RECURSE present RELATIVE "${DESTINATION}" LIST_DIRECTORIES true "${DESTINATION}/*")
  foreach(entry IN LISTS present)
    if(NOT EXISTS "${SOURCE}/${entry}" AND (EXISTS "${DESTINATION}/${entry}" OR IS_SYMLINK "${DESTINATION}/${entry}"))
      file(REMOVE_RECURSE "${DESTINATION}/${entry}")
    endif()
  endforeach()
endif()
file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
