# Writes the file key into a header, each byte stored bit-inverted: the key never stands
# in the binaries as it is, and the programs build it back at run time.
string(LENGTH "${QM_FILE_KEY}" _qm_key_len)
if(NOT _qm_key_len EQUAL 32 OR NOT QM_FILE_KEY MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "QM_FILE_KEY must be 32 hex digits")
endif()
set(QM_FILE_KEY_INVERTED "")
foreach(_i RANGE 0 30 2)
  string(SUBSTRING "${QM_FILE_KEY}" ${_i} 2 _byte)
  math(EXPR _inv "(~0x${_byte}) & 0xFF" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND QM_FILE_KEY_INVERTED "${_inv}, ")
endforeach()
set(QM_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/file_key.h.in ${QM_GENERATED_DIR}/file_key.h @ONLY)
