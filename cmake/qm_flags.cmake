# Compile options shared by every target of the project.
function(qm_apply_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Sources are UTF-8; game text is CP932 bytes at run time.
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
    # GCC 12 reports -Wrestrict on std::string assignments inlined at -O2 (a false
    # positive inside libstdc++, GCC bug 105329).
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
  endif()
  if(QM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(QM_FUZZ)
    # Undefined behaviour stops the run as a crash does, so that the fuzzer reports it.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize-recover=undefined)
  endif()
endfunction()
