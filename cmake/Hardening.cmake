# Debian's hardening flags, for every Linux build: the packaged program and
# its network module are checked for them (scripts/package.sh, with lintian
# and hardening-check), and the tests run what ships.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The fortified calls exist only in optimized code (glibc warns without
# it); the sanitizers check those calls themselves, and more.
if(NOT YIRL_SANITIZE AND NOT YIRL_FUZZ)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=3>)
endif()
add_compile_options(-fstack-protector-strong -Werror=format-security)
# Relocations read-only and resolved at load time: the Global Offset Table
# cannot be overwritten later.
add_link_options(-Wl,-z,relro -Wl,-z,now)
