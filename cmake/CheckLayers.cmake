# The layering rules of the core library, checked over the include lines of every source.
# Run as a script: cmake -DSRC=<source folder> -P CheckLayers.cmake
# A violation stops the build and names the file, the line and the rule.
if(NOT SRC)
  message(FATAL_ERROR "CheckLayers: SRC is not set")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

# Leaf utilities: they include each other and the standard library, nothing else of the project.
set(LEAVES Errors NumberText Utf Uuid Clock FunctionRef TabbedStream NeverDestroyed InlineVector OutputStream InsertionOrder FileCalls)
set(leaf_regex "")
foreach(l IN LISTS LEAVES)
  list(APPEND leaf_regex "zarto/sys/util/${l}\\.h")
endforeach()
list(JOIN leaf_regex "|" leaf_regex)

set(violations "")
macro(check_includes files rule bad_regex)
  foreach(f IN LISTS ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
      if(inc MATCHES "${bad_regex}")
        file(RELATIVE_PATH rel ${SRC} ${f})
        string(APPEND violations "  ${rel}: #include \"${inc}\" (${rule})\n")
      endif()
    endforeach()
  endforeach()
endmacro()

# 1. The document model never includes the application core, the tools or the operations.
file(GLOB_RECURSE doc_files ${SRC}/zarto/doc/*.h ${SRC}/zarto/doc/*.cpp)
check_includes(doc_files "the document model sits below the application"
  "^zarto/(app/core|app/exec|tool|op|sys/actions)/")

# 2. Leaf utilities include nothing of the model or the application.
set(leaf_files "")
foreach(l IN LISTS LEAVES)
  foreach(ext h cpp)
    if(EXISTS ${SRC}/zarto/sys/util/${l}.${ext})
      list(APPEND leaf_files ${SRC}/zarto/sys/util/${l}.${ext})
    endif()
  endforeach()
endforeach()
foreach(f IN LISTS leaf_files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
    if(NOT inc MATCHES "^(${leaf_regex})$")
      file(RELATIVE_PATH rel ${SRC} ${f})
      string(APPEND violations "  ${rel}: #include \"${inc}\" (leaf utilities include only each other)\n")
    endif()
  endforeach()
endforeach()

# 3. The core library never includes the toolkit library.
file(GLOB_RECURSE core_files ${SRC}/zarto/*.h ${SRC}/zarto/*.cpp)
check_includes(core_files "the core knows no toolkit" "^zartofx/")

if(violations)
  message(FATAL_ERROR "Layering violations:\n${violations}See ARCHITECTURE.md for the layers.")
endif()
