# qm_module(<target> <dir> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A module is a folder with include/ (public headers) and src/ (sources and private headers).
function(qm_module target dir)
  cmake_parse_arguments(M "" "" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/src/*.cpp ${dir}/src/*.c)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${dir}/include PRIVATE ${dir}/src)
  target_link_libraries(${target} PUBLIC ${M_PUBLIC_DEPS} qm_sanitize PRIVATE ${M_PRIVATE_DEPS} qm_warnings)
endfunction()
