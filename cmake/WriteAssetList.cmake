# Writes TREE/asset-list.txt: every file of the generated asset tree, one relative path a line.
# The game checks the list at launch, so a tree that is empty or half written is refused with a
# clear message instead of a black screen. Run as: cmake -DTREE=<dir> -P WriteAssetList.cmake
if(NOT TREE)
  message(FATAL_ERROR "WriteAssetList: TREE is not set")
endif()
file(GLOB_RECURSE files RELATIVE ${TREE} LIST_DIRECTORIES false ${TREE}/*)
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(REMOVE_ITEM files asset-list.txt)
list(SORT files)
list(JOIN files "\n" body)
set(text "# Every file of this asset tree, written by the asset build. The game refuses to start\n# when this list is missing or names a file that is not here.\n${body}\n")
# Written only when it changes, so an up-to-date tree stays untouched.
set(list_file ${TREE}/asset-list.txt)
if(EXISTS ${list_file})
  file(READ ${list_file} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${list_file} "${text}")
endif()
