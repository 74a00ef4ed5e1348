# The program's libraries and what each one uses: the one dependency list of the
# project. CMake links by it, and the layering test (tests/layering) checks every
# #include under src/ against it, so a library may include the headers of the
# libraries it uses (and of what those use), never others.
#
#   lw_library(<name> DIRS <folders of src/> [USES <libraries>]
#              [LINK <targets>] [LINK_PRIVATE <targets>])
#
# A library may only use libraries declared before it: the list below is the
# layer order, bottom first. Sources are picked up by glob so that adding a file
# never needs a CMake edit.

set_property(GLOBAL PROPERTY LW_LAYERS "")
set_property(GLOBAL PROPERTY LW_UNITY_TARGETS "")

# Unity builds: a library or test program compiles its sources in batches of
# LW_UNITY_BATCH files, each batch one translation unit, so the headers they
# share are read and their inline code compiled once per batch, not once per
# file. Names a file declares for itself (static, anonymous namespace, classes,
# macros) must therefore not repeat across the files of one target. Before a
# target's batches compile, the build checks every pair of its files for such
# names (cmake/check_unity.py) and stops with both files named, as soon as a
# file of the target changes; the test `unity_names` checks all targets. A file
# that must compile alone carries the line "// unity: off".
#
#   lw_unity(<target> <sources...>)
function(lw_unity target)
  set(_in "")
  foreach(src ${ARGN})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    file(STRINGS ${src} _off REGEX "^// *unity: *off" LIMIT_COUNT 1)
    if(_off)
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(APPEND _in ${src})
    endif()
  endforeach()
  list(LENGTH _in _n)
  if(LW_UNITY AND _n GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LW_UNITY_BATCH})
    set(_ok ${CMAKE_CURRENT_BINARY_DIR}/unity_names/${target}.ok)
    add_custom_command(OUTPUT ${_ok}
      COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/check_unity.py --stamp ${_ok} ${target} ${ARGN}
      DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/check_unity.py
      COMMENT "Checking ${target} for names that clash in its unity batches" VERBATIM)
    add_custom_target(${target}_unity_names DEPENDS ${_ok})
    add_dependencies(${target} ${target}_unity_names)
  endif()
  # target|source,source,... for the test, which reads the opt-outs itself.
  string(JOIN "," _list ${ARGN})
  set_property(GLOBAL APPEND PROPERTY LW_UNITY_TARGETS "${target}|${_list}")
endfunction()

function(lw_library name)
  cmake_parse_arguments(L "" "" "DIRS;USES;LINK;LINK_PRIVATE" ${ARGN})
  set(_lib lw_${name})
  foreach(dep ${L_USES})
    if(NOT TARGET lw_${dep})
      message(FATAL_ERROR "${_lib} uses lw_${dep}, which is not declared before it")
    endif()
  endforeach()
  set(_srcs "")
  set(_hdrs "")
  foreach(dir ${L_DIRS})
    file(GLOB _s CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    file(GLOB _h CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND _srcs ${_s})
    list(APPEND _hdrs ${_h})
  endforeach()
  list(TRANSFORM L_USES PREPEND lw_ OUTPUT_VARIABLE _uses)
  if(NOT _srcs)
    add_library(${_lib} INTERFACE)
    target_include_directories(${_lib} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${_lib} INTERFACE ${_uses} ${L_LINK})
  else()
    add_library(${_lib} STATIC ${_srcs} ${_hdrs})
    lw_unity(${_lib} ${_srcs})
    target_compile_options(${_lib} PRIVATE ${LW_FUZZ_COVERAGE})
    target_include_directories(${_lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${_lib} PUBLIC ${_uses} ${L_LINK})
    if(L_LINK_PRIVATE)
      target_link_libraries(${_lib} PRIVATE ${L_LINK_PRIVATE})
    endif()
    # One precompiled header for all, made by the bottom library.
    if(TARGET lw_rtl AND NOT name STREQUAL "rtl")
      target_precompile_headers(${_lib} REUSE_FROM lw_rtl)
    else()
      target_precompile_headers(${_lib} PRIVATE
        <QString> <QByteArray> <QList> <vector> <string> <memory> <functional> <map>)
    endif()
  endif()
  # name|folders|uses, read by the layering test.
  string(REPLACE ";" " " _dirs "${L_DIRS}")
  string(REPLACE ";" " " _u "${L_USES}")
  set_property(GLOBAL APPEND PROPERTY LW_LAYERS "${name}|${_dirs}|${_u}")
endfunction()

# ---- The platform layer: the stand-in for Windows and its class library ----------
# Run-time library: strings, lists, streams, files, dates, threads. Qt Core only.
lw_library(rtl DIRS platform/rtl LINK Qt6::Core Threads::Threads)
# System services: processes, HTTP, ICMP, the display, XML documents, the serial port.
lw_library(os DIRS platform/os USES rtl LINK pugixml::pugixml LINK_PRIVATE CURL::libcurl)
# Class library: controls, forms, canvas, images, dialogs. platform/qt compiles
# into it and is its only folder allowed the Qt GUI headers; Qt Widgets stays
# private to it, and so is Qt Print Support (the printer).
lw_library(ui DIRS platform/ui platform/qt USES rtl LINK Qt6::Gui LINK_PRIVATE Qt6::Widgets Qt6::PrintSupport)
# On X11 a drag tells how the other program finished only in its last
# message, which the drag code reads from the X connection.
find_library(LW_XCB_LIBRARY xcb)
if(LW_XCB_LIBRARY)
  target_link_libraries(lw_ui PRIVATE ${LW_XCB_LIBRARY})
endif()

# ---- The program, in subsystem order --------------------------------------------
# Project core: shared paths, models, codes, texts and languages, settings, projects.
lw_library(core DIRS core USES rtl os)
lw_library(image_builder DIRS image_builder USES core)
lw_library(controls DIRS controls controls/editors USES ui)
lw_library(grid DIRS grid grid/edit grid/input grid/panels grid/dnd grid/order grid/paint USES controls os)
lw_library(tables DIRS tables USES grid core)
# M-Bus decoding, the scanner and the network model, below every window.
lw_library(mbus DIRS mbus USES core os)
# The M-Bus windows: network editor, templates, scanner forms.
lw_library(mbus_forms DIRS mbus/forms USES mbus tables)
lw_library(fieldbus DIRS fieldbus USES tables)
lw_library(exports DIRS exports USES image_builder)
# Grid import, export and printing; XLSX, DOCX and MDB files through
# libxlsxwriter, libzip and mdbtools.
lw_library(grid_io DIRS grid_io USES grid
           LINK_PRIVATE PkgConfig::XLSXWRITER PkgConfig::LIBZIP PkgConfig::MDBSQL)
lw_library(dropdown DIRS dropdown USES grid controls os)
# The shell: the main window, the dialogs and their logic, above every subsystem.
# A library names another only once a file of it includes one of its headers.
lw_library(shell DIRS shell USES image_builder tables mbus mbus_forms fieldbus exports grid_io dropdown)

get_property(LW_LAYERS GLOBAL PROPERTY LW_LAYERS)
string(REPLACE ";" "\n" _layers "${LW_LAYERS}")
file(WRITE ${PROJECT_BINARY_DIR}/lw_layers.txt "${_layers}\n")
