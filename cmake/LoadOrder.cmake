# At start-up the dynamic loader resolves every symbol by walking the process's libraries in
# the order the program names them, until one defines it. The program names Qt's modules,
# QCoro and SQLCipher first, so each of the tens of thousands of look-ups for Qt Core, the C
# and C++ runtimes (most of them) and libcrypto (which binds even its own calls at load)
# first walked a dozen or more libraries that do not have it: about a tenth of the main
# thread's work before the window's first frame. Naming those libraries first shortens every
# walk. They keep their usual order among themselves and none of the libraries they now
# come before defines their symbols, so what binds where is unchanged.
function(sefalu_order_libraries_for_load target)
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
        return()
    endif()
    find_library(SEFALU_LIBCRYPTO NAMES libcrypto.so.3 crypto)
    set(first "")
    if(SEFALU_LIBCRYPTO)
        list(APPEND first "${SEFALU_LIBCRYPTO}")
    endif()
    list(APPEND first "$<TARGET_LINKER_FILE:Qt6::Core>"
         -l:libstdc++.so.6 -l:libm.so.6 -l:libgcc_s.so.1 -l:libc.so.6)
    list(JOIN first " " first)
    target_link_options(${target} INTERFACE "SHELL:-Wl,--push-state,--no-as-needed ${first} -Wl,--pop-state")
endfunction()
